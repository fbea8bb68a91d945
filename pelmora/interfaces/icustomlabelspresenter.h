#pragma once

#include "customlabelsdetailsproxy.h"
#include "ipresenter.h"

#include <abstracttablemodel.h>

#include <QVariantMap>

namespace Pelmora {

class CustomLabelsListProxy;
class ISettings;
class PresentationManager;

// Presenter of the custom labels screen: the label groups of the presenters
// and the labels of the selected group; built as it is by the program.
class PELMORA_EXPORT ICustomLabelsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *listModel READ listModel CONSTANT)
    Q_PROPERTY(Pelmora::CustomLabelsDetailsProxy *detailsModel READ detailsModel CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
public:
    ICustomLabelsPresenter(PresentationManager &manager, ISettings &settings);
    ~ICustomLabelsPresenter() override;

    // Selects the first group and reads everything again after an import.
    void init() override;

    virtual QelModels::AbstractTableModel *listModel() const;
    virtual CustomLabelsDetailsProxy *detailsModel() const;
    // Stores the edited texts (row name -> text) of the selected group.
    Q_INVOKABLE virtual void setCustomLabels(const QVariantMap &map);
    virtual void setSelectedIndex(int index);
    virtual int selectedIndex() const { return m_selectedIndex; }

public Q_SLOTS:
    // Lists the group of every presenter that names one; runs once the
    // presentation manager has initialised every presenter.
    void addCustomLabelPresenters();
    // Rebuilds the groups and labels in the current language and selects
    // the current group again.
    void handleLanguageChanged() override;

Q_SIGNALS:
    void selectedIndexChanged(int index);

protected:
    PresentationManager &m_manager; // not owned
    ISettings &m_settings;

private:
    // The group at the row, empty outside the list.
    QString groupAt(int row) const;

    int m_selectedIndex = -1;
    CustomLabelsListProxy *m_listProxy; // child of the presenter
    CustomLabelsDetailsProxy *m_detailsProxy; // child of the presenter
};

} // namespace Pelmora

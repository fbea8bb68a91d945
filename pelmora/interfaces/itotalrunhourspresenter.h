/*
 * Declares a list and details pair with the selection between them. The base stores the selected
 * index but does not touch the details table, so a derived class has to refill it when the
 * selection changes, by overriding setSelectedComponent or listening to selectedComponentChanged.
 */
#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

namespace Pelmora {

// Presenter of the total run hours screen.
class PELMORA_EXPORT ITotalRunHoursPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *totalRunHoursListModel READ totalRunHoursListModel CONSTANT)
    Q_PROPERTY(QelModels::AbstractTableModel *totalRunHoursDetailsModel READ totalRunHoursDetailsModel CONSTANT)
    Q_PROPERTY(int selectedComponent READ selectedComponent WRITE setSelectedComponent
                   NOTIFY selectedComponentChanged)
    Q_PROPERTY(bool showComponentCommentsEdit READ showComponentCommentsEdit WRITE setShowComponentCommentsEdit
                   NOTIFY showComponentCommentsEditChanged)
public:
    ITotalRunHoursPresenter();
    ~ITotalRunHoursPresenter() override;

    // Both tables' texts are read again.
    void handleLanguageChanged() override;

    virtual QelModels::AbstractTableModel *totalRunHoursListModel() = 0;
    // The same pointer must be returned for every component, as the property is CONSTANT; only its
    // rows may change.
    virtual QelModels::AbstractTableModel *totalRunHoursDetailsModel() = 0;
    virtual void setSelectedComponent(int index);
    virtual int selectedComponent() const;
    // The setter is virtual but its getter is not, so an override must still call this version for
    // the flag to change.
    virtual void setShowComponentCommentsEdit(bool show);

    bool showComponentCommentsEdit() const { return m_showComponentCommentsEdit; }

Q_SIGNALS:
    void selectedComponentChanged(int index);
    void showComponentCommentsEditChanged();

private:
    int m_selectedComponent = 0;
    bool m_showComponentCommentsEdit = false;
};

} // namespace Pelmora

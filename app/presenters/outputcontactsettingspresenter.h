#pragma once

#include <ioutputcontactsettingspresenter.h>

#include <tablemodel.h>

#include <QPointer>
#include <QTimer>

namespace Model {
class DataModel;
}

namespace Pelmora {
class ISettings;
}

namespace App {

class ConfigureUnitPresenter;

// The unit's two output contacts: the event that drives the selected
// contact (its source) and, for the "EPO" source, the hold time. A contact
// that the unit configuration assigns to the emergency power off output is
// read-only here, and the "EPO" source is offered only while the unit has
// EPO installed. The unit is sent the contact configuration whenever a
// stored source or hold time changes, whoever stores it (this screen, an
// import, the write cache's flush), once for the changes of a burst.
class OutputContactSettingsPresenter : public Pelmora::IOutputContactSettingsPresenter
{
    Q_OBJECT
public:
    static constexpr int NumContacts = 2;
    // Position of "EPO" among the sources.
    static constexpr int EpoSource = 5;

    OutputContactSettingsPresenter(Model::DataModel *model, Pelmora::ISettings *settings);
    ~OutputContactSettingsPresenter() override;

    // Takes the unit configuration from the presentation manager.
    void init() override;
    void handleLanguageChanged() override;

    QAbstractItemModel *outputContactListModel() const override;
    void setSelectedOutputContact(int index) override;
    double delayTimeMax() const override;
    double delayTimeMin() const override;
    double delayTimeStep() const override;
    QString delayTimeUom() const override;
    QString delayTimeLabel() const override;
    int outputContactCount() const override;
    double selectedOutputContactDelayTime() const override;
    // Stores the hold time of the selected contact unless it is read-only.
    void setSelectedOutputContactDelayTime(double delayTime) override;
    QString selectedOutputContactName() const override;
    bool delayVisible(int curIndex) const override;
    bool getReadOnly() const override;

    // The source at a position, empty past the list and for "EPO" while
    // the unit has no EPO installed.
    Q_INVOKABLE QString getFilter(int index) const;
    Q_INVOKABLE bool getFilterActive(int index) const;
    // Makes the source at `index` the selected contact's (when newVal is
    // true); a source other than "EPO" first sets the hold time back to its
    // default. Nothing happens for a read-only contact or a source that is
    // not offered.
    Q_INVOKABLE void setFilterActive(int index, bool newVal);
    Q_INVOKABLE int getFilterSeverity(int index) const;
    Q_INVOKABLE QString getFilterSeverityString(int index) const;

Q_SIGNALS:
    // The unit is to be sent the contact configuration; start-up connects
    // it to the data model.
    void contactConfigurationSendRequested();

public Q_SLOTS:
    // Announces the selection again when the unit's EPO settings change.
    void valueChanged(const QString &group, const QString &key);

private:
    bool hasValidSelection() const;
    // Whether the user may change an output contact; a refusal is logged.
    bool mayChange() const;
    void buildContactList();
    // Sources and hold times of both contacts, as stored.
    QVariantList storedConfiguration() const;
    void tellBoards(int setting);

    Model::DataModel *m_model;      // not owned
    Pelmora::ISettings *m_settings; // not owned
    QelModels::TableModel m_contacts{1, this};
    QPointer<ConfigureUnitPresenter> m_unit; // not owned
    QTimer m_sendTimer;
    // The sources and hold times the unit was last sent, or had at the start.
    QVariantList m_told;
};

} // namespace App

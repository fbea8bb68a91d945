#pragma once

#include <alarmlistmodel.h>
#include <dummyitemmodel.h>
#include <ialarmdetailspanelpresenter.h>
#include <ialarmlistpanelpresenter.h>

#include <QPointer>
#include <QStringList>

namespace Model {
class DataModel;
}

namespace Pelmora {
class IFormatsSettings;
class ISettings;
} // namespace Pelmora

namespace App {

class ConfigureUnitPresenter;

// The alarm list of the unit: the data model's displayed alarms, the
// components they name as filters, the sort rules of the alarm table and
// the buzzer's silencing. The notification settings are fixed.
class AlarmListPanelPresenter : public Pelmora::IAlarmListPanelPresenter
{
    Q_OBJECT
public:
    // settings (App::Settings in the program) and formatsSettings must
    // outlive the presenter.
    AlarmListPanelPresenter(Model::DataModel *model, Pelmora::ISettings *settings,
                            Pelmora::IFormatsSettings *formatsSettings);
    ~AlarmListPanelPresenter() override;

    void init() override;
    QelModels::AbstractTableModel *alarmListModel() const override;
    bool showActiveFaultCount() const override;
    // While the unit's status is not normal.
    bool resetFaultActive() const override;
    void setColumnSorting() override;
    QList<int> alarmListSectionSizes() const override;
    Notification notification() const override;
    bool activateBuzzer() const override;
    int activationDelayTime() const override;
    bool latching() const override;
    bool rotate() const override;
    void setNotification(Pelmora::IAlarmListPanelPresenter::Notification notification) override;
    void setActivateBuzzer(bool activate) override;
    void setActivationDelayTime(int seconds) override;
    void setLatching(bool latching) override;
    void setRotate(bool rotate) override;
    int componentFiltersCount() const override;
    // Whether the system board lets events latch.
    bool latchingSupported() const override;
    QString componentFilterToString(int index) const override;

public Q_SLOTS:
    void silenceAlarms() override;
    // The names of the components that have an alarm, once each, in
    // natural order (PBM 2 before PBM 10, case ignored).
    void updateFilteringComponents();
    void valueChanged(const QString &group, const QString &key);

private:
    Model::DataModel *m_model; // not owned
    Pelmora::ISettings *m_settings; // not owned
    AppModel::AlarmListModel m_alarms;
    QStringList m_components;
    QPointer<ConfigureUnitPresenter> m_unit; // not owned
    QelModels::DummyItemModel m_placeholder;
};

// The unit keeps no details per alarm: every answer is fixed.
class AlarmDetailsPanelPresenter : public Pelmora::IAlarmDetailsPanelPresenter
{
    Q_OBJECT
public:
    AlarmDetailsPanelPresenter();
    ~AlarmDetailsPanelPresenter() override;

    QelModels::AbstractTableModel *alarmDetailsModel() override;
    QAbstractItemModel *componentDetailsModel() override;
    bool commentsVisible() const override;
    bool thresholdButtonVisible() const override;
    bool clearAlarmButtonVisible() const override;
    bool acknowledgeAlarmButtonVisible() const override;
    void setComments(const QString &comments) override;
    QString comments() const override;
    QString componentName() const override;
    QString troubleMessage() const override;
    QStringList recommendations() const override;

public Q_SLOTS:
    void clearAlarm() override;
    void acknowledgeAlarm() override;

private:
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App

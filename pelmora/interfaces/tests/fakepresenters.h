#pragma once

// Smallest concrete presenters over the abstract interfaces.

#include "ialarmdetailspanelpresenter.h"
#include "ialarmlistpanelpresenter.h"
#include "ibatterysettingspresenter.h"
#include "icommunicationcardspresenter.h"
#include "iconfigureunitpresenter.h"
#include "igettingstartedwizardpresenter.h"
#include "iimportsettingspresenter.h"
#include "imeteringpresenter.h"
#include "ionelinepresenter.h"
#include "iservicepresenter.h"
#include "ishellpresenter.h"
#include "istatuscontrolpresenter.h"
#include "istatuspanelpresenter.h"
#include "istatusscreenpresenter.h"
#include "ithresholdspresenter.h"
#include "iupdatewizardpresenter.h"
#include "iupseventlogpresenter.h"

#include <QAbstractItemModel>

class FakeAlarmDetailsPanelPresenter : public Pelmora::IAlarmDetailsPanelPresenter
{
public:
    QelModels::AbstractTableModel *alarmDetailsModel() override { return nullptr; }
    QAbstractItemModel *componentDetailsModel() override { return nullptr; }
    bool commentsVisible() const override { return true; }
    bool thresholdButtonVisible() const override { return true; }
    bool clearAlarmButtonVisible() const override { return true; }
    bool acknowledgeAlarmButtonVisible() const override { return true; }
    void setComments(const QString &) override {}
    QString comments() const override { return {}; }
    QString componentName() const override { return {}; }
    QString troubleMessage() const override { return {}; }
    QStringList recommendations() const override { return {}; }
    void clearAlarm() override { Q_EMIT alarmsCleared(); }
    void acknowledgeAlarm() override { Q_EMIT alarmsAcknowledged(); }
};

// Shows the table it is given, with the component filters listed.
class FakeAlarmListPanelPresenter : public Pelmora::IAlarmListPanelPresenter
{
public:
    using IAlarmListPanelPresenter::IAlarmListPanelPresenter;
    QelModels::AbstractTableModel *table = nullptr; // not owned
    QStringList components;
    QelModels::AbstractTableModel *alarmListModel() const override { return table; }
    int componentFiltersCount() const override { return components.size(); }
    QString componentFilterToString(int index) const override { return components.value(index); }
    Notification notification() const override { return AlarmNotification; }
    bool activateBuzzer() const override { return true; }
    int activationDelayTime() const override { return 1; }
    bool latching() const override { return false; }
    bool rotate() const override { return true; }
    void setNotification(Notification) override {}
    void setActivateBuzzer(bool) override {}
    void setActivationDelayTime(int) override {}
    void setLatching(bool) override {}
    void setRotate(bool) override {}
    void silenceAlarms() override {}
};

class FakeBatterySettingsPresenter : public Pelmora::IBatterySettingsPresenter
{
public:
    using IBatterySettingsPresenter::IBatterySettingsPresenter;
    int breakerPointsCount() override { return 0; }
    int getVoltageForBreakerPoint(int) override { return 0; }
    int getRunTimeForBreakerPoint(int) override { return 0; }
    bool autoScalePreffered() override { return true; }
    double topYBound() override { return 0; }
    double bottomYBound() override { return 0; }
    double leftXBound() override { return 0; }
    double rightXBound() override { return 0; }
};

class FakeCommunicationCardsPresenter : public Pelmora::ICommunicationCardsPresenter
{
public:
    QAbstractItemModel *communicationCardsListModel() override { return nullptr; }
    QVariant settingValue(int) override { return {}; }
    bool setSettingValue(int, const QVariant &) override { return false; }
};

class FakeConfigureUnitPresenter : public Pelmora::IConfigureUnitPresenter
{
public:
    using IConfigureUnitPresenter::IConfigureUnitPresenter;
    QelModels::AbstractTableModel *items() override { return nullptr; }
    QString title() override { return {}; }
    QVariantList detailsModel() override { return {}; }
};

class FakeGettingStartedWizardPresenter : public Pelmora::IGettingStartedWizardPresenter
{
public:
    using IGettingStartedWizardPresenter::IGettingStartedWizardPresenter;
    bool isFieldValid(int, const QString &contents) override { return !contents.isEmpty(); }
};

class FakeImportSettingsPresenter : public Pelmora::IImportSettingsPresenter
{
public:
    bool importSettings(uint, const QString &) override { return false; }
    using IImportSettingsPresenter::importFilesBelow;
};

class FakeMeteringPresenter : public Pelmora::IMeteringPresenter
{
public:
    using IMeteringPresenter::IMeteringPresenter;
    QAbstractItemModel *list = nullptr; // not owned
    QAbstractItemModel *meteringListModel() override { return list; }
    QAbstractItemModel *meteringSubListModel() override { return nullptr; }
    QUrl selectedMeteringGraphImage() override { return {}; }
};

class FakeOneLinePresenter : public Pelmora::IOneLinePresenter
{
public:
    QVariant attachedUnitId() const override { return {}; }
    QAbstractItemModel *getItemDetailsModel(const QString &) override { return nullptr; }
    QString getItemDetailsTitle(const QString &) override { return {}; }
};

class FakeServicePresenter : public Pelmora::IServicePresenter
{
public:
    QString title() const override { return {}; }
    QUrl item() const override { return {}; }
    QAbstractItemModel *items() const override { return nullptr; }
    QAbstractItemModel *upsState() const override { return nullptr; }
};

class FakeShellPresenter : public Pelmora::IShellPresenter
{
public:
    using IShellPresenter::IShellPresenter;
    bool displayIsShuttingDown() const override { return false; }
    bool communicationsUnavailable() override { return false; }
};

class FakeStatusControlPresenter : public Pelmora::IStatusControlPresenter
{
public:
    using IStatusControlPresenter::IStatusControlPresenter;
    bool dataNotAvailable() override { return false; }
    QelModels::AbstractTableModel *statusControlTableModel() override { return nullptr; }
};

class FakeStatusPanelPresenter : public Pelmora::IStatusPanelPresenter
{
public:
    using IStatusPanelPresenter::IStatusPanelPresenter;
    QString operationModeTitle() const override { return {}; }
    QelModels::AbstractTableModel *statusListModel() override { return nullptr; }
    QelModels::AbstractTableModel *operationModeInformation() override { return nullptr; }
    QVariant parameterReading(Parameter) override { return {}; }
};

class FakeStatusScreenPresenter : public Pelmora::IStatusScreenPresenter
{
public:
    QVariantList supportedPanels() const override { return {}; }
};

class FakeUpdateWizardPresenter : public Pelmora::IUpdateWizardPresenter
{
public:
    QList<int> boards{3, 5, 9};
    QList<int> getBoardList() override { return boards; }
};

class FakeThresholdsPresenter : public Pelmora::IThresholdsPresenter
{
public:
    QAbstractItemModel *source = nullptr; // not owned
    QAbstractItemModel *thresholdSourceModel() override { return source; }
};

class FakeUpsEventLogPresenter : public Pelmora::IUpsEventLogPresenter
{
public:
    QelModels::AbstractTableModel *events = nullptr; // not owned
    QHash<int, QByteArray> types;
    QHash<int, QStringList> names;
    QelModels::AbstractTableModel *upsEventLogModel() override { return events; }
    QStringList exportFormats() override { return {}; }
    QStringList filterNames(int filterType) override { return names.value(filterType); }
    QHash<int, QByteArray> filterTypes() override { return types; }
    void clearEventLog() override {}
    bool exportFile(const QString &, const QString &, const QString &) override { return false; }
};

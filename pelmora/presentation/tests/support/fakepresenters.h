#pragma once

// Smallest concrete presenters over the abstract interfaces, for tests of
// the presenter interfaces and for the stand-in presentation of QML tests.

#include "iaboutpresenter.h"
#include "ialarmdetailspanelpresenter.h"
#include "ialarmlistpanelpresenter.h"
#include "ibackupandrestorepresenter.h"
#include "ibatteryinformationpanelpresenter.h"
#include "ibatterylogpresenter.h"
#include "ibatteryoperationspresenter.h"
#include "ibatteryreadingspresenter.h"
#include "ibatterysettingspresenter.h"
#include "icommunicationcardspresenter.h"
#include "icomponentspresenter.h"
#include "iconfigureunitpresenter.h"
#include "ienergylogpresenter.h"
#include "ifactorydefaults.h"
#include "igettingstartedwizardpresenter.h"
#include "iimportsettingspresenter.h"
#include "iinputcontactsettingspresenter.h"
#include "imeteringpresenter.h"
#include "ionelinepresenter.h"
#include "iorsanaservicesoperationspresenter.h"
#include "ioutputcontactsettingspresenter.h"
#include "ioutputpresenter.h"
#include "iparameterinformationpanelpresenter.h"
#include "ischedulerpresenter.h"
#include "iservicehistorypresenter.h"
#include "iservicepresenter.h"
#include "ishellpresenter.h"
#include "isparepartspresenter.h"
#include "istatusbarcontrolpresenter.h"
#include "istatuscontrolpresenter.h"
#include "istatuspanelpresenter.h"
#include "istatusscreenpresenter.h"
#include "isystemoperationspresenter.h"
#include "ithresholdspresenter.h"
#include "itotalrunhourspresenter.h"
#include "itransferpresenter.h"
#include "iunitoperationspresenter.h"
#include "iunitsettingspresenter.h"
#include "iupdatewizardpresenter.h"
#include "iupseventlogpresenter.h"
#include "iupsperformancemonitorpresenter.h"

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
    QUrl oneLineQml() const override { return {}; }
    QAbstractItemModel *itemDetailsModel() const override { return nullptr; }
    bool isSystemView() const override { return true; }
    QString unitName() const override { return {}; }
    QString itemName() const override { return {}; }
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
    OrsanaServicesState orsanaServicesState() const override { return OrsanaServicesNotSupported; }
    OperationMode operationMode() const override { return NoMode; }
    bool footerVisible() const override { return false; }
    bool isPowerOn() const override { return true; }
    bool displayIsShuttingDown() const override { return false; }
    QVariantList screensToCacheAtStartup() const override { return {}; }
    QVariantList screensToCache() const override { return {}; }
    QStringList availableUpgradeVersions() const override { return {}; }
    bool requestPowerOff() override { return false; }
    bool requestPowerOn() override { return false; }
    bool requestCancelDisplayShutdown() override { return false; }
    bool confirmDisplayShutdown() override { return false; }
    bool communicationsUnavailable() override { return false; }
};

// Readings and thresholds are plain fields; the setters store them.
class FakeStatusBarControlPresenter : public Pelmora::IStatusBarControlPresenter
{
public:
    using IStatusBarControlPresenter::IStatusBarControlPresenter;
    double thresholds[4] = {}; // top critical, phase critical, top warning, phase warning
    double topCritical() const override { return thresholds[0]; }
    double phaseCritical() const override { return thresholds[1]; }
    double topWarning() const override { return thresholds[2]; }
    double phaseWarning() const override { return thresholds[3]; }
    void setTopCritical(double v) override { thresholds[0] = v; }
    void setPhaseCritical(double v) override { thresholds[1] = v; }
    void setTopWarning(double v) override { thresholds[2] = v; }
    void setPhaseWarning(double v) override { thresholds[3] = v; }
    QStringList topMeters() const override { return {QStringLiteral("Total")}; }
    QStringList phaseMeters() const override { return {QStringLiteral("Current")}; }
    double topPercent() const override { return 0; }
    QString topTitle() const override { return {}; }
    QString phaseTitle() const override { return {}; }
    double phaseAValue() const override { return 0; }
    QString firstAVal() const override { return {}; }
    QString firstAUnits() const override { return {}; }
    QString firstASubUnits() const override { return {}; }
    QString secondAVal() const override { return {}; }
    QString secondAUnits() const override { return {}; }
    QString secondASubUnits() const override { return {}; }
    double phaseBValue() const override { return 0; }
    QString firstBVal() const override { return {}; }
    QString firstBUnits() const override { return {}; }
    QString firstBSubUnits() const override { return {}; }
    QString secondBVal() const override { return {}; }
    QString secondBUnits() const override { return {}; }
    QString secondBSubUnits() const override { return {}; }
    double phaseCValue() const override { return 0; }
    QString firstCVal() const override { return {}; }
    QString firstCUnits() const override { return {}; }
    QString firstCSubUnits() const override { return {}; }
    QString secondCVal() const override { return {}; }
    QString secondCUnits() const override { return {}; }
    QString secondCSubUnits() const override { return {}; }
};

// Readings and thresholds are plain fields; the setters store them.
class FakeStatusControlPresenter : public Pelmora::IStatusControlPresenter
{
public:
    using IStatusControlPresenter::IStatusControlPresenter;
    double load = 0, power = 0, battery = 0, hours = 0;
    bool loadAvailable = true, loadAsPercent = true, batteryAvailable = true, batteryAsPercent = true;
    double limits[4] = {}; // top critical, bottom critical, top warning, bottom warning
    double loadPercent() const override { return load; }
    double loadPower() const override { return power; }
    double batteryPercent() const override { return battery; }
    double batteryTime() const override { return hours; }
    bool isLoadAvailable() const override { return loadAvailable; }
    bool supportsLoadAsPercent() const override { return loadAsPercent; }
    bool isBatteryInfoAvailable() const override { return batteryAvailable; }
    bool supportsBatteryAsPercent() const override { return batteryAsPercent; }
    double criticalThreshold(GaugeMeter meter) const override { return meter == LoadMeter ? 0.9 : 0.2; }
    double warningThreshold(GaugeMeter meter) const override { return meter == LoadMeter ? 0.8 : 0.3; }
    double topCritical() const override { return limits[0]; }
    double bottomCritical() const override { return limits[1]; }
    double topWarning() const override { return limits[2]; }
    double bottomWarning() const override { return limits[3]; }
    void setTopCritical(double v) override { limits[0] = v; }
    void setBottomCritical(double v) override { limits[1] = v; }
    void setTopWarning(double v) override { limits[2] = v; }
    void setBottomWarning(double v) override { limits[3] = v; }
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

// Presenters whose interfaces are concrete here, under the names of their
// fakes, so that a slot filled with one keeps its place once the interface
// asks for more.
class FakeAboutPresenter : public Pelmora::IAboutPresenter {};
class FakeBatteryLogPresenter : public Pelmora::IBatteryLogPresenter {};
class FakeBatteryOperationsPresenter : public Pelmora::IBatteryOperationsPresenter {};
class FakeBatteryReadingsPresenter : public Pelmora::IBatteryReadingsPresenter {};
class FakeBatteryInformationPanelPresenter : public Pelmora::IBatteryInformationPanelPresenter {};
class FakeBackupAndRestorePresenter : public Pelmora::IBackupAndRestorePresenter {};
class FakeComponentsPresenter : public Pelmora::IComponentsPresenter {};
class FakeEnergyLogPresenter : public Pelmora::IEnergyLogPresenter {};
class FakeFactoryDefaults : public Pelmora::IFactoryDefaults {};
class FakeInputContactSettingsPresenter : public Pelmora::IInputContactSettingsPresenter {};
class FakeOutputPresenter : public Pelmora::IOutputPresenter {};
class FakeOutputContactSettingsPresenter : public Pelmora::IOutputContactSettingsPresenter {};
class FakeParameterInformationPanelPresenter : public Pelmora::IParameterInformationPanelPresenter {};
class FakeSchedulerPresenter : public Pelmora::ISchedulerPresenter {};
class FakeServiceHistoryPresenter : public Pelmora::IServiceHistoryPresenter {};
class FakeSparePartsPresenter : public Pelmora::ISparePartsPresenter {};
class FakeSystemOperationsPresenter : public Pelmora::ISystemOperationsPresenter {};
class FakeTotalRunHoursPresenter : public Pelmora::ITotalRunHoursPresenter {};
class FakeTransferPresenter : public Pelmora::ITransferPresenter {};
class FakeUnitOperationsPresenter : public Pelmora::IUnitOperationsPresenter {};
class FakeUPSPerformanceMonitorPresenter : public Pelmora::IUPSPerformanceMonitorPresenter {};
class FakeUnitSettingsPresenter : public Pelmora::IUnitSettingsPresenter
{
public:
    using IUnitSettingsPresenter::IUnitSettingsPresenter;
};
class FakeOrsanaServicesOperationsPresenter : public Pelmora::IOrsanaServicesOperationsPresenter
{
public:
    using IOrsanaServicesOperationsPresenter::IOrsanaServicesOperationsPresenter;
};

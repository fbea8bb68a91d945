/*
 * Makes the presenter interfaces concrete with as little as possible: the overrides return empty
 * values, null models or fixed answers, and many setters drop what they are given. Where a test
 * needs content, a public field holds it and the getter reads it afresh on each call, so a test
 * can change it between calls. Changing a field emits no signal, so a view already showing the old
 * value has to be told or made to ask again. Models handed in through a field stay the test's own
 * and must outlive their use through the fake. The fakes do not refer to one another and can be
 * used singly.
 */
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

// Shows the version table it is given.
class FakeAboutPresenter : public Pelmora::IAboutPresenter
{
public:
    // Null until a test sets it, and componentVersions() passes that null on.
    QAbstractItemModel *versions = nullptr; // not owned
    QString serialNumber() const override { return {}; }
    QString model() const override { return {}; }
    QString namePlateRating() const override { return {}; }
    QString configuredCapacity() const override { return {}; }
    QString modelNumber() const override { return {}; }
    QString legalNotices() const override { return {}; }
    QAbstractItemModel *componentVersions() override { return versions; }
};

// The models are null and the texts empty, yet all four visibility answers are true, so the
// optional parts of the panel count as visible with no alarm behind them.
class FakeAlarmDetailsPanelPresenter : public Pelmora::IAlarmDetailsPanelPresenter
{
public:
    QelModels::AbstractTableModel *alarmDetailsModel() override { return nullptr; }
    QAbstractItemModel *componentDetailsModel() override { return nullptr; }
    bool commentsVisible() const override { return true; }
    bool thresholdButtonVisible() const override { return true; }
    bool clearAlarmButtonVisible() const override { return true; }
    bool acknowledgeAlarmButtonVisible() const override { return true; }
    // The text is dropped and comments() stays empty, so a test cannot check here that a comment
    // is kept.
    void setComments(const QString &) override {}
    QString comments() const override { return {}; }
    QString componentName() const override { return {}; }
    QString troubleMessage() const override { return {}; }
    QStringList recommendations() const override { return {}; }
    // There is no alarm to remove, so the signal is the whole effect. It is emitted within the
    // call: a directly connected slot has run before clearAlarm() returns.
    void clearAlarm() override { Q_EMIT alarmsCleared(); }
    // Emits a different signal from clearAlarm(), which lets a test tell the two actions apart.
    void acknowledgeAlarm() override { Q_EMIT alarmsAcknowledged(); }
};

// Shows the table it is given, with the component filters listed.
class FakeAlarmListPanelPresenter : public Pelmora::IAlarmListPanelPresenter
{
public:
    using IAlarmListPanelPresenter::IAlarmListPanelPresenter;
    // alarmListModel() is const and still hands out a table that can be modified: there only the
    // pointer is const, not what it points to.
    QelModels::AbstractTableModel *table = nullptr; // not owned
    // The count and the names are both read from this list, so they cannot disagree. With two
    // names the count is 2 and index 1 gives the second.
    QStringList components;
    QelModels::AbstractTableModel *alarmListModel() const override { return table; }
    int componentFiltersCount() const override { return components.size(); }
    // value() returns an empty string for an index outside the list, where at() would assert.
    QString componentFilterToString(int index) const override { return components.value(index); }
    // This answer and the four below are constants that the setters do not touch: after
    // setLatching(true), latching() is still false.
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
    // Not recorded anywhere, and activateBuzzer() stays true afterwards.
    void silenceAlarms() override {}
};

// Both actions return without doing anything, so a test can trigger a restore and lose no
// settings, but it also gets no sign that the call arrived.
class FakeBackupAndRestorePresenter : public Pelmora::IBackupAndRestorePresenter
{
public:
    void restoreToDefault() override {}
    void backup() override {}
};

// With a model count of 0 no index is valid, so sectionHeight(), header() and model() ignore
// theirs and answer 0, empty and null.
class FakeBatteryInformationPanelPresenter : public Pelmora::IBatteryInformationPanelPresenter
{
public:
    QelModels::AbstractTableModel *head() override { return nullptr; }
    QelModels::AbstractTableModel *cabinets() override { return nullptr; }
    int modelCounts() override { return 0; }
    int sectionHeight(int) override { return 0; }
    QString header(int) override { return {}; }
    QelModels::AbstractTableModel *model(int) override { return nullptr; }
};

// A log with no table, no graph and no export formats.
class FakeBatteryLogPresenter : public Pelmora::IBatteryLogPresenter
{
public:
    QelModels::AbstractTableModel *batteryLogModel() override { return nullptr; }
    QUrl batteryLogGraphImage() override { return {}; }
    QStringList exportFormats() override { return {}; }
    // Writes no file and reports failure whatever the arguments, which agrees with the empty list
    // of formats: there is none to ask for.
    bool exportFile(const QString &, const QString &, const QString &) override { return false; }
};

// Offers no operations: the list is null and the panel's URL empty, so a caller has to cope with
// there being no panel to load.
class FakeBatteryOperationsPresenter : public Pelmora::IBatteryOperationsPresenter
{
public:
    QelModels::AbstractTableModel *operationListModel() override { return nullptr; }
    QUrl selectedOperationPanel() override { return {}; }
};

// Shows the tables it is given.
class FakeBatteryReadingsPresenter : public Pelmora::IBatteryReadingsPresenter
{
public:
    // The position decides which getter returns a table: tables[2] comes back from
    // batteryCycleSummaryModel(). The braces set all four to null, so a test fills only the ones
    // it looks at.
    QelModels::AbstractTableModel *tables[4] = {}; // not owned: list, time remaining, summary, all records
    QUrl batteryTimeRemainingGraphImage() override { return {}; }
    QelModels::AbstractTableModel *batteryReadingListModel() override { return tables[0]; }
    QelModels::AbstractTableModel *batteryTimeRemainingModel() override { return tables[1]; }
    QelModels::AbstractTableModel *batteryCycleSummaryModel() override { return tables[2]; }
    QelModels::AbstractTableModel *batteryCycleAllRecordsModel() override { return tables[3]; }
    // Leaves tables[3] and its rows alone, so batteryCycleAllRecordsModel() returns the same table
    // after the call.
    void clearBatteryCycleAllRecordsModel() override {}
    QStringList exportFormats() override { return {}; }
    // This and the next function are constants and not inverses: row 3 gives BatteryCycleMonitor,
    // and that reading gives row 0.
    Reading readingListRowToReading(int) override { return BatteryCycleMonitor; }
    int readingToReadingListRow(Reading) override { return 0; }
    bool exportFile(const QString &, const QString &, const QString &) override { return false; }
};

// A battery without identity, settings or breaker points. Nothing set is kept, so this serves for
// creating a screen and calling its setters, not for checking that a value comes back.
class FakeBatterySettingsPresenter : public Pelmora::IBatterySettingsPresenter
{
public:
    using IBatterySettingsPresenter::IBatterySettingsPresenter;
    QelModels::AbstractTableModel *settingsListModel() override { return nullptr; }
    QUrl selectedSettingsPanel() override { return {}; }
    QString serial() override { return {}; }
    QString model() override { return {}; }
    QString manufacturer() override { return {}; }
    // This setter and the two below drop their text; serial(), model() and manufacturer() stay
    // empty.
    void setSerial(const QString &) override {}
    void setModel(const QString &) override {}
    void setManufacturer(const QString &) override {}
    // This list and the five below are empty, so a form built from them has no fields, whichever
    // kind of settings it shows.
    QVariantList basicSettingsFields() override { return {}; }
    QVariantList autoBatteryTestSettingsFields() override { return {}; }
    QVariantList manualBatteryTestSettingsFields() override { return {}; }
    QVariantList equalizeChargeSettingsFields() override { return {}; }
    QVariantList lowBatteryWarningSettingsFields() override { return {}; }
    QVariantList batteryTempDisconnectSettingsFields() override { return {}; }
    // As there are no points, no index is valid; the four functions below ignore theirs and either
    // do nothing or answer 0.
    int breakerPointsCount() override { return 0; }
    void setVoltageForBreakerPoint(int, int) override {}
    void setRunTimeForBreakerPoint(int, int) override {}
    int getVoltageForBreakerPoint(int) override { return 0; }
    int getRunTimeForBreakerPoint(int) override { return 0; }
    // Stays true even after setAutoScalePreffered(false), so a test that needs fixed bounds has to
    // override it.
    bool autoScalePreffered() override { return true; }
    void setAutoScalePreffered(bool) override {}
    // Top equals bottom and left equals right, so the visible range has no width or height. Code
    // that scales by the difference of two bounds gets 0 here and must not divide by it.
    double topYBound() override { return 0; }
    double bottomYBound() override { return 0; }
    double leftXBound() override { return 0; }
    double rightXBound() override { return 0; }
    // The four bounds stay 0 whatever is set here.
    void setTopYBound(double) override {}
    void setBottomYBound(double) override {}
    void setLeftXBound(double) override {}
    void setRightXBound(double) override {}
    // The limits are 0 too, so the bounds above still lie within them.
    double maxYBound() override { return 0; }
    double minYBound() override { return 0; }
    double maxXBound() override { return 0; }
    double minXBound() override { return 0; }
};

// Has no card list, and answers for any setting number alike instead of checking it.
class FakeCommunicationCardsPresenter : public Pelmora::ICommunicationCardsPresenter
{
public:
    QAbstractItemModel *communicationCardsListModel() override { return nullptr; }
    // An invalid QVariant, which says that there is no value, as distinct from a value of 0 or
    // false.
    QVariant settingValue(int) override { return {}; }
    // Reports the write as refused and keeps nothing, so a caller's handling of a failed write can
    // be exercised.
    bool setSettingValue(int, const QVariant &) override { return false; }
};

// Has no components to list or describe, and a comment given to setComment() is not returned by
// comment().
class FakeComponentsPresenter : public Pelmora::IComponentsPresenter
{
public:
    // No text is held here, so a change of language leaves nothing to translate again.
    void handleLanguageChanged() override {}
    QAbstractItemModel *componentListModel() override { return nullptr; }
    QAbstractItemModel *componentDetailsModel() override { return nullptr; }
    QString comment() const override { return {}; }
    void setComment(const QString &) override {}
};

// Describes no unit at all. Its mere presence is enough for RoleGate::unitNeverSetUp(), which
// checks that a configuration presenter exists and asks it nothing.
class FakeConfigureUnitPresenter : public Pelmora::IConfigureUnitPresenter
{
public:
    using IConfigureUnitPresenter::IConfigureUnitPresenter;
    QelModels::AbstractTableModel *items() override { return nullptr; }
    QString title() override { return {}; }
    QVariantList detailsModel() override { return {}; }
};

// Has neither energy records nor a graph. An export fails without writing a file, as no format is
// offered either.
class FakeEnergyLogPresenter : public Pelmora::IEnergyLogPresenter
{
public:
    QelModels::AbstractTableModel *energyLogModel() override { return nullptr; }
    QUrl energyLogGraphImage() override { return {}; }
    QStringList exportFormats() override { return {}; }
    bool exportFile(const QString &, const QString &, const QString &) override { return false; }
};

// The list is null and item() an empty URL, so there is no default to pick and no page to open for
// one.
class FakeFactoryDefaults : public Pelmora::IFactoryDefaults
{
public:
    QAbstractItemModel *items() override { return nullptr; }
    QUrl item() override { return {}; }
};

// Lists no fields and skips no pages; the check of a field's contents is the one answer that
// depends on an argument.
class FakeGettingStartedWizardPresenter : public Pelmora::IGettingStartedWizardPresenter
{
public:
    using IGettingStartedWizardPresenter::IGettingStartedWizardPresenter;
    QVariantList visibleFields() override { return {}; }
    QVariantList editableFields() override { return {}; }
    // The field's number is ignored. Only the length counts: a single space is valid, an empty
    // text is not.
    bool isFieldValid(int, const QString &contents) override { return !contents.isEmpty(); }
    // This and the two answers below are false, so a wizard that asks them leaves out none of
    // these page groups.
    bool skipDisplayPages() override { return false; }
    bool skipLocalePages() override { return false; }
    bool skipNetworkPages() override { return false; }
};

class FakeImportSettingsPresenter : public Pelmora::IImportSettingsPresenter
{
public:
    // Fails whatever the arguments and reads no file. A test of a successful import has to
    // override it.
    bool importSettings(uint, const QString &) override { return false; }
};

// A contact with no texts, no list and a delay of 0.
class FakeInputContactSettingsPresenter : public Pelmora::IInputContactSettingsPresenter
{
public:
    bool preset() const override { return false; }
    QAbstractItemModel *model() const override { return nullptr; }
    QString message() const override { return {}; }
    QString defaultMessage() const override { return {}; }
    QString nameValidRegEx() const override { return {}; }
    QString contactType() const override { return {}; }
    QString channel() const override { return {}; }
    double delay() const override { return 0; }
    // This and the setters below keep nothing: after setPreset(true), preset() is still false, and
    // after setDelay(5), delay() is still 0.
    void setPreset(bool) override {}
    void setMessage(const QString &) override {}
    void setContactType(const QString &) override {}
    void setDelay(double) override {}
};

// Only the main list can be supplied.
class FakeMeteringPresenter : public Pelmora::IMeteringPresenter
{
public:
    using IMeteringPresenter::IMeteringPresenter;
    // Null until set. Filling it does not give a sublist: meteringSubListModel() stays null
    // whatever rows this has.
    QAbstractItemModel *list = nullptr; // not owned
    QAbstractItemModel *meteringListModel() override { return list; }
    QAbstractItemModel *meteringSubListModel() override { return nullptr; }
    QUrl selectedMeteringGraphImage() override { return {}; }
};

// Stands for the system view with no unit attached and no drawing to load.
class FakeOneLinePresenter : public Pelmora::IOneLinePresenter
{
public:
    QVariant attachedUnitId() const override { return {}; }
    QUrl oneLineQml() const override { return {}; }
    QAbstractItemModel *itemDetailsModel() const override { return nullptr; }
    // Agrees with attachedUnitId(), which is an invalid QVariant: the view belongs to no single
    // unit.
    bool isSystemView() const override { return true; }
    QString unitName() const override { return {}; }
    QString itemName() const override { return {}; }
    // Gives null for any name. No model is created, so the caller has nothing to delete.
    QAbstractItemModel *getItemDetailsModel(const QString &) override { return nullptr; }
    QString getItemDetailsTitle(const QString &) override { return {}; }
};

// Has no graph and no export formats, and exportFile() fails without writing anything.
class FakeOutputPresenter : public Pelmora::IOutputPresenter
{
public:
    QUrl currentVoltageGraphImage() override { return {}; }
    QStringList exportFormats() override { return {}; }
    bool exportFile(const QString &, const QString &, const QString &) override { return false; }
};

// Has no table or title, but does report one section.
class FakeParameterInformationPanelPresenter : public Pelmora::IParameterInformationPanelPresenter
{
public:
    QelModels::AbstractTableModel *model() override { return nullptr; }
    // Not empty although model() is null, so code that reads the first size stays within the list.
    QList<int> sectionsSizes() override { return {-1}; }
    int headerHeight() override { return 0; }
    QString title() override { return {}; }
};

// Neither kind of schedule has a date, and none can be given to it through the setters.
class FakeSchedulerPresenter : public Pelmora::ISchedulerPresenter
{
public:
    QAbstractItemModel *items() override { return nullptr; }
    // -1 is no day of any month, and dayOfYear() returns a null QDateTime, so a caller has to
    // check both before using them as dates.
    int dayOfMonth() override { return -1; }
    QDateTime dayOfYear() override { return {}; }
    void setDayOfMonth(int) override {}
    void setDayOfYear(const QDateTime &) override {}
};

// Both the history and its details are null, so a screen must manage without either table.
class FakeServiceHistoryPresenter : public Pelmora::IServiceHistoryPresenter
{
public:
    QelModels::AbstractTableModel *serviceHistoryModel() override { return nullptr; }
    QelModels::AbstractTableModel *serviceDetailsModel() override { return nullptr; }
};

// Accepts the service calls without making any. Dates are null, the interval is 0, and the setters
// change neither.
class FakeOrsanaServicesOperationsPresenter : public Pelmora::IOrsanaServicesOperationsPresenter
{
public:
    using IOrsanaServicesOperationsPresenter::IOrsanaServicesOperationsPresenter;
    void setServiceMaintenanceMode() override {}
    void cleanOrsanaDataBuffer() override {}
    void initiateManualCall() override {}
    void resetDelayedCall() override {}
    int scheduledCallInterval() override { return 0; }
    void setScheduledCallInterval(int) override {}
    QDateTime firstCallDate() override { return {}; }
    void setFirstCallDate(const QDateTime &) override {}
    QDateTime dateEndTime() override { return {}; }
    void setDateEndTime(const QDateTime &) override {}
    // This and the next answer stay false even straight after initiateManualCall() or
    // resetDelayedCall(), so a busy state cannot be seen with this fake.
    bool isManualCallInitating() override { return false; }
    bool isDelayedCallResetting() override { return false; }
};

// Has no output contacts, yet gives a usable range for the delay of the selected one.
class FakeOutputContactSettingsPresenter : public Pelmora::IOutputContactSettingsPresenter
{
public:
    void handleLanguageChanged() override {}
    QAbstractItemModel *outputContactListModel() const override { return nullptr; }
    // The range runs from 0 to 1 and the selected delay of 0 sits on its lower end, so a control
    // that reads all three starts with a value in range.
    double delayTimeMax() const override { return 1; }
    double delayTimeMin() const override { return 0; }
    int outputContactCount() const override { return 0; }
    double selectedOutputContactDelayTime() const override { return 0; }
    // Dropped: after a delay of 0.5 is set, selectedOutputContactDelayTime() is still 0.
    void setSelectedOutputContactDelayTime(double) override {}
    QString selectedOutputContactName() const override { return {}; }
};

// Has no title, no page and no lists, so a caller has to accept null for both models.
class FakeServicePresenter : public Pelmora::IServicePresenter
{
public:
    QString title() const override { return {}; }
    QUrl item() const override { return {}; }
    QAbstractItemModel *items() const override { return nullptr; }
    QAbstractItemModel *upsState() const override { return nullptr; }
};

// A shell that is powered on and idle. userRole() and presentationManager(), which RoleGate reads
// from a shell, are not overridden here and come from the base.
class FakeShellPresenter : public Pelmora::IShellPresenter
{
public:
    using IShellPresenter::IShellPresenter;
    OrsanaServicesState orsanaServicesState() const override { return OrsanaServicesNotSupported; }
    OperationMode operationMode() const override { return NoMode; }
    bool footerVisible() const override { return false; }
    // A constant: the power requests below return false and change nothing, so the shell stays on
    // throughout a test.
    bool isPowerOn() const override { return true; }
    bool displayIsShuttingDown() const override { return false; }
    // This list and the next are empty, so no screen is named for caching, at startup or later.
    QVariantList screensToCacheAtStartup() const override { return {}; }
    QVariantList screensToCache() const override { return {}; }
    QStringList availableUpgradeVersions() const override { return {}; }
    // This and the three requests below report that they were not carried out, which exercises the
    // caller's handling of a refusal.
    bool requestPowerOff() override { return false; }
    bool requestPowerOn() override { return false; }
    bool requestCancelDisplayShutdown() override { return false; }
    bool confirmDisplayShutdown() override { return false; }
    // The question is a negative one, so false is the ordinary state.
    bool communicationsUnavailable() override { return false; }
};

// Readings and thresholds are plain fields; the setters store them.
class FakeStatusBarControlPresenter : public Pelmora::IStatusBarControlPresenter
{
public:
    using IStatusBarControlPresenter::IStatusBarControlPresenter;
    // All 0 until set. Critical values come first, then warnings, so setTopWarning(70) fills
    // thresholds[2] and leaves the other three alone.
    double thresholds[4] = {}; // top critical, phase critical, top warning, phase warning
    double topCritical() const override { return thresholds[0]; }
    double phaseCritical() const override { return thresholds[1]; }
    double topWarning() const override { return thresholds[2]; }
    double phaseWarning() const override { return thresholds[3]; }
    // The four setters store the value as given: no signal is emitted, and a warning above its
    // critical value is accepted.
    void setTopCritical(double v) override { thresholds[0] = v; }
    void setPhaseCritical(double v) override { thresholds[1] = v; }
    void setTopWarning(double v) override { thresholds[2] = v; }
    void setPhaseWarning(double v) override { thresholds[3] = v; }
    // One entry here and one in phaseMeters(), so a list of choices built from either is not
    // empty.
    QStringList topMeters() const override { return {QStringLiteral("Total")}; }
    QStringList phaseMeters() const override { return {QStringLiteral("Current")}; }
    double topPercent() const override { return 0; }
    QString topTitle() const override { return {}; }
    QString phaseTitle() const override { return {}; }
    // The readings of the three phases are constants, 0 for the value and empty for the texts;
    // only the thresholds can be varied.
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
class FakeSparePartsPresenter : public Pelmora::ISparePartsPresenter
{
public:
    // No field supplies a table here, so a test that needs rows has to override this.
    QelModels::AbstractTableModel *sparePartsModel() override { return nullptr; }
};

// Readings, availability and limits are fields that a test sets directly, and the getters return
// them unchanged and unchecked.
class FakeStatusControlPresenter : public Pelmora::IStatusControlPresenter
{
public:
    using IStatusControlPresenter::IStatusControlPresenter;
    // Returned without conversion: `load` by loadPercent(), `hours` by batteryTime(). Nothing ties
    // `load` to `power`, so a test that needs the two to agree sets both.
    double load = 0, power = 0, battery = 0, hours = 0;
    // The flags do not affect the readings: with loadAvailable false, loadPercent() still returns
    // `load`. A view has to ask the flag first.
    bool loadAvailable = true, loadAsPercent = true, batteryAvailable = true, batteryAsPercent = true;
    // Separate from criticalThreshold() and warningThreshold(), which are constants and do not
    // read this array.
    double limits[4] = {}; // top critical, bottom critical, top warning, bottom warning
    double loadPercent() const override { return load; }
    double loadPower() const override { return power; }
    double batteryPercent() const override { return battery; }
    double batteryTime() const override { return hours; }
    bool isLoadAvailable() const override { return loadAvailable; }
    bool supportsLoadAsPercent() const override { return loadAsPercent; }
    bool isBatteryInfoAvailable() const override { return batteryAvailable; }
    bool supportsBatteryAsPercent() const override { return batteryAsPercent; }
    // For the load the high readings are the bad ones, so critical (0.9) lies above warning (0.8).
    // For any other meter it is the low ones, so critical (0.2) lies below warning (0.3). A load
    // of 0.85 and a battery of 0.25 are thus both in the warning range only.
    double criticalThreshold(GaugeMeter meter) const override { return meter == LoadMeter ? 0.9 : 0.2; }
    double warningThreshold(GaugeMeter meter) const override { return meter == LoadMeter ? 0.8 : 0.3; }
    double topCritical() const override { return limits[0]; }
    double bottomCritical() const override { return limits[1]; }
    double topWarning() const override { return limits[2]; }
    double bottomWarning() const override { return limits[3]; }
    // Stored as given by this setter and the three below, without a signal or a check that warning
    // and critical are in order.
    void setTopCritical(double v) override { limits[0] = v; }
    void setBottomCritical(double v) override { limits[1] = v; }
    void setTopWarning(double v) override { limits[2] = v; }
    void setBottomWarning(double v) override { limits[3] = v; }
    // Not derived from the flags: it stays false even with loadAvailable and batteryAvailable both
    // false.
    bool dataNotAvailable() override { return false; }
    QelModels::AbstractTableModel *statusControlTableModel() override { return nullptr; }
};

// Has no title and no tables, and answers for any parameter alike.
class FakeStatusPanelPresenter : public Pelmora::IStatusPanelPresenter
{
public:
    using IStatusPanelPresenter::IStatusPanelPresenter;
    QString operationModeTitle() const override { return {}; }
    QelModels::AbstractTableModel *statusListModel() override { return nullptr; }
    QelModels::AbstractTableModel *operationModeInformation() override { return nullptr; }
    QVariant parameterReading(Parameter) override { return {}; }
};

// No panel is supported, so a screen that builds its choices from this list has none to offer.
class FakeStatusScreenPresenter : public Pelmora::IStatusScreenPresenter
{
public:
    QVariantList supportedPanels() const override { return {}; }
};

// Has no list of operations and no panel for a selected one.
class FakeSystemOperationsPresenter : public Pelmora::ISystemOperationsPresenter
{
public:
    QelModels::AbstractTableModel *operationListModel() override { return nullptr; }
    QUrl selectedOperationPanel() override { return {}; }
};

// Both the list and the details are null, whatever is selected.
class FakeTotalRunHoursPresenter : public Pelmora::ITotalRunHoursPresenter
{
public:
    QelModels::AbstractTableModel *totalRunHoursListModel() override { return nullptr; }
    QelModels::AbstractTableModel *totalRunHoursDetailsModel() override { return nullptr; }
};

// Offers no transfers, and the panel's URL is empty to match.
class FakeTransferPresenter : public Pelmora::ITransferPresenter
{
public:
    QelModels::AbstractTableModel *bypassTransferListModel() override { return nullptr; }
    QUrl selectedOperationPanel() override { return {}; }
};

// Gives the same empty answers as FakeSystemOperationsPresenter, but through an interface of its
// own, so one cannot be passed for the other.
class FakeUnitOperationsPresenter : public Pelmora::IUnitOperationsPresenter
{
public:
    QelModels::AbstractTableModel *operationListModel() override { return nullptr; }
    QUrl selectedOperationPanel() override { return {}; }
};

// Shows the unit list it is given.
class FakeUnitSettingsPresenter : public Pelmora::IUnitSettingsPresenter
{
public:
    using IUnitSettingsPresenter::IUnitSettingsPresenter;
    // Null until set. Rows in it do not give a selection: selectedUnitName() and
    // unitSettingsFields() stay empty.
    QelModels::AbstractTableModel *units = nullptr; // not owned
    QelModels::AbstractTableModel *unitListModel() override { return units; }
    QString selectedUnitName() override { return {}; }
    QVariantList unitSettingsFields() override { return {}; }
};

// Has boards to list but no names, versions or files for them, and runs no upgrade.
class FakeUpdateWizardPresenter : public Pelmora::IUpdateWizardPresenter
{
public:
    // The numbers differ from their positions, board 5 being at index 1, so code that mixes up a
    // board's number and its index shows it. A test may replace the list.
    QList<int> boards{3, 5, 9};
    QList<int> getBoardList() override { return boards; }
    QString getBoardName(int) override { return {}; }
    QString getBoardVersion(int) override { return {}; }
    QStringList getCoreSelectTypeList() override { return {}; }
    // False for every combination, which agrees with the four empty file lists below.
    bool fileSelectionListRequired(int, int, int) override { return false; }
    QStringList fileSelectListOne() override { return {}; }
    QStringList fileSelectListTwo() override { return {}; }
    QStringList fileSelectListThree() override { return {}; }
    QStringList fileSelectListFour() override { return {}; }
    QString getCPUOneState(int) override { return {}; }
    QString getCPUTwoState(int) override { return {}; }
    QString getFailMessage() override { return {}; }
    // Returns at once and signals nothing. The states and the failure message stay empty, so a
    // test must not wait for an end of the upgrade.
    void startUpgrade(bool, int, int, int, int, int, int, const QString &) override {}
    // Index 0 has no entry behind it, as getCoreSelectTypeList() is empty; check the list's size
    // before looking it up.
    int initCoreSelectIndex() override { return 0; }
    int initTypeSelectIndex() override { return 0; }
};

// A test can supply the list, but the selected threshold is fixed and does not follow it.
class FakeThresholdsPresenter : public Pelmora::IThresholdsPresenter
{
public:
    // Null until set, and returned as it is by thresholdSourceModel().
    QAbstractItemModel *source = nullptr; // not owned
    QString selectedName() override { return {}; }
    QString selectedActualValue() override { return {}; }
    // Value, minimum and maximum are all 0: the value is in range, but the range has no width to
    // move in.
    int selectedThresholdValue() override { return 0; }
    QString selectedThresholdValueString() override { return {}; }
    void setSelectedThresholdValue(int) override {}
    int selectedThresholdMinimumValue() override { return 0; }
    int selectedThresholdMaximumValue() override { return 0; }
    QAbstractItemModel *thresholdSourceModel() override { return source; }
};

// The event table and the filters are supplied separately, and choosing a filter does not change
// the rows.
class FakeUpsEventLogPresenter : public Pelmora::IUpsEventLogPresenter
{
public:
    QelModels::AbstractTableModel *events = nullptr; // not owned
    QHash<int, QByteArray> types;
    // Uses the same keys as `types`, and the test keeps the two in step. For a key missing here
    // value() gives an empty list and adds nothing to the hash.
    QHash<int, QStringList> names;
    QelModels::AbstractTableModel *upsEventLogModel() override { return events; }
    QStringList exportFormats() override { return {}; }
    QStringList filterNames(int filterType) override { return names.value(filterType); }
    QHash<int, QByteArray> filterTypes() override { return types; }
    // No role is asked and `events` keeps its rows.
    void clearEventLog() override {}
    bool exportFile(const QString &, const QString &, const QString &) override { return false; }
};

// Shows the event table it is given.
class FakeUPSPerformanceMonitorPresenter : public Pelmora::IUPSPerformanceMonitorPresenter
{
public:
    // Only the list can be supplied; eventDetailsModel() stays null even when this has rows.
    QelModels::AbstractTableModel *events = nullptr; // not owned
    QelModels::AbstractTableModel *eventListModel() override { return events; }
    QelModels::AbstractTableModel *eventDetailsModel() override { return nullptr; }
};

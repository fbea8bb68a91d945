/*
 * Gives the abstract presenter interfaces concrete subclasses that can be constructed, so tests
 * can run the logic the base classes implement. The overrides answer with fixed neutral values
 * (null models, empty texts, zeros, mostly false flags), and setters drop what they get. Where a
 * test needs content, a public field holds it: the override reads the field at the time of the
 * call, so assigning it later takes effect on the next call but emits no signal. Model pointers in
 * such fields are borrowed and must stay valid for as long as the presenter may use them.
 */
#pragma once

// Smallest concrete presenters over the abstract interfaces.

#include "ialarmdetailspanelpresenter.h"
#include "ialarmlistpanelpresenter.h"
#include "ibatterysettingspresenter.h"
#include "icommunicationcardspresenter.h"
#include "iconfigureunitpresenter.h"
#include "igettingstartedwizardpresenter.h"
#include "iimportsettingspresenter.h"
#include "iinputcontactsettingspresenter.h"
#include "imeteringpresenter.h"
#include "ionelinepresenter.h"
#include "iorsanaservicesoperationspresenter.h"
#include "ioutputcontactsettingspresenter.h"
#include "iservicepresenter.h"
#include "ishellpresenter.h"
#include "istatuscontrolpresenter.h"
#include "istatuspanelpresenter.h"
#include "istatusscreenpresenter.h"
#include "ithresholdspresenter.h"
#include "iupdatewizardpresenter.h"
#include "iupseventlogpresenter.h"

#include <QAbstractItemModel>

// Has no table, so code that reads the details model gets null. A test that needs one overrides
// alarmDetailsModel() again, as AlarmDetailsPresenter does in the alarm tests.
class FakeAlarmDetailsPanelPresenter : public Pelmora::IAlarmDetailsPanelPresenter
{
public:
    QelModels::AbstractTableModel *alarmDetailsModel() override { return nullptr; }
};

// Shows the table it is given, with the component filters listed.
class FakeAlarmListPanelPresenter : public Pelmora::IAlarmListPanelPresenter
{
public:
    using IAlarmListPanelPresenter::IAlarmListPanelPresenter;
    // Assign it before the presenter's init(), as the alarm tests do; until then alarmListModel()
    // returns null.
    QelModels::AbstractTableModel *table = nullptr; // not owned
    QStringList components;
    QelModels::AbstractTableModel *alarmListModel() const override { return table; }
    // Taken from the same list as the texts, so the valid filter indexes are 0 to
    // components.size() - 1. With Inverter, Rectifier and Fan listed the count is 3 and index 3 is
    // already out of range.
    int componentFiltersCount() const override { return components.size(); }
    // QStringList::value() gives an empty text for a negative or too large index, where at() or
    // operator[] would assert or read outside the list.
    QString componentFilterToString(int index) const override { return components.value(index); }
};

// Describes a battery with no breaker points: the count is 0, and the two lookups ignore their
// index and give 0.
class FakeBatterySettingsPresenter : public Pelmora::IBatterySettingsPresenter
{
public:
    using IBatterySettingsPresenter::IBatterySettingsPresenter;
    int breakerPointsCount() override { return 0; }
    int getVoltageForBreakerPoint(int) override { return 0; }
    int getRunTimeForBreakerPoint(int) override { return 0; }
    // The four bounds below are all 0 and so span no range; answering true here keeps a caller
    // from having to rely on them for its axes.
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
    // Reports failure and stores nothing, so settingValue() still gives an invalid QVariant after
    // a call.
    bool setSettingValue(int, const QVariant &) override { return false; }
};

// The inherited constructors hand their arguments to the base, so this class is built just as the
// base would be. The same holds for the other classes here with such a using line.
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
    QVariantList visibleFields() override { return {}; }
    QVariantList editableFields() override { return {}; }
    // The one answer here that depends on its input: a field counts as valid when it holds at
    // least one character, whatever the field number. A single space passes, an empty text does
    // not.
    bool isFieldValid(int, const QString &contents) override { return !contents.isEmpty(); }
    // With the three skip answers false, no group of pages is left out of the wizard.
    bool skipDisplayPages() override { return false; }
    bool skipLocalePages() override { return false; }
    bool skipNetworkPages() override { return false; }
};

class FakeImportSettingsPresenter : public Pelmora::IImportSettingsPresenter
{
public:
    // Refuses the import whatever the arguments, without touching the named file.
    bool importSettings(uint, const QString &) override { return false; }
};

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
    // The setters keep nothing, so the getters above don't reflect them: after setDelay(5),
    // delay() still returns 0.
    void setPreset(bool) override {}
    void setMessage(const QString &) override {}
    void setContactType(const QString &) override {}
    void setDelay(double) override {}
};

class FakeMeteringPresenter : public Pelmora::IMeteringPresenter
{
public:
    using IMeteringPresenter::IMeteringPresenter;
    // Feeds the main list only; the sub-list stays null even when this is set.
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

class FakeOrsanaServicesOperationsPresenter : public Pelmora::IOrsanaServicesOperationsPresenter
{
public:
    using IOrsanaServicesOperationsPresenter::IOrsanaServicesOperationsPresenter;
    // The actions do nothing and the setters store nothing. The two progress flags below therefore
    // stay false after initiateManualCall() or resetDelayedCall().
    void setServiceMaintenanceMode() override {}
    void cleanOrsanaDataBuffer() override {}
    void initiateManualCall() override {}
    void resetDelayedCall() override {}
    int scheduledCallInterval() override { return 0; }
    void setScheduledCallInterval(int) override {}
    // A default QDateTime is null and invalid, so callers must check isValid() before calculating
    // with it.
    QDateTime firstCallDate() override { return {}; }
    void setFirstCallDate(const QDateTime &) override {}
    QDateTime dateEndTime() override { return {}; }
    void setDateEndTime(const QDateTime &) override {}
    bool isManualCallInitating() override { return false; }
    bool isDelayedCallResetting() override { return false; }
};

class FakeOutputContactSettingsPresenter : public Pelmora::IOutputContactSettingsPresenter
{
public:
    void handleLanguageChanged() override {}
    QAbstractItemModel *outputContactListModel() const override { return nullptr; }
    // Together with the minimum of 0 this leaves a range that isn't empty, and the selected delay
    // of 0 lies within it.
    double delayTimeMax() const override { return 1; }
    double delayTimeMin() const override { return 0; }
    int outputContactCount() const override { return 0; }
    double selectedOutputContactDelayTime() const override { return 0; }
    void setSelectedOutputContactDelayTime(double) override {}
    QString selectedOutputContactName() const override { return {}; }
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
    // Power reads as on and stays so: requestPowerOff() returns false and changes no state.
    bool isPowerOn() const override { return true; }
    bool displayIsShuttingDown() const override { return false; }
    QVariantList screensToCacheAtStartup() const override { return {}; }
    QVariantList screensToCache() const override { return {}; }
    QStringList availableUpgradeVersions() const override { return {}; }
    // Each request and the shutdown confirmation returns false, which is the path a caller takes
    // when its request was not accepted.
    bool requestPowerOff() override { return false; }
    bool requestPowerOn() override { return false; }
    bool requestCancelDisplayShutdown() override { return false; }
    bool confirmDisplayShutdown() override { return false; }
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
    // Gives an invalid QVariant for any parameter, which differs from a reading of 0: isValid() is
    // false, though toInt() would give 0.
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
    // The numbers have gaps, so a position in the list can't be mistaken for a board number:
    // position 0 is board 3, position 2 is board 9.
    QList<int> boards{3, 5, 9};
    QList<int> getBoardList() override { return boards; }
    QString getBoardName(int) override { return {}; }
    QString getBoardVersion(int) override { return {}; }
    QStringList getCoreSelectTypeList() override { return {}; }
    // False for any combination, in line with the four file lists below, which are empty.
    bool fileSelectionListRequired(int, int, int) override { return false; }
    QStringList fileSelectListOne() override { return {}; }
    QStringList fileSelectListTwo() override { return {}; }
    QStringList fileSelectListThree() override { return {}; }
    QStringList fileSelectListFour() override { return {}; }
    QString getCPUOneState(int) override { return {}; }
    QString getCPUTwoState(int) override { return {}; }
    QString getFailMessage() override { return {}; }
    // Starts nothing. Taking and unpacking a package is base class code, which the manifest fuzzer
    // drives through this class with setUpgradeFile().
    void startUpgrade(bool, int, int, int, int, int, int, const QString &) override {}
    int initCoreSelectIndex() override { return 0; }
    int initTypeSelectIndex() override { return 0; }
};

class FakeThresholdsPresenter : public Pelmora::IThresholdsPresenter
{
public:
    // Null until a test assigns a model, and thresholdSourceModel() passes that null on.
    QAbstractItemModel *source = nullptr; // not owned
    QAbstractItemModel *thresholdSourceModel() override { return source; }
};

class FakeUpsEventLogPresenter : public Pelmora::IUpsEventLogPresenter
{
public:
    QelModels::AbstractTableModel *events = nullptr; // not owned
    QHash<int, QByteArray> types;
    // Keyed by filter type like types above, but the two are filled separately, so a type may be
    // listed without any names.
    QHash<int, QStringList> names;
    QelModels::AbstractTableModel *upsEventLogModel() override { return events; }
    QStringList exportFormats() override { return {}; }
    // QHash::value() gives an empty list for an unknown type and, unlike operator[], adds no entry
    // to the hash.
    QStringList filterNames(int filterType) override { return names.value(filterType); }
    QHash<int, QByteArray> filterTypes() override { return types; }
    // Leaves the events table as it is, so a test can't expect rows to vanish after this call.
    void clearEventLog() override {}
    bool exportFile(const QString &, const QString &, const QString &) override { return false; }
};

// The members that the QML screens and the program's other libraries reach
// by name through the meta-object: a renamed property, a changed signal
// argument or a renumbered enumerator breaks a binding only at run time,
// so each one is pinned here by interface, kind, signature and type.

#include "iaboutpresenter.h"
#include "ialarmdetailspanelpresenter.h"
#include "ialarmlistpanelpresenter.h"
#include "iauditlogpresenter.h"
#include "ibatterylogpresenter.h"
#include "ibatterysettingspresenter.h"
#include "icommunicationcardspresenter.h"
#include "iconfigureunitpresenter.h"
#include "idiagnosticspresenter.h"
#include "ienergylogpresenter.h"
#include "igettingstartedwizardpresenter.h"
#include "iimportsettingspresenter.h"
#include "iinitboardspresenter.h"
#include "iinputcontactsettingspresenter.h"
#include "imeteringpresenter.h"
#include "inetworksettingspresenter.h"
#include "ionelinepresenter.h"
#include "iorsanaservicesoperationspresenter.h"
#include "ioutputcontactsettingspresenter.h"
#include "iparameterinformationpanelpresenter.h"
#include "iserialportssettingspresenter.h"
#include "iservicepresenter.h"
#include "ishellpresenter.h"
#include "istatusbarcontrolpresenter.h"
#include "istatuscontrolpresenter.h"
#include "istatuspanelpresenter.h"
#include "istatusscreenpresenter.h"
#include "itotalrunhourspresenter.h"
#include "iupdatewizardpresenter.h"
#include "iupseventlogpresenter.h"

#include <QHash>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QtTest>

using namespace Pelmora;

namespace {

// Maps the interface names used in the data rows to their meta-objects. The static meta-object is
// enough for each check, so no presenter has to be constructed. A name that is not listed yields a
// null pointer from value(), which the tests report as a failure; an interface must therefore be
// entered here before rows can refer to it. Lookups through a meta-object also search its base
// classes, so a member that moves up to a base still passes.
const QHash<QString, const QMetaObject *> &interfaces()
{
    // Built on the first call and kept for the rest of the run, which makes it fine to return a
    // reference.
    static const QHash<QString, const QMetaObject *> table = {
        {"IAboutPresenter", &IAboutPresenter::staticMetaObject},
        {"IAlarmDetailsPanelPresenter", &IAlarmDetailsPanelPresenter::staticMetaObject},
        {"IAlarmListPanelPresenter", &IAlarmListPanelPresenter::staticMetaObject},
        {"IAuditLogPresenter", &IAuditLogPresenter::staticMetaObject},
        {"IBatteryLogPresenter", &IBatteryLogPresenter::staticMetaObject},
        {"IBatterySettingsPresenter", &IBatterySettingsPresenter::staticMetaObject},
        {"ICommunicationCardsPresenter", &ICommunicationCardsPresenter::staticMetaObject},
        {"IConfigureUnitPresenter", &IConfigureUnitPresenter::staticMetaObject},
        {"IDiagnosticsPresenter", &IDiagnosticsPresenter::staticMetaObject},
        {"IEnergyLogPresenter", &IEnergyLogPresenter::staticMetaObject},
        {"IGettingStartedWizardPresenter", &IGettingStartedWizardPresenter::staticMetaObject},
        {"IImportSettingsPresenter", &IImportSettingsPresenter::staticMetaObject},
        {"IInitBoardsPresenter", &IInitBoardsPresenter::staticMetaObject},
        {"IInputContactSettingsPresenter", &IInputContactSettingsPresenter::staticMetaObject},
        {"IMeteringPresenter", &IMeteringPresenter::staticMetaObject},
        {"INetworkSettingsPresenter", &INetworkSettingsPresenter::staticMetaObject},
        {"IOneLinePresenter", &IOneLinePresenter::staticMetaObject},
        {"IOrsanaServicesOperationsPresenter", &IOrsanaServicesOperationsPresenter::staticMetaObject},
        {"IOutputContactSettingsPresenter", &IOutputContactSettingsPresenter::staticMetaObject},
        {"IParameterInformationPanelPresenter", &IParameterInformationPanelPresenter::staticMetaObject},
        {"ISerialPortsSettingsPresenter", &ISerialPortsSettingsPresenter::staticMetaObject},
        {"IServicePresenter", &IServicePresenter::staticMetaObject},
        {"IShellPresenter", &IShellPresenter::staticMetaObject},
        {"IStatusBarControlPresenter", &IStatusBarControlPresenter::staticMetaObject},
        {"IStatusControlPresenter", &IStatusControlPresenter::staticMetaObject},
        {"IStatusPanelPresenter", &IStatusPanelPresenter::staticMetaObject},
        {"IStatusScreenPresenter", &IStatusScreenPresenter::staticMetaObject},
        {"ITotalRunHoursPresenter", &ITotalRunHoursPresenter::staticMetaObject},
        {"IUpdateWizardPresenter", &IUpdateWizardPresenter::staticMetaObject},
        {"IUpsEventLogPresenter", &IUpsEventLogPresenter::staticMetaObject},
    };
    return table;
}

// A property's type as QML sees it: the enumeration's name for an enum
// property, else the declared type.
QByteArray propertyType(const QMetaProperty &property)
{
    // The enumerator's name carries no scope, so a row says "Screen" or "Range" whether or not the
    // property's declaration qualifies the type.
    if (property.isEnumType())
        return property.enumerator().name();
    return property.typeName();
}

} // namespace

// Each check is a pair: the function ending in _data fills a table, and Qt Test then runs the
// function of the same name once per row. A failing check ends only its own row, so one run
// reports every broken member.
class tst_PresenterContract : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Properties: type, writability and change signal.
    void properties_data();
    void properties();
    // Signals with their exact arguments.
    void signalsOf_data();
    void signalsOf();
    // Slots and invokable methods that QML can call, with their results.
    void callables_data();
    void callables();
    // Enumerations whose numbers are part of the contract.
    void enumerations_data();
    void enumerations();
};

// One row per pinned property. A property without a row is not checked, so a new one that QML
// binds to needs a row here.
void tst_PresenterContract::properties_data()
{
    QTest::addColumn<QString>("iface");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("writable");
    // Columns are fetched by name and type, so a change here has to be repeated in the QFETCH
    // lines of properties().
    QTest::addColumn<QByteArray>("notify"); // empty: constant

    // Names the row after the member, for example "IShellPresenter::userRole", so a failure report
    // points straight at it, and the row can be run alone by that name.
    auto row = [](const char *iface, const char *name, const char *type, bool writable, const char *notify) {
        QTest::addRow("%s::%s", iface, name) << QString::fromLatin1(iface) << QByteArray(name) << QByteArray(type)
                                             << writable << QByteArray(notify);
    };
    // Types are compared as text, so the namespace and the star must appear just as the property
    // system reports them.
    const char *tableModel = "QelModels::AbstractTableModel*";
    const char *itemModel = "QAbstractItemModel*";

    row("IShellPresenter", "backlightOff", "bool", true, "backlightOffChanged()");
    row("IShellPresenter", "screenIsIdle", "bool", true, "screenIsIdleChanged()");
    row("IShellPresenter", "displayIsShuttingDown", "bool", false, "displayIsShuttingDownChanged()");
    // The signal need not share the property's name: this one is announced by
    // communicationsChanged(), and a handler written against a guessed name would not be found.
    row("IShellPresenter", "communicationsUnavailable", "bool", false, "communicationsChanged()");
    row("IShellPresenter", "currentScreen", "Screen", true, "currentScreenChanged()");
    row("IShellPresenter", "userRole", "UserRole", false, "userRoleChanged()");
    row("IShellPresenter", "statusState", "StatusState", false, "statusStateChanged()");
    row("IShellPresenter", "statusMessages", "QStringList", false, "statusMessagesChanged()");
    // The empty last argument demands that the property has no change signal at all. Giving it one
    // later fails this row until the signal is named here.
    row("IShellPresenter", "exportFormats", "QStringList", false, "");

    row("IStatusPanelPresenter", "customTitle", "bool", false, "customTitleChanged()");
    row("IStatusPanelPresenter", "title", "QString", false, "titleChanged()");
    row("IStatusPanelPresenter", "statusListModel", tableModel, false, "");
    // The three properties from here on share one signal, so a single emission makes QML read all
    // of them again.
    row("IStatusPanelPresenter", "availableParameterButtons", "QVariantList", false, "parameterButtonsChanged()");
    row("IStatusPanelPresenter", "parameterButtons", "QVariantList", false, "parameterButtonsChanged()");
    row("IStatusPanelPresenter", "isStatusControlVisible", "bool", false, "parameterButtonsChanged()");
    row("IStatusPanelPresenter", "operationModeTitle", "QString", false, "operationModeTitleChanged()");
    row("IStatusPanelPresenter", "operationModeInformation", tableModel, false, "");
    row("IStatusPanelPresenter", "sectionSizes", "QList<int>", true, "sectionSizesChanged()");
    row("IStatusPanelPresenter", "graphicQml", "QUrl", false, "graphicQmlChanged()");
    row("IStatusPanelPresenter", "textSupported", "bool", false, "textSupportedChanged()");

    // The argument is part of the pinned signature: visibleChanged(bool) and visibleChanged()
    // count as different signals. The row below shows the form without an argument.
    row("IGettingStartedWizardPresenter", "visible", "bool", true, "visibleChanged(bool)");
    row("IGettingStartedWizardPresenter", "locked", "bool", true, "lockedChanged()");
    row("IGettingStartedWizardPresenter", "settingUp", "bool", false, "settingUpChanged()");
    row("IGettingStartedWizardPresenter", "invalidFields", "QVariantList", false, "invalidFieldsChanged()");

    row("IStatusScreenPresenter", "supportedPanels", "QVariantList", false, "panelsChanged()");

    row("IStatusControlPresenter", "dataNotAvailable", "bool", false, "dataNotAvailableChanged()");
    row("IStatusControlPresenter", "statusControlTableModel", tableModel, false, "");

    row("IAlarmListPanelPresenter", "alarmListModel", tableModel, false, "");
    // Read-only as a property. QML changes the selection through methods such as selectAlarm(int)
    // and clearSelection(), which callables_data() pins.
    row("IAlarmListPanelPresenter", "selection", "QList<int>", false, "selectedAlarmChanged(int)");
    row("IAlarmListPanelPresenter", "componentFiltersCount", "int", false, "componentFiltersCountChanged()");
    row("IAlarmListPanelPresenter", "latchingSupported", "bool", false, "latchingSupportedChanged()");

    row("IAuditLogPresenter", "exportFormats", "QStringList", false, "");
    row("IAuditLogPresenter", "sectionSizes", "QList<int>", true, "sectionSizesChanged()");

    row("IOneLinePresenter", "powerLineAnimationRate", "int", true, "powerLineAnimationRateChanged()");
    // The selected item and unit can be written from QML, while the attached unit two rows down
    // can only be read.
    row("IOneLinePresenter", "selectedItemId", "QVariant", true, "selectedItemIdChanged()");
    row("IOneLinePresenter", "selectedUnitId", "QVariant", true, "selectedUnitIdChanged()");
    row("IOneLinePresenter", "attachedUnitId", "QVariant", false, "attachedUnitIdChanged()");
    row("IOneLinePresenter", "isSystemDisplayed", "bool", false, "isSystemDisplayedChanged()");

    // The four bounds and the scaling flag pass their new value along in the signal, whereas the
    // two rows after them use signals without arguments.
    row("IBatterySettingsPresenter", "topYBound", "double", true, "topYBoundChanged(double)");
    row("IBatterySettingsPresenter", "bottomYBound", "double", true, "bottomYBoundChanged(double)");
    row("IBatterySettingsPresenter", "leftXBound", "double", true, "leftXBoundChanged(double)");
    row("IBatterySettingsPresenter", "rightXBound", "double", true, "rightXBoundChanged(double)");
    // The spelling is part of the contract. QML finds the property and its signal by these exact
    // letters, so changing them means changing the screens that use them as well.
    row("IBatterySettingsPresenter", "autoScalePreffered", "bool", true, "autoScalePrefferedChanged(bool)");
    row("IBatterySettingsPresenter", "breakerPointsCount", "int", false, "breakerPointsChanged()");
    // The property name is singular and its signal plural; both have to stay as they are.
    row("IBatterySettingsPresenter", "selectedSetting", "int", true, "selectedSettingsChanged()");

    row("IConfigureUnitPresenter", "selectedItem", "int", true, "selectedItemChanged()");
    row("IConfigureUnitPresenter", "items", tableModel, false, "");
    // Title and details have no signal of their own. They follow selectedItemChanged(), so that
    // signal has to be sent whenever the selection changes what they return.
    row("IConfigureUnitPresenter", "title", "QString", false, "selectedItemChanged()");
    row("IConfigureUnitPresenter", "detailsModel", "QVariantList", false, "selectedItemChanged()");

    row("IServicePresenter", "items", itemModel, false, "");
    // The panel URL and the title depend on the selected item and share its signal. The active
    // item is separate and announces itself.
    row("IServicePresenter", "item", "QUrl", false, "selectedItemChanged()");
    row("IServicePresenter", "selectedItem", "int", true, "selectedItemChanged()");
    row("IServicePresenter", "activeItem", "int", true, "activeItemChanged()");
    row("IServicePresenter", "title", "QString", false, "selectedItemChanged()");
    row("IServicePresenter", "upsState", itemModel, false, "");

    // The list of items is one fixed model without a change signal, while "model" below can be
    // swapped for another and says so through modelChanged().
    row("IDiagnosticsPresenter", "items", tableModel, false, "");
    row("IDiagnosticsPresenter", "selectedItem", "int", true, "selectedItemChanged()");
    row("IDiagnosticsPresenter", "item", "QUrl", false, "selectedItemChanged()");
    row("IDiagnosticsPresenter", "model", itemModel, false, "modelChanged()");
    row("IDiagnosticsPresenter", "title", "QString", false, "titleChanged()");
    row("IDiagnosticsPresenter", "columnWidths", "QList<int>", false, "columnWidthsChanged()");
    row("IDiagnosticsPresenter", "exportFormats", "QStringList", false, "");
    row("IDiagnosticsPresenter", "exportUseFileDialog", "bool", false, "exportUseFileDialogChanged()");

    // The same name is pinned again in callables_data() as a method that returns int, so QML code
    // may reach it in either form.
    row("IImportSettingsPresenter", "importSelectionTypes", "int", false, "importSelectionTypesChanged()");
    row("IImportSettingsPresenter", "importUseFileDialog", "bool", false, "importUseFileDialogChanged()");
    row("IImportSettingsPresenter", "importAllowed", "bool", false, "importAllowedChanged()");

    // The name belongs to the port at the current index, so it is announced by
    // currentIndexChanged(int).
    row("ISerialPortsSettingsPresenter", "name", "QString", false, "currentIndexChanged(int)");
    row("ISerialPortsSettingsPresenter", "currentCommAddress", "int", true, "currentCommAddressChanged(int)");
    row("ISerialPortsSettingsPresenter", "currentType", "int", true, "currentTypeChanged(int)");
    row("ISerialPortsSettingsPresenter", "currentBaudRate", "int", true, "currentBaudRateChanged(int)");

    row("INetworkSettingsPresenter", "selectedInterface", "int", true, "selectedInterfaceChanged(int)");
    row("INetworkSettingsPresenter", "currentBitrate", "int", true, "currentBitrateChanged(int)");
    // The two limits have no change signal, so a binding reads them once and does not notice a
    // later change.
    row("INetworkSettingsPresenter", "minimumBitrate", "int", false, "");
    row("INetworkSettingsPresenter", "maximumBitrate", "int", false, "");

    row("IStatusBarControlPresenter", "topMeter", "int", true, "topMeterChanged()");
    row("IStatusBarControlPresenter", "phaseMeter", "int", true, "phaseMeterChanged()");
    row("IStatusBarControlPresenter", "phaseATitle", "QString", false, "phaseATitleChanged()");
    row("IStatusBarControlPresenter", "phaseBTitle", "QString", false, "phaseBTitleChanged()");
    row("IStatusBarControlPresenter", "phaseCTitle", "QString", false, "phaseCTitleChanged()");

    // The main list keeps the same model object for good, whereas the sub-list can be replaced and
    // needs its signal.
    row("IMeteringPresenter", "meteringListModel", itemModel, false, "");
    row("IMeteringPresenter", "meteringSubListModel", itemModel, false, "meteringSubListModelChanged()");
    row("IMeteringPresenter", "meteringDetailsVisible", "bool", true, "meteringDetailsVisibleChanged()");
    row("IMeteringPresenter", "refreshTime", "int", true, "refreshTimeChanged(int)");
    row("IMeteringPresenter", "selectedMeteringGraphImage", "QUrl", false, "selectedMeteringGraphImageChanged()");
    row("IMeteringPresenter", "startTime", "QDateTime", true, "startTimeChanged()");
    row("IMeteringPresenter", "endTime", "QDateTime", true, "endTimeChanged()");
    row("IMeteringPresenter", "selectedMetering", "int", true, "selectedMeteringChanged()");
    row("IMeteringPresenter", "selectedSubMetering", "int", true, "selectedSubMeteringChanged()");
    row("IMeteringPresenter", "sectionSizes", "QList<int>", true, "sectionSizesChanged()");
    row("IMeteringPresenter", "subSectionSizes", "QList<int>", true, "subSectionSizesChanged()");
    row("IMeteringPresenter", "exportFormats", "QStringList", false, "");
    row("IMeteringPresenter", "statusDetailsQml", "QUrl", false, "statusDetailsQmlChanged()");
    row("IMeteringPresenter", "exportAllSupported", "bool", false, "");
    row("IMeteringPresenter", "exportUseFileDialog", "bool", false, "exportUseFileDialogChanged()");

    row("IUpsEventLogPresenter", "upsEventLogModel", tableModel, false, "");
    row("IUpsEventLogPresenter", "sectionSizes", "QList<int>", true, "sectionSizesChanged()");

    // "Range" is the enumeration's name as propertyType() returns it. The battery and energy logs
    // each have a property of this name, and each announces it through the signal for its own
    // graph.
    row("IBatteryLogPresenter", "range", "Range", true, "batteryLogGraphChanged()");
    row("IEnergyLogPresenter", "range", "Range", true, "energyLogGraphChanged()");

    // The board list is a table model that can itself be replaced, hence the change signal that
    // most table models above do without.
    row("IInitBoardsPresenter", "boardList", tableModel, false, "boardListChanged()");
    row("IInitBoardsPresenter", "selectedItem", "int", true, "selectedItemChanged()");
    row("IInitBoardsPresenter", "title", "QString", false, "selectedItemChanged()");
    row("IInitBoardsPresenter", "initBoardTypes", "QStringList", false, "selectedItemChanged()");
    row("IInitBoardsPresenter", "initConfirmMessage", "QString", false, "");

    row("IParameterInformationPanelPresenter", "parameter", "int", true, "parameterChanged()");
    row("ITotalRunHoursPresenter", "selectedComponent", "int", true, "selectedComponentChanged(int)");
    // The other test of this presenter checks writability and the signal's name; these rows add
    // the property types and the complete signal signatures.
    row("IOrsanaServicesOperationsPresenter", "statusModel", tableModel, false, "statusChanged()");
    row("IOrsanaServicesOperationsPresenter", "scheduledCallInterval", "int", true, "scheduledCallIntervalChanged()");
    row("IOrsanaServicesOperationsPresenter", "firstCallDate", "QDateTime", true, "firstCallDateChanged()");
    row("ICommunicationCardsPresenter", "selectedCard", "int", true, "selectedCardChanged(int)");
    row("ICommunicationCardsPresenter", "commSettingsFields", "QVariantList", false, "commSettingsFieldsChanged()");
    row("IInputContactSettingsPresenter", "currentContact", "int", true, "currentContactChanged()");
    row("IInputContactSettingsPresenter", "delayVisible", "bool", false, "delayVisibleChanged()");
    row("IInputContactSettingsPresenter", "delayDecimals", "int", false, "delayDecimalsChanged()");
    row("IOutputContactSettingsPresenter", "selectedOutputContact", "int", true, "selectedOutputContactChanged(int)");
}

// Checks one row in steps, from the interface to the property and then its details. The order
// matters: each step relies on the result of the one before it.
void tst_PresenterContract::properties()
{
    QFETCH(QString, iface);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, type);
    QFETCH(bool, writable);
    QFETCH(QByteArray, notify);

    // A misspelt or unregistered interface name gives a null pointer here, and QVERIFY leaves the
    // function before it can be used.
    const QMetaObject *meta = interfaces().value(iface);
    QVERIFY(meta);
    const int index = meta->indexOfProperty(name.constData());
    QVERIFY2(index >= 0, "no such property");
    const QMetaProperty property = meta->property(index);
    QCOMPARE(propertyType(property), type);
    QCOMPARE(property.isWritable(), writable);
    // An empty column is a requirement and not a skipped check: the property must have no change
    // signal.
    if (notify.isEmpty()) {
        QVERIFY(!property.hasNotifySignal());
    } else {
        QVERIFY(property.hasNotifySignal());
        // Compares the full signature and not just the name, so adding or dropping an argument
        // such as the bool in visibleChanged(bool) is caught.
        QCOMPARE(property.notifySignal().methodSignature(), notify);
    }
}

// Pins signals that screens or other libraries connect to by signature. Some also appear as change
// signals in properties_data(), but many, such as usbInserted(), belong to no property there.
void tst_PresenterContract::signalsOf_data()
{
    QTest::addColumn<QString>("iface");
    QTest::addColumn<QByteArray>("signature");

    // Takes an interface and a list of signatures and adds one row for each, so a missing signal
    // does not hide the state of the others.
    auto add = [](const char *iface, std::initializer_list<const char *> signatures) {
        for (const char *signature : signatures)
            QTest::addRow("%s::%s", iface, signature) << QString::fromLatin1(iface) << QByteArray(signature);
    };

    // Signatures are written in Qt's normalized form, without spaces, argument names or const
    // references. A string in any other form would not be found, even if the signal exists.
    add("IShellPresenter", {"calibrateAppSuccess()", "supportedComponentsChanged()",
                            "showMessagePanel(QString,QString,QVariantList,bool)", "hideMessagePanel()",
                            "statusMessagesChanged()", "statusStateChanged()", "userRoleChanged()",
                            "currentSelectedVersionChanged(int)", "availableUpgradeVersionsChanged()",
                            "usbInserted()", "displayIsShuttingDownChanged()"});
    add("IStatusPanelPresenter", {"titleChanged()", "customTitleChanged()", "parameterButtonsChanged()",
                                  "readingsChanged()", "operationModeTitleChanged()", "sectionSizesChanged()",
                                  "graphicQmlChanged()", "textSupportedChanged()"});
    add("IGettingStartedWizardPresenter", {"lockedChanged()", "reloadOptions()", "invalidFieldsChanged()"});
    add("IAlarmListPanelPresenter", {"alarmCountChanged()", "componentFiltersCountChanged()",
                                     "latchingSupportedChanged()"});
    // The strings must match the declared names letter for letter, lastSelectedUinitIdChanged()
    // included.
    add("IOneLinePresenter", {"oneLineQmlChanged()", "selectedItemIdChanged()", "attachedUnitIdChanged()",
                              "selectedUnitIdChanged()", "lastSelectedUinitIdChanged()",
                              "powerLineAnimationRateChanged()", "itemDetailsModelChanged()",
                              "oneLineChanged(QString)", "unitOneLinesChanged()", "isSystemDisplayedChanged()"});
    add("IBatterySettingsPresenter", {"breakerPointsChanged()", "selectedSettingsChanged()"});
    add("IConfigureUnitPresenter", {"selectedItemChanged()", "settingChanged(int)", "settingRolledBack(int)",
                                    "panelConfigUpdateComplete(int)"});
    add("IImportSettingsPresenter", {"importStarted()", "importComplete()"});
    add("ISerialPortsSettingsPresenter", {"currentIndexChanged(int)", "currentTypeChanged(int)",
                                          "currentCommAddressChanged(int)", "currentBaudRateChanged(int)"});
    add("INetworkSettingsPresenter", {"currentBitrateChanged(int)"});
    add("IUpdateWizardPresenter", {"cpuOneStateChanged(int)", "cpuTwoStateChanged(int)", "updateFailure()",
                                   "updateSuccessful()", "overallProgressStateChanged()", "totalProgressChanged()"});
    add("IMeteringPresenter", {"selectedMeteringChanged()", "settingsRequest()"});
    add("IAlarmDetailsPanelPresenter", {"alarmsCleared()", "alarmsAcknowledged()"});
    add("IAboutPresenter", {"serialNumberChanged()", "modelChanged()", "modelNumberChanged()",
                            "legalNoticesChanged()"});
    add("IInitBoardsPresenter", {"initializationComplete()"});
    add("IOrsanaServicesOperationsPresenter", {"isManualCallInitatingChanged()", "isDelayedCallResettingChanged()"});
    add("ICommunicationCardsPresenter", {"settingChanged(int)"});
    add("IInputContactSettingsPresenter", {"modelChanged()", "messageChanged()", "delayChanged()",
                                           "presetChanged()"});
    // This delayVisibleChanged takes an int, while the input contacts' signal of the same name in
    // properties_data() takes nothing. The two interfaces are pinned separately, so neither can be
    // adapted to the other unnoticed.
    add("IOutputContactSettingsPresenter", {"selectedOutputContactNameChanged()",
                                            "selectedOutputContactDelayTimeChanged()", "delayVisibleChanged(int)"});
}

void tst_PresenterContract::signalsOf()
{
    QFETCH(QString, iface);
    QFETCH(QByteArray, signature);

    const QMetaObject *meta = interfaces().value(iface);
    QVERIFY(meta);
    // Finds only signals: a slot or invokable method with the same signature gives -1. The index
    // counts all methods of the class, base classes included, so it can be passed straight to
    // method() below.
    const int index = meta->indexOfSignal(signature.constData());
    QVERIFY2(index >= 0, "no such signal");
    QCOMPARE(meta->method(index).returnType(), int(QMetaType::Void));
}

// Each row holds a signature and the result type as text. QML picks a method by name and arguments
// and uses what it returns, so a change to either side breaks a caller.
void tst_PresenterContract::callables_data()
{
    QTest::addColumn<QString>("iface");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QByteArray>("result");

    auto add = [](const char *iface, std::initializer_list<std::pair<const char *, const char *>> methods) {
        for (const auto &method : methods)
            QTest::addRow("%s::%s", iface, method.first)
                << QString::fromLatin1(iface) << QByteArray(method.first) << QByteArray(method.second);
    };

    // The enum argument is written with its full scope, because the meta-object keeps the type the
    // way the declaration spells it. Compare setRange(Range) further down, which has no scope.
    add("IShellPresenter",
        {{"setStatusMessagesType(Pelmora::IShellPresenter::StatusMessagesType,QString)", "void"},
         {"exportFile(QString,QString,QString)", "bool"},
         {"startCalibrateApp()", "void"},
         {"autoLogin()", "bool"},
         {"login(QString)", "bool"},
         {"logout()", "void"}});
    add("IStatusPanelPresenter",
        {{"onSupportedComponentsChanged()", "void"},
         {"setParameterButton(int,Pelmora::IStatusPanelPresenter::Parameter)", "void"},
         {"removeStatusControl()", "void"}});
    // setVisible(bool) is pinned as a method in addition to the writable "visible" property, so
    // both ways of showing the wizard must remain.
    add("IGettingStartedWizardPresenter",
        {{"setVisible(bool)", "void"},
         {"saveUnitSettings()", "bool"},
         {"saveNetworkSettings()", "bool"},
         {"validateField(int,QString)", "bool"}});
    add("IStatusControlPresenter", {{"nextTable()", "void"}});
    // These methods are the way for QML to change the read-only "selection" property.
    add("IAlarmListPanelPresenter",
        {{"completeFilterChange()", "void"},
         {"selectAlarm(int)", "void"},
         {"unselectAlarm(int)", "void"},
         {"setSelectedAlarms(QVariantList)", "void"},
         {"clearSelection()", "void"}});
    // The login here takes an int, unlike the shell's login(QString), and returns nothing where
    // the shell's returns a bool.
    add("IAuditLogPresenter",
        {{"login(int)", "void"},
         {"logout()", "void"},
         {"clear()", "void"},
         {"exportFile(QString,QString,QString)", "bool"}});
    // The result of cachedOneLineUnits() is compared as the text "QList<QString>", so the row
    // states that spelling and not QStringList.
    add("IOneLinePresenter",
        {{"getItemDetailsTitle(QString)", "QString"},
         {"getItemDetailsModel(QString)", "QAbstractItemModel*"},
         {"getOneLineQml(QString)", "QUrl"},
         {"cachedOneLineUnits()", "QList<QString>"}});
    add("IBatterySettingsPresenter",
        {{"getRunTimeForBreakerPoint(int)", "int"},
         {"getVoltageForBreakerPoint(int)", "int"},
         {"settingValue(int)", "QVariant"},
         {"setSettingValue(int,QVariant)", "void"},
         {"settingType(int)", "QString"}});
    // Most of these take the setting's number as first argument. optionForValue() and
    // valueForOption() are pinned as a pair, one going from a value to an option index and the
    // other from an index to a value.
    add("IConfigureUnitPresenter",
        {{"settingValue(int)", "QVariant"},
         {"setSettingValue(int,QVariant)", "void"},
         {"settingType(int)", "QString"},
         {"settingLabel(int)", "QString"},
         {"optionsForSetting(int)", "QStringList"},
         {"suffixForSetting(int)", "QString"},
         {"visibilitySetting(int)", "int"},
         {"minimumValue(int)", "double"},
         {"maximumValue(int)", "double"},
         {"visibilityValue(int)", "QVariant"},
         {"valueForOption(int,int)", "QVariant"},
         {"optionForValue(int,QVariant)", "int"},
         {"params(int)", "QVariant"},
         {"readOnly(int)", "bool"},
         {"regExValidator(int)", "QString"},
         {"textRefusal(int,QString)", "QString"},
         {"textFits(int,QString)", "bool"},
         {"decimals(int)", "int"},
         {"settingsToUpdate(int)", "QList<int>"},
         {"settingValueUpdated(int,int,QVariant,QVariantList)", "QVariant"},
         {"validate(QVariantList)", "bool"},
         {"saveComplete()", "void"}});
    add("IDiagnosticsPresenter",
        {{"resetCANStatistics()", "void"}, {"exportFile(QString,QString,QString)", "bool"}});
    // The selection types are passed as uint here, although importSelectionTypes() itself returns
    // an int. Both types are part of the pinned text.
    add("IImportSettingsPresenter",
        {{"importSelectionTypes()", "int"},
         {"importSelectionType(uint)", "QString"},
         {"importSettings(uint,QString)", "bool"},
         {"importResults()", "QString"},
         {"importSettingsSubPanel(uint)", "QUrl"},
         {"importFileFilters()", "QStringList"},
         {"importFiles()", "QStringList"}});
    // Both forms of setBitrate must be callable. A single declaration whose bool has a default
    // value satisfies both rows, because moc also records the shortened signature; removing the
    // default would lose the second row.
    add("INetworkSettingsPresenter",
        {{"setBitrate(int,bool)", "void"}, {"setBitrate(int)", "void"}, {"textRefusal(QString,QString)", "QString"}});
    add("IUpdateWizardPresenter",
        {{"setFileType(int)", "void"},
         {"getFileType()", "int"},
         {"setBoardSelected(int,bool)", "void"},
         {"isBoardSelected(int)", "bool"},
         {"clearSelected()", "void"},
         {"updateFinished()", "void"},
         {"getReleasePackageVersion()", "QString"}});
    add("IMeteringPresenter",
        {{"selectedMeteringName()", "QString"},
         {"setExportAll(bool)", "void"},
         {"exportFile(QString,QString,QString)", "bool"}});
    add("IUpsEventLogPresenter",
        {{"rebuildFilter()", "void"},
         {"typeToString(int)", "QString"},
         {"exportFile(QString,QString,QString)", "bool"}});
    // The argument is unscoped here, as in the declaration. Qualifying it there would change the
    // recorded signature and fail this row.
    add("IBatteryLogPresenter", {{"setRange(Range)", "void"}});
    add("IEnergyLogPresenter", {{"setRange(Range)", "void"}});
    add("IInitBoardsPresenter",
        {{"parentType(QString)", "QVariant"},
         {"initializeBoard(int,QList<bool>)", "void"},
         {"cleanupThread()", "void"}});
    add("IParameterInformationPanelPresenter", {{"setParameter(int)", "void"}});
    // The other test only asks whether these three exist; here the bool result is pinned as well.
    add("IOrsanaServicesOperationsPresenter",
        {{"setModeSupported()", "bool"}, {"manualCallSupported()", "bool"}, {"resetDelaySupported()", "bool"}});
    // The first argument of textRefusal() differs between interfaces: an int here, a QVariant for
    // input contacts and a QString for network settings. The rows keep each form as its own
    // callers expect it.
    add("ICommunicationCardsPresenter", {{"optionForValue(int,QVariant)", "int"}, {"textRefusal(int,QString)", "QString"}});
    add("IInputContactSettingsPresenter",
        {{"textRefusal(QVariant,QString)", "QString"}, {"textFits(QVariant,QString)", "bool"}});
    add("IStatusBarControlPresenter", {{"levelsShared()", "bool"}});
}

void tst_PresenterContract::callables()
{
    QFETCH(QString, iface);
    QFETCH(QByteArray, signature);
    QFETCH(QByteArray, result);

    const QMetaObject *meta = interfaces().value(iface);
    QVERIFY(meta);
    // Searches signals, slots and invokable methods alike, which is why the kind of method is
    // checked separately below.
    const int index = meta->indexOfMethod(signature.constData());
    QVERIFY2(index >= 0, "not callable from QML");
    const QMetaMethod method = meta->method(index);
    // Rejects a signal that happens to have the right signature, since the row promises something
    // that does work or returns a result when called.
    QVERIFY(method.methodType() == QMetaMethod::Slot || method.methodType() == QMetaMethod::Method);
    // Protected and private slots are listed in the meta-object too, so finding the method does
    // not yet show that it is public.
    QVERIFY(method.access() == QMetaMethod::Public);
    // A method without a result reports "void", so those rows are compared like all the others.
    QCOMPARE(QByteArray(method.typeName()), result);
}

// Each row lists keys with the numbers they must have. Only the listed keys are checked, so adding
// a key to an enumeration passes as long as it does not shift a pinned one.
void tst_PresenterContract::enumerations_data()
{
    QTest::addColumn<QString>("iface");
    QTest::addColumn<QByteArray>("enumeration");
    QTest::addColumn<QStringList>("keys"); // "key=value"

    auto row = [](const char *iface, const char *enumeration, const QStringList &keys) {
        QTest::addRow("%s::%s", iface, enumeration) << QString::fromLatin1(iface) << QByteArray(enumeration) << keys;
    };

    // The numbers rise with the rights of the role, from observer at 0 to service at 3.
    row("IShellPresenter", "UserRole", {"ObserverRole=0", "OperatorRole=1", "AdminRole=2", "ServiceRole=3"});
    row("IShellPresenter", "StatusState", {"StatusNormal=0", "StatusWarning=1", "StatusCritical=2"});
    // The values are far apart on purpose of the contract, not consecutive: 0, 16 and 41. Green,
    // Yellow and Red also exist in the status panel's DataStatus below, there as 0, 1 and 2, so
    // the two enumerations cannot stand in for each other.
    row("IShellPresenter", "StatusMessagesType", {"Green=0", "Yellow=16", "Red=41"});
    // Pins only two screens. A screen inserted before Import without adjusting the numbers would
    // move Import from 49 to 50 and fail here.
    row("IShellPresenter", "Screen", {"StatusLanding=0", "Import=49"});
    // The panels run from 0 to 11 without a gap. CUSTOM_STATUS_PANEL is pinned too, so a new panel
    // cannot take 11 and push it to 12.
    row("IStatusScreenPresenter", "Panel",
        {"NoPanel=0", "OneLinePanel=1", "StatusPanel=2", "AlarmsPanel=3", "RunHoursPanel=4",
         "ServiceHistoryPanel=5", "EventLogPanel=6", "BatteryCycleMonitorSummaryPanel=7", "EnergyLogPanel=8",
         "BatteryLogPanel=9", "BatteryTimeRemainingPanel=10", "CUSTOM_STATUS_PANEL=11"});
    row("IStatusPanelPresenter", "DataStatus", {"Green=0", "Yellow=1", "Red=2"});
    // Nineteen keys from 0 to 18, again with the custom entry last. The numbers also travel
    // through setParameterButton(), whose second argument is this enumeration.
    row("IStatusPanelPresenter", "Parameter",
        {"NoParameter=0", "StatusControl=1", "ApparentPower=2", "BatteryCharge=3", "Bypass=4", "Current=5",
         "Efficiency=6", "Frequency=7", "InputVoltage=8", "Load=9", "OutputVoltage=10", "PhaseBalance=11",
         "PowerFactor=12", "Temperature=13", "Remaining=14", "Voltage=15", "Energy=16", "Environmental=17",
         "CUSTOM_PARAMETER=18"});
    // MaxNumSeverity equals the number of real severities before it, here three, so a fourth
    // severity would change its value and this row.
    row("IAlarmListPanelPresenter", "Severity", {"Status=0", "Alarm=1", "Fault=2", "MaxNumSeverity=3"});
    row("IAlarmListPanelPresenter", "State", {"Active=0", "Cleared=1"});
    row("IAlarmListPanelPresenter", "Notification",
        {"AlarmNotification=0", "WarningNotification=1", "MessageNotification=2"});
    row("IOneLinePresenter", "Side", {"Left=0", "Right=1", "Top=2", "Bottom=3"});
    row("IOneLinePresenter", "PowerLineState",
        {"UnknownPowerFlow=0", "LowPowerFlow=1", "NormalPowerFlow=2", "HighPowerFlow=3"});
    // The unknown state comes last here, as 3, while in PowerLineState above the unknown value is
    // 0. A zero therefore means something different in each.
    row("IOneLinePresenter", "ItemState", {"Normal=0", "Warning=1", "Critical=2", "UnknownState=3"});
    // Starts at 1, so a zero matches neither item type.
    row("IOneLinePresenter", "DetailsItemTypes", {"ItemComponent=1", "ItemProperty=2"});
    // Model roles, all above Qt::UserRole (256) and so clear of the roles Qt defines itself.
    // LastRole is one past ValueRole: 363 + 1 = 364.
    row("IOneLinePresenter", "DetailsModelRoles",
        {"ItemTypeRole=359", "NameRole=360", "StatusRole=361", "UomRole=362", "ValueRole=363", "LastRole=364"});
}

void tst_PresenterContract::enumerations()
{
    QFETCH(QString, iface);
    QFETCH(QByteArray, enumeration);
    QFETCH(QStringList, keys);

    const QMetaObject *meta = interfaces().value(iface);
    QVERIFY(meta);
    // An enumeration is found only if it is registered with the meta-object, for example by
    // Q_ENUM; a plain C++ enum gives -1.
    const int index = meta->indexOfEnumerator(enumeration.constData());
    QVERIFY2(index >= 0, "enumeration not published");
    const QMetaEnum metaEnum = meta->enumerator(index);
    for (const QString &entry : keys) {
        // Splits an entry such as "Import=49" into the key "Import" and the text "49". An entry
        // without the equals sign would have no second part, so each one needs both.
        const QStringList parts = entry.split(QLatin1Char('='));
        bool known = false;
        // keyToValue() returns -1 for an unknown key, which could also be a real value; the flag
        // tells the two apart, so it is checked before the number.
        const int value = metaEnum.keyToValue(parts.at(0).toLatin1().constData(), &known);
        QVERIFY2(known, qPrintable(parts.at(0)));
        QCOMPARE(value, parts.at(1).toInt());
    }
}

// Only static meta-objects are read and no window or presenter is created, so a core application
// without a display is enough to run this test.
QTEST_GUILESS_MAIN(tst_PresenterContract)
#include "tst_presentercontract.moc"

/*
 * Exercises the presenter interfaces with Qt Test: their registration in QML, the signals their
 * setters emit, the settings they read and store, their filter models and the files they export.
 * One set of presenters is created before the first case and kept until the last, so that the QML
 * cases find the type names in an engine. The behavioural cases leave that set alone and build
 * their own presenters, mostly on a fresh FakeSettings. They drive these through the public calls
 * and compare values, QSignalSpy counts or the bytes found in a temporary directory. Many of the
 * counts are running totals over a whole case, so inserting or moving a call shifts the numbers
 * after it.
 */
#include "fakepresenters.h"
#include "fakesettings.h"
#include "filesizelimit.h"

#include "iaboutpresenter.h"
#include "iauditlogpresenter.h"
#include "ibackupandrestorepresenter.h"
#include "ibatteryinformationpanelpresenter.h"
#include "ibatterylogpresenter.h"
#include "ibatteryoperationspresenter.h"
#include "ibatteryreadingspresenter.h"
#include "icomponentspresenter.h"
#include "icustomlabelspresenter.h"
#include "idiagnosticspresenter.h"
#include "ienergylogpresenter.h"
#include "ifactorydefaults.h"
#include "iinitboardspresenter.h"
#include "iinputcontactsettingspresenter.h"
#include "imcplogpresenter.h"
#include "imenuhistorypresenter.h"
#include "inetworksettingspresenter.h"
#include "ioutputcontactsettingspresenter.h"
#include "ioutputpresenter.h"
#include "iparameterinformationpanelpresenter.h"
#include "ischedulerpresenter.h"
#include "iserialportssettingspresenter.h"
#include "iservicehistorypresenter.h"
#include "isparepartspresenter.h"
#include "istatusbarcontrolpresenter.h"
#include "isyslogpresenter.h"
#include "isystemoperationspresenter.h"
#include "itechnicalsupportpresenter.h"
#include "ithresholdspresenter.h"
#include "itotalrunhourspresenter.h"
#include "itransferpresenter.h"
#include "iunitoperationspresenter.h"
#include "iunitsettingspresenter.h"
#include "iupseventlogpresenter.h"
#include "iupsperformancemonitorpresenter.h"
#include "presentationmanager.h"
#include "tableitem.h"
#include "tablemodel.h"
#include "thresholdfiltermodel.h"
#include "abstracttablemodel.h"
#include "ialarmlistpanelpresenter.h"
#include "iorsanaservicesoperationspresenter.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <vector>

using namespace Pelmora;

// Qt Test runs the private slots in the order of declaration, with initTestCase before and
// cleanupTestCase after them. A slot ending in _data is not a case of its own: it fills the table
// whose rows the slot of the same name reads with QFETCH, once per row.
class tst_PresenterInterfaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // QML may use an interface's name and enumerations but never create one.
    void qmlCannotCreate_data();
    void qmlCannotCreate();
    // The input contact interface is known without its leading "I".
    void inputContactTypeName();
    // Enumeration values reach QML under the registered type names.
    void enumerationsInQml_data();
    void enumerationsInQml();
    // A second object of an interface registers nothing new and fails nothing.
    void secondObjectRegistersAgain();

    // Screens requested from a tab switch the tab to the screen's range.
    void shellNavigation_data();
    void shellNavigation();
    // Status-line types set the colour state by group and keep a parameter
    // only for the codes that take one.
    void shellStatusMessages();
    // The role follows the PIN settings: administrator, operator, service.
    void shellLogin();
    void shellUserRoleName();
    // The settings export goes to destination/name.format; a failure leaves
    // no file behind.
    void shellExportFile_data();
    void shellExportFile();

    // Selecting another unit empties the selected item, in signal order.
    void oneLineSelection();
    void oneLineDefaults();

    // The button row is read from and written to the settings.
    void statusPanelButtons();
    // Called without the shell as sender, the slot leaves everything alone.
    void statusPanelSupportedComponents();

    void statusControlCentreReadings();
    void communicationCardsOptions();
    void meteringSelection();
    void meteringExport_data();
    void meteringExport();
    void meteringExportRefusals();
    void inputContactForwarding();
    void gettingStartedValidation();
    void updateWizardBoardSelection();
    // The threshold filter keeps rows containing the text, case counting.
    void thresholdFilter();
    // Excluded texts hide the events showing them, per column.
    void eventLogFilter();
    // Every item goes into one text file; an item without a model makes the
    // export fail but the others are still written.
    void diagnosticsExport();
    void customLabelGroups();
    void selectionSettersEmitOnlyOnChange();

private:
    // Declared first and so destroyed last: the manager and many of the shared presenters are
    // constructed with it.
    FakeSettings m_settings;
    // Passed to several presenters on construction, so it is released only after m_presenters is
    // empty.
    std::unique_ptr<PresentationManager> m_manager;
    // Owns the shared presenters in order of creation. Later entries may refer to earlier ones, so
    // the vector has to be emptied from the back.
    std::vector<std::unique_ptr<IPresenter>> m_presenters;
};

// No other code here registers the QML types, so an interface needs an object in this list before
// it can have a row in qmlCannotCreate_data. Interfaces that can be constructed as they are appear
// directly; the others are stood for by their fakes.
void tst_PresenterInterfaces::initTestCase()
{
    // The manager comes before the presenters because some of them take a reference to it.
    m_manager = std::make_unique<PresentationManager>(m_settings);
    // Takes ownership of the raw pointer, so the call sites need no delete.
    auto add = [this](IPresenter *p) { m_presenters.emplace_back(p); };
    add(new FakeAboutPresenter);
    add(new FakeAlarmDetailsPanelPresenter);
    add(new FakeBackupAndRestorePresenter);
    add(new FakeBatteryInformationPanelPresenter);
    add(new FakeBatteryLogPresenter);
    add(new FakeBatteryOperationsPresenter);
    add(new FakeBatteryReadingsPresenter);
    add(new FakeBatterySettingsPresenter(m_settings));
    add(new FakeCommunicationCardsPresenter);
    add(new FakeComponentsPresenter);
    add(new FakeConfigureUnitPresenter(m_settings));
    add(new ICustomLabelsPresenter(*m_manager, m_settings));
    add(new IDiagnosticsPresenter(3));
    add(new FakeEnergyLogPresenter);
    add(new FakeFactoryDefaults);
    add(new FakeGettingStartedWizardPresenter(m_settings));
    add(new FakeImportSettingsPresenter);
    add(new IInitBoardsPresenter(*m_manager));
    add(new FakeInputContactSettingsPresenter);
    add(new IMcpLogPresenter(*m_manager));
    add(new IMenuHistoryPresenter(*m_manager, m_settings));
    add(new FakeMeteringPresenter(m_settings));
    add(new INetworkSettingsPresenter(m_settings));
    add(new FakeOneLinePresenter);
    add(new FakeOutputContactSettingsPresenter);
    add(new FakeOutputPresenter);
    add(new FakeParameterInformationPanelPresenter);
    add(new FakeSchedulerPresenter);
    add(new ISerialPortsSettingsPresenter(m_settings));
    add(new FakeServiceHistoryPresenter);
    add(new FakeServicePresenter);
    add(new FakeShellPresenter(m_settings));
    add(new FakeSparePartsPresenter);
    add(new FakeStatusBarControlPresenter(m_settings));
    add(new FakeStatusControlPresenter(m_settings));
    add(new FakeStatusPanelPresenter(m_settings));
    add(new FakeStatusScreenPresenter);
    add(new ISysLogPresenter(*m_manager));
    add(new FakeSystemOperationsPresenter);
    add(new ITechnicalSupportPresenter(m_settings));
    add(new FakeThresholdsPresenter);
    add(new FakeTotalRunHoursPresenter);
    add(new FakeTransferPresenter);
    add(new FakeUnitOperationsPresenter);
    add(new FakeUnitSettingsPresenter(m_settings));
    add(new FakeUpdateWizardPresenter);
    add(new FakeUpsEventLogPresenter);
    add(new FakeUPSPerformanceMonitorPresenter);
    // The plain pointer is kept beside the owning entry because the alarm list, audit log and
    // services presenters below are constructed with a reference to this object. It has to be
    // created before them, and therefore outlives them in cleanupTestCase.
    auto *formats = new IFormatsSettings(m_settings);
    add(formats);
    add(new FakeAlarmListPanelPresenter(*formats));
    add(new IAuditLogPresenter(*formats, QString()));
    add(new FakeOrsanaServicesOperationsPresenter(*m_manager, m_settings, *formats));
}

// Popping from the back destroys the presenters in reverse order of creation. A plain clear()
// would not do, since the standard does not promise in which order a vector destroys its elements.
void tst_PresenterInterfaces::cleanupTestCase()
{
    // Interfaces may refer to the formats presenter, which was made first.
    while (!m_presenters.empty())
        m_presenters.pop_back();
    // Only now is no presenter left that was given a reference to the manager.
    m_manager.reset();
}

// One row per registered name, which also serves as the row's tag, so a failure names the
// interface at once. The names are those QML sees and not always the C++ ones: the input contact
// interface stands here without its leading "I", and inputContactTypeName checks the other half of
// that.
void tst_PresenterInterfaces::qmlCannotCreate_data()
{
    QTest::addColumn<QString>("typeName");
    const char *names[] = {
        "IAboutPresenter", "IAlarmDetailsPanelPresenter", "IBackupAndRestorePresenter",
        "IBatteryInformationPanelPresenter", "IBatteryLogPresenter", "IBatteryOperationsPresenter",
        "IBatteryReadingsPresenter", "IBatterySettingsPresenter", "ICommunicationCardsPresenter",
        "IComponentsPresenter", "IConfigureUnitPresenter", "ICustomLabelsPresenter",
        "IDiagnosticsPresenter", "IEnergyLogPresenter", "IFactoryDefaults",
        "IGettingStartedWizardPresenter", "IImportSettingsPresenter", "IInitBoardsPresenter",
        "InputContactSettingsPresenter", "IMcpLogPresenter", "IMenuHistoryPresenter",
        "IMeteringPresenter", "INetworkSettingsPresenter", "IOneLinePresenter",
        "IOutputContactSettingsPresenter", "IOutputPresenter", "IParameterInformationPanelPresenter",
        "ISchedulerPresenter", "ISerialPortsSettingsPresenter", "IServiceHistoryPresenter",
        "IServicePresenter", "IShellPresenter", "ISparePartsPresenter", "IStatusBarControlPresenter",
        "IStatusControlPresenter", "IStatusPanelPresenter", "IStatusScreenPresenter",
        "ISysLogPresenter", "ISystemOperationsPresenter", "ITechnicalSupportPresenter",
        "IThresholdsPresenter", "ITotalRunHoursPresenter", "ITransferPresenter",
        "IUnitOperationsPresenter", "IUnitSettingsPresenter", "IUpdateWizardPresenter",
        "IUpsEventLogPresenter", "IUPSPerformanceMonitorPresenter",
        "IAlarmListPanelPresenter", "IAuditLogPresenter", "IOrsanaServicesOperationsPresenter",
    };
    for (const char *name : names)
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The type has to be known and yet refused. create() returns null for any component with errors,
// so the null check alone would also pass on a misspelt name or a failed import. The reason text
// given at registration is what tells a refused type from an unknown one.
void tst_PresenterInterfaces::qmlCannotCreate()
{
    QFETCH(QString, typeName);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(("import Pelmora 1.0\n" + typeName + " {}\n").toUtf8(), QUrl());
    // Held by a smart pointer so that an object which is created against expectation is freed when
    // the check below leaves the function.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY(!object);
    QVERIFY2(component.errorString().contains(QLatin1String("Cannot Instance Presentation Layer")),
             qPrintable(component.errorString()));
}

// Expects the "is not a type" error and not the refusal text that qmlCannotCreate looks for: under
// its C++ name the interface must not be registered at all.
void tst_PresenterInterfaces::inputContactTypeName()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import Pelmora 1.0\nIInputContactSettingsPresenter {}\n", QUrl());
    QVERIFY(component.isError());
    QVERIFY2(component.errorString().contains(QLatin1String("is not a type")), qPrintable(component.errorString()));
}

// The numbers are written out and not taken from the C++ enumerators, so that inserting an
// enumerator in the middle, which would shift the values after it, shows up here. No row expects
// 0, because an int property also reads 0 when its binding could not be evaluated.
void tst_PresenterInterfaces::enumerationsInQml_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("value");
    QTest::newRow("service role") << "IShellPresenter.ServiceRole" << 3;
    QTest::newRow("import screen") << "IShellPresenter.Import" << 49;
    QTest::newRow("red status messages") << "IShellPresenter.Red" << 41;
    QTest::newRow("value role") << "IOneLinePresenter.ValueRole" << 363;
    QTest::newRow("item component") << "IOneLinePresenter.ItemComponent" << 1;
    QTest::newRow("custom status panel") << "IStatusScreenPresenter.CUSTOM_STATUS_PANEL" << 11;
    QTest::newRow("environmental") << "IStatusPanelPresenter.Environmental" << 17;
    QTest::newRow("gauge kW") << "IStatusControlPresenter.GaugeKW" << 4;
    QTest::newRow("upgrade custom") << "IUpdateWizardPresenter.UpgradeCustom" << 1;
    QTest::newRow("last week") << "IBatteryLogPresenter.LastWeek" << 2;
}

void tst_PresenterInterfaces::enumerationsInQml()
{
    QFETCH(QString, expression);
    QFETCH(int, value);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The expression is bound to an int property of a QtObject, which is why QtQml is imported
    // too. For example, "IShellPresenter.Import" becomes "property int v: IShellPresenter.Import",
    // and v must then read 49.
    component.setData(("import QtQml 2.0\nimport Pelmora 1.0\nQtObject { property int v: " + expression + " }\n")
                          .toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("v").toInt(), value);
}

void tst_PresenterInterfaces::secondObjectRegistersAgain()
{
    // initTestCase has already made one FakeAboutPresenter, so this is a further object of the
    // same interface. The type must still be known to a new engine and still be refused with the
    // same reason.
    FakeAboutPresenter second;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import Pelmora 1.0\nIAboutPresenter {}\n", QUrl());
    QVERIFY(component.errorString().contains(QLatin1String("Cannot Instance Presentation Layer")));
}

// Each row gives the starting tab, the screens declared supported, the requested screen, and the
// screen and tab that must result. The enumerators are cast to int because the columns are
// declared as int, which spares the enumerations a metatype declaration.
void tst_PresenterInterfaces::shellNavigation_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QList<int>>("supported");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("expectedScreen");
    QTest::addColumn<int>("expectedTab");
    using S = IShellPresenter;
    // A status screen requested from the Settings tab moves the tab to Status. The three rows
    // after this one request screens that can be shown without leaving Settings.
    QTest::newRow("status screen from setup") << int(S::Settings) << QList<int>() << int(S::Metering)
                                              << int(S::Metering) << int(S::Status);
    QTest::newRow("events keep setup") << int(S::Settings) << QList<int>() << int(S::Alarms) << int(S::Alarms)
                                       << int(S::Settings);
    QTest::newRow("display properties keeps setup") << int(S::Settings) << QList<int>() << int(S::DisplayProperties)
                                                    << int(S::DisplayProperties) << int(S::Settings);
    QTest::newRow("date and time keeps setup") << int(S::Settings) << QList<int>() << int(S::DateAndTime)
                                               << int(S::DateAndTime) << int(S::Settings);
    // Formats also keeps its screen here, but from Operations the tab becomes Status, whereas the
    // rows above stay where they are.
    QTest::newRow("formats from operate: status") << int(S::Operations) << QList<int>() << int(S::Formats)
                                                  << int(S::Formats) << int(S::Status);
    // The requested screen and the one reached differ: only Thresholds is declared supported, so a
    // request for BatteryOperations ends on Thresholds and the tab remains Operations.
    QTest::newRow("first supported in range") << int(S::Operations) << QList<int>{S::Thresholds} << int(S::BatteryOperations)
                                              << int(S::Thresholds) << int(S::Operations);
    QTest::newRow("login from status") << int(S::Status) << QList<int>() << int(S::Login)
                                       << int(S::Login) << int(S::Settings);
    // From the Search tab the requested screen is not shown: asking for Alarms ends on
    // StatusLanding under the Status tab.
    QTest::newRow("any screen from search") << int(S::Search) << QList<int>() << int(S::Alarms)
                                            << int(S::StatusLanding) << int(S::Status);
}

// The supported screens are declared before the tab is chosen, and the tab before the screen,
// since the result of a request depends on both. Each row gets its own settings and shell, so
// nothing carries over from the row before.
void tst_PresenterInterfaces::shellNavigation()
{
    QFETCH(int, tab);
    QFETCH(QList<int>, supported);
    QFETCH(int, screen);
    QFETCH(int, expectedScreen);
    QFETCH(int, expectedTab);
    FakeSettings settings;
    FakeShellPresenter shell(settings);
    for (int s : supported)
        shell.setScreenSupported(IShellPresenter::Screen(s), true);
    shell.setCurrentTab(IShellPresenter::Tab(tab));
    // A screen other than the landing one, so that the request is a change.
    if (shell.currentScreen() == screen)
        shell.setCurrentScreen(IShellPresenter::About);
    shell.setCurrentScreen(IShellPresenter::Screen(screen));
    QCOMPARE(int(shell.currentScreen()), expectedScreen);
    QCOMPARE(int(shell.currentTab()), expectedTab);
}

// Both spies run through the whole case. The message count goes 1 for the first code, 2 for its
// new parameter, 3 for the warning code, 4 for the battery test code, 5 for code 80 and 6 for the
// language change.
void tst_PresenterInterfaces::shellStatusMessages()
{
    FakeSettings settings;
    FakeShellPresenter shell(settings);
    QSignalSpy messages(&shell, &IShellPresenter::statusMessagesChanged);
    QSignalSpy state(&shell, &IShellPresenter::statusStateChanged);

    shell.setStatusMessagesType(IShellPresenter::IsGBatMinRemain, QStringLiteral("5 MIN"));
    QCOMPARE(shell.statusState(), IShellPresenter::StatusNormal);
    QCOMPARE(shell.statusMessageParam(), QStringLiteral("5 MIN"));
    QCOMPARE(messages.count(), 1);
    // The state was StatusNormal from the start, so the first message changes the text but not the
    // state and only one of the two signals fires.
    QCOMPARE(state.count(), 0);

    // The same code with another parameter is a change; with the same one not.
    shell.setStatusMessagesType(IShellPresenter::IsGBatMinRemain, QStringLiteral("4 MIN"));
    shell.setStatusMessagesType(IShellPresenter::IsGBatMinRemain, QStringLiteral("4 MIN"));
    QCOMPARE(messages.count(), 2);

    // A code without a parameter drops the one given.
    shell.setStatusMessagesType(IShellPresenter::IsYInvOvrld, QStringLiteral("ignored"));
    QCOMPARE(shell.statusState(), IShellPresenter::StatusWarning);
    QVERIFY(shell.statusMessageParam().isEmpty());
    // This code takes no parameter either, so "x" and "y" are both dropped and the second call
    // equals the first. Together the two calls add one change, which brings the total from 3 to 4.
    shell.setStatusMessagesType(IShellPresenter::IsGBatTst, QStringLiteral("x"));
    shell.setStatusMessagesType(IShellPresenter::IsGBatTst, QStringLiteral("y"));
    QCOMPARE(messages.count(), 4);

    // Uses a number instead of an enumerator. It lies above IShellPresenter::Red, which
    // enumerationsInQml_data puts at 41, and the state must turn critical.
    shell.setStatusMessagesType(IShellPresenter::StatusMessagesType(80));
    QCOMPARE(shell.statusState(), IShellPresenter::StatusCritical);

    // Neither code nor parameter changes here, yet the signal fires once more, so that whoever
    // shows the message fetches its text again in the new language.
    shell.handleLanguageChanged();
    QCOMPARE(messages.count(), 6);
}

// The PINs are stored before init() so that the shell starts with them. Operator and service share
// one PIN on purpose: the login then shows which role is compared first.
void tst_PresenterInterfaces::shellLogin()
{
    FakeSettings settings;
    settings.setSettingValue(ISettings::PinAdmin, QStringLiteral("1111"));
    settings.setSettingValue(ISettings::PinOperator, QStringLiteral("2222"));
    settings.setSettingValue(ISettings::PinService, QStringLiteral("2222"));
    FakeShellPresenter shell(settings);
    shell.init();
    QCOMPARE(shell.userRole(), IShellPresenter::ObserverRole);
    // True while the role is the one held without a login, here Observer, and false again once the
    // operator has logged in below.
    QVERIFY(shell.defaultLogin());

    QSignalSpy role(&shell, &IShellPresenter::userRoleChanged);
    QVERIFY(!shell.login(QStringLiteral("9999")));
    // A refused PIN must not only return false but also leave the role signal silent.
    QCOMPARE(role.count(), 0);
    QVERIFY(shell.login(QStringLiteral("2222")));
    QCOMPARE(shell.userRole(), IShellPresenter::OperatorRole); // operator before service
    QVERIFY(!shell.defaultLogin());

    // Emptying the administrator PIN makes administrator the default role.
    settings.setSettingValue(ISettings::PinAdmin, QString());
    // One change came from the operator login and the second from the stored PIN being emptied.
    // The shell has therefore reacted before setSettingValue returns, without any call on the
    // shell itself.
    QCOMPARE(role.count(), 2);
    QVERIFY(shell.autoLogin());
    QCOMPARE(shell.userRole(), IShellPresenter::AdminRole);
    // The role is already the default one, so a second automatic login has nothing to do and says
    // so by returning false.
    QVERIFY(!shell.autoLogin());
    QCOMPARE(shell.currentTab(), IShellPresenter::Status);

    // The administrator PIN is still empty at this point, so logging out must give Observer and
    // not fall back to the default role.
    shell.logout();
    QCOMPARE(shell.userRole(), IShellPresenter::ObserverRole);
}

// A number outside the enumeration gives an empty name, so a caller may pass a role it has not
// checked.
void tst_PresenterInterfaces::shellUserRoleName()
{
    QCOMPARE(IShellPresenter::name(IShellPresenter::AdminRole), QStringLiteral("Admin"));
    QCOMPARE(IShellPresenter::name(IShellPresenter::ObserverRole), QStringLiteral("Observer"));
    QVERIFY(IShellPresenter::name(IShellPresenter::UserRole(7)).isEmpty());
}

// The suffix is added only when it is missing, and it is compared without regard to case:
// "settings.ini" keeps its small letters and gets no second ending. In the "file url" row the name
// column is not used, because the test builds the URL itself. In the last row "settings.INI" is
// not used either, since a failed export must leave an empty directory.
void tst_PresenterInterfaces::shellExportFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("inDestination");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("result");
    QTest::newRow("suffix added") << "settings" << true << "settings.INI" << true;
    QTest::newRow("suffix present") << "settings.INI" << true << "settings.INI" << true;
    QTest::newRow("suffix in small letters") << "settings.ini" << true << "settings.ini" << true;
    QTest::newRow("file url") << "file-url" << false << "picked.INI" << true;
    QTest::newRow("failed export leaves no file") << "settings" << true << "settings.INI" << false;
}

// The expected result is also fed into the fake settings as the outcome of their export, so one
// column drives both the success and the failure rows.
void tst_PresenterInterfaces::shellExportFile()
{
    QFETCH(QString, fileName);
    QFETCH(bool, inDestination);
    QFETCH(QString, written);
    QFETCH(bool, result);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FakeSettings settings;
    settings.exportResult = result;
    FakeShellPresenter shell(settings);
    // Checked here so that a refused login is reported as such and not as a failed export further
    // down.
    QVERIFY(shell.login(QStringLiteral("7081")));
    QCOMPARE(shell.exportFormats(), QStringList{QStringLiteral("INI")});
    // The name can come with a destination directory, or as a complete file URL with an empty
    // destination. The second way has to turn the URL into a local path and still add the suffix,
    // so "picked" becomes picked.INI.
    if (inDestination)
        QCOMPARE(shell.exportFile(fileName, dir.path(), QStringLiteral("INI")), result);
    else
        QCOMPARE(shell.exportFile(QUrl::fromLocalFile(dir.filePath(QStringLiteral("picked"))).toString(), QString(),
                                  QStringLiteral("INI")),
                 result);
    // The store gives the file once; it becomes the target only on success.
    QCOMPARE(settings.exports, QStringList{QStringLiteral("INI")});
    // Hidden files are listed as well, so that a temporary file left behind under a dotted name
    // would be noticed and not only a wrong target name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), result ? QStringList{written} : QStringList());
}

// Records the order of the three signals, which separate spies could not show: a listener to the
// unit signal must find the previous unit and the emptied item already in place.
void tst_PresenterInterfaces::oneLineSelection()
{
    FakeOneLinePresenter oneLine;
    QStringList order;
    connect(&oneLine, &IOneLinePresenter::lastSelectedUinitIdChanged, this, [&] { order << "last"; });
    connect(&oneLine, &IOneLinePresenter::selectedItemIdChanged, this, [&] { order << "item"; });
    connect(&oneLine, &IOneLinePresenter::selectedUnitIdChanged, this, [&] { order << "unit"; });

    oneLine.setSelectedUnitId(QStringLiteral("ups1"));
    oneLine.setSelectedItemId(QStringLiteral("breaker"));
    // Selecting the first unit and item has sent signals of its own; only those of the change to
    // ups2 are to be compared.
    order.clear();
    oneLine.setSelectedUnitId(QStringLiteral("ups2"));
    QCOMPARE(order, QStringList({"last", "item", "unit"}));
    QVERIFY(oneLine.selectedItemId().isNull());
    QCOMPARE(oneLine.lastSelectedUnitId(), QVariant(QStringLiteral("ups1")));

    order.clear();
    // Selecting the same unit again must send nothing. The previous unit must also stay ups1:
    // storing it before the comparison would overwrite it with ups2.
    oneLine.setSelectedUnitId(QStringLiteral("ups2"));
    QVERIFY(order.isEmpty());
    QCOMPARE(oneLine.lastSelectedUnitId(), QVariant(QStringLiteral("ups1")));
}

void tst_PresenterInterfaces::oneLineDefaults()
{
    FakeOneLinePresenter oneLine;
    // The rate is not simply stored: after asking for 10 it still reads 75.
    oneLine.setPowerLineAnimationRate(10);
    QCOMPARE(oneLine.powerLineAnimationRate(), 75);
    QVERIFY(oneLine.isSystemDisplayed());
    QVERIFY(oneLine.getOneLineQml(QStringLiteral("unit")).isEmpty());
    QVERIFY(oneLine.selectedUnitId().isNull());
}

// The list is followed through three forms: the places shown, the comma-separated names in the
// settings, and the list loaded from them by a new presenter.
void tst_PresenterInterfaces::statusPanelButtons()
{
    FakeSettings settings;
    FakeStatusPanelPresenter panel(settings);
    panel.init();
    using P = IStatusPanelPresenter;
    // The default setting fills the four places beside the status control.
    QCOMPARE(panel.parameterButtons(), QVariantList({int(P::Load), int(P::InputVoltage), int(P::Bypass),
                                                     int(P::BatteryCharge)}));
    // The status control is offered as a button only while it is not shown in its own place; the
    // check after its removal is the counterpart.
    QVERIFY(!panel.availableParameterButtons().contains(int(P::StatusControl)));

    QSignalSpy changed(&panel, &P::parameterButtonsChanged);
    panel.removeStatusControl();
    // Without the status control there is room for five buttons. The four present keep their
    // places and the fifth is filled with NoParameter.
    QCOMPARE(panel.parameterButtons().size(), 5);
    QCOMPARE(panel.parameterButtons().constLast(), QVariant(int(P::NoParameter)));
    QVERIFY(panel.availableParameterButtons().contains(int(P::StatusControl)));

    // Place 1 holds InputVoltage. Clearing it removes that name from the stored text and leaves no
    // gap there, so Load, Bypass and BatteryCharge remain.
    panel.setParameterButton(1, P::NoParameter);
    QCOMPARE(settings.settingValue(ISettings::ParameterButtons).toString(),
             QStringLiteral("Load,Bypass,BatteryCharge"));
    QCOMPARE(settings.settingValue(ISettings::StatusControlVisible).toBool(), false);
    // One change for removing the status control and one for clearing the button.
    QCOMPARE(changed.count(), 2);

    // A stored list with an empty part and an unknown name loads the rest.
    settings.setSettingValue(ISettings::ParameterButtons, QStringLiteral("Load,,Nonsense,Temperature"));
    // A new presenter is used so that the text goes through init(), as it does on a start of the
    // program.
    FakeStatusPanelPresenter reloaded(settings);
    reloaded.init();
    QCOMPARE(reloaded.buttonList(), QList<P::Parameter>({P::Load, P::Temperature}));
}

// The slot finds the shell through sender(), which is null on a plain call. The first call
// therefore has to leave the buttons alone, and only the call made through the connection may
// change them.
void tst_PresenterInterfaces::statusPanelSupportedComponents()
{
    FakeSettings settings;
    FakeShellPresenter shell(settings);
    FakeStatusPanelPresenter panel(settings);
    panel.init();
    QSignalSpy changed(&panel, &IStatusPanelPresenter::parameterButtonsChanged);
    panel.onSupportedComponentsChanged();
    QCOMPARE(changed.count(), 0);

    // Neither gauge nor bar nor buttons: nothing is left to place.
    connect(&shell, &IShellPresenter::supportedComponentsChanged, &panel,
            &IStatusPanelPresenter::onSupportedComponentsChanged);
    // This emits supportedComponentsChanged with the shell as sender. Only the help component is
    // declared supported, so the panel gives up its status control and offers nothing but
    // NoParameter.
    shell.setComponentSupported(IShellPresenter::HelpComponent, true);
    QCOMPARE(changed.count(), 2); // once for the status control, once at the end
    QVERIFY(!panel.isStatusControlVisible());
    QCOMPARE(panel.supportedParameterButtons(), QList<IStatusPanelPresenter::Parameter>{IStatusPanelPresenter::NoParameter});
}

// The tables are stored as enumerator names joined by "|" and held as bits of one int, which is
// why selectedTables() is compared with an OR of the enumerators. Both settings have to be stored
// before init() reads them.
void tst_PresenterInterfaces::statusControlCentreReadings()
{
    FakeSettings settings;
    settings.setSettingValue(ISettings::GaugeTable, QStringLiteral("GaugeVoltage|GaugeVA"));
    settings.setSettingValue(ISettings::TopMeter, QStringLiteral("BatteryMeter"));
    FakeStatusControlPresenter control(settings);
    control.init();
    QCOMPARE(control.selectedTables(), int(IStatusControlPresenter::GaugeVoltage | IStatusControlPresenter::GaugeVA));
    QCOMPARE(control.topMeter(), IStatusControlPresenter::BatteryMeter);
    QCOMPARE(control.currentTable(), IStatusControlPresenter::GaugeVoltage);
    QSignalSpy current(&control, &IStatusControlPresenter::currentTableChanged);
    control.nextTable();
    QCOMPARE(control.currentTable(), IStatusControlPresenter::GaugeVA);
    // With two tables selected the second step wraps round from GaugeVA to GaugeVoltage, and each
    // of the two steps sends one signal.
    control.nextTable();
    QCOMPARE(control.currentTable(), IStatusControlPresenter::GaugeVoltage);
    QCOMPARE(current.count(), 2);

    // An unknown name in the stored text must not add a bit: GaugeVoltage alone is left selected.
    settings.setSettingValue(ISettings::GaugeTable, QStringLiteral("GaugeVoltage|Nonsense"));
    FakeStatusControlPresenter fallback(settings);
    fallback.init();
    QCOMPARE(fallback.selectedTables(), int(IStatusControlPresenter::GaugeVoltage));
}

// The two lookups run in opposite directions: optionForValue answers -1 when nothing matches, and
// valueForOption an invalid QVariant. Values are matched by case, so "Normal" is option 1 of field
// 0 while "normal" is no option.
void tst_PresenterInterfaces::communicationCardsOptions()
{
    FakeCommunicationCardsPresenter cards;
    QCOMPARE(cards.selectedCard(), -1);
    QCOMPARE(cards.commSettingsFields().size(), 9);
    QCOMPARE(cards.settingLabel(4), QStringLiteral("MAC Address"));
    QCOMPARE(cards.settingType(7), QStringLiteral("ipv4"));
    QCOMPARE(cards.optionForValue(0, QStringLiteral("Normal")), 1);
    QCOMPARE(cards.optionForValue(0, QStringLiteral("normal")), -1);
    QCOMPARE(cards.valueForOption(5, 2), QVariant(QStringLiteral("BOOTP")));
    // Option 2 of field 5 is the last one that has a value, so 3 checks the step past the end.
    // Field 1 gives no value even for option 0.
    QVERIFY(!cards.valueForOption(5, 3).isValid());
    QVERIFY(!cards.valueForOption(1, 0).isValid());
    // There are nine fields, numbered 0 to 8, so 9 is the first index outside the table and must
    // give an empty label.
    QVERIFY(cards.settingLabel(9).isEmpty());
    QVERIFY(cards.readOnly(0));
}

void tst_PresenterInterfaces::meteringSelection()
{
    FakeSettings settings;
    FakeMeteringPresenter metering(settings);
    // Four rows make row 3 the last one, the row that asks for the settings and is not a meter.
    QStandardItemModel list(4, 1);
    metering.list = &list;
    QCOMPARE(metering.selectedMetering(), -1);
    QSignalSpy selected(&metering, &IMeteringPresenter::selectedMeteringChanged);
    QSignalSpy settingsRequest(&metering, &IMeteringPresenter::settingsRequest);
    metering.setSelectedMetering(1);
    metering.setSelectedMetering(3); // the last row stands for the date range settings
    metering.setSelectedMetering(3);
    // Selecting row 1 and then row 3 gives two changes; repeating row 3 sends neither a second
    // change nor a second settings request.
    QCOMPARE(selected.count(), 2);
    QCOMPARE(settingsRequest.count(), 1);
    // A new time range reaches those who follow the selection.
    metering.setStartTime(metering.startTime().addDays(-1));
    QCOMPARE(selected.count(), 3);
    QCOMPARE(metering.exportFormats(), QStringList{QStringLiteral("CSV")});
}

namespace {

// A meter table with a group header row above its column headers.
class GroupedMeterTable : public QStandardItemModel
{
public:
    explicit GroupedMeterTable(bool grouped)
        : QStandardItemModel(2, 3)
        , m_grouped(grouped)
    {
        // The middle header is not plain ASCII, so that the UTF-8 and GBK rows of the export table
        // expect different bytes. Column 0 gets a header and cells too, which the export must
        // leave out.
        const QStringList headers{QStringLiteral("Meter"), QStringLiteral("电流"), QStringLiteral("Voltage")};
        setHorizontalHeaderLabels(headers);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    }
    // The role name is what announces the group row. Without it the export writes an empty first
    // line, although headerData would still answer for that role.
    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names = QStandardItemModel::roleNames();
        if (m_grouped)
            names.insert(QelModels::AbstractTableModel::FirstRowHeaderRole, "firstRowHeader");
        return names;
    }
    // The section number is part of the text, so the exported line shows which group section each
    // column was matched to.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == QelModels::AbstractTableModel::FirstRowHeaderRole)
            return QStringLiteral("Group%1").arg(section);
        return QStandardItemModel::headerData(section, orientation, role);
    }

private:
    bool m_grouped;
};

// Answers the language from a member and leaves the other settings to the fake. The member is read
// on each request, so a test may fill it after construction.
class LanguageSettings : public FakeSettings
{
public:
    QString language;
    QVariant settingValue(int setting) const override
    {
        if (setting == ISettings::Language)
            return language;
        return FakeSettings::settingValue(setting);
    }
};

} // namespace

void tst_PresenterInterfaces::meteringExport_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("expected");
    // Column 0 is never exported; fields are separated, not followed, by commas.
    QTest::newRow("plain table, UTF-8 with mark")
        << false << QStringLiteral("English") << QStringLiteral("meters")
        << QByteArray("\xEF\xBB\xBF\n" "\xE7\x94\xB5\xE6\xB5\x81,Voltage\n" "r0c1,r0c2\nr1c1,r1c2\n");
    // Left edges 100 and 150 both fall in the second first-row section.
    QTest::newRow("group header row")
        << true << QStringLiteral("English") << QStringLiteral("meters.CSV")
        << QByteArray("\xEF\xBB\xBF" "Group1,Group1\n" "\xE7\x94\xB5\xE6\xB5\x81,Voltage\n" "r0c1,r0c2\nr1c1,r1c2\n");
    // Only the language differs from the first row: it changes the encoding of the header and
    // drops the byte order mark, while the empty group line and the cells stay the same.
    QTest::newRow("Chinese, GBK without mark")
        << false << QStringLiteral("中文") << QStringLiteral("meters")
        << QByteArray("\n" "\xB5\xE7\xC1\xF7,Voltage\n" "r0c1,r0c2\nr1c1,r1c2\n");
    // The sixth row names a meter with a comma: it stays one field.
    QTest::newRow("comma in a cell is quoted")
        << false << QStringLiteral("English") << QStringLiteral("meters")
        << QByteArray("\xEF\xBB\xBF\n" "\xE7\x94\xB5\xE6\xB5\x81,Voltage\n" "r0c1,\"PBM 1, A\"\nr1c1,r1c2\n");
}

// Compares the whole file byte by byte, so encoding, mark, separators and line ends are all
// covered. The rows give the name with and without the suffix, and both must end up as meters.CSV.
void tst_PresenterInterfaces::meteringExport()
{
    QFETCH(bool, grouped);
    QFETCH(QString, language);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, expected);
    class Metering : public FakeMeteringPresenter
    {
    public:
        explicit Metering(ISettings &settings)
            : FakeMeteringPresenter(settings)
        {
        }
        // Two group sections, covering 0 to 99 and 100 to 199. The left edge of a column decides
        // its section, and an edge of exactly 100 already belongs to the second.
        QList<int> firstRowHeaderSectionSizes() override { return {100, 100}; }
    };
    LanguageSettings settings;
    settings.language = language;
    Metering metering(settings);
    GroupedMeterTable table(grouped);
    // Tied to the row's tag: if that row is renamed, the cell keeps its old text and the quoted
    // field it expects is missing.
    if (QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("comma")))
        table.item(0, 2)->setText(QStringLiteral("PBM 1, A"));
    metering.list = &table;
    // Summed up, these widths put the columns at 0, 100 and 150. Column 0 is not exported and the
    // other two begin at or after 100, so the group line reads "Group1,Group1".
    metering.setSectionSizes({100, 50, 50});

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(metering.exportFile(fileName, dir.path(), QStringLiteral("CSV")));
    QFile file(dir.filePath(QStringLiteral("meters.CSV")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected);

    // The directory does not exist, and the export has to report that by returning false.
    QVERIFY(!metering.exportFile(fileName, dir.filePath(QStringLiteral("missing")), QStringLiteral("CSV")));
}

// A refused name or a write that fails answers false and leaves an older
// export as it was.
void tst_PresenterInterfaces::meteringExportRefusals()
{
    LanguageSettings settings;
    FakeMeteringPresenter metering(settings);
    GroupedMeterTable table(false);
    metering.list = &table;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The subdirectory really exists, so "sub/meters" would lead to a writable place and can fail
    // only because the name is refused.
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    const QString old = dir.filePath(QStringLiteral("sub/meters.CSV"));
    {
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // A separator of either kind and a bare ".." are tried, since a name is meant to stay inside
    // the given directory.
    for (const QString &name : {QStringLiteral("sub/meters"), QStringLiteral("..\\meters"), QStringLiteral("..")})
        QVERIFY2(!metering.exportFile(name, dir.path(), QStringLiteral("CSV")), qPrintable(name));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("meters.CSV"))));

    // A disk that takes no more than a few bytes fails the write.
    const bool written = PelmoraTest::withFileSizeLimit(8, [&] {
        return metering.exportFile(QStringLiteral("meters"), dir.filePath(QStringLiteral("sub")), QStringLiteral("CSV"));
    });
    QVERIFY(!written);
    QFile file(old);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The earlier export must still be there in full, which rules out opening the target for
    // writing before the new contents are complete.
    QCOMPARE(file.readAll(), QByteArray("old"));
}

// Users of the current contact follow one signal, to which changes of its parts are passed on.
// Contact 0 is current from the start, so selecting it sends nothing.
void tst_PresenterInterfaces::inputContactForwarding()
{
    FakeInputContactSettingsPresenter contacts;
    QSignalSpy current(&contacts, &IInputContactSettingsPresenter::currentContactChanged);
    contacts.setCurrentContact(0);
    QCOMPARE(current.count(), 0);
    contacts.setCurrentContact(2);
    Q_EMIT contacts.delayChanged();
    Q_EMIT contacts.messageChanged();
    Q_EMIT contacts.presetChanged();
    Q_EMIT contacts.modelChanged();
    // A total over the change to contact 2 and the four signals emitted after it: these five steps
    // are expected to give four notices.
    QCOMPARE(current.count(), 4);
    QVERIFY(contacts.delayVisible());
    QCOMPARE(contacts.delayDecimals(), 0);
}

// The invalid fields behave as a set. Field 91 fails twice but is listed once, and a valid value
// takes it out again, so the signal fires only when it enters and when it leaves.
void tst_PresenterInterfaces::gettingStartedValidation()
{
    FakeSettings settings;
    FakeGettingStartedWizardPresenter wizard(settings);
    QSignalSpy invalid(&wizard, &IGettingStartedWizardPresenter::invalidFieldsChanged);
    QVERIFY(!wizard.validateField(91, QString()));
    QVERIFY(!wizard.validateField(91, QString()));
    QCOMPARE(wizard.invalidFields(), QVariantList{91});
    QVERIFY(wizard.validateField(91, QStringLiteral("Unit 1")));
    QVERIFY(wizard.invalidFields().isEmpty());
    QCOMPARE(invalid.count(), 2);

    QSignalSpy visible(&wizard, &IGettingStartedWizardPresenter::visibleChanged);
    // The start value is read and not assumed, so the case holds for either setting. Only the
    // second call is a change, and it is also stored in the settings.
    const bool before = wizard.visible();
    wizard.setVisible(before);
    wizard.setVisible(!before);
    QCOMPARE(visible.count(), 1);
    QCOMPARE(settings.settingValue(ISettings::GettingStartedVisible).toBool(), !before);
}

void tst_PresenterInterfaces::updateWizardBoardSelection()
{
    FakeUpdateWizardPresenter wizard;
    wizard.initSelectedList(false);
    // Repeated on purpose: a second call must rebuild the list and not append to it, so there are
    // still three entries.
    wizard.initSelectedList(false);
    QCOMPARE(wizard.boardSelectionList().size(), 3);
    QCOMPARE(wizard.boardSelectionList().at(1)->board, 5);
    // The argument is a position in the list and not a board number. Position 1 holds board 5,
    // while the call with 5 further down is out of bounds in a list of three.
    wizard.setBoardSelected(1, true);
    QVERIFY(wizard.isBoardSelected(1));
    // Has to come before the call that prints the message, and the case fails if the message never
    // arrives. The filter rule makes sure debug output of that category is on, and the empty rule
    // afterwards takes this back for the cases that follow.
    QTest::ignoreMessage(QtDebugMsg, "board out of bounds");
    QLoggingCategory::setFilterRules(QStringLiteral("pelmora.presentation.debug=true"));
    wizard.setBoardSelected(5, true);
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(!wizard.isBoardSelected(5));
    // Clearing takes back the selection but keeps the three entries; only updateFinished() empties
    // the list.
    wizard.clearSelected();
    QVERIFY(!wizard.isBoardSelected(1));
    QCOMPARE(wizard.boardSelectionList().size(), 3);
    wizard.updateFinished();
    QVERIFY(wizard.boardSelectionList().isEmpty());
    QVERIFY(wizard.getReleasePackageVersion().isEmpty());
}

// The tester is attached before init() and so watches the model while the source is set, filled
// and filtered. It reports a wrong row signal as a failure of this case, even where the row counts
// below would be right.
void tst_PresenterInterfaces::thresholdFilter()
{
    FakeThresholdsPresenter thresholds;
    QAbstractItemModelTester tester(thresholds.thresholdListModel());
    QStandardItemModel source;
    // The source has to be in place before init(), while its rows arrive afterwards and have to
    // reach the filter through the model's signals.
    thresholds.source = &source;
    thresholds.init();
    for (const char *name : {"Output Voltage High", "output voltage low", "Battery Temperature"})
        source.appendRow(new QStandardItem(QString::fromLatin1(name)));
    auto *filter = qobject_cast<ThresholdFilterModel *>(thresholds.thresholdListModel());
    QVERIFY(filter);
    QCOMPARE(filter->rowCount(), 3);
    QVERIFY(!filter->filtered());

    filter->applyFilter(QStringLiteral("Voltage"));
    QVERIFY(filter->filtered());
    // "output voltage low" also contains the word, but in small letters, so only the first row is
    // left.
    QCOMPARE(filter->rowCount(), 1);
    QCOMPARE(filter->index(0, 0).data().toString(), QStringLiteral("Output Voltage High"));
    QCOMPARE(filter->proxyRow(0), 0);
    // With one row left there is no counterpart for 1, and -1 says so.
    QCOMPARE(filter->proxyRow(1), -1);

    // Rows added later are filtered as they come.
    source.appendRow(new QStandardItem(QStringLiteral("Input Voltage")));
    QCOMPARE(filter->rowCount(), 2);

    filter->applyFilter(QString());
    QCOMPARE(filter->rowCount(), 4);
    QVERIFY(!filter->filtered());

    QSignalSpy selected(&thresholds, &IThresholdsPresenter::selectedThresholdChanged);
    // The selection itself has not changed; the signal makes its texts be read again in the new
    // language.
    thresholds.handleLanguageChanged();
    QCOMPARE(selected.count(), 1);
}

// A filter is addressed by the key of its type, here 0 for the component column and 1 for the
// status column, and by the position of the text among the names offered. Setting it hides the
// events that show this text.
void tst_PresenterInterfaces::eventLogFilter()
{
    FakeUpsEventLogPresenter log;
    QAbstractItemModelTester tester(log.eventFilterListModel());
    QelModels::TableModel events(2);
    const char *rows[][2] = {{"Fan", "ON"}, {"Door", "OFF"}, {"Fan", "OFF"}, {"Pump", "ACK"}};
    for (const auto &row : rows) {
        auto *item = new QelModels::TableItem(2);
        item->setData(0, QString::fromLatin1(row[0]), Qt::DisplayRole);
        item->setData(1, QString::fromLatin1(row[1]), Qt::DisplayRole);
        events.appendRow(item);
    }
    log.events = &events;
    // The explicit length keeps the zero byte and the four characters after it in the array. The
    // type name must end at that zero, so typeToString(1) gives "Status".
    log.types = {{0, QByteArray("Component")}, {1, QByteArray("Status\0junk", 11)}};
    log.names = {{0, {"Fan", "Door", "Pump"}}, {1, {"ON", "OFF", "ACK"}}};
    log.init();
    QAbstractItemModel *view = log.eventFilterListModel();
    QCOMPARE(view->rowCount(), 4);
    QCOMPARE(log.typeCount(), 2);
    QCOMPARE(log.typeToString(1), QStringLiteral("Status"));
    QVERIFY(log.typeToString(5).isEmpty());
    QCOMPARE(log.filtersCount(1), 3);
    // Three names are offered, at 0 to 2, so 3 is the first position without one. An unknown type
    // counts no filters at all.
    QVERIFY(log.filterToString(1, 3).isEmpty());
    QCOMPARE(log.filtersCount(7), 0);

    log.setFilter(1, 0, true); // ON
    log.setFilter(1, 1, true); // OFF
    // Closes a group of setFilter calls, and the row counts are read only after it. ON hides the
    // first event and OFF the second and third, which leaves the pump.
    log.completeFilterChange();
    QCOMPARE(view->rowCount(), 1);
    QCOMPARE(view->index(0, 0).data().toString(), QStringLiteral("Pump"));
    QVERIFY(log.isFilterSet(1, 1));

    log.setFilter(1, 0, false);
    log.setFilter(1, 1, false);
    log.setFilter(0, 1, true); // Door
    // Leaves only Door hidden, so three of the four events are shown; position 9 must neither hide
    // a row nor upset the filters already set.
    log.setFilter(0, 9, true); // not offered: changes nothing
    log.completeFilterChange();
    QCOMPARE(view->rowCount(), 3);
    QVERIFY(!log.isFilterSet(1, 1));

    // Drops the filters that were set, so the door event is back without a call to setFilter.
    log.rebuildFilter();
    QCOMPARE(view->rowCount(), 4);
    QVERIFY(!log.isFilterSet(0, 1));

    QSignalSpy sizes(&log, &IUpsEventLogPresenter::sectionSizesChanged);
    log.setSectionSizes({40, -1});
    log.setSectionSizes({40, -1});
    QCOMPARE(sizes.count(), 1);
}

// The item shown and the items exported are independent: the export goes through all three, while
// the one selected before stays selected.
void tst_PresenterInterfaces::diagnosticsExport()
{
    class Diagnostics : public IDiagnosticsPresenter
    {
    public:
        Diagnostics(QAbstractItemModel *versions)
            : IDiagnosticsPresenter(3)
        {
            // The board versions reach the presenter through this inherited member, which init()
            // expects to find set.
            m_boardVersionsModel = versions;
        }
    };
    QelModels::TableModel versions(2);
    auto *row = new QelModels::TableItem(2);
    row->setData(0, QStringLiteral("Display"), Qt::DisplayRole);
    row->setData(1, QStringLiteral("1.2.3"), Qt::DisplayRole);
    versions.appendRow(row);
    Diagnostics diagnostics(&versions);
    diagnostics.init();
    diagnostics.setSelectedItem(1);
    QCOMPARE(diagnostics.model()->rowCount(), 1); // the display board alone

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Created after the selection above, so it counts only what the export itself would send.
    QSignalSpy selected(&diagnostics, &IDiagnosticsPresenter::selectedItemChanged);
    // Row 2 belongs to the program, which gives it no model here.
    QVERIFY(!diagnostics.exportFile(QStringLiteral("diag.txt"), dir.path(), QStringLiteral("TXT")));
    QCOMPARE(diagnostics.selectedItem(), 1);
    QCOMPARE(selected.count(), 0); // the shown item never moves
    QFile file(dir.filePath(QStringLiteral("diag.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The literal is split after the mark because "E" is a hexadecimal digit and would otherwise
    // be read as part of the last escape.
    QVERIFY(text.startsWith("\xEF\xBB\xBF" "Exported Date/Time: "));
    QVERIFY(text.contains("\n\nBOARD VERSIONS\n"));
    QVERIFY(text.contains("Display"));
    QVERIFY(text.contains("1.2.3"));
    QVERIFY(text.contains("CAN Health\n"));
}

// The group is empty unless an interface gives one, as the about presenter shows. The last check
// looks the signal up by its full signature, argument type included, so a version without the int
// argument would give -1.
void tst_PresenterInterfaces::customLabelGroups()
{
    FakeSettings settings;
    QCOMPARE(ISerialPortsSettingsPresenter(settings).customLabelGroup(), QStringLiteral("Serial Ports"));
    QCOMPARE(INetworkSettingsPresenter(settings).customLabelGroup(), QStringLiteral("Network Interfaces"));
    QVERIFY(FakeAboutPresenter().customLabelGroup().isEmpty());
    ISerialPortsSettingsPresenter ports(settings);
    QCOMPARE(ports.defaultBaudRate(QStringLiteral("ttyS0")), QVariant(QStringLiteral("115200")));
    QCOMPARE(ports.defaultType(QStringLiteral("ttyS0")), QVariant(QStringLiteral("RS-232")));
    INetworkSettingsPresenter network(settings);
    QCOMPARE(network.defaultBitrate(QStringLiteral("can0")), QVariant(125000));
    QCOMPARE(network.supportedInterfaces().size(), 4);
    // The network screen reads the new index from the signal.
    QVERIFY(network.metaObject()->indexOfSignal("selectedInterfaceChanged(int)") >= 0);
}

// The common pattern is to set a value, set it again and count one signal. The setters must
// compare before they emit, or a two-way binding in QML could keep triggering itself.
void tst_PresenterInterfaces::selectionSettersEmitOnlyOnChange()
{
    FakeServicePresenter service;
    QCOMPARE(service.activeItem(), -1);
    QSignalSpy active(&service, &IServicePresenter::activeItemChanged);
    // -1 is already the value, so only the change to 2 is counted.
    service.setActiveItem(-1);
    service.setActiveItem(2);
    QCOMPARE(active.count(), 1);

    FakeOutputContactSettingsPresenter outputs;
    QCOMPARE(outputs.selectedOutputContact(), -1);
    QSignalSpy output(&outputs, &IOutputContactSettingsPresenter::selectedOutputContactChanged);
    outputs.setSelectedOutputContact(0);
    outputs.setSelectedOutputContact(0);
    QCOMPARE(output.count(), 1);
    // The signal carries the new index, so the recorded argument is checked as well as the count.
    QCOMPARE(output.at(0).at(0).toInt(), 0);

    FakeBatteryLogPresenter batteryLog;
    QSignalSpy graph(&batteryLog, &IBatteryLogPresenter::batteryLogGraphChanged);
    batteryLog.setRange(IBatteryLogPresenter::LastDay);
    batteryLog.setRange(IBatteryLogPresenter::LastDay);
    QCOMPARE(graph.count(), 1);

    IDiagnosticsPresenter diagnostics(4);
    QSignalSpy title(&diagnostics, &IDiagnosticsPresenter::titleChanged);
    diagnostics.setSelectedItem(1);
    diagnostics.setSelectedItem(1);
    QCOMPARE(title.count(), 1);
    QCOMPARE(diagnostics.title(), QStringLiteral("CAN Health"));
    QCOMPARE(diagnostics.items()->rowCount(), 4);
    // The item texts are built anew in the current language, and row 0 must still be the board
    // versions.
    diagnostics.handleLanguageChanged();
    QCOMPARE(diagnostics.items()->index(0, 0).data().toString(), QStringLiteral("Board Versions"));

    // Entering and leaving the idle screen both go back to the Status tab.
    FakeSettings settings;
    FakeShellPresenter shell(settings);
    QVERIFY(!shell.screenIsIdle());
    QSignalSpy idle(&shell, &IShellPresenter::screenIsIdleChanged);
    shell.setCurrentTab(IShellPresenter::Settings);
    // setProperty returns true only for a declared property that can be written, so this also
    // checks that QML can set it by name.
    QVERIFY(shell.setProperty("screenIsIdle", true));
    QCOMPARE(shell.currentTab(), IShellPresenter::Status);
    shell.setCurrentTab(IShellPresenter::Settings);
    // The shell is idle already, so this call is no change and must leave the tab on Settings.
    // Leaving the idle state then does move it, which makes two idle signals in all.
    shell.setScreenIsIdle(true);
    QCOMPARE(shell.currentTab(), IShellPresenter::Settings);
    shell.setScreenIsIdle(false);
    QCOMPARE(shell.currentTab(), IShellPresenter::Status);
    QCOMPARE(idle.count(), 2);
}

// Supplies main() with a Qt application object, which the QML engines need. The moc file is
// included after it because the class with Q_OBJECT is declared in this source and not in a
// header.
QTEST_MAIN(tst_PresenterInterfaces)
#include "tst_presenterinterfaces.moc"

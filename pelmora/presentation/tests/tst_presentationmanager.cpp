/*
 * Tests PresentationManager from the outside: which objects it exposes to QML, which presenters it
 * insists on, and what it does at start-up, on a language change and on a skin change. Each test
 * builds its own settings and then a manager on top of them, so the manager is destroyed first.
 * registerAll() fills the presenter slots, SpyPresenter writes its calls into the log shared
 * through m_log, and RecordingManager notes the registration hooks. warningsOf() captures logged
 * warnings as a list, so that both their text and their order can be compared. The skin tests look
 * at a resource that the loaded skin brings along.
 */
#include "fakepresenters.h"
#include "fakesettings.h"

#include "iaboutpresenter.h"
#include "ialarmlistpanelpresenter.h"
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
#include "iorsanaservicesoperationspresenter.h"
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

#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Pelmora;

namespace {

// Records what the manager does with it into a shared log.
class SpyPresenter : public IPresenter
{
public:
    // The log is borrowed and must outlive the presenter, because the destructor still writes to
    // it. The tests pass the test object's m_log, which outlasts the manager made inside a test
    // function.
    SpyPresenter(const QString &name, QStringList *log, const QString &group = QString())
        : m_name(name)
        , m_log(log)
        , m_group(group)
    {
    }
    // Runs when the manager deletes its presenters; deletesPresentersOnce() reads these entries to
    // count the deletions and check their order.
    ~SpyPresenter() override { m_log->append(m_name + QLatin1String(" deleted")); }

    void init() override { m_log->append(m_name + QLatin1String(" init")); }
    void handleLanguageChanged() override
    {
        // Translations are installed before presenters are told.
        m_log->append(m_name + QLatin1String(" language ")
                      + QCoreApplication::translate("Pelmora::IStatusBarControlPresenter", "Phase A"));
    }
    // An empty group, the default, marks an ordinary presenter: customPresenters() expects such a
    // spy in the full list but not in the custom one.
    QString customLabelGroup() const override { return m_group; }

private:
    QString m_name;
    // Not owned; several spies append to the same list, which is what makes the order between
    // presenters visible.
    QStringList *m_log;
    QString m_group;
};

// Replaces the two registration hooks with notes, so initializePresentation() can run without
// setting up the real types and tools, and a refused initialisation shows as an empty list.
class RecordingManager : public PresentationManager
{
public:
    using PresentationManager::PresentationManager;
    // Kept apart from the spies' log, so it gives the order of the two hooks but not their order
    // relative to the presenters' init().
    QStringList calls;
    void registerQmlTypes(QQmlEngine *) override { calls << QStringLiteral("types"); }
    void registerTools(QQmlContext *) override { calls << QStringLiteral("tools"); }
};

// The required presenters in the order in which missing ones are reported.
const char *const requiredWarnings[] = {
    "Alarm Details Panel Presenter not registered",
    "Alarm List Panel Presenter not registered",
    "Battery Log Presenter not registered",
    "Battery Settings Presenter not registered",
    "Battery Operations Presenter not registered",
    "Battery Readings Presenter not registered",
    "Communication Cards Presenter not registered",
    "Components Presenter not registered",
    "Custom Labels Presenter not registered",
    "Energy Log Presenter not registered",
    "Getting StartedWizard Presenter not registered",
    "One Line Presenter not registered",
    "Output Presenter not registered",
    "Relay Boards Presenter not registered",
    "Service History Presenter not registered",
    "Shell Presenter not registered",
    "SpareParts Presenter not registered",
    "Status Control Presenter not registered",
    "Status Bar Control Presenter not registered",
    "Status Panel Presenter not registered",
    "Status Screen Presenter not registered",
    "Technical Support Presenter not registered",
    "Thresholds Presenter not registered",
    "Unit Operations Presenter not registered",
    "Unit Settings Presenter not registered",
    "Event Log Presenter not registered",
    "Metering Presenter not registered",
    "Mcp Log Presenter not registered",
    "Sys Log Presenter not registered",
    "Transfer Presenter not registered",
    "Total Run Hours Presenter not registered",
    "Orsana Services Operations Presenter not registered",
    "UPS Perfomance Monitor Presenter not registered",
    "System Operations Presenter not registered",
    "Import Settings Presenter not registered",
    "InputContact Settings Presenter not registered",
    "Diagnostics Presenter not registered",
    "Service Presenter not registered",
    "Scheduler Presenter not registered",
    "Factory Defaults Presenter not registered",
    "Audit Log Defaults Presenter not registered",
    "Backup And Restore Defaults Presenter not registered",
    "Parameter Information Panel Presenter not registered",
    "Battery Information Panel Presenter not registered",
    "Serial Port Settings Presenter not registered",
    "Formats Settings Presenter not registered",
    "Network Settings Presenter not registered",
    "Update Wizard Presenter not registered",
};

// Registers one presenter per slot, except the slots named in skip; returns
// the object behind each property of "Presentation".
QHash<QString, QObject *> registerAll(PresentationManager &m, ISettings &s, const QStringList &skip = {})
{
    // The pointers stay owned by the manager, so the returned hash is usable only while the
    // manager lives.
    QHash<QString, QObject *> objects;
    // Takes over a presenter that the caller has already constructed. A skipped one never reaches
    // the manager and is deleted here, since nobody else would do it. The generic parameters let
    // each register method keep its own presenter type.
    auto take = [&](const char *property, auto *presenter, auto registerOp) {
        if (skip.contains(QLatin1String(property))) {
            delete presenter;
            return;
        }
        (m.*registerOp)(presenter);
        // The key must equal the property name in the manager's meta-object, because
        // qmlPropertiesFollowRegistration() looks objects up by that name.
        objects.insert(QLatin1String(property), presenter);
    };
    using P = PresentationManager;
    // Made first: other presenters keep a reference to it.
    auto *formats = new IFormatsSettings(s);
    // Registered directly and not through take(), so naming "formatsSettings" in skip has no
    // effect; later presenters need the object in any case.
    m.registerFormatSettingsPresenter(formats);
    objects.insert(QStringLiteral("formatsSettings"), formats);
    take("about", new FakeAboutPresenter, &P::registerAboutPresenter);
    take("alarmDetailsPanel", new FakeAlarmDetailsPanelPresenter, &P::registerAlarmDetailsPanelPresenter);
    take("alarmListPanel", new FakeAlarmListPanelPresenter(*formats), &P::registerAlarmListPanelPresenter);
    take("batteryLog", new FakeBatteryLogPresenter, &P::registerBatteryLogPresenter);
    take("batterySettings", new FakeBatterySettingsPresenter(s), &P::registerBatterySettingsPresenter);
    take("batteryOperations", new FakeBatteryOperationsPresenter, &P::registerBatteryOperationsPresenter);
    take("batteryReadings", new FakeBatteryReadingsPresenter, &P::registerBatteryReadingsPresenter);
    take("communicationCards", new FakeCommunicationCardsPresenter, &P::registerCommunicationCardsPresenter);
    take("components", new FakeComponentsPresenter, &P::registerComponentsPresenter);
    take("customLabels", new ICustomLabelsPresenter(m, s), &P::registerCustomLabelsPresenter);
    take("energyLog", new FakeEnergyLogPresenter, &P::registerEnergyLogPresenter);
    // Keys follow the QML property and not the register method, and the two can differ: "eventLog"
    // goes with registerUpsEventLogPresenter and "updateWizard" with
    // registerUpdatedWizardPresenter.
    take("eventLog", new FakeUpsEventLogPresenter, &P::registerUpsEventLogPresenter);
    take("gettingStartedWizard", new FakeGettingStartedWizardPresenter(s),
         &P::registerGettingStartedWizardPresenter);
    take("initBoards", new IInitBoardsPresenter(m), &P::registerInitBoardsPresenter);
    take("mcpLog", new IMcpLogPresenter(m), &P::registerMcpLogPresenter);
    take("oneLine", new FakeOneLinePresenter, &P::registerOneLinePresenter);
    take("output", new FakeOutputPresenter, &P::registerOutputPresenter);
    take("outputContactSettings", new FakeOutputContactSettingsPresenter, &P::registerOutputContactSettingsPresenter);
    take("serviceHistory", new FakeServiceHistoryPresenter, &P::registerServiceHistoryPresenter);
    take("shell", new FakeShellPresenter(s), &P::registerShellPresenter);
    take("spareParts", new FakeSparePartsPresenter, &P::registerSparePartsPresenter);
    take("statusBarControl", new FakeStatusBarControlPresenter(s), &P::registerStatusBarControlPresenter);
    take("statusControl", new FakeStatusControlPresenter(s), &P::registerStatusControlPresenter);
    take("statusPanel", new FakeStatusPanelPresenter(s), &P::registerStatusPanelPresenter);
    take("statusScreen", new FakeStatusScreenPresenter, &P::registerStatusScreenPresenter);
    take("sysLog", new ISysLogPresenter(m), &P::registerSysLogPresenter);
    take("technicalSupport", new ITechnicalSupportPresenter(s), &P::registerTechnicalSupportPresenter);
    take("thresholds", new FakeThresholdsPresenter, &P::registerThresholdsPresenter);
    take("unitOperations", new FakeUnitOperationsPresenter, &P::registerUnitOperationsPresenter);
    take("unitSettings", new FakeUnitSettingsPresenter(s), &P::registerUnitSettingsPresenter);
    take("meterings", new FakeMeteringPresenter(s), &P::registerMeteringsPresenter);
    take("transfer", new FakeTransferPresenter, &P::registerTransferPresenter);
    take("totalRunHours", new FakeTotalRunHoursPresenter, &P::registerTotalRunHoursPresenter);
    take("orsanaServicesOperations", new FakeOrsanaServicesOperationsPresenter(m, s, *formats),
         &P::registerOrsanaServicesOperations);
    take("upsPerfomanceMonitor", new FakeUPSPerformanceMonitorPresenter, &P::registerUpsPerfomanceMonitorPresenter);
    take("systemOperations", new FakeSystemOperationsPresenter, &P::registerSystemOperationsPresenter);
    take("importSettings", new FakeImportSettingsPresenter, &P::registerImportSettingsPresenter);
    take("inputContactSettings", new FakeInputContactSettingsPresenter, &P::registerInputContactSettingsPresenter);
    take("diagnostics", new IDiagnosticsPresenter(2), &P::registerDiagnosticsPresenter);
    take("menuHistory", new IMenuHistoryPresenter(m, s), &P::registerMenuHistoryPresenter);
    take("configureUnit", new FakeConfigureUnitPresenter(s), &P::registerConfigureUnitPresenter);
    take("service", new FakeServicePresenter, &P::registerServicePresenter);
    take("scheduler", new FakeSchedulerPresenter, &P::registerSchedulerPresenter);
    take("factoryDefaults", new FakeFactoryDefaults, &P::registerFactoryDefaultsPresenter);
    take("auditLog", new IAuditLogPresenter(*formats, QString()), &P::registerAuditLogPresenter);
    take("backupAndRestore", new FakeBackupAndRestorePresenter, &P::registerBackupAndRestorePresenter);
    take("parameterInformationPanel", new FakeParameterInformationPanelPresenter,
         &P::registerParameterInformationPanelPresenter);
    take("batteryInformationPanel", new FakeBatteryInformationPanelPresenter,
         &P::registerBatteryInformationPanelPresenter);
    take("serialPortsSettingsPresenter", new ISerialPortsSettingsPresenter(s),
         &P::registerSerialPortsSettingsPresenter);
    take("networkSettingsPresenter", new INetworkSettingsPresenter(s), &P::registerNetworkSettingsPresenter);
    take("updateWizard", new FakeUpdateWizardPresenter, &P::registerUpdatedWizardPresenter);
    return objects;
}

// Collects the warnings logged while it exists.
class WarningCollector
{
public:
    // Qt has one message handler for the whole process. Installing returns the former one, here
    // QtTest's own, which must be kept so that it can be put back.
    WarningCollector() { m_previous = qInstallMessageHandler(&WarningCollector::handle); }
    // Without this, later tests would lose QtTest's handling of messages, including
    // ignoreMessage().
    ~WarningCollector() { qInstallMessageHandler(m_previous); }
    // The handler is a plain function without an object, so the list has to be static. It also has
    // to outlast the collector, because warningsOf() reads it after the collector is gone.
    static QStringList &warnings()
    {
        static QStringList collected;
        return collected;
    }

private:
    // Nothing is passed on to the former handler, so messages logged in the meantime neither
    // appear in the test output nor count towards ignoreMessage().
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        // Other message types are dropped, so a debug line logged by the work cannot upset an
        // exact comparison of warnings.
        if (type == QtWarningMsg)
            warnings().append(message);
    }
    QtMessageHandler m_previous;
};

// The warnings that work logs, in the order they come.
template<typename Work>
QStringList warningsOf(Work work)
{
    // The list is shared by all calls; without clearing it, warnings of an earlier call would show
    // up in this result.
    WarningCollector::warnings().clear();
    {
        // The inner block ends the collector before the result is returned, so a failing
        // comparison in the caller is already reported through QtTest's handler.
        WarningCollector collector;
        work();
    }
    // Returned as a copy, which the clearing in a later call cannot change.
    return WarningCollector::warnings();
}

// The trailing slash belongs to the value: skinFollowsSetting() compares it literally with the
// path the settings give.
QString skinDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/skins/");
}

// Tells which skin is active by reading a resource at a path that the test skins share, each with
// its own text, such as "dark" or "light".
QString skinText()
{
    QFile file(QStringLiteral(":/testskin/name.txt"));
    // No skin loaded means no such resource. The empty result is how skinLoads() sees that the
    // manager has removed its skin.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Trimmed so that a line end in the text file does not matter to the comparison.
    return QString::fromUtf8(file.readAll()).trimmed();
}

// Reads the property the way QML code would, through the engine's root context, so "Presentation"
// must be set there first. A null, an undefined value and a failed expression all come back as
// nullptr.
QObject *presentationProperty(QQmlEngine &engine, const QString &property)
{
    QQmlExpression expression(engine.rootContext(), nullptr, QStringLiteral("Presentation.") + property);
    const QVariant value = expression.evaluate();
    if (expression.hasError())
        qWarning() << expression.error();
    return qvariant_cast<QObject *>(value);
}

} // namespace

class tst_PresentationManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function, and again before each row of a data-driven one.
    void init();

    // Every presenter property of "Presentation" is null until its presenter
    // is registered, and then gives that object.
    void qmlPropertiesFollowRegistration();
    // Missing required presenters are each reported, in the fixed order.
    void checkPresentersReportsEveryMissingOne();
    void checkPresentersReportsTheMissingInOrder();
    void optionalPresentersAreNotRequired();
    // Initialisation runs only with every required presenter present.
    void initializeRefusesNullEngine();
    void initializeRefusesMissingPresenters();
    void initializeCallsEveryPresenterOnce();
    // Presenters naming a custom-label group are also listed apart.
    void customPresenters();
    // The manager deletes each presenter once, in registration order.
    void deletesPresentersOnce();

    // The library's QML types and import paths; plug-ins come from the
    // application directory, never from the working directory.
    void libraryRegistration();

    // A language change installs translations, tells every presenter in
    // registration order, then re-translates the QML texts.
    void languageChain();
    void helpFollowsTheLanguageFromTheStart();

    // A skin from the skin folder is registered and announced.
    void skinLoads();
    // A missing, unsafe or broken skin is refused and the loaded one stays.
    void skinRefused_data();
    void skinRefused();
    // SkinName changes load another skin; the same name does nothing.
    void skinFollowsSetting();

    void postInitWiresShellAndStatusPanel();
    void postInitWithoutShell();

private:
    // Outlives the managers of the tests, so the spies can still write to it while they are being
    // deleted.
    QStringList m_log;
};

void tst_PresentationManager::init()
{
    // A manager is destroyed when its test function ends, after the last check, and its spies then
    // log their deletion. Without clearing, those entries would open the next test's log.
    m_log.clear();
}

// Takes the property names from the meta-object instead of a fixed list, so a newly added property
// is tested too and fails here until registerAll() supplies a presenter for it.
void tst_PresentationManager::qmlPropertiesFollowRegistration()
{
    FakeSettings settings;
    PresentationManager manager(settings);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("Presentation"), &manager);

    const QMetaObject *meta = manager.metaObject();
    QStringList presenterProperties;
    // Starting at propertyOffset() leaves out the properties inherited from QObject, such as
    // objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        // These two are not presenter slots: the token is a text, and the settings are handed over
        // at construction, so they are not null before registration.
        if (name != QLatin1String("translationToken") && name != QLatin1String("settings"))
            presenterProperties << name;
    }
    // Fixes the number of slots. A new presenter property needs this count raised and an entry in
    // registerAll().
    QCOMPARE(presenterProperties.size(), 52);
    for (const QString &property : qAsConst(presenterProperties))
        QVERIFY2(!presentationProperty(engine, property), qPrintable(property));
    QCOMPARE(presentationProperty(engine, QStringLiteral("settings")), &settings);

    const QHash<QString, QObject *> objects = registerAll(manager, settings);
    // Equal sizes here, together with the contains() check for each name below, mean that both
    // sides hold exactly the same names.
    QCOMPARE(objects.size(), presenterProperties.size());
    for (const QString &property : qAsConst(presenterProperties)) {
        QVERIFY2(objects.contains(property), qPrintable(property));
        QCOMPARE(presentationProperty(engine, property), objects.value(property));
    }
    QCOMPARE(manager.shellPresenter(), objects.value(QStringLiteral("shell")));
    // Registering presenters must not touch the token; no language change has happened yet, so it
    // is still empty.
    QCOMPARE(manager.property("translationToken").toString(), QString());
}

void tst_PresentationManager::checkPresentersReportsEveryMissingOne()
{
    FakeSettings settings;
    PresentationManager manager(settings);
    QStringList expected;
    for (const char *warning : requiredWarnings)
        expected.append(QLatin1String(warning));
    // Starts as the opposite of the expected answer, so the check below passes only if the call
    // really assigned false.
    bool complete = true;
    QCOMPARE(warningsOf([&] { complete = manager.checkPresenters(); }), expected);
    QVERIFY(!complete);
}

void tst_PresentationManager::checkPresentersReportsTheMissingInOrder()
{
    FakeSettings settings;
    PresentationManager manager(settings);
    // The slots are named in a different order from the expected warnings: "updateWizard" comes
    // first here but is reported last. The order is therefore the manager's own, as in
    // requiredWarnings.
    registerAll(manager, settings, {"updateWizard", "statusScreen", "statusPanel"});
    bool complete = true;
    QCOMPARE(warningsOf([&] { complete = manager.checkPresenters(); }),
             QStringList({"Status Panel Presenter not registered", "Status Screen Presenter not registered",
                          "Update Wizard Presenter not registered"}));
    QVERIFY(!complete);
}

void tst_PresentationManager::optionalPresentersAreNotRequired()
{
    FakeSettings settings;
    PresentationManager manager(settings);
    // Leaves out 4 of the 52 slots; the remaining 48 are the ones that have an entry in
    // requiredWarnings.
    registerAll(manager, settings, {"about", "initBoards", "menuHistory", "configureUnit"});
    // Starts as false so that only the call itself can turn it true.
    bool complete = false;
    QCOMPARE(warningsOf([&] { complete = manager.checkPresenters(); }), QStringList());
    QVERIFY(complete);
}

void tst_PresentationManager::initializeRefusesNullEngine()
{
    FakeSettings settings;
    PresentationManager manager(settings);
    // The manager takes ownership of the spy, so the test must not delete it.
    manager.addCustomPresenter(new SpyPresenter(QStringLiteral("a"), &m_log));
    // Not only hides the warning: QtTest fails the test if the message does not come. The text has
    // to match exactly, signature included, so renaming the method means looking at this line as
    // well.
    QTest::ignoreMessage(QtWarningMsg,
                         "void Pelmora::PresentationManager::initializePresentation(QQmlEngine*) "
                         "Called with NULL QmlEngine");
    manager.initializePresentation(nullptr);
    QVERIFY(!m_log.contains(QStringLiteral("a init")));
}

void tst_PresentationManager::initializeRefusesMissingPresenters()
{
    FakeSettings settings;
    RecordingManager manager(settings);
    registerAll(manager, settings, {"shell"});
    manager.addCustomPresenter(new SpyPresenter(QStringLiteral("a"), &m_log));
    QQmlEngine engine;
    // Two warnings are expected from one missing presenter: first the one for the slot, then the
    // summary of the refusal.
    QCOMPARE(warningsOf([&] { manager.initializePresentation(&engine); }),
             QStringList({"Shell Presenter not registered", "Required Presenter(s) not registered"}));
    QVERIFY(!m_log.contains(QStringLiteral("a init")));
    // The refusal has to come before any side effect, so neither the types nor the tools may have
    // been registered.
    QVERIFY(manager.calls.isEmpty());
}

void tst_PresentationManager::initializeCallsEveryPresenterOnce()
{
    FakeSettings settings;
    RecordingManager manager(settings);
    // One spy goes in before the regular presenters and one after them, so a loop that misses
    // either end of the list would be noticed.
    manager.addCustomPresenter(new SpyPresenter(QStringLiteral("a"), &m_log));
    registerAll(manager, settings);
    manager.addCustomPresenter(new SpyPresenter(QStringLiteral("b"), &m_log));
    QQmlEngine engine;
    manager.initializePresentation(&engine);
    // An exact comparison: a second init() of a spy would add an entry and fail, just as a missing
    // one would.
    QCOMPARE(m_log, QStringList({"a init", "b init"}));
    QCOMPARE(manager.calls, QStringList({"types", "tools"}));
    // The shell's own init ran too: it applied the default role.
    QCOMPARE(manager.shellPresenter()->backlightOff(), false);
}

void tst_PresentationManager::customPresenters()
{
    FakeSettings settings;
    PresentationManager manager(settings);
    auto *plain = new SpyPresenter(QStringLiteral("plain"), &m_log);
    auto *ports = new SpyPresenter(QStringLiteral("ports"), &m_log, QStringLiteral("Serial Ports"));
    manager.addCustomPresenter(plain);
    manager.addCustomPresenter(ports);
    // A real presenter beside the spies: it must name a custom-label group of its own, or the
    // second comparison below would not find it.
    auto *network = new INetworkSettingsPresenter(settings);
    manager.registerNetworkSettingsPresenter(network);
    // Both lists keep the order of registration; the custom one is the same list without the
    // presenters whose group is empty.
    QCOMPARE(manager.presenters(), QList<IPresenter *>({plain, ports, network}));
    QCOMPARE(manager.customPresenters(), QList<IPresenter *>({ports, network}));
}

void tst_PresentationManager::deletesPresentersOnce()
{
    {
        // The block ends the manager's life before the log is compared. The settings are declared
        // first so that they are still there while the manager is destroyed.
        FakeSettings settings;
        PresentationManager manager(settings);
        auto *first = new SpyPresenter(QStringLiteral("first"), &m_log);
        auto *second = new SpyPresenter(QStringLiteral("second"), &m_log);
        manager.addCustomPresenter(first);
        manager.addCustomPresenter(second);
        // Listed once however often it is handed over; a null is ignored.
        manager.addCustomPresenter(first);
        manager.addCustomPresenter(nullptr);
        // Four calls leave two entries, as the repeated pointer and the null add nothing. A
        // pointer listed twice would be deleted twice.
        QCOMPARE(manager.presenters().size(), 2);
        QVERIFY(m_log.isEmpty());
    }
    // Exactly two entries in the order of registration, although the first presenter was handed
    // over twice.
    QCOMPARE(m_log, QStringList({"first deleted", "second deleted"}));
}

void tst_PresentationManager::libraryRegistration()
{
    FakeSettings settings;
    PresentationManager manager(settings);
    QQmlEngine engine;
    // The engine starts with plug-in paths of its own, so the earlier list is needed to tell which
    // ones the registration added.
    const QStringList pluginsBefore = engine.pluginPathList();
    manager.registerQmlTypes(&engine);
    const QStringList imports = engine.importPathList();
    // The engine keeps resource paths in their URL form.
    QVERIFY(imports.contains(QStringLiteral("qrc:/qml")));
    QVERIFY(imports.contains(QStringLiteral("qrc:/")));
    // Removes one occurrence for each earlier path. What is left is what was added, and a path
    // added a second time would remain and fail the comparison.
    QStringList added = engine.pluginPathList();
    for (const QString &path : pluginsBefore)
        added.removeOne(path);
    QCOMPARE(added, QStringList{QCoreApplication::applicationDirPath()});

    // The component is expected to fail in one particular way. The message about not being able to
    // instance the type shows that the import worked and the type is known but cannot be created
    // from QML; an unknown type would give another error.
    QQmlComponent component(&engine);
    component.setData("import QelModels 1.0\nAbstractTableModel {}\n", QUrl());
    QVERIFY(component.isError());
    QVERIFY2(component.errorString().contains(QLatin1String("Cannot instance QelModels")),
             qPrintable(component.errorString()));
}

void tst_PresentationManager::languageChain()
{
    FakeSettings settings;
    PresentationManager manager(settings);
    manager.addCustomPresenter(new SpyPresenter(QStringLiteral("a"), &m_log));
    manager.addCustomPresenter(new SpyPresenter(QStringLiteral("b"), &m_log));
    // Writes into the same log as the spies, which places the token change after both presenters.
    connect(&manager, &PresentationManager::translationTokenChanged, this,
            [this] { m_log.append(QStringLiteral("token")); });

    // The log is read right after this call, so the whole chain has to run inside
    // setSettingValue(). The spies translate "Phase A" at the moment they are told, and "Phase L1"
    // proves that the German texts were already installed.
    settings.setSettingValue(ISettings::Language, QStringLiteral("Deutsch"));
    QCOMPARE(m_log, QStringList({"a language Phase L1", "b language Phase L1", "token"}));

    // The same language again changes nothing.
    m_log.clear();
    settings.setSettingValue(ISettings::Language, QStringLiteral("Deutsch"));
    QVERIFY(m_log.isEmpty());

    // Going back must give the source text "Phase A" again, so the German translation may not stay
    // in effect.
    settings.setSettingValue(ISettings::Language, QStringLiteral("English"));
    QCOMPARE(m_log, QStringList({"a language Phase A", "b language Phase A", "token"}));
}

void tst_PresentationManager::helpFollowsTheLanguageFromTheStart()
{
    // English is the default language: no change is announced for it, yet
    // the help must be there.
    FakeSettings settings;
    PresentationManager manager(settings);
    QQmlEngine engine;
    // Called directly, without initializePresentation(), so no presenters have to be registered
    // for this check.
    manager.registerTools(engine.rootContext());
    QObject *help = engine.rootContext()->contextProperty(QStringLiteral("helpManager")).value<QObject *>();
    QVERIFY(help);
    // The cast gives null if the property is missing or is not an item model, so the next check
    // covers both cases.
    auto *contents = qobject_cast<QAbstractItemModel *>(help->property("model").value<QObject *>());
    QVERIFY(contents);
    QVERIFY(contents->rowCount() > 0);
}

void tst_PresentationManager::skinLoads()
{
    FakeSettings settings;
    {
        // The inner block destroys the manager before the final check, which needs the resource to
        // be gone.
        PresentationManager manager(settings);
        QSignalSpy loaded(&manager, &PresentationManager::skinLoaded);
        QSignalSpy error(&manager, &PresentationManager::skinError);
        manager.skinLoad(skinDir(), QStringLiteral("Dark_Gray_9"));
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(loaded.at(0).at(0).toString(), QStringLiteral("Dark_Gray_9"));
        QCOMPARE(error.count(), 0);
        QCOMPARE(manager.skinName(), QStringLiteral("Dark_Gray_9"));
        QCOMPARE(skinText(), QStringLiteral("dark"));

        // Loads a second skin over the first. The same resource path must now give "light", so the
        // earlier skin's files may not hide the new ones.
        manager.skinLoad(skinDir(), QStringLiteral("Light"));
        QCOMPARE(loaded.count(), 2);
        QCOMPARE(skinText(), QStringLiteral("light"));
    }
    // The manager's end takes its skin away.
    QVERIFY(skinText().isEmpty());
}

// The rows cover two kinds of refusal: names that are not known skins or not plain names, and a
// plain name whose file cannot be loaded. skinRefused() expects a different log message for each
// kind.
void tst_PresentationManager::skinRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "Purple";
    QTest::newRow("empty") << "";
    // Resolves back into the skin folder itself: data/skins/../skins/Light is data/skins/Light.
    // Checking only whether the file exists would not refuse it.
    QTest::newRow("parent folder") << "../skins/Light";
    QTest::newRow("path") << "sub/Light";
    // Escaped in C++, so the name under test is sub\Light with a single backslash.
    QTest::newRow("backslash") << "sub\\Light";
    QTest::newRow("absolute") << "/tmp/Light";
    QTest::newRow("broken file") << "Broken";
}

void tst_PresentationManager::skinRefused()
{
    QFETCH(QString, name);
    FakeSettings settings;
    PresentationManager manager(settings);
    // Loaded before the spies are made, so their counts start at zero and there is an active skin
    // that must survive the refusal.
    manager.skinLoad(skinDir(), QStringLiteral("Dark_Gray_9"));
    QSignalSpy loaded(&manager, &PresentationManager::skinLoaded);
    QSignalSpy error(&manager, &PresentationManager::skinError);
    // The message for the broken file is a debug message of this category. It has to be switched
    // on, because ignoreMessage() fails the test if a filtered message never arrives.
    QLoggingCategory::setFilterRules(QStringLiteral("pelmora.presentation.debug=true"));
    // A broken file gets past the name check and fails only on loading, which is logged as debug;
    // the other names are turned down with a warning.
    if (name == QLatin1String("Broken"))
        QTest::ignoreMessage(QtDebugMsg, "Error loading skin \"Broken\"");
    else
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unknown skin")));
    manager.skinLoad(skinDir(), name);
    // Reset before the checks, because a failing QCOMPARE leaves the function at once and the rule
    // would otherwise stay active for later tests.
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(error.count(), 1);
    QCOMPARE(loaded.count(), 0);
    // The name and the resource are both checked, so a refusal may change neither what the manager
    // reports nor what is really loaded.
    QCOMPARE(manager.skinName(), QStringLiteral("Dark_Gray_9"));
    QCOMPARE(skinText(), QStringLiteral("dark"));
}

void tst_PresentationManager::skinFollowsSetting()
{
    FakeSettings settings;
    PresentationManager manager(settings);
    QCOMPARE(settings.skinPath(), skinDir());
    // The first skin is loaded by hand, giving the manager a current name to compare with the
    // setting.
    manager.skinLoad(settings.skinPath(), QStringLiteral("Dark_Gray_9"));
    QSignalSpy loaded(&manager, &PresentationManager::skinLoaded);
    // The setting is written for the first time in this test, but it names the skin already
    // loaded, so no second load may follow.
    settings.setSettingValue(ISettings::SkinName, QStringLiteral("Dark_Gray_9"));
    QCOMPARE(loaded.count(), 0);
    settings.setSettingValue(ISettings::SkinName, QStringLiteral("Light"));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(skinText(), QStringLiteral("light"));
}

void tst_PresentationManager::postInitWiresShellAndStatusPanel()
{
    FakeSettings settings;
    // Set before the manager exists; postInit() has to act on the stored value, not on a change
    // signal.
    settings.setSettingValue(ISettings::CheckTSCalibration, true);
    PresentationManager manager(settings);
    auto *shell = new FakeShellPresenter(settings);
    auto *panel = new FakeStatusPanelPresenter(settings);
    manager.registerShellPresenter(shell);
    manager.registerStatusPanelPresenter(panel);
    // The spies must be in place before postInit(), as the calibration and completion signals are
    // checked straight after it returns.
    QSignalSpy calibrated(shell, &IShellPresenter::calibrateAppSuccess);
    QSignalSpy complete(&manager, &PresentationManager::presentationManagerInitComplete);
    QSignalSpy buttons(panel, &IStatusPanelPresenter::parameterButtonsChanged);
    manager.postInit();
    QCOMPARE(calibrated.count(), 1);
    QCOMPARE(complete.count(), 1);
    // The change is made on the shell and looked for on the panel. More than one signal is
    // accepted, since only the arrival of the news matters.
    shell->setComponentSupported(IShellPresenter::HealthGaugeComponent, true);
    QVERIFY(buttons.count() >= 1);
}

void tst_PresentationManager::postInitWithoutShell()
{
    FakeSettings settings;
    settings.setSettingValue(ISettings::CheckTSCalibration, true);
    PresentationManager manager(settings);
    manager.registerStatusPanelPresenter(new FakeStatusPanelPresenter(settings));
    QSignalSpy complete(&manager, &PresentationManager::presentationManagerInitComplete);
    // The pattern has to match only a part of the message, so the rest of the wording can change
    // freely.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("shell or the status panel")));
    manager.postInit();
    // The missing shell costs a warning but must not hold back the completion signal, which is
    // still sent exactly once.
    QCOMPARE(complete.count(), 1);
}

// Creates the application object before any test runs, which applicationDirPath() in skinDir()
// depends on. The moc output is included below because the test class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_MAIN(tst_PresentationManager)
#include "tst_presentationmanager.moc"

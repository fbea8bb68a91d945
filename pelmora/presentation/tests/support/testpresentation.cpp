/*
 * Builds the whole presentation a QML test runs against and hands it to QML engines. The
 * constructor makes the settings, then a manager on top of them, prepares the settings and
 * registers a presenter in each slot. attach() then joins an engine to that state: the first
 * engine also starts the presenters, while later ones get only the types, the tools and the
 * context properties. useInQmlTests() keeps a single shared instance and has the QML test support
 * call attach() for its engines.
 */
#include "testpresentation.h"

#include <qmltestsupport.h>

#include <QCoreApplication>
#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>

namespace PelmoraTest {

TestPresentation::TestPresentation(QObject *parent)
    : QObject(parent)
    , m_settings(std::make_unique<TestSettings>())
    , m_manager(std::make_unique<Pelmora::PresentationManager>(*m_settings))
{
    // As the program does before it builds the presentation: zone tables,
    // custom labels.
    m_settings->init();
    // The settings get a plain pointer here; m_manager stays the owner. This comes before
    // fillSlots(), so the presenters made there are given settings that already know their
    // manager.
    m_settings->setPM(m_manager.get());
    fillSlots();
}

// m_files is declared first and so destroyed last: the audit log's folder outlives both the
// manager and the settings.
TestPresentation::~TestPresentation()
{
    // The presenters refer to the settings; they go first.
    m_manager.reset();
}

// Called once, from the constructor and before any engine is attached. Nothing is initialised
// here; the first attach() does that, so a test can still register another presenter in between.
void TestPresentation::fillSlots()
{
    using namespace Pelmora;
    using P = PresentationManager;
    P &m = *m_manager;
    ISettings &s = *m_settings;
    // Made first: other presenters keep a reference to it.
    auto *formats = new IFormatsSettings(s);
    m.registerFormatSettingsPresenter(formats);
    m.registerAboutPresenter(new FakeAboutPresenter);
    m.registerAlarmDetailsPanelPresenter(new FakeAlarmDetailsPanelPresenter);
    m.registerAlarmListPanelPresenter(new TestAlarmListPanelPresenter(*formats));
    m.registerBatteryLogPresenter(new FakeBatteryLogPresenter);
    m.registerBatterySettingsPresenter(new FakeBatterySettingsPresenter(s));
    m.registerBatteryOperationsPresenter(new FakeBatteryOperationsPresenter);
    m.registerBatteryReadingsPresenter(new FakeBatteryReadingsPresenter);
    m.registerCommunicationCardsPresenter(new FakeCommunicationCardsPresenter);
    m.registerComponentsPresenter(new FakeComponentsPresenter);
    m.registerCustomLabelsPresenter(new ICustomLabelsPresenter(m, s));
    m.registerEnergyLogPresenter(new FakeEnergyLogPresenter);
    m.registerUpsEventLogPresenter(new FakeUpsEventLogPresenter);
    m.registerGettingStartedWizardPresenter(new FakeGettingStartedWizardPresenter(s));
    m.registerInitBoardsPresenter(new IInitBoardsPresenter(m));
    m.registerMcpLogPresenter(new IMcpLogPresenter(m));
    m.registerOneLinePresenter(new TestOneLinePresenter);
    m.registerOutputPresenter(new FakeOutputPresenter);
    m.registerOutputContactSettingsPresenter(new FakeOutputContactSettingsPresenter);
    m.registerServiceHistoryPresenter(new FakeServiceHistoryPresenter);
    m.registerShellPresenter(new TestShellPresenter(s));
    m.registerSparePartsPresenter(new FakeSparePartsPresenter);
    m.registerStatusBarControlPresenter(new FakeStatusBarControlPresenter(s));
    m.registerStatusControlPresenter(new TestStatusControlPresenter(s));
    m.registerStatusPanelPresenter(new FakeStatusPanelPresenter(s));
    m.registerStatusScreenPresenter(new TestStatusScreenPresenter);
    m.registerSysLogPresenter(new ISysLogPresenter(m));
    m.registerTechnicalSupportPresenter(new ITechnicalSupportPresenter(s));
    m.registerThresholdsPresenter(new FakeThresholdsPresenter);
    m.registerUnitOperationsPresenter(new FakeUnitOperationsPresenter);
    m.registerUnitSettingsPresenter(new FakeUnitSettingsPresenter(s));
    m.registerMeteringsPresenter(new FakeMeteringPresenter(s));
    m.registerTransferPresenter(new FakeTransferPresenter);
    m.registerTotalRunHoursPresenter(new FakeTotalRunHoursPresenter);
    m.registerOrsanaServicesOperations(new FakeOrsanaServicesOperationsPresenter(m, s, *formats));
    m.registerUpsPerfomanceMonitorPresenter(new FakeUPSPerformanceMonitorPresenter);
    m.registerSystemOperationsPresenter(new FakeSystemOperationsPresenter);
    m.registerImportSettingsPresenter(new FakeImportSettingsPresenter);
    m.registerInputContactSettingsPresenter(new FakeInputContactSettingsPresenter);
    m.registerDiagnosticsPresenter(new IDiagnosticsPresenter(2));
    m.registerMenuHistoryPresenter(new IMenuHistoryPresenter(m, s));
    m.registerConfigureUnitPresenter(new FakeConfigureUnitPresenter(s));
    m.registerServicePresenter(new FakeServicePresenter);
    m.registerSchedulerPresenter(new FakeSchedulerPresenter);
    m.registerFactoryDefaultsPresenter(new FakeFactoryDefaults);
    // QTemporaryDir::path() has no closing slash, so one is added: /tmp/abc is passed as
    // /tmp/abc/. The folder and what was written into it vanish with m_files.
    m.registerAuditLogPresenter(new TestAuditLogPresenter(*formats, m_files.path() + QLatin1Char('/')));
    m.registerBackupAndRestorePresenter(new FakeBackupAndRestorePresenter);
    m.registerParameterInformationPanelPresenter(new FakeParameterInformationPanelPresenter);
    m.registerBatteryInformationPanelPresenter(new FakeBatteryInformationPanelPresenter);
    m.registerSerialPortsSettingsPresenter(new ISerialPortsSettingsPresenter(s));
    m.registerNetworkSettingsPresenter(new INetworkSettingsPresenter(s));
    m.registerUpdatedWizardPresenter(new FakeUpdateWizardPresenter);
}

void TestPresentation::attach(QQmlEngine *engine)
{
    // The presenters are shared by all engines and are initialised only once. The flag is set
    // before the call, so an attach() made from within initialisation would take the other branch.
    if (!m_initialised) {
        m_initialised = true;
        m_manager->initializePresentation(engine);
    } else {
        m_manager->registerQmlTypes(engine);
        m_manager->registerTools(engine->rootContext());
    }
    // Context properties belong to one engine's root context, so they are set again on each
    // attach(). The two objects are passed as pointers that the context does not own. The skin is
    // copied: setSkinToUse() must come before attach(), as an engine already attached keeps the
    // old name.
    QQmlContext *context = engine->rootContext();
    context->setContextProperty(QStringLiteral("Presentation"), m_manager.get());
    context->setContextProperty(QStringLiteral("Settings"), m_settings.get());
    context->setContextProperty(QStringLiteral("skinToUse"), m_skinToUse);
    // Tests that can save pictures do so only when a folder is named.
    const QString dir = qEnvironmentVariable("VCE_SCREENSHOT_DIR");
    // The empty case is kept apart because QDir of an empty path means the current folder, and QML
    // would then see a folder nobody named. A relative name is made absolute: shots, run from
    // /work, becomes /work/shots.
    context->setContextProperty(QStringLiteral("screenshotDir"), dir.isEmpty() ? QString() : QDir(dir).absolutePath());
}

TestPresentation *TestPresentation::useInQmlTests()
{
    static TestPresentation *presentation = nullptr;
    // Later calls stop here, so the engine setup and the QML root are added just once.
    if (presentation)
        return presentation;
    // The application object must exist by now; before that, instance() is null and the
    // presentation would have no parent to delete it.
    presentation = new TestPresentation(QCoreApplication::instance()); // goes with the application
    // The lambda needs no capture because the pointer is static; it is read when an engine is set
    // up.
    QmlTestSupport::addEngineSetup([](QQmlEngine *engine) { presentation->attach(engine); });
    QmlTestSupport::addQmlRoot(QStringLiteral(":/Pelmora"));
    return presentation;
}

} // namespace PelmoraTest

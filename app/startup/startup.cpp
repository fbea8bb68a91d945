/*
 * Builds the running program and takes it apart again. startUp() makes the application object,
 * settings, presentation manager, data model and view and returns them in a Program, which
 * shutDown() empties. On the way it fills the node and board records of the store, registers the
 * presenters and ties save failures to the shell's message panel. The board and message functions
 * fetch presenters from the manager, so they need the registration done first. A termination
 * signal takes a path of its own: the handler writes to a socket pair, and a notifier in the event
 * loop turns that into a quit.
 */
#include "startup.h"

#include "settingsquitguard.h"

#include <aboutpresenter.h>
#include <alarmlistpanelpresenter.h>
#include <appdata.h>
#include <apppresentationmanager.h>
#include <auditlogmodel.h>
#include <auditlogpresenter.h>
#include <backupandrestorepresenter.h>
#include <batteryinformationpanelpresenter.h>
#include <batterylogpresenter.h>
#include <batteryoperationspresenter.h>
#include <batteryreadingspresenter.h>
#include <batterysettingspresenter.h>
#include <communicationcardspresenter.h>
#include <componentspresenter.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <diagnosticspresenter.h>
#include <energylogpresenter.h>
#include <factorydefaults.h>
#include <gbldata.h>
#include <gettingstartedwizardpresenter.h>
#include <icustomlabelspresenter.h>
#include <iformatssettings.h>
#include <imcplogpresenter.h>
#include <imenuhistorypresenter.h>
#include <importsettingspresenter.h>
#include <initboardspresenter.h>
#include <meteringpresenter.h>
#include <inputcontactsettingspresenter.h>
#include <isyslogpresenter.h>
#include <itechnicalsupportpresenter.h>
#include <networksettingspresenter.h>
#include <orsanaservicesoperationspresenter.h>
#include <onelinepresenter.h>
#include <outputcontactsettingspresenter.h>
#include <outputpresenter.h>
#include <parameterinformationpanelpresenter.h>
#include <schedulerpresenter.h>
#include <serialportssettingspresenter.h>
#include <servicehistorypresenter.h>
#include <servicepresenter.h>
#include <settings.h>
#include <shellpresenter.h>
#include <sparepartspresenter.h>
#include <statusbarcontrolpresenter.h>
#include <statuscontrolpresenter.h>
#include <statuspanelpresenter.h>
#include <statuspresenter.h>
#include <statusscreenpresenter.h>
#include <systemoperationspresenter.h>
#include <thresholdspresenter.h>
#include <totalrunhourspresenter.h>
#include <transferpresenter.h>
#include <unitoperationspresenter.h>
#include <unitsettingspresenter.h>
#include <updatewizardpresenter.h>
#include <upseventlogpresenter.h>
#include <upsperformancemonitorpresenter.h>

#include <QFileInfo>
#include <QLoggingCategory>
#include <QQmlContext>
#include <QQuickView>
#include <QScreen>
#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <sys/socket.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcStartup, "app.startup")

static void initAppResources()
{
    // Qt allows this macro only outside a namespace, so it sits in a function at file level that
    // App::startUp() can reach.
    Q_INIT_RESOURCE(app);
}

namespace App {

namespace {

using Unit = ConfigureUnitPresenter;
using Board = ConfigureUnitPresenter::UnitBoards;

constexpr int NodeCount = 64;

// Returns the button list for showMessagePanel(), one map for one button. It is built at each
// call, so the label is translated when the message is raised.
QVariantList okButton()
{
    return {QVariantMap{{QStringLiteral("name"), Settings::tr("OK")},
                        {QStringLiteral("ActivePath"), true},
                        {QStringLiteral("keep"), false}}};
}

} // namespace

// Needs the shell and the audit log presenter registered. The shell is the context of each
// connection: when it or the sender is destroyed, Qt drops the connection, so the captured
// pointers are not used after that.
void connectSettingsMessages(Program &p)
{
    Pelmora::IShellPresenter *shell = p.manager->shellPresenter();
    Settings *settings = p.settings;
    QObject::connect(settings, &Settings::saveFailed, shell, [shell, settings] {
        Q_EMIT shell->showMessagePanel(Settings::tr("Settings Not Saved"), settings->saveFailureText(), okButton(),
                                       true);
    });
    QObject::connect(settings, &Settings::saveRecovered, shell, [shell, settings] {
        Q_EMIT shell->showMessagePanel(Settings::tr("Settings Saved"),
                                       Settings::tr("The settings file %1 could be written now: it holds every change.")
                                               .arg(QFileInfo(settings->fileName()).absoluteFilePath()),
                                       okButton(), true);
    });
    Pelmora::AuditLogModel *log = p.manager->auditLogPresenter()->auditLogModel();
    QObject::connect(log, &Pelmora::AuditLogModel::saveFailed, shell, [shell, log] {
        Q_EMIT shell->showMessagePanel(Pelmora::AuditLogModel::tr("Audit Log Not Saved"), log->saveFailureText(),
                                       okButton(), true);
    });
}

void showSettingsNotice(Program &p)
{
    // The start-up's own writes are no changes of the user's: failing, they
    // would only hide the notice, or name themselves as unsaved changes.
    p.settings->markChangesReported();
    const QString notice = p.settings->startNotice();
    if (notice.isEmpty())
        return;
    // A signal reaches just the receivers connected at that moment. startUp() calls this after
    // main.qml was loaded, so handlers set up by the loading can receive it.
    Q_EMIT p.manager->shellPresenter()->showMessagePanel(Settings::tr("Settings File"), notice, okButton(), true);
}

void stampNodeStatus()
{
    const qint32 now = qint32(std::time(nullptr));
    for (unsigned node = 0; node < NodeCount; ++node) {
        NodeStatusRecord record;
        // The record is read first because two fields change here and the rest must go back as
        // they were.
        GblDataReadNodeStatusRecord(&record, node);
        record.communicationStatus = NodeStatusRecord::Communicating;
        record.communicationFailureTime = now;
        GblDataWriteNodeStatusRecord(&record, node);
    }
}

// Hands each presenter to the manager as soon as it is made, so a later constructor can be given
// an earlier presenter. boardPass() and connectSettingsMessages() rely on the entries made here.
void registerPresenters(Program &p)
{
    Model::DataModel *model = p.model;
    Settings &settings = *p.settings;
    AppPresentationManager &pm = *p.manager;
    // Asks the manager at the time of the call, so step 1 must have run before steps 4, 18 and 53
    // use it. Steps 18 and 53 dereference the result, which must not be null there.
    const auto formats = [&pm]() { return pm.formatsSettingsPresenter(); };

    pm.registerFormatSettingsPresenter(new Pelmora::IFormatsSettings(settings));                       // 1
    pm.registerAboutPresenter(new AboutPresenter(model, &settings));                                   // 2
    pm.registerAlarmDetailsPanelPresenter(new AlarmDetailsPanelPresenter);                             // 3
    pm.registerAlarmListPanelPresenter(new AlarmListPanelPresenter(model, &settings, formats()));       // 4
    pm.registerBatteryLogPresenter(new BatteryLogPresenter);                                           // 5
    pm.registerBatteryOperationsPresenter(new BatteryOperationsPresenter);                             // 6
    pm.registerBatteryReadingsPresenter(new BatteryReadingsPresenter);                                 // 7
    pm.registerBatterySettingsPresenter(new BatterySettingsPresenter(settings));                       // 8
    pm.registerCommunicationCardsPresenter(new CommunicationCardsPresenter(model));                    // 9
    pm.registerConfigureUnitPresenter(new ConfigureUnitPresenter(model, settings));                    // 10
    pm.registerComponentsPresenter(new ComponentsPresenter);                                           // 11
    pm.registerCustomLabelsPresenter(new Pelmora::ICustomLabelsPresenter(pm, settings));               // 12
    pm.registerEnergyLogPresenter(new EnergyLogPresenter);                                             // 13
    pm.registerGettingStartedWizardPresenter(new GettingStartedWizardPresenter(settings));            // 14
    pm.registerImportSettingsPresenter(new ImportSettingsPresenter(pm, settings));                     // 15
    pm.registerInitBoardsPresenter(new InitBoardsPresenter(model));                                    // 16
    auto *inputContacts = new InputContactSettingsPresenter(model, &settings);
    pm.registerInputContactSettingsPresenter(inputContacts);                                            // 17
    pm.registerOrsanaServicesOperations(new OrsanaServicesOperationsPresenter(model, settings, *formats())); // 18
    pm.registerMcpLogPresenter(new Pelmora::IMcpLogPresenter(pm));                                     // 19
    pm.registerMeteringsPresenter(new MeteringPresenter(model, settings));                             // 20
    pm.registerOneLinePresenter(new OneLinePresenter(model, &settings));                               // 21
    pm.registerOutputPresenter(new OutputPresenter);                                                   // 22
    auto *outputContacts = new OutputContactSettingsPresenter(model, &settings);
    pm.registerOutputContactSettingsPresenter(outputContacts);                                          // 23
    pm.registerServiceHistoryPresenter(new ServiceHistoryPresenter);                                   // 24
    pm.registerShellPresenter(new ShellPresenter(model, &settings));                                   // 25
    pm.registerSparePartsPresenter(new SparePartsPresenter);                                           // 26
    pm.registerStatusBarControlPresenter(new StatusBarControlPresenter(settings));                     // 27
    pm.registerStatusControlPresenter(new StatusControlPresenter(settings));                           // 28
    pm.registerStatusPanelPresenter(new StatusPanelPresenter(&pm, settings));                          // 29
    pm.registerStatusScreenPresenter(new StatusScreenPresenter);                                       // 30
    pm.registerSysLogPresenter(new Pelmora::ISysLogPresenter(pm));                                     // 31
    pm.registerSystemOperationsPresenter(new SystemOperationsPresenter);                               // 32
    pm.registerTechnicalSupportPresenter(new Pelmora::ITechnicalSupportPresenter(settings));           // 33
    pm.registerThresholdsPresenter(new ThresholdsPresenter);                                           // 34
    pm.registerTotalRunHoursPresenter(new TotalRunHoursPresenter);                                     // 35
    pm.registerTransferPresenter(new TransferPresenter);                                               // 36
    pm.registerUnitOperationsPresenter(new UnitOperationsPresenter(model));                            // 37
    pm.registerUnitSettingsPresenter(new UnitSettingsPresenter(settings));                             // 38
    pm.registerUpsEventLogPresenter(new UpsEventLogPresenter(model));                                  // 39
    pm.registerUpsPerfomanceMonitorPresenter(new UPSPerformanceMonitorPresenter);                      // 40
    // A second object takes the slot; both stay registered.
    pm.registerSystemOperationsPresenter(new SystemOperationsPresenter);                               // 41
    pm.registerDiagnosticsPresenter(new DiagnosticsPresenter(model, &settings));                       // 42
    pm.registerMenuHistoryPresenter(new Pelmora::IMenuHistoryPresenter(pm, settings));                 // 43
    pm.registerServicePresenter(new ServicePresenter(model));                                          // 44
    pm.registerSchedulerPresenter(new SchedulerPresenter);                                             // 45
    pm.registerFactoryDefaultsPresenter(new FactoryDefaults);                                          // 46
    pm.registerAuditLogPresenter(new AuditLogPresenter(pm));                                           // 47
    pm.registerBackupAndRestorePresenter(new BackupAndRestorePresenter);                               // 48
    pm.registerBatteryInformationPanelPresenter(new BatteryInformationPanelPresenter);                 // 49
    pm.registerParameterInformationPanelPresenter(new ParameterInformationPanelPresenter);              // 50
    pm.registerSerialPortsSettingsPresenter(new SerialPortsSettingsPresenter(settings));               // 51
    pm.registerNetworkSettingsPresenter(new NetworkSettingsPresenter(settings));                       // 52
    pm.setStatusPresenter(new StatusPresenter(model, &settings, *formats()));                          // 53
    pm.registerUpdatedWizardPresenter(new UpdateWizardPresenter(model));                               // 54

    // The contact screens ask the data model to tell the boards: one send
    // for the changes of both.
    QObject::connect(inputContacts, &InputContactSettingsPresenter::contactConfigurationSendRequested, model,
                     &Model::DataModel::requestContactConfiguration);
    QObject::connect(outputContacts, &OutputContactSettingsPresenter::contactConfigurationSendRequested, model,
                     &Model::DataModel::requestContactConfiguration);
    QObject::connect(inputContacts, &InputContactSettingsPresenter::inputContactDelaySendRequested, model,
                     &Model::DataModel::sendInputContactDelays);
}

void applyScreenResolution(QQuickWindow *window, const Pelmora::ISettings &settings)
{
    QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        return;
    // Turns the stored value into the position of its option in the list. Position 0 fills the
    // screen's available area; for another result, such as 1, the geometry stays as it is.
    const int resolution = settings.optionForValue(Pelmora::ISettings::ScreenResolution,
                                                   settings.settingValue(Pelmora::ISettings::ScreenResolution), false);
    // "Maximum" is the first option, the one offered.
    if (resolution == 0)
        window->setGeometry(screen->availableGeometry());
}

// Rebuilds each board's enable record from the settings: it reads the record, works out the flag
// and the id map, saves the configuration if the record is not yet marked, and writes the record
// back. Without a configure-unit presenter nothing is done.
void boardPass(Model::DataModel *model)
{
    auto *unit = qobject_cast<Unit *>(model->presentationManager()->configureUnitPresenter());
    if (!unit)
        return;
    // The program's own pass, whoever the user is.
    const Unit::WriteScope pass(*unit);
    for (int b = Board::INPUT_1; b < Board::NumBoards; ++b) {
        const auto board = Board(b);
        // The position of the chosen option counts, not the stored value: 0 is a disabled board,
        // and another position goes into the record as the flag.
        const int enabled = unit->optionForValueBoard(board, Unit::Enabled, unit->settingValue(board, Unit::Enabled));
        BoardEnableRecord record;
        GblDataReadBoardEnableRecord(&record, unsigned(b));
        // Cleared before filling so that no id of an earlier pass survives: a disabled board ends
        // with zeros throughout, and a breaker that was switched off loses its id.
        std::fill(std::begin(record.logicalIdMap), std::end(record.logicalIdMap), quint8(0));
        record.boardEnabled = enabled;
        if (enabled != 0) {
            // The place of the ids depends on the kind of board. A board from START_PBM to PBMLAST
            // puts its panel id in entry 0, a panel board from START_SFM up puts a breaker id
            // there, and other boards from START_SFM up use one entry per breaker. An enabled
            // board outside these ranges keeps a map of zeros.
            if (b >= Board::START_PBM && b <= Board::PBMLAST) {
                record.logicalIdMap[0] = quint8(unit->settingValue(board, Unit::LogicalPanelID).toInt());
            } else if (b >= Board::START_SFM && unit->isPanelBoard(board)) {
                const int offset = unit->getBreakerSettingOffset(board, 0);
                record.logicalIdMap[0] = quint8(unit->settingValue(board, Unit::LogicalBreakerID + offset).toInt());
            } else if (b >= Board::START_SFM) {
                // Slots count from 1, so entry 0 stays zero. For k = 3 the offset of slot 3 is
                // added to the setting numbers, and if that breaker is enabled its id goes to
                // entry 3; otherwise entry 3 stays zero. The second limit keeps k below NumSlots
                // even when numBreakers() gives more.
                const int slots = Unit::numBreakers(2);
                for (int k = 1; k <= slots && k < BoardEnableRecord::NumSlots; ++k) {
                    const int o = unit->getBreakerSettingOffset(board, k);
                    if (unit->optionForValueBoard(board, Unit::BreakerEnabled,
                                                  unit->settingValue(board, o + Unit::BreakerEnabled))
                        != 0)
                        record.logicalIdMap[k] = quint8(unit->settingValue(board, o + Unit::LogicalBreakerID).toInt());
                }
            }
        }
        if (record.configInitd == 0) {
            // The store starts empty with every run, so each board is saved
            // once; one that fails validation is saved as it stands.
            if (!unit->validate(board, QVariantList(), false, true))
                qCWarning(lcStartup).noquote() << "Board" << b << "fails validation:" << unit->lastValidationResults(board);
            unit->saveComplete(board, false);
        }
        // Set whether or not the validation passed. A later pass over the same store then
        // refreshes flag and ids but does not validate and save again.
        record.configInitd = 1;
        GblDataWriteBoardEnableRecord(&record, unsigned(b));
    }
}

// The steps follow what each object needs: the manager takes the settings, the model takes the
// manager and the application object, and the presenters take model, settings and manager. Moving
// a step up can hand on a null pointer, since Program starts with nulls. Without a private
// settings folder the process ends here instead of returning.
Program startUp(int &argc, char **argv)
{
    Program p;
    p.app = new AppData(argc, argv);                                              // 1
    p.settings = new Settings(QString(), true);                                   // 2
    if (p.settings->workingCopyPath().isEmpty()) {
        // Nowhere to keep the plain settings for this user alone: nothing
        // the user changed could be saved.
        qCCritical(lcStartup) << "Cannot start: no folder of this user's own for the settings; see the message"
                              << "above. The settings file is left as it is.";
        std::exit(EXIT_FAILURE);
    }
    // What the start-up writes is the program's own, whoever the user is by
    // the time it writes.
    const Settings::OwnWrites startUpWrites(*p.settings);
    // The scope object made above lives until startUp() returns, so it covers the writes of
    // init(), the board pass and the steps between.
    p.settings->init();
    p.manager = new AppPresentationManager(*p.settings);                          // 3
    p.settings->setPM(p.manager);
    p.model = new Model::DataModel(p.manager, p.app);                             // 4
    p.model->init();
    stampNodeStatus();                                                            // 5
    registerPresenters(p);                                                        // 6
    connectSettingsMessages(p);
    p.settings->setConfigPresenter(qobject_cast<ConfigureUnitPresenter *>(p.manager->configureUnitPresenter())); // 7
    // The view becomes the parent of the guard made next, so deleting the view deletes the guard,
    // and shutDown() can find it as a child.
    p.view = new QQuickView;                                                      // 8
    // Closing the window while changes would be lost asks first.
    new SettingsQuitGuard(p.view, p.settings, p.manager->shellPresenter());
    p.manager->initializePresentation(p.view->engine());                          // 9
    // The qrc address of step 16 can be found only once this resource is registered.
    initAppResources();                                                           // 10
    const QString skin = p.settings->settingValue(Pelmora::ISettings::SkinName).toString(); // 11
    p.manager->skinLoad(p.settings->skinPath(), skin);
    p.model->connectPresenters();                                                 // 12
    p.app->init(p.manager, p.model, p.settings);                                  // 13
    p.view->setResizeMode(QQuickView::SizeRootObjectToView);                      // 14
    QQmlContext *context = p.view->rootContext();                                 // 15
    // Context properties are set before the source is loaded: bindings are evaluated during
    // loading, and a name missing then is a reference error.
    context->setContextProperty(QStringLiteral("skinToUse"), skin);
    context->setContextProperty(QStringLiteral("Presentation"), p.manager);
    context->setContextProperty(QStringLiteral("Settings"), p.settings);
    p.view->setSource(QUrl(QStringLiteral("qrc:/Pelmora/main.qml")));             // 16
    applyScreenResolution(p.view, *p.settings);
    // p is captured by value because the local's life ends with the return; the copy holds the
    // same pointers. The view is the context object, so the connection ends when shutDown()
    // deletes it, ahead of the settings.
    QObject::connect(p.settings, &Pelmora::ISettings::settingChanged, p.view, [p](int setting) {
        if (setting == Pelmora::ISettings::ScreenResolution)
            applyScreenResolution(p.view, *p.settings);
    });
    p.view->show();                                                               // 17
    p.app->start();                                                               // 18
    p.manager->postInit();                                                        // 19
    boardPass(p.model);                                                           // 20
    // Comes last because it marks the changes so far as reported, and that has to include the
    // writes of the board pass.
    showSettingsNotice(p);                                                        // 21
    return p;
}

// Each pointer is set to null after its delete, and view and settings are tested before use, so a
// second call finds nothing left to do; deleting a null pointer has no effect.
int shutDown(Program &p, int exitCode)
{
    if (p.view) {
        // The program ends now, whatever a close would have asked.
        if (auto *guard = p.view->findChild<SettingsQuitGuard *>())
            guard->release();
        // The guard had to be released first, since it could otherwise hold this close back.
        p.view->close();
        delete p.view;
        p.view = nullptr;
    }
    // A pending System* save still needs the configure-unit presenter.
    if (p.settings)
        p.settings->saveConfPresenterSettings();
    // The manager was constructed from the settings, so they must still be there while it is
    // destroyed.
    delete p.manager;
    p.manager = nullptr;
    delete p.settings;
    p.settings = nullptr;
    delete p.model;
    p.model = nullptr;
    // The model was given this object when it was constructed, so the object outlives it.
    delete p.app;
    p.app = nullptr;
    return exitCode;
}

namespace {

// The handler writes to entry 1 and the notifier reads entry 0; -1 in both means that there is no
// pair.
int signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    // The value is of no importance, its arrival is the message. The result of the write is
    // dropped, as the handler has no way to act on a failure.
    const char byte = 1;
    // Only async-signal-safe work here; the event loop does the rest.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

// Opens the socket pair before the handler is installed, so the handler has a descriptor to write
// to. A second call finds the pair and returns. Close-on-exec keeps the descriptors from programs
// that this process starts.
void catchTerminationSignals()
{
    if (signalPipe[0] >= 0)
        return;
    // A signal before the loop runs stays in the socket until the notifier
    // reads it.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        // Without a pair no handler is installed, so both signals keep the action they had.
        return;
    }
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Needs the application object, which becomes the notifier's parent and the context of the
// connection. If the pair could not be made, it returns without a notifier.
void quitOnTerminationSignals()
{
    catchTerminationSignals();
    if (signalPipe[0] < 0)
        return;
    // The notifier fires while bytes are waiting, so a signal caught before the event loop ran is
    // still seen once it does.
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char byte;
        // The byte has to be taken out, or the notifier would fire again and again.
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[0], &byte, 1);
        QCoreApplication::quit();
    });
}

} // namespace App

/*
 * Stands up the presentation in a test folder, without a window, and gives QML tests a handle on
 * it. The constructor takes much the same steps as startUp() and fills the unit with the fixture's
 * configuration; attach() then hands the one set of objects to each engine, with this object as
 * the context property "unit". Other methods reach settings, store records and model directly, so
 * a test can prepare a state without the screens. The gathered warnings are kept at file level and
 * shared by the whole process.
 */
#include "appqmlunit.h"

#include <about.h>
#include <abstracttablemodel.h>
#include <alarmentries.h>
#include <alarmlistpanelpresenter.h>
#include <apppresentationmanager.h>
#include <boardindex.h>
#include <commcardobject.h>
#include <commcardreport.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <gbldata.h>
#include <initboardspresenter.h>
#include <ishellpresenter.h>
#include <mains.h>
#include <recordtext.h>
#include <settings.h>
#include <settingsfiles.h>
#include <unitfixture.h>
#include <unitsettings.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlContext>
#include <QQmlEngine>

using Unit = App::ConfigureUnitPresenter;
using ViewsTest::BoardSetup;
using ViewsTest::UnitFixture;

static void initAppQml()
{
    Q_INIT_RESOURCE(app);
}

namespace {

// Qt calls the message handler on the thread that logs, so the list of warnings is read and
// written with this lock held.
QMutex g_warningsMutex;
QStringList g_warnings;
bool g_collecting = false;
QtMessageHandler g_previousHandler = nullptr;

void collectWarning(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        QMutexLocker lock(&g_warningsMutex);
        g_warnings.append(text);
    }
    // Passed on after the lock is gone, so gathering does not silence the output and the earlier
    // handler does not run under the lock.
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

} // namespace

AppQmlUnit::AppQmlUnit()
    : m_previousDir(QDir::currentPath())
{
    initAppQml();
    QDir(m_dir.path()).mkpath(QStringLiteral("work"));
    // Relative file names used from here on end up below m_dir and not in the folder the test was
    // started from.
    QDir::setCurrent(m_dir.path() + QStringLiteral("/work"));
    App::SettingsFiles::setPrivateRoot(m_dir.path() + QStringLiteral("/root"));
    release_share();

    App::Program &p = program;
    p.settings = new App::Settings(m_dir.path() + QStringLiteral("/qv6-ui.ini"), true);
    // As start-up: what it writes is the program's own.
    const App::Settings::OwnWrites startUp(*p.settings);
    p.settings->init();
    // Written before the shell exists: it lets only an administrator or a
    // service user change them.
    p.settings->setSettingValue(Pelmora::ISettings::PinAdmin, QStringLiteral("1111"));
    p.settings->setSettingValue(Pelmora::ISettings::PinOperator, QStringLiteral("2222"));
    p.settings->setSettingValue(Pelmora::ISettings::PinService, QStringLiteral("3333"));
    p.manager = new App::AppPresentationManager(*p.settings);
    p.settings->setPM(p.manager);
    p.model = new Model::DataModel(p.manager, this);
    p.model->init();
    App::stampNodeStatus();
    App::registerPresenters(p);
    p.settings->setConfigPresenter(qobject_cast<Unit *>(p.manager->configureUnitPresenter()));
    // Has to follow registerPresenters(), since put() dereferences the configure-unit presenter.
    configure();
    p.model->connectPresenters();
    setRole(Pelmora::IShellPresenter::AdminRole);
}

// The message handler goes first, then manager, settings and model in the order shutDown() keeps.
// The working folder is put back while m_dir still exists, as members are destroyed after this
// body.
AppQmlUnit::~AppQmlUnit()
{
    stopCollectingWarnings();
    App::Program &p = program;
    delete p.manager;
    delete p.settings;
    delete p.model;
    release_share();
    App::SettingsFiles::setPrivateRoot(QString());
    QDir::setCurrent(m_previousDir);
}

// The manager is shared by the engines, so its full initialisation runs once, with the first of
// them. A later engine still needs the types, the tools and the context properties, which are set
// on the engine itself.
void AppQmlUnit::attach(QQmlEngine *engine)
{
    if (!m_initialised) {
        m_initialised = true;
        const App::Settings::OwnWrites startUp(*program.settings);
        program.manager->initializePresentation(engine);
    } else {
        program.manager->registerQmlTypes(engine);
        program.manager->registerTools(engine->rootContext());
    }
    QQmlContext *context = engine->rootContext();
    context->setContextProperty(QStringLiteral("Presentation"), program.manager);
    context->setContextProperty(QStringLiteral("Settings"), program.settings);
    context->setContextProperty(QStringLiteral("skinToUse"), QStringLiteral("default"));
    context->setContextProperty(QStringLiteral("unit"), this);
}

void AppQmlUnit::setRole(int role)
{
    Pelmora::IShellPresenter *shell = program.manager->shellPresenter();
    shell->logout();
    // Indexed by role, not in the order the constructor wrote the pins: role 2 logs in with the
    // administrator's. Role 0 or a number outside the table stays logged out.
    static const char *const pins[] = {"", "2222", "1111", "3333"};
    if (role > 0 && role < 4)
        shell->login(QString::fromLatin1(pins[role]));
}

// Writes straight to the settings under the group and key of the setting, past the presenter's own
// setters. For a breaker, the offset from breakerOffset() has to be part of the setting number.
void AppQmlUnit::put(int board, int setting, const QVariant &value)
{
    // The fixture's unit, set up whoever the test's user is.
    const Unit::WriteScope fixture(*qobject_cast<Unit *>(program.manager->configureUnitPresenter()));
    program.settings->setValue(Unit::settingGroup(Unit::UnitBoards(board), setting), Unit::settingKey(setting), value);
}

void AppQmlUnit::putOption(int board, int setting, int optionIndex)
{
    auto *unit = qobject_cast<Unit *>(program.manager->configureUnitPresenter());
    put(board, setting, unit->valueForOption(Unit::UnitBoards(board), setting, optionIndex));
}

QVariant AppQmlUnit::value(int board, int setting) const
{
    auto *unit = qobject_cast<Unit *>(program.manager->configureUnitPresenter());
    return unit->settingValue(Unit::UnitBoards(board), setting);
}

int AppQmlUnit::breakerOffset(int board, int slot) const
{
    auto *unit = qobject_cast<Unit *>(program.manager->configureUnitPresenter());
    return unit->getBreakerSettingOffset(Unit::UnitBoards(board), slot);
}

// Reads the store's records and not the settings, so a test sees what has reached the store. A
// board of neither kind gives an empty name; the number is entry 0 of the id map.
QVariantMap AppQmlUnit::panelRecord(int board) const
{
    QByteArray name;
    if (App::BoardIndex::isSfm(board)) {
        SfmPanelConfig panel;
        GblDataReadSfmPanelConfig(&panel, unsigned(App::BoardIndex::sfmModule(board)));
        name = recordText(panel.panelName);
    } else if (App::BoardIndex::isPbm(board)) {
        PbmPanelConfig panel;
        // Each module has two records, one per side: module 3, side 1 is record 2 * 3 + 1 = 7.
        GblDataReadPbmPanelConfig(&panel, unsigned(2 * App::BoardIndex::pbmModule(board) + App::BoardIndex::pbmSide(board)));
        name = recordText(panel.panelName);
    }
    BoardEnableRecord enable;
    GblDataReadBoardEnableRecord(&enable, unsigned(board));
    return {{QStringLiteral("name"), QString::fromUtf8(name)},
            {QStringLiteral("number"), int(enable.logicalIdMap[0])}};
}

void AppQmlUnit::setInputBreakerOpen(int board, bool open)
{
    if (program.model->isBoardPresent(board))
        program.model->board(board)->mainBreakerOpen.setValue(open);
}

// Side A has the even record, so module 3 gives index 6 whichever side the board is. The record is
// read first to keep its other fields.
void AppQmlUnit::storeSideAPoles(int board, int poles)
{
    const unsigned sideA = unsigned(2 * App::BoardIndex::pbmModule(board));
    PbmPanelConfig panel;
    GblDataReadPbmPanelConfig(&panel, sideA);
    panel.panelIsInstalled = 1;
    panel.panelSize = quint16(poles);
    GblDataWritePbmPanelConfig(&panel, sideA);
}

void AppQmlUnit::rebuildBoards()
{
    for (const BoardSetup &setup : UnitFixture::boards())
        program.model->board(setup.board);
    program.model->processPendingBoards();
}

void AppQmlUnit::setInitCompletionPause(int ms)
{
    if (auto *initBoards = qobject_cast<App::InitBoardsPresenter *>(program.manager->initBoardsPresenter()))
        initBoards->setCompletionPause(ms);
}

// Settings and records are emptied first and configure() fills the unit last; the other way round,
// the clearing would wipe what it had just written.
void AppQmlUnit::restoreConfiguration()
{
    const Unit::WriteScope fixture(*qobject_cast<Unit *>(program.manager->configureUnitPresenter()));
    for (const char *name : App::unitBoardNames)
        program.settings->clearAllSettings(QString::fromLatin1(name));
    // The configuration records go back to empty, as the constructor left
    // them: a committed large A side would refuse a B side later on.
    for (unsigned type : {GblTypePbmUnitConfig, GblTypePbmCtConfig, GblTypePbmPanelConfig, GblTypeSfmUnitConfig,
                          GblTypeSfmCtConfig, GblTypeSfmPanelConfig, GblTypeXfmUnitConfig, GblTypeXfmCtConfig}) {
        QByteArray empty(int(GblDataRecordSize(type)), 0);
        for (unsigned index = 0; index < GblDataRecordCount(type); ++index)
            GblDataWrite(type, index, empty.data());
    }
    configure();
}

// Searches by selecting: each row tried becomes the selection, so a failed search does not bring
// back the earlier choice.
bool AppQmlUnit::selectConfigureUnitBoard(int board)
{
    auto *unit = qobject_cast<Unit *>(program.manager->configureUnitPresenter());
    for (int row = 0; row < unit->items()->rowCount(); ++row) {
        unit->setSelectedItem(row);
        if (unit->selectedBoard() == board)
            return true;
    }
    return false;
}

void AppQmlUnit::reportCommCard(int card, int state, const QString &name)
{
    if (model::CommCardObject *object = program.model->about()->commCards.value(card))
        ::reportCommCard(*object, card, state, name);
}

// An empty map tells that no save is requested: the read failed or the request flag is not set.
QVariantMap AppQmlUnit::commCardRequest(int card) const
{
    CommCardRecord record;
    if (GblDataReadCommCardRecord(&record, unsigned(card)) != 0 || !record.ipv4ReqSaveSettings)
        return {};
    return {{QStringLiteral("mode"), record.ipv4ModeAddrSet},
            {QStringLiteral("address"), QString::fromUtf8(record.ipv4AddrNicSet)},
            {QStringLiteral("mask"), QString::fromUtf8(record.ipv4AddrSubmaskSet)},
            {QStringLiteral("gateway"), QString::fromUtf8(record.ipv4AddrGatewaySet)}};
}

void AppQmlUnit::addAlarm(int board, int code)
{
    const Model::DataModel::BoardAddress address = Model::DataModel::boardAddress(board);
    Model::AlarmEntry entry;
    entry.address = address.node;
    entry.side = address.side;
    entry.eventCode = code;
    entry.time = QDateTime::currentDateTime();
    program.model->alarmEntries().add(entry);
    refreshAlarms();
}

void AppQmlUnit::removeAllAlarms()
{
    Model::AlarmEntries &entries = program.model->alarmEntries();
    while (entries.activeCount() > 0) {
        // Copied, so that remove() is not handed a reference into the list it is changing.
        const Model::AlarmEntry entry = *entries.activeAt(0);
        entries.remove(entry);
    }
    refreshAlarms();
}

// The alarm table's rows now, without waiting for its refresh timer.
void AppQmlUnit::refreshAlarms()
{
    // Called by name through the meta-object: a renamed slot would still compile and fail just at
    // run time, with a warning.
    QMetaObject::invokeMethod(program.manager->alarmListPanelPresenter()->alarmListModel(), "refreshAlarmList");
}

void AppQmlUnit::configure()
{
    ViewsTest::writeUnitSettings(
        [this](int board, int setting, const QVariant &value) { put(board, setting, value); },
        [this](int board, int slot) { return breakerOffset(board, slot); });
    rebuildBoards();
}

void AppQmlUnit::collectWarnings()
{
    // A second start would store collectWarning() as the earlier handler, and it would then call
    // itself without end.
    if (g_collecting)
        return;
    g_collecting = true;
    takeWarnings();
    g_previousHandler = qInstallMessageHandler(collectWarning);
}

void AppQmlUnit::stopCollectingWarnings()
{
    if (!g_collecting)
        return;
    g_collecting = false;
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
}

QStringList AppQmlUnit::takeWarnings()
{
    QMutexLocker lock(&g_warningsMutex);
    QStringList taken;
    taken.swap(g_warnings);
    return taken;
}

void AppQmlUnit::logWarning(const QString &text)
{
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    qWarning("%s", qPrintable(text));
}

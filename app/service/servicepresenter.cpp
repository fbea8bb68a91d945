/*
 * Lists what an event test can be run on, names the events each component can raise, and starts,
 * steps and stops the batch and sequential tests. The batch test goes from QML straight into the
 * event test record as flags, while the sequential test is passed on as actions to the state
 * machine in m_machine, whose signals come back here. Both share one active item: setActiveItem()
 * is where a test begins or ends for the user, and it keeps the test mode flag of the system info
 * record in step. Call init() before use, since the unit configuration, the role watch and the two
 * menu rows are set up there. Starting, pausing, stepping and writing flags need the service role;
 * stopping does not.
 */
#include "servicepresenter.h"

#include "logging.h"

#include <boardindex.h>
#include <breaker.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <eventtestblock.h>
#include <gbldata.h>
#include <iauditlogpresenter.h>
#include <input.h>
#include <isettings.h>
#include <ishellpresenter.h>
#include <mains.h>
#include <presentationmanager.h>
#include <rolegate.h>
#include <presenterregistration.h>
#include <tableitem.h>

#include <QSequentialIterable>
#include <QtQml/qqml.h>

#include <algorithm>
#include <initializer_list>
#include <memory>

// The panels live in this static library's resources, which a program
// only links when something asks for them.
static void initServicePanels()
{
    // The macro declares a function for the resource, so it cannot be used inside a namespace;
    // that is why this helper stands at global scope.
    Q_INIT_RESOURCE(servicepanels);
}

namespace App {

namespace {

using Board = ConfigureUnitPresenter::UnitBoards;
using BoardIndex::isPbm;
using BoardIndex::isSfm;

// The sequential test logs its own codes, 102 to 106, from the state machine.
enum AuditEvent { AuditBatchStarted = 100, AuditBatchStopped = 101 };

// Settings of the contact names. The internal contacts are reached by counting up from the first,
// so eight of them take 156 to 163.
enum ContactSetting {
    InputContactCustomer1String = 154,
    InputContactCustomer2String = 155,
    InputContactInternal1String = 156
};

// Time from the first startAbortTimer() call to abort(); later calls within it are absorbed.
constexpr int AbortDelayMs = 2000;

// Every code that comes from a caller must pass this before it reaches a flag of the record.
bool isEventCode(int code)
{
    return code >= 0 && code < EventTestRecord::CodesPerBlock;
}

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// A map without the key yields 0, not an error, so a missing board reads as board 0; slotOf() does
// the same.
int boardOf(const QVariantMap &component)
{
    return component.value(QStringLiteral("board")).toInt();
}

int slotOf(const QVariantMap &component)
{
    return component.value(QStringLiteral("slot")).toInt();
}

// Builds the map form in which components travel to and from QML; boardOf() and slotOf() read the
// same two keys.
QVariantMap componentMap(int board, int slot)
{
    return {{QStringLiteral("board"), board}, {QStringLiteral("slot"), slot}};
}

// A list handed over from QML or C++: a QVariantList, or a QList<int> as
// eventListForComp returns it. False for anything else.
bool toList(const QVariant &value, QVariantList *list)
{
    if (value.userType() == QMetaType::QVariantList) {
        *list = value.toList();
        return true;
    }
    // QStringList converts to a QVariantList as well, so canConvert alone would let it in; text is
    // therefore refused by type.
    if (!value.canConvert<QVariantList>() || value.userType() == QMetaType::QString
        || value.userType() == QMetaType::QStringList)
        return false;
    // The caller's list is touched only once the value is accepted; on false it keeps what it
    // held.
    list->clear();
    for (const QVariant &element : value.value<QSequentialIterable>())
        list->append(element);
    return true;
}

// An event code given as a number; false for anything else.
bool toCode(const QVariant &value, int *code)
{
    // QVariant::toInt also succeeds on text such as "12", so the type is tested besides ok. The
    // code is overwritten even when the result is false.
    bool ok = false;
    *code = value.toInt(&ok);
    return ok && value.userType() != QMetaType::QString;
}

// Pads to at least two digits: 5 becomes 05, while 123 stays 123.
QString twoDigits(qint64 n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

ServicePresenter::ServicePresenter(Model::DataModel *model)
    : m_model(model)
    , m_items(1, this)
    , m_machine(model)
{
    // A function-local static runs the registration once per process, however many presenters are
    // built.
    static const int qmlType = qmlRegisterUncreatableType<ServicePresenter>(
            "App", 1, 0, "ServicePresenter", QString::fromLatin1(Pelmora::presentationLayerReason()));
    Q_UNUSED(qmlType)
    initServicePanels();

    m_abortTimer.setObjectName(QStringLiteral("abortTimer"));
    m_abortTimer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early.
    m_abortTimer.setTimerType(Qt::PreciseTimer);
    m_abortTimer.setInterval(AbortDelayMs);
    // Passing -1 also writes the test mode flag, so the record is brought up to date at startup.
    // Nothing is connected yet, so no slot of this class reacts.
    setActiveItem(-1);

    if (m_model)
        connect(m_model, &Model::DataModel::commStateChanged, this, &ServicePresenter::componentListChanged);
    connect(&m_abortTimer, &QTimer::timeout, this, &ServicePresenter::abort);
    // Completion takes the same path as a user's stop: while the sequential test is the active
    // item, setActiveItem(-1) sends ACTION_STOP back to the machine.
    connect(&m_machine, &Model::SequentialEventTestSM::testComplete, this, [this] { setActiveItem(-1); });
    connect(&m_machine, &Model::SequentialEventTestSM::testUpdated, this, &ServicePresenter::testUpdated);
}

ServicePresenter::~ServicePresenter() = default;

// Call it once: a second call would append the menu rows again and double the connections. Without
// a presentation manager the rows are still made, but unit() stays null and the component list
// stays empty.
void ServicePresenter::init()
{
    Pelmora::PresentationManager *pm = m_model ? m_model->presentationManager() : nullptr;
    if (!pm) {
        qCWarning(lcService) << "service presenter without a presentation manager";
    } else {
        // Null if the manager's presenter is of another type, so users of unit() test it first.
        m_configureUnit = qobject_cast<ConfigureUnitPresenter *>(pm->configureUnitPresenter());
        connect(pm->settings(), &Pelmora::ISettings::valueChanged, &m_machine,
                &Model::SequentialEventTestSM::valueChanged);
        // A test belongs to the service user who started it: it ends, and
        // its test alarms go, when that role does (a logout, the
        // auto-logout), running or paused.
        if (Pelmora::IShellPresenter *shell = pm->shellPresenter()) {
            // The check on activeItem() keeps role changes without a running test from doing
            // anything. setActiveItem(-1) asks for no role, so it still works after the role is
            // gone.
            connect(shell, &Pelmora::IShellPresenter::userRoleChanged, this, [this, pm] {
                if (activeItem() >= 0 && !Pelmora::RoleGate::allows(pm, Pelmora::IShellPresenter::RunEventTests))
                    setActiveItem(-1);
            });
        }
    }
    // The rows must exist before handleLanguageChanged(), which puts the titles into them through
    // their indexes.
    for (int row = 0; row < NumServiceModeRows; ++row)
        m_items.appendRow(new QelModels::TableItem(1));
    handleLanguageChanged();
}

void ServicePresenter::handleLanguageChanged()
{
    IServicePresenter::handleLanguageChanged();
    m_items.setData(m_items.index(BatchEventTest, 0), tr("Batch Event Test"), Qt::DisplayRole);
    m_items.setData(m_items.index(SequentialEventTest, 0), tr("Sequential Event Test"), Qt::DisplayRole);
}

// A negative row ends the active test; a row of the menu makes that test active. Starting the
// sequential item logs nothing here, because the machine logs that test itself and is set going by
// startSequentialTest().
void ServicePresenter::setActiveItem(int row)
{
    if (row >= NumServiceModeRows) {
        qCWarning(lcService) << "no service test" << row;
        return;
    }
    // Only a start is gated. Logout, completion and abort all end a test through this method and
    // must not be refused.
    if (row >= 0 && !hasServiceRole("starting an event test"))
        return;
    // Which test ends is read from activeItem(), so this has to run before the base class stores
    // the new row. With no test active, neither a log entry nor a stop action results.
    if (row < 0) {
        if (activeItem() == BatchEventTest)
            logAudit(AuditBatchStopped);
        else if (activeItem() == SequentialEventTest)
            m_machine.processStateMachine(Model::ACTION_STOP);
    } else if (row == BatchEventTest) {
        logAudit(AuditBatchStarted);
    }
    // Both following steps depend on the stored row: listeners of testUpdated() read testStatus(),
    // and writeTestModeActive() derives the flag from activeItem().
    IServicePresenter::setActiveItem(row);
    Q_EMIT testUpdated();
    writeTestModeActive();
}

// Follows the selected row, not the active one, so a panel has its title before its test is
// started. No selection gives an empty title.
QString ServicePresenter::title() const
{
    const int row = selectedItem();
    if (row > SequentialEventTest || row < 0 || row >= m_items.rowCount())
        return {};
    return m_items.data(m_items.index(row, 0), Qt::DisplayRole).toString().toUpper();
}

QUrl ServicePresenter::item() const
{
    switch (selectedItem()) {
    case BatchEventTest:
        return QUrl(QStringLiteral("qrc:/App/Panels/BatchEventTestPanel.qml"));
    case SequentialEventTest:
        return QUrl(QStringLiteral("qrc:/App/Panels/SequentialEventTestPanel.qml"));
    default:
        return {};
    }
}

QAbstractItemModel *ServicePresenter::items() const
{
    // The interface wants a non-const pointer from a const getter, hence the cast; the presenter
    // still owns the model.
    return const_cast<QelModels::TableModel *>(&m_items);
}

QAbstractItemModel *ServicePresenter::upsState() const
{
    return const_cast<QelModels::DummyItemModel *>(&m_upsState);
}

int ServicePresenter::eventHoldTime() const
{
    return m_machine.holdTime();
}

void ServicePresenter::setEventHoldTime(int seconds)
{
    if (seconds == m_machine.holdTime())
        return;
    m_machine.setHoldTime(seconds);
    // The machine refuses values below 1, so the value is read back: with 10 set, a request for 0
    // leaves 10 and no signal is sent.
    if (m_machine.holdTime() == seconds)
        Q_EMIT eventHoldTimeUpdated();
}

// Counts the current entry with its full hold time. With 30 entries, index 4 and 10 seconds, 26
// remain, which is 260 seconds or "04 minutes, 20 seconds". The product is formed in 64 bits so
// that a long hold time cannot overflow it.
QString ServicePresenter::testTimeRemaining() const
{
    return formatTimeRemaining(qint64(numberOfEventsRemaining()) * m_machine.holdTime());
}

// Leading units that are zero are dropped, inner ones are kept. For example 93784 splits into 1
// day, 2 hours, 3 minutes and 4 seconds, each padded to two digits. Zero or less falls through to
// the dashes.
QString ServicePresenter::formatTimeRemaining(qint64 t)
{
    const qint64 days = t / 86400;
    const int hours = int(t % 86400 / 3600);
    const int minutes = int(t % 3600 / 60);
    const int seconds = int(t % 60);
    if (days >= 1) {
        return tr("%1 days, %2 hours, %3 minutes, %4 seconds")
                .arg(twoDigits(days), twoDigits(hours), twoDigits(minutes), twoDigits(seconds));
    }
    if (hours >= 1)
        return tr("%1 hours, %2 minutes, %3 seconds").arg(twoDigits(hours), twoDigits(minutes), twoDigits(seconds));
    if (minutes >= 1)
        return tr("%1 minutes, %2 seconds").arg(twoDigits(minutes), twoDigits(seconds));
    if (seconds >= 1)
        return tr("%1 seconds").arg(twoDigits(seconds));
    return QStringLiteral("---");
}

// Before the first step the index is -1 and the whole list remains. At index 0 that is still the
// whole list, and at the last entry it is 1, as the current entry is included.
int ServicePresenter::numberOfEventsRemaining() const
{
    const int count = m_machine.entries().size();
    return m_machine.index() < 0 ? count : count - m_machine.index();
}

QString ServicePresenter::activeComponent() const
{
    return m_machine.activeComponentText();
}

QString ServicePresenter::activeEvent() const
{
    // eventName() is not const, though it changes no member, hence the cast. An entry without an
    // event has code -1 and gives an empty text.
    const Model::SequentialTestEntry current = m_machine.current();
    return const_cast<ServicePresenter *>(this)->eventName(componentMap(current.component, current.slot),
                                                           current.event);
}

QString ServicePresenter::testStatus() const
{
    switch (activeItem()) {
    case BatchEventTest:
        return tr("Inhibited");
    case SequentialEventTest:
        return m_machine.isPaused() ? tr("Paused") : tr("Active");
    default:
        return tr("Inactive");
    }
}

bool ServicePresenter::testPaused() const
{
    return m_machine.isPaused();
}

void ServicePresenter::setTestPaused(bool paused)
{
    // An unchanged value returns before the role is asked for, so a QML binding that writes back
    // the same state has no effect.
    if (paused == m_machine.isPaused() || !hasServiceRole(paused ? "pausing an event test" : "resuming an event test"))
        return;
    m_machine.processStateMachine(paused ? Model::ACTION_PAUSE : Model::ACTION_RESUME);
    Q_EMIT testUpdated();
}

// The order is fixed: transformer, PBM panel boards, subfeed panel boards, then single subfeeds.
// Ids are compared only within a group, so a subfeed with a low id still comes after the panels.
QVariantList ServicePresenter::componentList()
{
    ConfigureUnitPresenter *configuration = unit();
    if (!configuration || !m_model)
        return {};
    // A board must be both enabled in the configuration and known to the model; the loops below
    // rely on the second part when they use the board object.
    auto present = [&](int b) { return configuration->isBoardEnabled(Board(b)) && m_model->board(b); };
    QVariantList list;

    // The second transformer board has no flag block and is not offered.
    if (present(BoardIndex::START_XFM))
        list.append(componentMap(BoardIndex::START_XFM, 0));

    // The id serves only for sorting and is not handed out. Panel boards carry slot -1, subfeeds
    // their breaker key.
    struct Ranked
    {
        int id;
        int board;
        int slot;
    };
    auto byId = [](QVector<Ranked> &ranked) {
        // Stable, so entries with equal ids keep the order of boards and breakers in which they
        // were collected.
        std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) { return a.id < b.id; });
    };
    auto panelId = [&](int b) { return configuration->settingValue(Board(b), ConfigureUnitPresenter::LogicalPanelID).toInt(); };

    QVector<Ranked> pbmPanels;
    for (int b = BoardIndex::START_PBM; b <= BoardIndex::PBMLAST; ++b) {
        if (present(b) && configuration->isPanelBoard(Board(b)))
            pbmPanels.append({panelId(b), b, -1});
    }
    QVector<Ranked> sfmPanels;
    QVector<Ranked> subfeeds;
    for (int b = BoardIndex::START_SFM; b <= BoardIndex::SFMLAST; ++b) {
        if (!present(b))
            continue;
        if (configuration->isPanelBoard(Board(b))) {
            sfmPanels.append({panelId(b), b, -1});
            continue;
        }
        const model::Mains *object = m_model->board(b);
        QList<int> ids = object->breakers().keys();
        // Sorted so that breakers with the same logical id come out in key order, whatever order
        // the container gives.
        std::sort(ids.begin(), ids.end());
        for (int k : qAsConst(ids)) {
            if (!object->breaker(k))
                continue;
            // Each breaker has its own stretch of the board's settings; the logical id is found
            // relative to its start.
            const int offset = configuration->getBreakerSettingOffset(Board(b), k);
            subfeeds.append({configuration->settingValue(Board(b), offset + ConfigureUnitPresenter::LogicalBreakerID).toInt(),
                             b, k});
        }
    }
    // Iterates over pointers, so that each vector is sorted in place and not as a copy.
    for (QVector<Ranked> *group : {&pbmPanels, &sfmPanels, &subfeeds}) {
        byId(*group);
        for (const Ranked &entry : qAsConst(*group))
            list.append(componentMap(entry.board, entry.slot));
    }
    return list;
}

// Panel boards and transformers take the board's name and ignore the slot. Otherwise the slot must
// name a breaker; 0, a negative slot or an unknown breaker gives an empty name.
QString ServicePresenter::componentName(const QVariantMap &component)
{
    const int b = boardOf(component);
    ConfigureUnitPresenter *configuration = unit();
    const model::Mains *object = m_model ? m_model->board(b) : nullptr;
    const bool panel = configuration && BoardIndex::isValid(b) && configuration->isPanelBoard(Board(b));
    if (panel || BoardIndex::isTransformer(b))
        return object ? object->name() : QString();
    const int s = slotOf(component);
    if (s <= 0 || !object)
        return {};
    const QSharedPointer<model::Breaker> breaker = object->breaker(s);
    return breaker ? breaker->name() : QString();
}

QList<int> ServicePresenter::eventListForComp(const QVariantMap &component)
{
    const int b = boardOf(component);
    // These codes apply to every component, and they are all that is returned when the
    // configuration or the model is missing.
    QList<int> events{2, 5, 12, 13, 14, 19, 20, 21, 22};
    auto add = [&events](std::initializer_list<int> codes) {
        for (int code : codes)
            events.append(code);
    };
    ConfigureUnitPresenter *configuration = unit();
    if (!configuration || !m_model)
        return events;

    if (b == BoardIndex::START_XFM) {
        // An input's events need its board both enabled and present. The codes of each input must
        // agree with the ranges in eventName(), which picks the input's name by them.
        if (configuration->isBoardEnabled(ConfigureUnitPresenter::INPUT_1) && m_model->inputBoard(0))
            add({127, 128, 129, 110, 111, 112, 116, 117, 118, 119, 120});
        if (configuration->isBoardEnabled(ConfigureUnitPresenter::INPUT_2) && m_model->inputBoard(1))
            add({130, 131, 132, 133, 134, 135, 121, 122, 123, 124, 125});
        add({114, 100, 101, 106, 126, 103, 102, 104});
        if (isOptionSet(b, ConfigureUnitPresenter::NeutralSwitched))
            events.append(113);
        events.append(105);
        if (isOptionSet(b, ConfigureUnitPresenter::XfmrInstalled))
            add({108, 107, 109});
        const Pelmora::ISettings *settings = m_model->presentationManager()
                ? m_model->presentationManager()->settings()
                : nullptr;
        // Without settings this is false for each contact, so no contact events are listed. Option
        // 0 of a setting counts as not in use.
        auto inUse = [settings](int setting) {
            return settings
                    && settings->optionForValue(setting, settings->settingValue(setting), false, QVariantList()) != 0;
        };
        // For n = 1 setting 156 gives event 600, for n = 8 setting 163 gives event 607; the two
        // customer contacts follow as 608 and 609.
        for (int n = 1; n <= 8; ++n) {
            if (inUse(InputContactInternal1String + n - 1))
                events.append(599 + n);
        }
        if (inUse(InputContactCustomer1String))
            events.append(608);
        if (inUse(InputContactCustomer2String))
            events.append(609);
        return events;
    }

    if (isPbm(b)) {
        add({207, 201, 200, 206, 203, 202, 204});
        if (isOptionSet(b, ConfigureUnitPresenter::NeutralSwitched))
            events.append(213);
        add({205, 209, 210, 211, 212, 233, 232, 234});
        // This option is read from the system board, not from the PBM side whose list is being
        // built.
        if (isOptionSet(BoardIndex::SYSTEM, ConfigureUnitPresenter::FourPoleBreakers))
            add({237, 236});
        return events;
    }

    // Whatever is neither the first transformer nor a PBM side ends up here; a panel board gets
    // the codes of its main breaker on top.
    add({307, 301, 300, 306});
    if (BoardIndex::isValid(b) && configuration->isPanelBoard(Board(b))) {
        add({303, 302, 304});
        if (isOptionSet(b, ConfigureUnitPresenter::NeutralSwitched))
            events.append(313);
        add({305, 309, 310, 311, 312});
    }
    add({333, 332, 334});
    // Only a subfeed has a breaker whose neutral switch decides 341; a
    // subfeed panel board's component names no breaker.
    const int s = slotOf(component);
    if (s >= 1 && isSfm(b) && !configuration->isPanelBoard(Board(b))) {
        const int f = configuration->getBreakerSettingOffset(Board(b), s);
        if (isOptionSet(b, f + ConfigureUnitPresenter::NeutralSwitched))
            events.append(341);
    }
    add({335, 337, 338, 339, 340});
    return events;
}

// Fixed texts come first, then the input events, and the model's description serves the rest.
// Several codes share one text, such as 104, 204, 304 and 334, so the text does not identify the
// code.
QString ServicePresenter::eventName(const QVariantMap &component, int eventId)
{
    if (eventId < 0)
        return {};
    switch (eventId) {
    case 20:
        return QStringLiteral("EIB ") + (m_model ? m_model->eventLongDescription(eventId) : QString());
    case 102:
        return tr("Phase Overcurrent Fault");
    case 103:
        return tr("Phase Overcurrent Warning");
    case 104:
    case 204:
    case 304:
    case 334:
        return tr("Neutral Overcurrent Fault");
    case 113:
    case 213:
    case 313:
    case 341:
        return tr("Neutral Overcurrent Warning");
    case 202:
    case 302:
        return tr("Main Phase Overcurrent Fault");
    case 203:
    case 303:
        return tr("Main Phase Overcurrent Warning");
    case 232:
        return tr("Branch Overcurrent Fault");
    case 233:
        return tr("Branch Overcurrent Warning");
    case 236:
        return tr("Branch Neutral Overcurrent Fault");
    case 237:
        return tr("Branch Neutral Overcurrent Warning");
    case 332:
    case 333: {
        // The same code reads differently by component: on a panel board it concerns one of its
        // subfeeds, on a single subfeed the component itself.
        const int b = boardOf(component);
        ConfigureUnitPresenter *configuration = unit();
        const bool panel = configuration && BoardIndex::isValid(b) && configuration->isPanelBoard(Board(b));
        if (eventId == 332)
            return panel ? tr("Subfeed Overcurrent Fault") : tr("Phase Overcurrent Fault");
        return panel ? tr("Subfeed Overcurrent Warning") : tr("Phase Overcurrent Warning");
    }
    default:
        break;
    }
    // The ranges leave out 113, which has its own text above, and 114, which belongs to no input.
    if (inRange(eventId, 110, 112) || inRange(eventId, 116, 120) || inRange(eventId, 127, 129))
        return inputEventText(1, eventId);
    if (inRange(eventId, 121, 125) || inRange(eventId, 130, 135))
        return inputEventText(2, eventId);
    return m_model ? m_model->eventLongDescription(eventId) : QString();
}

// Reads the stored record afresh on each call, so it shows flags written by others too. A bad code
// or a component without flags counts as inactive.
bool ServicePresenter::eventActive(const QVariantMap &component, int eventId)
{
    if (!isEventCode(eventId))
        return false;
    const int block = flagBlock(component);
    if (block < 0)
        return false;
    auto record = std::make_unique<EventTestRecord>();
    GblDataReadEventTestRecord(record.get());
    return record->flag(block, eventId);
}

void ServicePresenter::executeBatchTest(const QVariantList &componentEventData)
{
    if (!hasServiceRole("writing event test flags"))
        return;
    // Starts from a new record, not the stored one, so the write replaces the whole set: flags set
    // earlier and not named in the data are not carried over. adjustBatchTest() instead keeps
    // them.
    auto record = std::make_unique<EventTestRecord>();
    for (const QVariant &entryValue : componentEventData) {
        const QVariantMap entry = entryValue.toMap();
        QVariantList events;
        QVariantList selections;
        if (!entry.contains(QStringLiteral("comp")) || !toList(entry.value(QStringLiteral("events")), &events)
            || !toList(entry.value(QStringLiteral("selections")), &selections)) {
            qCWarning(lcService) << "batch test entry skipped: it lacks a component, events or selections";
            // A bad entry is skipped on its own; the remaining entries are still applied and
            // written.
            continue;
        }
        const int block = flagBlock(entry.value(QStringLiteral("comp")).toMap());
        if (block < 0)
            continue;
        if (events.size() != selections.size())
            qCWarning(lcService) << "batch test entry" << entry.value(QStringLiteral("name")).toString() << "has"
                                 << events.size() << "events and" << selections.size() << "selections";
        // Pairs are matched by position up to the shorter list: with 5 events and 3 selections,
        // only the first 3 events are set.
        const int count = std::min(events.size(), selections.size());
        for (int i = 0; i < count; ++i) {
            int code = -1;
            if (!toCode(events.at(i), &code) || !isEventCode(code)) {
                qCWarning(lcService) << "batch test event" << events.at(i) << "skipped: codes are 0 to 699";
                continue;
            }
            record->setFlag(block, code, selections.at(i).toBool());
        }
    }
    // Written once after the loop, so the record never holds only part of the batch.
    GblDataWriteEventTestRecord(record.get());
}

void ServicePresenter::adjustBatchTest(const QVariantMap &component, int event, bool state)
{
    if (!isEventCode(event)) {
        qCWarning(lcService) << "event test flag" << event << "refused: codes are 0 to 699";
        return;
    }
    if (!hasServiceRole("writing event test flags"))
        return;
    const int block = flagBlock(component);
    if (block < 0)
        return;
    // Reads, changes one flag and writes back, so the other flags keep their values.
    auto record = std::make_unique<EventTestRecord>();
    GblDataReadEventTestRecord(record.get());
    record->setFlag(block, event, state);
    GblDataWriteEventTestRecord(record.get());
}

void ServicePresenter::startSequentialTest()
{
    if (!hasServiceRole("starting the sequential event test"))
        return;
    m_machine.processStateMachine(Model::ACTION_START);
}

void ServicePresenter::stopSequentialTest()
{
    // No role is asked for, so a test can be stopped by whoever is at the display.
    m_machine.processStateMachine(Model::ACTION_STOP);
}

void ServicePresenter::adjustSequentialTest(int adjustAmount)
{
    if (adjustAmount == 0 || !hasServiceRole("stepping an event test"))
        return;
    // At most one pass over the list: further steps could only wrap.
    const int limit = m_machine.entries().size();
    // Widened before negating, since the smallest int has no positive counterpart. With 40
    // entries, -3 gives 3 steps back and 100 gives 40 steps forward; an empty list gives none.
    const int steps = std::min(adjustAmount < 0 ? -qint64(adjustAmount) : qint64(adjustAmount), qint64(limit));
    const Model::SEQUENTIAL_EVENT_ACTIONS action = adjustAmount < 0 ? Model::ACTION_PREVIOUS : Model::ACTION_NEXT;
    for (int i = 0; i < steps; ++i)
        m_machine.processStateMachine(action);
}

bool ServicePresenter::prevAllowed() const
{
    return m_machine.prevAllowed();
}

bool ServicePresenter::nextAllowed() const
{
    return m_machine.nextAllowed();
}

// A running timer is not restarted, so a series of configuration changes leads to one abort, two
// seconds after the first, and cannot keep putting it off.
void ServicePresenter::startAbortTimer()
{
    if (!m_abortTimer.isActive())
        m_abortTimer.start();
}

void ServicePresenter::abort()
{
    // The test is ended before the shell is looked up, so it stops even if no message can be
    // shown.
    setActiveItem(-1);
    Pelmora::PresentationManager *pm = m_model ? m_model->presentationManager() : nullptr;
    Pelmora::IShellPresenter *shell = pm ? pm->shellPresenter() : nullptr;
    if (!shell) {
        qCWarning(lcService) << "event test aborted; no shell to tell the user";
        return;
    }
    const QVariantMap ok{{QStringLiteral("name"), tr("Ok")},
                         {QStringLiteral("ActivePath"), true},
                         {QStringLiteral("keep"), false}};
    Q_EMIT shell->showMessagePanel(
            tr("TEST ABORTED"),
            tr("Configuration has been changed while an event test is running.\n\nEvent test has been stopped"),
            QVariantList{ok}, true);
}

ConfigureUnitPresenter *ServicePresenter::unit() const
{
    return m_configureUnit.data();
}

bool ServicePresenter::hasServiceRole(const char *action) const
{
    return Pelmora::RoleGate::require(m_model ? m_model->presentationManager() : nullptr,
                                      Pelmora::IShellPresenter::RunEventTests, action);
}

// The raw value is turned into its option index, and index 0 means off. Without a configuration
// every option reads as off.
bool ServicePresenter::isOptionSet(int board, int setting) const
{
    const ConfigureUnitPresenter *configuration = unit();
    return configuration
            && configuration->optionForValueBoard(Board(board), setting,
                                                  configuration->settingValue(Board(board), setting))
            != 0;
}

// Gives the component's block in the event test record, or a negative number, on which callers
// leave the flags alone. On a subfeed module that is no panel board, slot 0 or 13 is refused here
// without asking eventTestBlock().
int ServicePresenter::flagBlock(const QVariantMap &component) const
{
    const int b = boardOf(component);
    const int s = slotOf(component);
    const ConfigureUnitPresenter *configuration = unit();
    const bool panel = configuration && BoardIndex::isValid(b) && configuration->isPanelBoard(Board(b));
    int block = -1;
    // A subfeed is named by its breaker, 1 to 12.
    if (!isSfm(b) || panel || (s >= 1 && s <= 12))
        block = eventTestBlock(b, s, panel);
    if (block < 0)
        qCWarning(lcService) << "no event test flags for board" << b << "slot" << s;
    return block;
}

QString ServicePresenter::inputEventText(int input, int eventId) const
{
    QString d = m_model ? m_model->eventLongDescription(eventId) : QString();
    // The word is taken out so that it does not appear twice: "Input X" becomes "X", then either
    // gets the prefix back or follows the input's own name on a dual input unit.
    d.remove(QStringLiteral("input "), Qt::CaseInsensitive);
    const model::Input *object = m_model ? m_model->inputBoard(input - 1) : nullptr;
    if (object && object->dualInput.value())
        return object->name() + QLatin1Char(' ') + d;
    return QStringLiteral("Input ") + d;
}

void ServicePresenter::writeTestModeActive()
{
    SystemInfoRecord record;
    // The record is read first so that the write changes only the test mode flag and returns the
    // other fields as they were.
    GblDataReadSystemInfoRecord(&record);
    record.testModeActive = activeItem() >= 0 ? 1 : 0;
    GblDataWriteSystemInfoRecord(&record);
}

void ServicePresenter::logAudit(int type) const
{
    // Without a model, manager or audit log the entry is dropped silently, and the test itself
    // goes on.
    Pelmora::PresentationManager *pm = m_model ? m_model->presentationManager() : nullptr;
    if (Pelmora::IAuditLogPresenter *audit = pm ? pm->auditLogPresenter() : nullptr)
        audit->logEvent(type, QString());
}

} // namespace App

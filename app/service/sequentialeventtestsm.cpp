/*
 * Runs the sequential event test: it holds the plan's entries one after another for the hold time
 * and writes the active one to the store's event test record. Timeouts go through
 * processStateMachine like the other actions, and it picks a handler from the transition table.
 * The handler may move the current entry and returns true when the machine is to enter the cell's
 * next state, false to stay. Stepping past the last entry sets the index to -1, which ends the
 * test from whatever phase it is in. Reaching idle stops the timer and rebuilds the plan, so the
 * next start begins at the first entry.
 */
#include "sequentialeventtestsm.h"

#include "logging.h"

#include <boardindex.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <gbldata.h>
#include <iauditlogpresenter.h>
#include <presentationmanager.h>

#include <memory>

namespace Model {

using App::BoardIndex::isSfm;
using Unit = App::ConfigureUnitPresenter;
using SM = SequentialEventTestSM;

namespace {

enum AuditEvent {
    AuditStarted = 102,
    AuditStopped = 103,
    AuditComplete = 104,
    AuditPaused = 105,
    AuditResumed = 106
};

// The current entry once the list has run out. The timeout handlers write it like any other entry,
// so a test that runs to its end leaves component, slot and event 0 in the record.
const SequentialTestEntry PastTheEnd{0, 0, 0};

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

// Rows: states; columns: START, STOP, TIMEOUT, PAUSE, RESUME, PREVIOUS, NEXT.
// A refused cell leads to NUM_STATES, which is never reached.
const SM::Transition SM::transitions[NUM_STATES][NUM_ACTIONS] = {
    // STATE_IDLE
    {{&SM::startTest, STATE_SYSTEM}, {&SM::refuseAction, NUM_STATES}, {&SM::stopTest, NUM_STATES},
     {&SM::refuseAction, NUM_STATES}, {&SM::refuseAction, NUM_STATES}, {&SM::refuseAction, NUM_STATES},
     {&SM::refuseAction, NUM_STATES}},
    // STATE_SYSTEM
    {{&SM::refuseAction, NUM_STATES}, {&SM::stopTest, STATE_IDLE}, {&SM::timeoutSystem, STATE_INPUTS},
     {&SM::pauseTest, STATE_SYSTEM_PAUSED}, {&SM::refuseAction, NUM_STATES}, {&SM::refuseAction, NUM_STATES},
     {&SM::refuseAction, NUM_STATES}},
    // STATE_SYSTEM_PAUSED: there is no phase before the system
    {{&SM::refuseAction, NUM_STATES}, {&SM::stopTest, STATE_IDLE}, {&SM::refuseAction, NUM_STATES},
     {&SM::refuseAction, NUM_STATES}, {&SM::resumeTest, STATE_SYSTEM}, {&SM::stepPrevious, STATE_SYSTEM_PAUSED},
     {&SM::stepNext, STATE_INPUTS_PAUSED}},
    // STATE_INPUTS
    {{&SM::refuseAction, NUM_STATES}, {&SM::stopTest, STATE_IDLE}, {&SM::timeoutInputs, STATE_PANELBOARDS},
     {&SM::pauseTest, STATE_INPUTS_PAUSED}, {&SM::refuseAction, NUM_STATES}, {&SM::refuseAction, NUM_STATES},
     {&SM::refuseAction, NUM_STATES}},
    // STATE_INPUTS_PAUSED
    {{&SM::refuseAction, NUM_STATES}, {&SM::stopTest, STATE_IDLE}, {&SM::refuseAction, NUM_STATES},
     {&SM::refuseAction, NUM_STATES}, {&SM::resumeTest, STATE_INPUTS}, {&SM::stepPrevious, STATE_SYSTEM_PAUSED},
     {&SM::stepNext, STATE_PANELBOARDS_PAUSED}},
    // STATE_PANELBOARDS
    {{&SM::refuseAction, NUM_STATES}, {&SM::stopTest, STATE_IDLE}, {&SM::timeoutPanelboards, STATE_SFM_BOARDS},
     {&SM::pauseTest, STATE_PANELBOARDS_PAUSED}, {&SM::refuseAction, NUM_STATES},
     {&SM::refuseAction, NUM_STATES}, {&SM::refuseAction, NUM_STATES}},
    // STATE_PANELBOARDS_PAUSED
    {{&SM::refuseAction, NUM_STATES}, {&SM::stopTest, STATE_IDLE}, {&SM::refuseAction, NUM_STATES},
     {&SM::refuseAction, NUM_STATES}, {&SM::resumeTest, STATE_PANELBOARDS},
     {&SM::stepPrevious, STATE_INPUTS_PAUSED}, {&SM::stepNext, STATE_SFM_BOARDS_PAUSED}},
    // STATE_SFM_BOARDS
    {{&SM::refuseAction, NUM_STATES}, {&SM::stopTest, STATE_IDLE},
     {&SM::timeoutSfmBoards, STATE_SFM_PANELBOARDS}, {&SM::pauseTest, STATE_SFM_BOARDS_PAUSED},
     {&SM::refuseAction, NUM_STATES}, {&SM::refuseAction, NUM_STATES}, {&SM::refuseAction, NUM_STATES}},
    // STATE_SFM_BOARDS_PAUSED
    {{&SM::refuseAction, NUM_STATES}, {&SM::stopTest, STATE_IDLE}, {&SM::refuseAction, NUM_STATES},
     {&SM::refuseAction, NUM_STATES}, {&SM::resumeTest, STATE_SFM_BOARDS},
     {&SM::stepPreviousSfmBoards, STATE_PANELBOARDS_PAUSED},
     {&SM::stepNextSfmBoards, STATE_SFM_PANELBOARDS_PAUSED}},
    // STATE_SFM_PANELBOARDS
    {{&SM::refuseAction, NUM_STATES}, {&SM::stopTest, STATE_IDLE},
     {&SM::timeoutSfmPanelboards, STATE_SUBFEEDS}, {&SM::pauseTest, STATE_SFM_PANELBOARDS_PAUSED},
     {&SM::refuseAction, NUM_STATES}, {&SM::refuseAction, NUM_STATES}, {&SM::refuseAction, NUM_STATES}},
    // STATE_SFM_PANELBOARDS_PAUSED
    {{&SM::refuseAction, NUM_STATES}, {&SM::stopTest, STATE_IDLE}, {&SM::refuseAction, NUM_STATES},
     {&SM::refuseAction, NUM_STATES}, {&SM::resumeTest, STATE_SFM_PANELBOARDS},
     {&SM::stepPreviousSfmPanelboards, STATE_SFM_BOARDS_PAUSED},
     {&SM::stepNextSfmPanelboards, STATE_SUBFEEDS_PAUSED}},
    // STATE_SUBFEEDS
    {{&SM::refuseAction, NUM_STATES}, {&SM::stopTest, STATE_IDLE}, {&SM::timeoutSubfeeds, STATE_IDLE},
     {&SM::pauseTest, STATE_SUBFEEDS_PAUSED}, {&SM::refuseAction, NUM_STATES}, {&SM::refuseAction, NUM_STATES},
     {&SM::refuseAction, NUM_STATES}},
    // STATE_SUBFEEDS_PAUSED: NEXT leads where PREVIOUS does
    {{&SM::refuseAction, NUM_STATES}, {&SM::stopTest, STATE_IDLE}, {&SM::refuseAction, NUM_STATES},
     {&SM::refuseAction, NUM_STATES}, {&SM::resumeTest, STATE_SUBFEEDS},
     {&SM::stepPreviousSfmPanelboards, STATE_SFM_PANELBOARDS_PAUSED},
     {&SM::stepNext, STATE_SFM_PANELBOARDS_PAUSED}},
};

SequentialEventTestSM::SequentialEventTestSM(DataModel *model)
    : m_model(model)
{
    qRegisterMetaType<Model::SEQUENTIAL_EVENT_ACTIONS>();
    connect(&m_timer, &QTimer::timeout, this, [this] { processStateMachine(ACTION_TIMEOUT); });
    if (m_model)
        connect(m_model, &DataModel::boardProcessed, this, &SequentialEventTestSM::rebuildEventList);
}

SequentialEventTestSM::~SequentialEventTestSM() = default;

void SequentialEventTestSM::setHoldTime(int seconds)
{
    if (seconds < 1) {
        qCWarning(lcService) << "hold time" << seconds << "refused: at least 1 s";
        return;
    }
    if (seconds == m_holdTime)
        return;
    // startTest hands this to the timer, so a change during a test takes effect at the next start.
    m_holdTime = seconds;
    Q_EMIT testUpdated();
}

bool SequentialEventTestSM::isPaused() const
{
    // Idle is 0, and each phase has an odd running state with its paused state right after it, as
    // in the rows of the table; a new state must keep that pairing.
    return m_state > STATE_IDLE && m_state < NUM_STATES && m_state % 2 == 0;
}

bool SequentialEventTestSM::prevAllowed() const
{
    return isPaused() && m_index != 0;
}

bool SequentialEventTestSM::nextAllowed() const
{
    return isPaused() && m_index != m_entries.size() - 1;
}

QString SequentialEventTestSM::activeComponentText() const
{
    const int c = m_current.component;
    Unit *unit = configureUnit();
    if (c < 0 || c > App::BoardIndex::SFMLAST || !unit)
        return {};
    // The side is the module side for a panel board and the board number itself for an input;
    // other boards use 0.
    int side = 0;
    if (App::BoardIndex::isPbm(c))
        side = App::BoardIndex::pbmSide(c);
    else if (App::BoardIndex::isInput(c))
        side = c;
    const int node = Unit::nodeForBoard(Unit::UnitBoards(c));
    const QString name = unit->componentName(m_current.event, node, side, m_current.slot, false);
    const QString sub = unit->subComponentName(m_current.event, node, side, m_current.slot, 0);
    return sub.isEmpty() ? name : name + QStringLiteral(" - ") + sub;
}

void SequentialEventTestSM::writeActiveEvent()
{
    auto record = std::make_unique<EventTestRecord>();
    record->component = m_current.component;
    record->slot = m_current.slot;
    record->event = m_current.event;
    GblDataWriteEventTestRecord(record.get());
}

// stepNext and stepPrevious use this to notice the end of a phase: 2 and 3 are one group, 3 and 0
// are not. When a is in no listed group the answer is true whatever b is, so the arguments cannot
// be swapped.
bool SequentialEventTestSM::sameTestGroup(int a, int b)
{
    if (a == 0)
        return b == 0;
    if (inRange(a, 1, 3))
        return inRange(b, 1, 3);
    if (App::BoardIndex::isPbm(a))
        return App::BoardIndex::isPbm(b);
    if (isSfm(a))
        return isSfm(b);
    return true;
}

void SequentialEventTestSM::processStateMachine(SEQUENTIAL_EVENT_ACTIONS action)
{
    if (m_state < 0 || m_state >= NUM_STATES || action < 0 || action >= NUM_ACTIONS) {
        qCWarning(lcService) << "no transition for state" << m_state << "and action" << int(action);
        return;
    }
    const Transition &cell = transitions[m_state][action];
    // The timeout cell of STATE_IDLE pairs stopTest, which returns true, with NUM_STATES; mapping
    // that to idle keeps m_state inside the table.
    const int next = cell.next == NUM_STATES ? int(STATE_IDLE) : cell.next;
    if (!(this->*cell.handler)())
        return;
    // The index is tested after the handler, since the list can run out in an earlier phase:
    // without subfeed boards, the step past the last panel board entry leads to idle, not to
    // STATE_SFM_BOARDS.
    m_state = m_index < 0 ? int(STATE_IDLE) : next;
    if (m_state != STATE_IDLE)
        return;
    m_timer.stop();
    rebuildEventList();
    Q_EMIT testComplete();
}

// The mains event master moves events 101, 100 and 106 between the system and the boards, so its
// change rebuilds the plan at once. Changes of other settings reach the plan through
// boardProcessed or the rebuild at the end of a test.
void SequentialEventTestSM::valueChanged(const QString &group, const QString &key)
{
    if (group == QLatin1String(App::unitBoardNameLatin1(App::BoardIndex::SYSTEM))
        && key == Unit::settingKey(Unit::MainsEventMaster))
        rebuildEventList();
}

void SequentialEventTestSM::setEntries(const QVector<SequentialTestEntry> &entries)
{
    m_entries = entries;
    m_current = SequentialTestEntry();
    m_index = -1;
    Q_EMIT testUpdated();
}

Unit *SequentialEventTestSM::configureUnit() const
{
    if (!m_model || !m_model->presentationManager())
        return nullptr;
    return qobject_cast<Unit *>(m_model->presentationManager()->configureUnitPresenter());
}

bool SequentialEventTestSM::refuseAction()
{
    return false;
}

// The result of stepNext is ignored, as the test leaves idle in any case. From index -1 it goes to
// entry 0; with an empty plan the index stays -1 and processStateMachine ends the test at once.
bool SequentialEventTestSM::startTest()
{
    logAudit(AuditStarted);
    m_timer.setInterval(m_holdTime * 1000);
    m_timer.start();
    stepNext();
    writeActiveEvent();
    return true;
}

bool SequentialEventTestSM::stopTest()
{
    logAudit(AuditStopped);
    return true;
}

bool SequentialEventTestSM::pauseTest()
{
    logAudit(AuditPaused);
    m_timer.stop();
    return true;
}

bool SequentialEventTestSM::resumeTest()
{
    logAudit(AuditResumed);
    // This begins a full hold time again. Steps made while paused do not write the record, so it
    // is written here for the entry reached.
    m_timer.start();
    writeActiveEvent();
    return true;
}

bool SequentialEventTestSM::stepNext()
{
    // Both values are read before stepTo, which overwrites m_current. The panel kind is compared
    // as well because subfeed panel boards and subfeeds are one group to sameTestGroup.
    const int old = m_current.component;
    const bool oldPanel = isPanelKind(old);
    stepTo(m_index + 1);
    if (sameTestGroup(old, m_current.component) && oldPanel == isPanelKind(m_current.component))
        return false;
    return completedIfPastEnd();
}

bool SequentialEventTestSM::stepPrevious()
{
    if (m_index <= 0)
        return false;
    const int old = m_current.component;
    const bool oldPanel = isPanelKind(old);
    stepTo(m_index - 1);
    return oldPanel != isPanelKind(m_current.component) || !sameTestGroup(old, m_current.component);
}

bool SequentialEventTestSM::stepNextSfmBoards()
{
    stepTo(m_index + 1);
    // The subfeed module phase holds the entries with slot -1; the first entry with another slot,
    // a panel board's or a subfeed's, ends it.
    if (m_current.slot == -1 && isSfm(m_current.component))
        return false;
    return completedIfPastEnd();
}

// The subfeed panel boards are listed by logical panel id, not by board: the
// phase ends where the entries stop being of a panel board.
bool SequentialEventTestSM::stepNextSfmPanelboards()
{
    const bool oldPanel = isPanelKind(m_current.component);
    stepTo(m_index + 1);
    const bool changed = oldPanel != isPanelKind(m_current.component);
    if (!changed && isSfm(m_current.component))
        return false;
    return completedIfPastEnd();
}

bool SequentialEventTestSM::stepPreviousSfmBoards()
{
    if (m_index <= 0)
        return false;
    stepTo(m_index - 1);
    return !isSfm(m_current.component);
}

bool SequentialEventTestSM::stepPreviousSfmPanelboards()
{
    if (m_index <= 0)
        return false;
    const bool oldPanel = isPanelKind(m_current.component);
    stepTo(m_index - 1);
    if (oldPanel != isPanelKind(m_current.component))
        return true;
    // Board-level events may belong to a subfeed panel board, so the panel kind need not change
    // when stepping back out of the panel phase. They end at 22, while the panel and breaker
    // events of these boards start at 300.
    if (m_current.event <= 22) // a board-level event: the subfeed modules' phase
        return true;
    return !isSfm(m_current.component);
}

bool SequentialEventTestSM::timeoutSystem()
{
    // An entry of another phase means that this one has nothing left: the machine moves on without
    // a step, and the entry stays active for another hold time. Without panel boards, the first
    // subfeed module event is kept in this way while STATE_PANELBOARDS times out.
    if (m_current.component != App::BoardIndex::SYSTEM)
        return true;
    const bool changed = stepNext();
    writeActiveEvent();
    return changed;
}

bool SequentialEventTestSM::timeoutInputs()
{
    if (!inRange(m_current.component, App::BoardIndex::INPUT_1, App::BoardIndex::XFMLAST))
        return true;
    const bool changed = stepNext();
    writeActiveEvent();
    return changed;
}

bool SequentialEventTestSM::timeoutPanelboards()
{
    if (!App::BoardIndex::isPbm(m_current.component))
        return true;
    const bool changed = stepNext();
    writeActiveEvent();
    return changed;
}

bool SequentialEventTestSM::timeoutSfmBoards()
{
    if (!isSfm(m_current.component))
        return true;
    const bool changed = stepNextSfmBoards();
    writeActiveEvent();
    return changed;
}

bool SequentialEventTestSM::timeoutSfmPanelboards()
{
    // Subfeeds satisfy isSfm too, so that test alone would not tell when the panel boards are
    // over.
    if (!isSfm(m_current.component) || !isPanelKind(m_current.component))
        return true;
    const bool changed = stepNextSfmPanelboards();
    writeActiveEvent();
    return changed;
}

bool SequentialEventTestSM::timeoutSubfeeds()
{
    // The component 0 of PastTheEnd is in another group than the subfeeds, so stepNext returns
    // true after the last subfeed entry and the machine goes idle.
    const bool changed = stepNext();
    writeActiveEvent();
    return changed;
}

// An index out of range in either direction means no current entry. Index and entry are both set
// before the signal, so listeners see a matching pair.
void SequentialEventTestSM::stepTo(int index)
{
    if (index < 0 || index >= m_entries.size()) {
        m_index = -1;
        m_current = PastTheEnd;
    } else {
        m_index = index;
        m_current = m_entries.at(index);
    }
    Q_EMIT testUpdated();
}

bool SequentialEventTestSM::isPanelKind(int component) const
{
    if (!App::BoardIndex::isValid(component))
        return false;
    if (Unit *unit = configureUnit())
        return unit->isPanelBoard(Unit::UnitBoards(component));
    // Without a unit presenter the component number alone decides, and no subfeed board counts as
    // a panel board.
    return App::BoardIndex::isPbm(component);
}

// Always returns true, for the callers to pass on: the phase is over either way, and the audit
// entry is added only when the whole list is.
bool SequentialEventTestSM::completedIfPastEnd()
{
    if (m_index == -1)
        logAudit(AuditComplete);
    return true;
}

void SequentialEventTestSM::logAudit(int type) const
{
    if (!m_model || !m_model->presentationManager())
        return;
    if (Pelmora::IAuditLogPresenter *audit = m_model->presentationManager()->auditLogPresenter())
        audit->logEvent(type, QString());
}

} // namespace Model

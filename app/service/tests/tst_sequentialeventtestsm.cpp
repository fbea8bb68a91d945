/*
 * Checks the state machine behind the sequential event test. Scripted lists drive
 * processStateMachine() one action at a time, and the state, index, timer, signals, audit types
 * and stored record are compared with tables; other tests let the machine build its own plan from
 * a configured Unit and compare the rendered entries. init() makes a fresh Unit for each test
 * function and data row, and the machines are locals over its data, so they are gone before
 * cleanup() deletes it. Ticks are sent by hand as ACTION_TIMEOUT, so no test waits for the hold
 * time.
 */
#include "serviceunit.h"

#include <sequentialeventtestsm.h>

#include <QtTest>

#include <algorithm>
#include <memory>

using namespace ServiceTest;
using namespace Model;

namespace {

// A machine over a fixed list, installed again on every rebuild.
class ScriptedMachine : public SequentialEventTestSM
{
public:
    ScriptedMachine(DataModel *model, QVector<SequentialTestEntry> script)
        : SequentialEventTestSM(model), m_script(std::move(script))
    {
        // The base class is complete and m_script is set by now, so this call reaches the override
        // below with the script in place. The base constructor could not have reached it.
        rebuildEventList();
    }
    void rebuildEventList() override { setEntries(m_script); }

private:
    // Kept for the machine's whole life, because the machine rebuilds its list by itself too, as
    // on a tick in idle.
    QVector<SequentialTestEntry> m_script;
};

// One entry per phase, then one of another kind after the subfeed, so that
// every phase border can be crossed in both directions. Board 18 is a
// subfeed panel board, 17, 19 and 20 are not.
const QVector<SequentialTestEntry> OnePerPhase{
    {0, -1, 2},    // system
    {1, 1, 127},   // inputs
    {5, 0, 202},   // PBM panel board
    {17, -1, 5},   // subfeed module, board level
    {18, 0, 302},  // subfeed panel board
    {19, 1, 332},  // subfeed
    {18, 1, 332},  // a subfeed panel board's breaker after the subfeed
};

// Reads the entry back from the stored record, not from the machine, so comparing it with
// machine.current() shows that the write took place. The record goes on the heap because its flags
// alone take tens of thousands of bytes.
SequentialTestEntry storedEntry()
{
    auto record = std::make_unique<EventTestRecord>();
    Unit::readRecord(record.get());
    return {record->component, record->slot, record->event};
}

// Writes {3, 0, 101} as 3/0/101 and keeps the list order, so one string checks both content and
// order. The match is not anchored: a filter needs its own ^ or $, and an empty pattern lets every
// entry through.
QString render(const QVector<SequentialTestEntry> &entries, const QRegularExpression &filter)
{
    QStringList out;
    for (const SequentialTestEntry &e : entries) {
        const QString text = QStringLiteral("%1/%2/%3").arg(e.component).arg(e.slot).arg(e.event);
        if (filter.match(text).hasMatch())
            out << text;
    }
    return out.join(QLatin1Char(' '));
}

// Selects the unit that rebuild() configures. The values travel through the test data as int, so a
// new one needs its own case in that switch; without it the unit stays as constructed.
enum Setup {
    Empty,
    PanelsAndSubfeed,
    MainsMaster,
    Inputs,
    PbmBSideOnly,
    PbmNeutralBreaker,
    SubfeedsAcrossModules,
    SfmPanelsById,
    Contacts,
};

} // namespace

class tst_SequentialEventTestSM : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Every cell of the state table: the state after the action and the
    // audit event it logs; refused cells change nothing.
    void transitions_data();
    void transitions();
    // A whole test over three entries: each tick writes the next entry,
    // the step past the last writes {0, 0, 0}, logs 104 and goes idle.
    void workedExample();
    // A tick in idle stops the test that is not running: audit 103,
    // rebuild, testComplete().
    void tickInIdle();
    void holdTime();
    // The test plan built from the unit configuration.
    void rebuild_data();
    void rebuild();
    // Only the system's mains event master rebuilds the list.
    void valueChanged();
    // Subfeed panel boards listed by logical id against board order still
    // run to the end, through every subfeed.
    void sfmPanelsOutOfBoardOrder();

private:
    // Drives the machine from idle into the state.
    void reach(SequentialEventTestSM &machine, int state);

    // Some tests replace the unit from init(); that has to happen before a machine is given its
    // data pointer.
    std::unique_ptr<Unit> m_unit;
};

// Sets up the boards OnePerPhase relies on: 18 as a subfeed panel board with logical id 1, 17 and
// 19 merely enabled.
void tst_SequentialEventTestSM::init()
{
    m_unit = std::make_unique<Unit>();
    m_unit->panelBoard(18, 1);
    m_unit->enable(17);
    m_unit->enable(19);
}

void tst_SequentialEventTestSM::cleanup()
{
    m_unit.reset();
}

void tst_SequentialEventTestSM::reach(SequentialEventTestSM &machine, int state)
{
    if (state == STATE_IDLE)
        return;
    machine.processStateMachine(ACTION_START);
    // Odd states run, and the even state above each is its pause: state 6 is reached by ticking to
    // 5 and then pausing.
    const int running = state % 2 ? state : state - 1;
    // State 11 is five ticks from state 1 with OnePerPhase. The limit keeps a machine that misses
    // the state from looping for ever, and the comparison at the end reports it.
    for (int tick = 0; tick < 10 && machine.state() != running; ++tick)
        machine.processStateMachine(ACTION_TIMEOUT);
    if (state != running)
        machine.processStateMachine(ACTION_PAUSE);
    QCOMPARE(machine.state(), state);
}

void tst_SequentialEventTestSM::transitions_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<SEQUENTIAL_EVENT_ACTIONS>("action");
    QTest::addColumn<int>("next");  // -1: refused
    QTest::addColumn<int>("audit"); // 0: none

    const int R = -1;
    // Rows: states; columns: START, STOP, TIMEOUT, PAUSE, RESUME, PREVIOUS, NEXT.
    // In the paused system phase PREVIOUS has nothing before the first
    // entry; NEXT from the subfeed phase leads into the subfeed panel
    // boards' paused state, like PREVIOUS.
    const int next[NUM_STATES][NUM_ACTIONS] = {
        {1, R, 0, R, R, R, R},
        {R, 0, 3, 2, R, R, R},
        {R, 0, R, R, 1, R, 4},
        {R, 0, 5, 4, R, R, R},
        {R, 0, R, R, 3, 2, 6},
        {R, 0, 7, 6, R, R, R},
        {R, 0, R, R, 5, 4, 8},
        {R, 0, 9, 8, R, R, R},
        {R, 0, R, R, 7, 6, 10},
        {R, 0, 11, 10, R, R, R},
        {R, 0, R, R, 9, 8, 12},
        {R, 0, 0, 12, R, R, R},
        {R, 0, R, R, 11, 10, 10},
    };
    // One audit type per action, in the column order of the table above, whatever the state. The
    // tick in idle is the exception and is set in the loop.
    const int audits[NUM_ACTIONS] = {102, 103, 0, 105, 106, 0, 0};
    const char *actions[NUM_ACTIONS] = {"START", "STOP", "TIMEOUT", "PAUSE", "RESUME", "PREVIOUS", "NEXT"};
    // Gives 13 by 7, or 91, rows. Cells without an initializer would be 0 and read as a move to
    // idle, so the tables have to grow together with the enums.
    for (int s = 0; s < NUM_STATES; ++s) {
        for (int a = 0; a < NUM_ACTIONS; ++a) {
            int audit = next[s][a] == R ? 0 : audits[a];
            if (s == STATE_IDLE && a == ACTION_TIMEOUT)
                audit = 103;
            QTest::addRow("state %d, %s", s, actions[a])
                << s << SEQUENTIAL_EVENT_ACTIONS(a) << next[s][a] << audit;
        }
    }
}

// On the tick out of state 11 the script still has its seventh entry, {18, 1, 332}, yet the row
// expects idle and no audit.
void tst_SequentialEventTestSM::transitions()
{
    QFETCH(int, state);
    QFETCH(SEQUENTIAL_EVENT_ACTIONS, action);
    QFETCH(int, next);
    QFETCH(int, audit);

    ScriptedMachine machine(m_unit->data.get(), OnePerPhase);
    reach(machine, state);
    // Taken after reach(), which ticks, pauses and logs on its own, so that only the effect of the
    // one action is compared. The spy is created this late for the same reason.
    const int index = machine.index();
    const QList<int> logged = m_unit->audit->types;
    QSignalSpy complete(&machine, &SequentialEventTestSM::testComplete);

    machine.processStateMachine(action);
    if (next < 0) {
        QCOMPARE(machine.state(), state);
        QCOMPARE(machine.index(), index);
        QCOMPARE(m_unit->audit->types, logged);
        QCOMPARE(complete.count(), 0);
        return;
    }
    QCOMPARE(machine.state(), next);
    // The expected type must be the only addition: START from idle takes the log from empty to
    // {102}.
    QCOMPARE(m_unit->audit->types, audit ? logged + QList<int>{audit} : logged);
    QCOMPARE(complete.count(), next == STATE_IDLE ? 1 : 0);
    // Only the odd, running states may keep the hold timer going.
    QCOMPARE(machine.timer().isActive(), next % 2 == 1);
    if (next == STATE_IDLE) {
        // With index -1 there is no entry to show, and current() answers {23, 0, -1} in its place.
        QCOMPARE(machine.index(), -1);
        QCOMPARE(machine.current(), (SequentialTestEntry{23, 0, -1}));
    } else if (action == ACTION_START || action == ACTION_RESUME) {
        QCOMPARE(storedEntry(), machine.current());
    }
}

void tst_SequentialEventTestSM::workedExample()
{
    ScriptedMachine machine(m_unit->data.get(), {{0, -1, 2}, {1, 1, 127}, {3, -1, 5}});
    QSignalSpy complete(&machine, &SequentialEventTestSM::testComplete);

    machine.processStateMachine(ACTION_START);
    QCOMPARE(machine.state(), int(STATE_SYSTEM));
    QCOMPARE(storedEntry(), (SequentialTestEntry{0, -1, 2}));
    machine.processStateMachine(ACTION_PAUSE);
    QVERIFY(!machine.prevAllowed());
    QVERIFY(machine.nextAllowed());
    machine.processStateMachine(ACTION_RESUME);

    machine.processStateMachine(ACTION_TIMEOUT);
    QCOMPARE(machine.state(), int(STATE_INPUTS));
    QCOMPARE(storedEntry(), (SequentialTestEntry{1, 1, 127}));
    // Boards 1 and 3 both belong to the inputs phase, so this tick changes the entry but not the
    // state.
    machine.processStateMachine(ACTION_TIMEOUT);
    QCOMPARE(machine.state(), int(STATE_INPUTS));
    QCOMPARE(storedEntry(), (SequentialTestEntry{3, -1, 5}));
    QCOMPARE(complete.count(), 0);

    machine.processStateMachine(ACTION_TIMEOUT);
    QCOMPARE(machine.state(), int(STATE_IDLE));
    auto record = std::make_unique<EventTestRecord>();
    Unit::readRecord(record.get());
    QCOMPARE(storedEntry(), (SequentialTestEntry{0, 0, 0}));
    // As many zeros as the array has bytes means that no flag is left set after the test.
    QCOMPARE(qint64(std::count(std::begin(record->eventFlags), std::end(record->eventFlags), 0)),
             qint64(sizeof record->eventFlags));
    // Start, pause, resume and end. A test that runs out does not also log the 103 of a stop.
    QCOMPARE(m_unit->audit->types, (QList<int>{102, 105, 106, 104}));
    QCOMPARE(complete.count(), 1);
    QVERIFY(!machine.timer().isActive());
}

void tst_SequentialEventTestSM::tickInIdle()
{
    ScriptedMachine machine(m_unit->data.get(), OnePerPhase);
    // The spies come after the constructor, so its own rebuild is not counted.
    QSignalSpy complete(&machine, &SequentialEventTestSM::testComplete);
    QSignalSpy updated(&machine, &SequentialEventTestSM::testUpdated);
    machine.processStateMachine(ACTION_TIMEOUT);
    QCOMPARE(machine.state(), int(STATE_IDLE));
    QCOMPARE(m_unit->audit->types, QList<int>{103});
    QCOMPARE(complete.count(), 1);
    QCOMPARE(updated.count(), 1); // the rebuild
}

void tst_SequentialEventTestSM::holdTime()
{
    ScriptedMachine machine(m_unit->data.get(), OnePerPhase);
    QSignalSpy updated(&machine, &SequentialEventTestSM::testUpdated);
    // A new machine already holds for 10 seconds, so this is no change and signals nothing.
    machine.setHoldTime(10);
    QCOMPARE(updated.count(), 0);
    machine.setHoldTime(2);
    QCOMPARE(updated.count(), 1);
    machine.processStateMachine(ACTION_START);
    QCOMPARE(machine.timer().interval(), 2000);
    // Leaves the interval of the hold in progress alone; only holdTime() changes.
    machine.setHoldTime(5);
    QCOMPARE(machine.timer().interval(), 2000);
    // The test also fails if this warning does not come, so a refusal must be reported as well as
    // have no effect.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("hold time 0 refused")));
    machine.setHoldTime(0);
    QCOMPARE(machine.holdTime(), 5);
}

void tst_SequentialEventTestSM::rebuild_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");

    // Without mains event master the system has one entry, and board 3
    // its board-level events and its fixed events.
    QTest::newRow("no transformer installed") << int(Empty) << "" <<
        "0/-1/2 3/-1/5 3/-1/12 3/-1/13 3/-1/14 3/-1/19 3/-1/20 3/-1/21 3/-1/22 "
        "3/0/101 3/0/100 3/0/106 3/0/102 3/0/103 3/0/104 3/0/105 3/0/114 3/0/126";
    QTest::newRow("mains event master") << int(MainsMaster) << "^0/|/10[016]$|/20[016]$|/30[016]$"
        << "0/-1/2 0/-1/101 0/-1/100 0/-1/106";
    // The same boards without the option: the mains events now sit with each component, the 100s
    // with the transformer, the 200s with the panel board and the 300s with the subfeed boards. In
    // the row above only the system has them.
    QTest::newRow("mains events per component") << int(PanelsAndSubfeed) << "/10[016]$|/20[016]$|/30[016]$"
        << "3/0/101 3/0/100 3/0/106 5/0/200 5/0/201 5/0/206 17/0/300 17/0/301 17/0/306 "
           "19/1/300 19/1/301 19/1/306";
    QTest::newRow("inputs enabled, no objects") << int(Inputs) << "^[12]/" <<
        "1/1/127 1/1/128 1/1/129 1/1/110 1/1/111 1/1/112 1/1/116 1/1/117 1/1/118 1/1/119 1/1/120 "
        "2/2/130 2/2/131 2/2/132 2/2/133 2/2/134 2/2/135 2/2/121 2/2/122 2/2/123 2/2/124 2/2/125";
    // The filter lets slot -1 through, so the row also demands that board 6 alone brings no
    // board-level entries.
    QTest::newRow("PBM B side only") << int(PbmBSideOnly) << "^[5-9]/|^1[0-6]/" <<
        "6/0/200 6/0/201 6/0/206 6/0/202 6/0/203 6/0/204 6/0/205 6/0/207 6/0/209 6/0/210 6/0/211 6/0/212";
    QTest::newRow("PBM breaker with both neutral enables") << int(PbmNeutralBreaker) << "^5/[1-9]"
        << "5/1/232 5/1/233 5/1/234 5/1/237 5/1/236";
    // Breakers 1 and 2 of board 19 have the logical ids 3 and 1, breaker 1 of board 20 has id 2.
    // Sorted by id that is 19/2, 20/1, 19/1.
    QTest::newRow("subfeeds across modules by logical id") << int(SubfeedsAcrossModules) << "/332$"
        << "19/2/332 20/1/332 19/1/332";
    // Board-level events stay in board order, 17 before 18, while the panel boards' own events
    // follow the logical ids, 18 with id 1 before 17 with id 2.
    QTest::newRow("subfeed panel boards by logical id") << int(SfmPanelsById) << "/302$|^1[78]/-1/5$"
        << "17/-1/5 18/-1/5 18/0/302 17/0/302";
    QTest::newRow("input contacts") << int(Contacts) << "/6\\d\\d$" << "3/0/601 3/0/609";
}

void tst_SequentialEventTestSM::rebuild()
{
    QFETCH(int, setup);
    QFETCH(QString, filter);
    QFETCH(QString, expected);

    // Drops the unit from init(), whose boards 17 to 19 would add entries of their own.
    m_unit = std::make_unique<Unit>();
    Unit &u = *m_unit;
    switch (setup) {
    case Empty:
        u.setOption(3, Presenter::XfmrInstalled, false);
        break;
    case PanelsAndSubfeed:
        u.panelBoard(5, 1);
        u.panelBoard(17, 1);
        u.enable(19);
        u.breaker(19, 1, 1);
        break;
    case MainsMaster:
        u.setOption(0, Presenter::MainsEventMaster);
        u.panelBoard(5, 1);
        u.panelBoard(17, 1);
        u.enable(19);
        u.breaker(19, 1, 1);
        break;
    case Inputs:
        u.enable(1);
        u.enable(2);
        break;
    case PbmBSideOnly:
        u.panelBoard(6, 1);
        break;
    case PbmNeutralBreaker: {
        u.panelBoard(5, 1);
        u.breaker(5, 1);
        // Breaker options are counted from the start of the breaker's own block of settings, so
        // that offset has to be added to each option.
        const int f = u.configuration->getBreakerSettingOffset(Board(5), 1);
        u.setOption(5, f + Presenter::NeutralOverCurrentWarningEnabled);
        u.setOption(5, f + Presenter::NeutralOverCurrentFaultEnabled);
        break;
    }
    case SubfeedsAcrossModules:
        u.enable(19);
        u.breaker(19, 1, 3);
        u.breaker(19, 2, 1);
        u.enable(20);
        u.breaker(20, 1, 2);
        break;
    case SfmPanelsById:
        u.panelBoard(17, 2);
        u.panelBoard(18, 1);
        break;
    case Contacts:
        u.settings.put(QStringLiteral("All"), u.settings.keyForSetting(157), QStringLiteral("Alarm"));
        u.settings.put(QStringLiteral("All"), u.settings.keyForSetting(155), QStringLiteral("Event"));
        break;
    default:
        break;
    }
    // Objects are made from the finished configuration, hence after the switch. The inputs row
    // goes without them to show that enabled boards are enough.
    if (setup != Inputs)
        u.createObjects();

    SequentialEventTestSM machine(u.data.get());
    QSignalSpy updated(&machine, &SequentialEventTestSM::testUpdated);
    machine.rebuildEventList();
    QCOMPARE(updated.count(), 1);
    QCOMPARE(machine.index(), -1);
    QCOMPARE(render(machine.entries(), QRegularExpression(filter)), expected);
}

void tst_SequentialEventTestSM::valueChanged()
{
    SequentialEventTestSM machine(m_unit->data.get());
    QSignalSpy updated(&machine, &SequentialEventTestSM::testUpdated);
    const QString key = Presenter::settingKey(Presenter::MainsEventMaster);
    // The first three calls each miss on one point: the component, the setting, and the letter
    // case of the component's name.
    machine.valueChanged(QStringLiteral("PBM 1 - Unit and A Side"), key);
    machine.valueChanged(QStringLiteral("SYSTEM"), Presenter::settingKey(Presenter::FourPoleBreakers));
    machine.valueChanged(QStringLiteral("system"), key);
    QCOMPARE(updated.count(), 0);
    machine.valueChanged(QStringLiteral("SYSTEM"), key);
    QCOMPARE(updated.count(), 1);
}

void tst_SequentialEventTestSM::sfmPanelsOutOfBoardOrder()
{
    m_unit = std::make_unique<Unit>();
    m_unit->panelBoard(17, 2);
    m_unit->panelBoard(18, 1);
    m_unit->breaker(18, 1);
    m_unit->enable(19);
    m_unit->breaker(19, 1, 2);
    m_unit->breaker(19, 2, 1);
    m_unit->createObjects();

    SequentialEventTestSM machine(m_unit->data.get());
    machine.rebuildEventList();
    const int count = machine.entries().size();
    QVector<SequentialTestEntry> written;
    machine.processStateMachine(ACTION_START);
    written << storedEntry();
    // A full run takes one tick per entry, the last of them ending the test; twice that stops a
    // machine that goes round in circles.
    for (int tick = 0; tick < 2 * count && machine.state() != STATE_IDLE; ++tick) {
        machine.processStateMachine(ACTION_TIMEOUT);
        // A tick that leaves the record unchanged adds nothing, so a final size of count + 1 means
        // that each tick moved to a different entry.
        if (written.last() != storedEntry())
            written << storedEntry();
    }
    QCOMPARE(machine.state(), int(STATE_IDLE));
    QCOMPARE(m_unit->audit->types, (QList<int>{102, 104}));
    QCOMPARE(written.size(), count + 1); // every entry, then {0, 0, 0}
    // Board 18 with id 1 comes first together with its breaker, then board 17 with id 2, then the
    // subfeeds by id, breaker 2 before breaker 1.
    QCOMPARE(render(written, QRegularExpression(QStringLiteral("/(302|332)$"))),
             QStringLiteral("18/0/302 18/1/332 17/0/302 19/2/332 19/1/332"));
}

QTEST_MAIN(tst_SequentialEventTestSM)
#include "tst_sequentialeventtestsm.moc"

/*
 * Checks how boards list their values, hold their breakers, work out a state code and show a name.
 * Most tests come in pairs: Qt Test runs the _data slot first to fill a table, then calls the test
 * slot once for each row, which fetches its columns by name. Each run makes its own board with a
 * null parent, on the stack or in a unique_ptr, so no board carries over from one row to the next.
 * Signals are counted by spies attached after the setup, which keeps the setup out of the count.
 */
#include <breaker.h>
#include <input.h>
#include <mains.h>
#include <sfmbreaker.h>
#include <xfm.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using model::Breaker;
using model::Mains;

using IntList = QList<int>;
using IntHash = QHash<int, int>;

namespace {

// The names come in list order, so a comparison fails on a wrong order as well as on a missing or
// extra value.
QStringList valueNames(const model::ModelObject &object)
{
    QStringList names;
    for (const Pelmora::Value *value : object.values)
        names << value->name();
    return names;
}

// Position -> id pairs in one line, for readable table rows.
IntHash positions(std::initializer_list<std::pair<int, int>> pairs)
{
    IntHash hash;
    // A position given twice would keep its last id, as insert replaces the value of a key already
    // there.
    for (const auto &pair : pairs)
        hash.insert(pair.first, pair.second);
    return hash;
}

// Five current and five voltage names that close the lists of panel, subfeed and transformer
// boards. The input board has the voltage half alone and spells it out in its own row.
const QStringList HarmonicTail = {
    QStringLiteral("iTHD"),           QStringLiteral("i 3rd Harmonic"),
    QStringLiteral("i 5th Harmonic"), QStringLiteral("i 7th Harmonic"),
    QStringLiteral("i 9th Harmonic"), QStringLiteral("vTHD"),
    QStringLiteral("v 3rd Harmonic"), QStringLiteral("v 5th Harmonic"),
    QStringLiteral("v 7th Harmonic"), QStringLiteral("v 9th Harmonic")};

} // namespace

class tst_BoardObjects : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each board class lists its values by name in display order.
    void valueLists_data();
    void valueLists();
    // Board values start at zero with their own format, unit and labels.
    void boardValueDetails();
    // A new board: state 3, no breakers, panel board, flags down.
    void newBoard();
    // setBreakers keeps breakers it already holds, rebuilds the positions
    // and always announces the change.
    void setBreakers_data();
    void setBreakers();
    // Subfeed boards make subfeed breakers; the others branch breakers.
    void breakerClassByBoard_data();
    void breakerClassByBoard();
    // removeBreaker closes the gap; an unknown id changes and signals nothing.
    void removeBreaker_data();
    void removeBreaker();
    // Look-ups never insert.
    void lookups();
    // The board state table over counts, breaker states and the main breaker.
    void mainsState_data();
    void mainsState();
    // clearCounts lowers three of the four timed flags and zeroes the counts.
    void clearCounts();
    // The input board's shown name by dual-input and active flags.
    void inputName_data();
    void inputName();
    // A flag change makes the name value announce itself.
    void inputFlagsSignalName();
    // Breakers go with their board even while someone still shares one.
    void breakersDieWithBoard();
};

void tst_BoardObjects::valueLists_data()
{
    // Name and type of a column have to match its QFETCH line in the test, because the lookup
    // happens at run time and the compiler can't check it.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("board");
    QTest::addColumn<QStringList>("names");

    // Sixteen names and the ten of HarmonicTail make 26 values.
    const QStringList plain = QStringList{
        QStringLiteral("Current"),        QStringLiteral("Neutral Current"),
        QStringLiteral("Ground Current"), QStringLiteral("Current Load"),
        QStringLiteral("Voltage (L-L)"),  QStringLiteral("Voltage (L-N)"),
        QStringLiteral("Frequency"),      QStringLiteral("Real Power"),
        QStringLiteral("Apparent Power"), QStringLiteral("Load"),
        QStringLiteral("Power Factor"),   QStringLiteral("Power Factor Total"),
        QStringLiteral("Energy"),         QStringLiteral("Peak Current"),
        QStringLiteral("Peak Demand"),    QStringLiteral("Current Crest Factor")} + HarmonicTail;
    QTest::newRow("panel board") << "mains" << 5 << plain;
    // The list is the same as for a panel board: a subfeed board differs in the class of its
    // breakers, not in its own values.
    QTest::newRow("subfeed board") << "mains" << 17 << plain;

    // Seven values, with no currents, powers or energy among them.
    QTest::newRow("input board") << "input" << 1
                                 << QStringList{QStringLiteral("Voltage (L-L)"),
                                                QStringLiteral("Frequency"),
                                                QStringLiteral("vTHD"),
                                                QStringLiteral("v 3rd Harmonic"),
                                                QStringLiteral("v 5th Harmonic"),
                                                QStringLiteral("v 7th Harmonic"),
                                                QStringLiteral("v 9th Harmonic")};

    // Nineteen names and the ten of HarmonicTail make 29. Against the panel board's list there are
    // three more, the input voltage and two K-factor values, and the other two voltages are named
    // as output voltages.
    QTest::newRow("transformer board")
            << "xfm" << 3
            << QStringList{QStringLiteral("Input Voltage (L-L)"),
                           QStringLiteral("Output Voltage (L-L)"),
                           QStringLiteral("Output Voltage (L-N)"),
                           QStringLiteral("Current"),
                           QStringLiteral("Neutral Current"),
                           QStringLiteral("Ground Current"),
                           QStringLiteral("Current Load"),
                           QStringLiteral("Frequency"),
                           QStringLiteral("Real Power"),
                           QStringLiteral("Apparent Power"),
                           QStringLiteral("Load"),
                           QStringLiteral("Power Factor"),
                           QStringLiteral("Power Factor Total"),
                           QStringLiteral("Energy"),
                           QStringLiteral("Peak Current"),
                           QStringLiteral("Peak Demand"),
                           QStringLiteral("Current Crest Factor"),
                           QStringLiteral("K-Factor"),
                           QStringLiteral("K-Factor Total")}
                    + HarmonicTail;
}

void tst_BoardObjects::valueLists()
{
    QFETCH(QString, kind);
    QFETCH(int, board);
    QFETCH(QStringList, names);

    // A Mains pointer can hold all three classes, and deleting through it works because QObject
    // has a virtual destructor.
    std::unique_ptr<Mains> object;
    // A kind other than "input" and "xfm" builds a plain Mains, so another board class would need
    // a branch of its own here.
    if (kind == QLatin1String("input"))
        object = std::make_unique<model::Input>(QString(), QString(), board, nullptr);
    else if (kind == QLatin1String("xfm"))
        object = std::make_unique<model::XFM>(QString(), QString(), board, nullptr);
    else
        object = std::make_unique<Mains>(QString(), QString(), board, nullptr);
    QCOMPARE(valueNames(*object), names);
    for (const Pelmora::Value *value : object->values) {
        // Board values have no separate short form; both names must be the same text.
        QCOMPARE(value->shortName(), value->name());
        // Shows that the list holds the board's own members, unlike the list of a subfeed breaker,
        // which borrows some from its board.
        QCOMPARE(value->parent(), object.get());
    }
}

void tst_BoardObjects::boardValueDetails()
{
    Mains board(QString(), QString(), 5, nullptr);
    QCOMPARE(board.peakCurrent.label1(), QStringLiteral("lx"));
    QCOMPARE(board.peakCurrent.label3(), QStringLiteral("lz"));
    QCOMPARE(board.voltageLineToLine.label2(), QStringLiteral("(y-z)"));
    // QCOMPARE allows doubles a relative tolerance, which shrinks to nothing against 0.0, so an
    // exact zero is needed to pass.
    QCOMPARE(board.current.value2(), 0.0);
    QCOMPARE(board.load.unit(), QStringLiteral("% A"));
    // A null and an empty QString compare equal, so either form of "no unit" passes.
    QCOMPARE(board.currentCrestFactor.unit(), QString());
    QCOMPARE(board.powerFactorTotal.format(), QStringLiteral("%.2f"));
    // Reads the format through its result: zero is shown with one decimal.
    QCOMPARE(board.frequency.valueStr(), QStringLiteral("0.0"));
    // The whole double range: a large reading is stored as it is.
    board.energy.setValue(1e12);
    // A range that cut the reading off would leave a value far outside the tolerance of the
    // comparison.
    QCOMPARE(board.energy.value(), 1e12);

    model::XFM xfm(QString(), QString(), 4, nullptr);
    // The same member carries another unit on a transformer: kVA here, A on the panel board above.
    QCOMPARE(xfm.load.unit(), QStringLiteral("% kVA"));
    QCOMPARE(xfm.inputVoltageLineToLine.label1(), QStringLiteral("(a-b)"));
    QCOMPARE(xfm.kFactor.label2(), QStringLiteral("Iy Kfactor"));
    // The value that XFM adds goes to the front of the list and not behind the ones it shares with
    // other boards.
    QCOMPARE(xfm.values.first(), &xfm.inputVoltageLineToLine);
}

void tst_BoardObjects::newBoard()
{
    Mains board(QStringLiteral("PBM 1"), QString(), 5, nullptr);
    QCOMPARE(board.board, 5);
    // The start code is not what a refresh would give: a quiet board with its main breaker closed
    // refreshes to 0.
    QCOMPARE(board.stateCode(), 3);
    QVERIFY(board.breakers().isEmpty());
    QVERIFY(board.breakerPositions.isEmpty());
    QVERIFY(board.panelBoard);
    QVERIFY(!board.mainBreakerOpen.value());
    // The rating starts at -1, unlike the measured values, which start at zero.
    QCOMPARE(board.mainBreakerRating.value(), -1);
    QVERIFY(!board.frequencyDeviationFlag && !board.overvoltageFlag && !board.undervoltageFlag
            && !board.epoShutdownFlag);
    QVERIFY(board.epoShutdownExpiry.isNull());
    // Both values are members of the board but stay out of its list, so code that walks the list
    // does not meet them.
    QVERIFY(!board.values.contains(&board.mainBreakerOpen));
    QVERIFY(!board.values.contains(&board.mainBreakerRating));

    model::Input input(QString(), QString(), 2, nullptr);
    // The index counts from zero, so board 2 is input 1.
    QCOMPARE(input.inputIndex, 1);
    QVERIFY(!input.activeInput.value());
    QVERIFY(!input.dualInput.value());
}

void tst_BoardObjects::setBreakers_data()
{
    QTest::addColumn<IntList>("first");
    QTest::addColumn<IntList>("second");
    QTest::addColumn<IntHash>("expectedPositions");
    QTest::addColumn<IntList>("kept"); // ids whose object survives the second call

    // Positions follow the order of the list and not the size of the ids: 3 comes first and takes
    // position 0.
    QTest::newRow("out of order ids") << IntList{} << IntList{3, 1}
                                      << positions({{0, 3}, {1, 1}}) << IntList{};
    // Nothing differs between the two calls, so both objects have to survive with their readings.
    QTest::newRow("same list again") << IntList{3, 1} << IntList{3, 1}
                                     << positions({{0, 3}, {1, 1}}) << IntList{3, 1};
    QTest::newRow("empty list drops all") << IntList{1, 2, 3} << IntList{} << IntHash{}
                                          << IntList{};
    // Of 1, 2 and 3 the second list names 2 alone. It moves from position 1 to 0 and keeps its
    // object, 4 is made new at position 1, and 1 and 3 are dropped.
    QTest::newRow("partial overlap") << IntList{1, 2, 3} << IntList{2, 4}
                                     << positions({{0, 2}, {1, 4}}) << IntList{2};
    // The two ids swap positions while their objects stay the same.
    QTest::newRow("reordered") << IntList{1, 2} << IntList{2, 1}
                               << positions({{0, 2}, {1, 1}}) << IntList{1, 2};
}

void tst_BoardObjects::setBreakers()
{
    QFETCH(IntList, first);
    QFETCH(IntList, second);
    QFETCH(IntHash, expectedPositions);
    QFETCH(IntList, kept);

    Mains board(QString(), QString(), 7, nullptr);
    board.setBreakers(first);
    // QPointer turns null when its object is deleted and does not keep it alive. A shared pointer
    // here would hold the dropped breakers and spoil the last check.
    QHash<int, QPointer<Breaker>> before;
    for (int id : first) {
        // Marks each object with a reading of its own, such as 20.0 for id 2, so that a rebuilt
        // breaker shows itself by a zero.
        board.breaker(id)->energy.setValue(id * 10.0);
        before.insert(id, board.breaker(id).data());
    }

    // Attached after the first call, so the count covers the second one alone.
    QSignalSpy configChanged(&board, &Mains::mainsConfigChanged);
    board.setBreakers(second);

    QCOMPARE(configChanged.count(), 1);
    // The signal carries the board number as its first argument.
    QCOMPARE(configChanged.first().first().toInt(), 7);
    QCOMPARE(board.breakerPositions, expectedPositions);
    // The set merges repeated ids, as a board holds one breaker for each id.
    QCOMPARE(board.breakers().size(), QSet<int>(second.begin(), second.end()).size());
    for (int id : second) {
        const QSharedPointer<Breaker> breaker = board.breaker(id);
        QVERIFY(breaker);
        QCOMPARE(breaker->number, id);
        QCOMPARE(breaker->name(), QStringLiteral("Breaker: %1").arg(id));
        QCOMPARE(breaker->id, QStringLiteral("Breaker: %1").arg(id));
        QCOMPARE(breaker->parent(), &board);
        if (kept.contains(id)) {
            // A breaker deleted in between gives null here, so the check fails even if the new
            // object happens to lie at the old address.
            QCOMPARE(breaker.data(), before.value(id).data());
            QCOMPARE(breaker->energy.value(), id * 10.0);
        } else {
            // An id that was not kept gets a new object, which starts without a reading.
            QCOMPARE(breaker->energy.value(), 0.0);
        }
    }
    // Dropped breakers are gone unless someone else holds them.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // The shared pointers taken in the loops above have ended by now, so this test no longer
        // holds a dropped breaker.
        if (!second.contains(it.key()))
            QVERIFY(it.value().isNull());
    }
}

void tst_BoardObjects::breakerClassByBoard_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<bool>("subfeed");
    // Each board from 1 to 22 gets a row, and the class changes between 16 and 17. A range moved
    // by one in either direction would fail on one of those two.
    for (int board = 1; board <= 22; ++board)
        QTest::addRow("board %d", board) << board << (board >= 17);
}

void tst_BoardObjects::breakerClassByBoard()
{
    QFETCH(int, board);
    QFETCH(bool, subfeed);

    Mains object(QString(), QString(), board, nullptr);
    object.setBreakers({4});
    // The cast gives null for a plain Breaker, so one comparison covers both the boards that need
    // the subfeed class and those that must not have it.
    QCOMPARE(qobject_cast<model::SFMBreaker *>(object.breaker(4).data()) != nullptr, subfeed);
}

void tst_BoardObjects::removeBreaker_data()
{
    QTest::addColumn<IntList>("ids");
    QTest::addColumn<int>("removed");
    QTest::addColumn<IntHash>("expectedPositions");
    QTest::addColumn<bool>("signalled");

    // With 5 gone from position 1, breaker 7 moves from position 2 to 1, and 2 stays at 0.
    QTest::newRow("middle breaker") << IntList{2, 5, 7} << 5 << positions({{0, 2}, {1, 7}})
                                    << true;
    QTest::newRow("first breaker") << IntList{2, 5, 7} << 2 << positions({{0, 5}, {1, 7}})
                                   << true;
    // Nothing lies behind the last position, so no other breaker moves.
    QTest::newRow("last breaker") << IntList{2, 5, 7} << 7 << positions({{0, 2}, {1, 5}})
                                  << true;
    // The id lies between two held ones, so a search for the nearest id would wrongly find a
    // breaker.
    QTest::newRow("unknown id") << IntList{2, 5, 7} << 4
                                << positions({{0, 2}, {1, 5}, {2, 7}}) << false;
    QTest::newRow("only breaker") << IntList{9} << 9 << IntHash{} << true;
    // Display order other than id order: the gap is closed all the same.
    QTest::newRow("out of order, lower id behind") << IntList{1, 5, 3} << 3
                                                   << positions({{0, 1}, {1, 5}}) << true;
    // The lowest id sits at position 1. A shift decided by comparing ids would also move 5,
    // although it stands in front of the gap.
    QTest::newRow("out of order, lowest id in the middle") << IntList{5, 2, 7} << 2
                                                           << positions({{0, 5}, {1, 7}}) << true;
    // Both remaining breakers have lower ids than the removed one and still have to move up: 5 to
    // position 0 and 2 to position 1.
    QTest::newRow("descending ids") << IntList{7, 5, 2} << 7 << positions({{0, 5}, {1, 2}})
                                    << true;
    // Position 0 keeps 9, while 4 goes from position 2 to 1 and 1 from position 3 to 2.
    QTest::newRow("descending ids, middle") << IntList{9, 6, 4, 1} << 6
                                            << positions({{0, 9}, {1, 4}, {2, 1}}) << true;
    // A board without breakers takes the call as a no-op and sends no signal.
    QTest::newRow("empty board") << IntList{} << 1 << IntHash{} << false;
}

void tst_BoardObjects::removeBreaker()
{
    QFETCH(IntList, ids);
    QFETCH(int, removed);
    QFETCH(IntHash, expectedPositions);
    QFETCH(bool, signalled);

    // Board 17 makes subfeed breakers, whose lists point into the board, so removal is tried on
    // the class tied most closely to it.
    Mains board(QString(), QString(), 17, nullptr);
    board.setBreakers(ids);
    QSignalSpy configChanged(&board, &Mains::mainsConfigChanged);
    board.removeBreaker(removed);

    QCOMPARE(configChanged.count(), signalled ? 1 : 0);
    QCOMPARE(board.breakerPositions, expectedPositions);
    // Looking up an id that is not held gives a null shared pointer, which holds for the removed
    // breaker and for the unknown id alike.
    QVERIFY(!board.breaker(removed));
    // The positions and the held breakers have to shrink together.
    QCOMPARE(board.breakers().size(), expectedPositions.size());
}

void tst_BoardObjects::lookups()
{
    Mains board(QString(), QString(), 5, nullptr);
    board.setBreakers({3, 1});
    // breakerAt takes a position and breaker takes an id. The list {3, 1} tells them apart here,
    // since position 0 holds id 3.
    QCOMPARE(board.breakerAt(0), board.breaker(3));
    QCOMPARE(board.breakerAt(1), board.breaker(1));
    QVERIFY(!board.breakerAt(2));
    QVERIFY(!board.breakerAt(-1));
    QVERIFY(!board.breaker(2));
    // The operator[] of a non-const QHash adds an entry for a missing key. Look-ups written that
    // way would raise this count with each miss above.
    QCOMPARE(board.breakers().size(), 2);

    // A position whose id the board does not hold.
    board.breakerPositions.insert(5, 42);
    // The lookup has two steps, position to id and id to breaker. Here the first succeeds with 42
    // and the second has to end in null.
    QVERIFY(!board.breakerAt(5));
    QCOMPARE(board.breakers().size(), 2);
}

// The rows pin down an order of rank. A fault of the board or of a breaker gives 2, otherwise an
// alarm of either gives 1, otherwise an open main breaker gives 3 except on the two inputs, and
// what is left gives 0.
void tst_BoardObjects::mainsState_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("faults");
    QTest::addColumn<int>("alarms");
    QTest::addColumn<IntList>("breakerStates");
    QTest::addColumn<bool>("mainOpen");
    QTest::addColumn<int>("expected");

    QTest::newRow("quiet panel board") << 5 << 0 << 0 << IntList{0, 0} << false << 0;
    QTest::newRow("own fault beats breakers") << 5 << 1 << 0 << IntList{1, 0} << false << 2;
    QTest::newRow("own fault, main open") << 5 << 1 << 0 << IntList{} << true << 2;
    QTest::newRow("breaker alarm and breaker fault") << 5 << 0 << 0 << IntList{1, 2} << false
                                                     << 2;
    // A fault in one breaker outranks three alarms of the board itself, so both sources have to be
    // joined before they are ranked.
    QTest::newRow("breaker fault beats own alarm") << 5 << 0 << 3 << IntList{2} << false << 2;
    QTest::newRow("breaker alarm, main open") << 5 << 0 << 0 << IntList{1} << true << 1;
    QTest::newRow("own alarm, main open") << 5 << 0 << 1 << IntList{} << true << 1;
    // State 3 of a breaker means that it is open, which does not count for the board; taking the
    // highest breaker state would wrongly give 3.
    QTest::newRow("open breaker is not an event") << 5 << 0 << 0 << IntList{3} << false << 0;
    QTest::newRow("main open on panel board") << 5 << 0 << 0 << IntList{} << true << 3;
    QTest::newRow("main open on subfeed board") << 20 << 0 << 0 << IntList{} << true << 3;
    QTest::newRow("main open on transformer") << 3 << 0 << 0 << IntList{} << true << 3;
    // Boards 1 and 2 ignore the open flag, where the same input on a panel, subfeed or transformer
    // board gives 3.
    QTest::newRow("main open on input 1") << 1 << 0 << 0 << IntList{} << true << 0;
    QTest::newRow("main open on input 2") << 2 << 0 << 0 << IntList{} << true << 0;
    // A count below zero is taken as no event; a test for "not zero" would report a fault here.
    QTest::newRow("negative counts") << 5 << -1 << -1 << IntList{} << false << 0;
}

void tst_BoardObjects::mainsState()
{
    QFETCH(int, board);
    QFETCH(int, faults);
    QFETCH(int, alarms);
    QFETCH(IntList, breakerStates);
    QFETCH(bool, mainOpen);
    QFETCH(int, expected);

    Mains object(QString(), QString(), board, nullptr);
    IntList ids;
    // Ids start at 1, so the state at index i belongs to breaker i + 1.
    for (int i = 0; i < breakerStates.size(); ++i)
        ids << i + 1;
    object.setBreakers(ids);
    // The breakers have to exist before their states can be set, hence the second loop.
    for (int i = 0; i < breakerStates.size(); ++i)
        object.breaker(i + 1)->setState(breakerStates.at(i));
    object.numberOfFaults.setValue(faults);
    object.numberOfAlarms.setValue(alarms);
    object.mainBreakerOpen.setValue(mainOpen);

    QSignalSpy changed(&object, &model::ModelObject::changed);
    object.refreshState();
    QCOMPARE(object.stateCode(), expected);
    // A new board already has code 3, so an expected 3 is no change and sends nothing. Every other
    // result is one change.
    QCOMPARE(changed.count(), expected == 3 ? 0 : 1);
    // Refreshing again with the same input must not add a signal.
    object.refreshState();
    QCOMPARE(changed.count(), expected == 3 ? 0 : 1);
}

void tst_BoardObjects::clearCounts()
{
    Mains board(QString(), QString(), 5, nullptr);
    // A minute ahead, so that the time does not run out during the test.
    const QDateTime until = QDateTime::currentDateTimeUtc().addSecs(60);
    board.frequencyDeviationFlag = board.overvoltageFlag = board.undervoltageFlag = true;
    board.epoShutdownFlag = true;
    // One expiry belongs to a flag that will be lowered and one to the flag that stays, and both
    // times have to survive.
    board.overvoltageExpiry = board.epoShutdownExpiry = until;
    board.adjustEventCount(1, true);
    board.adjustEventCount(2, true);
    // Brings the state to 2 before the counts are cleared; otherwise the later check could not
    // tell whether clearCounts touches it.
    board.refreshState();

    board.clearCounts();
    QVERIFY(!board.frequencyDeviationFlag);
    QVERIFY(!board.overvoltageFlag);
    QVERIFY(!board.undervoltageFlag);
    QVERIFY(board.epoShutdownFlag);
    // Lowering the flag leaves its expiry time in place, so an expiry alone does not say that the
    // flag is up.
    QCOMPARE(board.overvoltageExpiry, until);
    QCOMPARE(board.epoShutdownExpiry, until);
    QCOMPARE(board.numberOfAlarms.value(), 0);
    QCOMPARE(board.numberOfFaults.value(), 0);
    // A refresh at this point would give 0, as no counts are left and the main breaker is closed.
    // Callers who need the new state have to call refreshState themselves.
    QCOMPARE(board.stateCode(), 2); // not recomputed

    // resetCounts is the base one: the flags stay.
    board.overvoltageFlag = true;
    // Does not go through clearCounts, which would lower the flag raised on the line above.
    board.resetCounts();
    QVERIFY(board.overvoltageFlag);
}

void tst_BoardObjects::inputName_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<bool>("dual");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("expected");

    QTest::newRow("single input") << 1 << false << false << "Mains";
    // With a single input the active flag has no effect on the name, and the board number is left
    // out too.
    QTest::newRow("single input, active") << 2 << false << true << "Mains";
    QTest::newRow("dual, input 1") << 1 << true << false << "Mains 1";
    QTest::newRow("dual, input 2") << 2 << true << false << "Mains 2";
    // The number comes first and the mark follows it; the number is that of the board.
    QTest::newRow("dual, input 2 active") << 2 << true << true << "Mains 2 (Active)";
}

void tst_BoardObjects::inputName()
{
    QFETCH(int, board);
    QFETCH(bool, dual);
    QFETCH(bool, active);
    QFETCH(QString, expected);

    model::Input input(QStringLiteral("Mains"), QString(), board, nullptr);
    input.dualInput.setValue(dual);
    input.activeInput.setValue(active);
    QCOMPARE(input.name(), expected);
    // The stored name stays plain. Number and mark appear in what name() returns and are not
    // written back, so they can't pile up over several flag changes.
    QCOMPARE(input.nameValue.value(), QStringLiteral("Mains"));
}

void tst_BoardObjects::inputFlagsSignalName()
{
    model::Input input(QStringLiteral("Mains"), QString(), 1, nullptr);
    // The spy sits on the name value and not on the flags, because that is what a view of the name
    // would watch.
    QSignalSpy nameChanged(&input.nameValue, &Pelmora::Value::changed);
    input.dualInput.setValue(true);
    input.activeInput.setValue(true);
    // Repeats a value that is already set, which must stay silent: three calls, two signals.
    input.activeInput.setValue(true);
    QCOMPARE(nameChanged.count(), 2);
}

void tst_BoardObjects::breakersDieWithBoard()
{
    // Both pointers are declared outside the inner block so that they outlive the board.
    QSharedPointer<Breaker> held;
    QPointer<Breaker> watch;
    {
        Mains board(QString(), QString(), 17, nullptr);
        board.setBreakers({1, 2});
        // The test now shares ownership, but the breaker is also a QObject child of the board.
        held = board.breaker(1);
        watch = held.data();
    }
    // At this point held still carries the address of a deleted object, so it may be reset but not
    // dereferenced.
    QVERIFY(watch.isNull());
    held.reset(); // must not delete it again
    QVERIFY(!held);
}

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_BoardObjects)
#include "tst_boardobjects.moc"

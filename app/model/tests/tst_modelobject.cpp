/*
 * Qt Test cases that pin down how a ModelObject turns its fault and alarm counts into a state, and
 * when it emits changed. A slot whose name ends in _data fills a table, and the slot of the same
 * name without the suffix runs once per row. Counts are set directly with setValue or stepped with
 * adjustEventCount, and the state follows only once refreshState is called. No object is shared
 * between slots, so they can run in any order. The last test covers the free function
 * moduleIndexForBoard, which needs no object.
 */
#include <modelobject.h>
#include <moduleindex.h>

#include <QSignalSpy>
#include <QTest>

#include <limits>

using model::ModelObject;

// Qt Test finds the tests through the meta-object, so a new test runs only if it is declared here
// under Q_SLOTS.
class tst_ModelObject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Both constructors: state 3, counts 0, and which values are listed.
    void construction();
    // The base rule over fault and alarm counts, including negative counts.
    void refreshState_data();
    void refreshState();
    // A new object stays at 3 until its first refresh, which signals once.
    void firstRefreshLeavesStartState();
    // Alarm and fault events step their counts; other categories do nothing;
    // nothing is recomputed or signalled by the object.
    void adjustEventCount_data();
    void adjustEventCount();
    // A count at the edge of int saturates instead of wrapping.
    void adjustEventCountSaturates();
    // clearCounts and resetCounts zero both counts and leave the state alone.
    void clearAndResetCounts();
    // setName and setState signal only a real change.
    void setNameAndState();
    // Component index of every board, and of numbers beyond the boards.
    void moduleIndexForBoard_data();
    void moduleIndexForBoard();
};

void tst_ModelObject::construction()
{
    ModelObject plain(nullptr);
    QVERIFY(plain.id.isEmpty());
    QCOMPARE(plain.name(), QStringLiteral("?"));
    QCOMPARE(plain.stateCode(), 3);
    QCOMPARE(plain.numberOfFaults.value(), 0);
    QCOMPARE(plain.numberOfAlarms.value(), 0);
    // The comparison covers both the pointers and their order; the two counts exist but are not
    // listed. The extra parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    QCOMPARE(plain.values, (QList<Pelmora::Value *>{&plain.nameValue, &plain.state}));
    QCOMPARE(plain.nameValue.name(), QStringLiteral("Name"));
    QCOMPARE(plain.state.shortName(), QStringLiteral("State"));
    QCOMPARE(plain.numberOfFaults.name(), QStringLiteral("Number of faults"));
    QCOMPARE(plain.numberOfAlarms.name(), QStringLiteral("Number of alarms"));

    // The arguments are name, then id. Unlike the first constructor, this one leaves the list
    // empty even though the name and state values exist.
    ModelObject named(QStringLiteral("PBM 1"), QStringLiteral("pbm1"), nullptr);
    QCOMPARE(named.id, QStringLiteral("pbm1"));
    QCOMPARE(named.name(), QStringLiteral("PBM 1"));
    QCOMPARE(named.stateCode(), 3);
    QVERIFY(named.values.isEmpty());
    // The values are parts of the object, never up for QML to collect.
    QCOMPARE(named.state.parent(), &named);
}

void tst_ModelObject::refreshState_data()
{
    // QFETCH finds a column by this exact name and type, so a change here must be repeated in
    // refreshState.
    QTest::addColumn<int>("faults");
    QTest::addColumn<int>("alarms");
    QTest::addColumn<int>("expected");

    QTest::newRow("no events") << 0 << 0 << 0;
    QTest::newRow("one alarm") << 0 << 1 << 1;
    QTest::newRow("one fault") << 1 << 0 << 2;
    QTest::newRow("fault wins over alarms") << 1 << 5 << 2;
    // A count matters only above zero. A plain test for non-zero would give 1 here, and 2 in the
    // next row.
    QTest::newRow("negative alarm count is none") << 0 << -1 << 0;
    QTest::newRow("negative fault count is none") << -1 << 2 << 1;
}

void tst_ModelObject::refreshState()
{
    QFETCH(int, faults);
    QFETCH(int, alarms);
    QFETCH(int, expected);

    ModelObject object(nullptr);
    object.numberOfFaults.setValue(faults);
    object.numberOfAlarms.setValue(alarms);
    // The spy is attached after the counts are set, so it records only what refreshState emits.
    QSignalSpy changed(&object, &ModelObject::changed);
    object.refreshState();
    QCOMPARE(object.stateCode(), expected);
    QCOMPARE(changed.count(), 1); // every row moves away from 3
    // The same counts give the same state, so a second refresh must stay silent.
    object.refreshState();
    QCOMPARE(changed.count(), 1);
}

void tst_ModelObject::firstRefreshLeavesStartState()
{
    ModelObject object(QStringLiteral("x"), QStringLiteral("x"), nullptr);
    QSignalSpy changed(&object, &ModelObject::changed);
    object.adjustEventCount(1, true);
    QCOMPARE(object.stateCode(), 3);
    QCOMPARE(changed.count(), 0);
    // Takes the alarm back, 1 - 1 = 0, so the refresh below moves the state from 3 to 0 and not to
    // 1.
    object.adjustEventCount(1, false);
    object.refreshState();
    QCOMPARE(object.stateCode(), 0);
    QCOMPARE(changed.count(), 1);
}

void tst_ModelObject::adjustEventCount_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("faults");
    QTest::addColumn<int>("alarms");

    QTest::newRow("status event") << 0 << true << 0 << 0;
    QTest::newRow("alarm raised") << 1 << true << 0 << 1;
    // A clear without a matching raise is not held at zero. It leaves -1, which a later raise
    // would bring back to 0.
    QTest::newRow("alarm cleared without one") << 1 << false << 0 << -1;
    QTest::newRow("fault raised") << 2 << true << 1 << 0;
    QTest::newRow("fault cleared without one") << 2 << false << -1 << 0;
    QTest::newRow("unknown category") << 3 << true << 0 << 0;
    QTest::newRow("negative category") << -1 << true << 0 << 0;
}

void tst_ModelObject::adjustEventCount()
{
    QFETCH(int, category);
    QFETCH(bool, active);
    QFETCH(int, faults);
    QFETCH(int, alarms);

    ModelObject object(nullptr);
    QSignalSpy changed(&object, &ModelObject::changed);
    object.adjustEventCount(category, active);
    QCOMPARE(object.numberOfFaults.value(), faults);
    QCOMPARE(object.numberOfAlarms.value(), alarms);
    QCOMPARE(object.stateCode(), 3);
    QCOMPARE(changed.count(), 0);
}

void tst_ModelObject::adjustEventCountSaturates()
{
    ModelObject object(nullptr);
    // A plain increment at this value would be signed overflow, which is undefined behaviour in
    // C++.
    object.numberOfAlarms.setValue(std::numeric_limits<int>::max());
    object.adjustEventCount(1, true);
    QCOMPARE(object.numberOfAlarms.value(), std::numeric_limits<int>::max());
    // The mirrored case at the lower edge, this time through the fault count.
    object.numberOfFaults.setValue(std::numeric_limits<int>::min());
    object.adjustEventCount(2, false);
    QCOMPARE(object.numberOfFaults.value(), std::numeric_limits<int>::min());
}

void tst_ModelObject::clearAndResetCounts()
{
    ModelObject object(nullptr);
    object.adjustEventCount(1, true);
    object.adjustEventCount(2, true);
    object.refreshState();
    QCOMPARE(object.stateCode(), 2);

    object.clearCounts();
    QCOMPARE(object.numberOfFaults.value(), 0);
    QCOMPARE(object.numberOfAlarms.value(), 0);
    // Zero counts alone do not change the state; it would take a refreshState call to bring it to
    // 0.
    QCOMPARE(object.stateCode(), 2);

    // Gives resetCounts something to clear, since clearCounts has already zeroed both counts.
    object.adjustEventCount(1, true);
    object.resetCounts();
    QCOMPARE(object.numberOfAlarms.value(), 0);
    QCOMPARE(object.stateCode(), 2);
}

void tst_ModelObject::setNameAndState()
{
    ModelObject object(QStringLiteral("Input"), QString(), nullptr);
    QSignalSpy changed(&object, &ModelObject::changed);

    // Both calls pass what the object already holds, 3 being the start state, so neither may
    // signal.
    object.setName(QStringLiteral("Input"));
    object.setState(3);
    QCOMPARE(changed.count(), 0);

    object.setName(QStringLiteral("Main input"));
    QCOMPARE(object.name(), QStringLiteral("Main input"));
    object.setState(1);
    QCOMPARE(object.stateCode(), 1);
    // One signal for the new name and one for the new state.
    QCOMPARE(changed.count(), 2);
}

void tst_ModelObject::moduleIndexForBoard_data()
{
    QTest::addColumn<unsigned>("board");
    QTest::addColumn<int>("component");

    // The position in the table is the board number and -1 means no component. Two neighbouring
    // panel boards share one component: boards 5 and 6 give 2, boards 15 and 16 give 7, and the
    // subfeed boards go on from board 17 with 8.
    const int expected[] = {-1, -1, -1,                             // system, inputs
                            14, 15,                                 // transformers
                            2,  2,  3, 3, 4, 4, 5, 5, 6, 6, 7, 7,   // panel boards A/B
                            8,  9,  10, 11, 12, 13};                // subfeed boards
    // The bound must match the 23 entries of the table, or the loop reads past its end.
    for (unsigned board = 0; board < 23; ++board)
        QTest::addRow("board %u", board) << board << expected[board];
    // The first number after the table. The u suffix matters, because the data type must match the
    // unsigned column.
    QTest::newRow("board 23") << 23u << -1;
    // This number does not fit a signed 32-bit int, so it also covers a lookup that would turn it
    // negative.
    QTest::newRow("far beyond") << 4000000000u << -1;
}

void tst_ModelObject::moduleIndexForBoard()
{
    QFETCH(unsigned, board);
    QFETCH(int, component);
    QCOMPARE(model::moduleIndexForBoard(board), component);
}

// Supplies a main with a QCoreApplication and no GUI. The moc include below is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_ModelObject)
#include "tst_modelobject.moc"

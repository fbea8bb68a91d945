/*
 * Checks single breakers, both the branch class and the subfeed class that extends it: their value
 * lists, their neutral reading and their state codes. Branch breakers are built directly, while
 * subfeed ones mostly come from a board's setBreakers, which gives them the parent whose values
 * they share. Where a breaker comes from a board, the board stays in scope for the whole test,
 * since it owns the breaker and part of what the breaker lists.
 */
#include <breaker.h>
#include <mains.h>
#include <sfmbreaker.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using model::Breaker;
using model::Mains;
using model::SFMBreaker;

namespace {

// Keeps the list order, so the expected names below also fix the order of display.
QStringList valueNames(const model::ModelObject &object)
{
    QStringList names;
    for (const Pelmora::Value *value : object.values)
        names << value->name();
    return names;
}

} // namespace

class tst_BreakerObjects : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A new branch breaker: nine values in order, state 3, no neutral reading.
    void newBranchBreaker();
    // The neutral reading shows "---" whenever the breaker has no neutral.
    void neutralCurrent();
    // The breaker state table: events first, then the open flag.
    void refreshState_data();
    void refreshState();
    // A subfeed breaker lists 25 values, eight of them its board's own.
    void subfeedValueList();
    // Board values seen through a subfeed breaker are the board's, not copies.
    void subfeedSharesBoardValues();
    // Without a board parent a subfeed breaker lists only its own values.
    void subfeedWithoutBoard();
};

void tst_BreakerObjects::newBranchBreaker()
{
    Breaker breaker(QStringLiteral("Breaker: 4"), QStringLiteral("Breaker: 4"), 4, nullptr);
    QCOMPARE(valueNames(breaker),
             (QStringList{QStringLiteral("Current"), QStringLiteral("Neutral Current"),
                          QStringLiteral("Current Load"), QStringLiteral("Real Power"),
                          QStringLiteral("Power Factor"), QStringLiteral("Energy"),
                          QStringLiteral("Peak Current"), QStringLiteral("Peak Demand"),
                          QStringLiteral("Breaker Rating")}));
    QCOMPARE(breaker.number, 4);
    // Code 3 although the breaker is not open: the state is first worked out by refreshState,
    // which would give 0 here.
    QCOMPARE(breaker.stateCode(), 3);
    QVERIFY(!breaker.open);
    QVERIFY(!breaker.hasNeutral);
    QCOMPARE(breaker.breakerRating.value(), -1);
    // The phase labels are empty, unlike those of a board's triple values.
    QCOMPARE(breaker.current.label1(), QString());
    QCOMPARE(breaker.currentLoad.unit(), QStringLiteral("% A"));
    QCOMPARE(breaker.realPower.valueStr(), QStringLiteral("0.00"));
    QCOMPARE(breaker.neutralCurrent.valueStr(), QStringLiteral("---"));
}

void tst_BreakerObjects::neutralCurrent()
{
    Breaker breaker(QString(), QString(), 1, nullptr);
    breaker.setHasNeutral(true);
    QVERIFY(breaker.hasNeutral);
    QCOMPARE(breaker.neutralCurrent.valueStr(), QStringLiteral("---")); // until measured
    // The format rounds to one decimal, so 12.34 is shown as 12.3.
    breaker.neutralCurrent.setValue(12.34);
    QCOMPARE(breaker.neutralCurrent.valueStr(), QStringLiteral("12.3"));

    QSignalSpy changed(&breaker.neutralCurrent, &Pelmora::Value::changed);
    // Taking the neutral away has to hide the measured 12.3 and announce that change once, or a
    // view would keep showing the old reading.
    breaker.setHasNeutral(false);
    QVERIFY(!breaker.hasNeutral);
    QCOMPARE(breaker.neutralCurrent.valueStr(), QStringLiteral("---"));
    QCOMPARE(changed.count(), 1);
}

// A fault gives 2, otherwise an alarm gives 1, otherwise an open breaker gives 3 and a closed one
// 0. The size of a count does not matter: one fault outranks five alarms.
void tst_BreakerObjects::refreshState_data()
{
    QTest::addColumn<int>("faults");
    QTest::addColumn<int>("alarms");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("expected");

    QTest::newRow("closed, quiet") << 0 << 0 << false << 0;
    QTest::newRow("open, quiet") << 0 << 0 << true << 3;
    QTest::newRow("open with an alarm") << 0 << 1 << true << 1;
    QTest::newRow("open with a fault") << 1 << 0 << true << 2;
    QTest::newRow("closed, fault and alarms") << 1 << 5 << false << 2;
    QTest::newRow("closed, alarm") << 0 << 1 << false << 1;
    // Counts below zero are no events, so the open flag decides.
    QTest::newRow("negative counts, open") << -1 << -1 << true << 3;
}

void tst_BreakerObjects::refreshState()
{
    QFETCH(int, faults);
    QFETCH(int, alarms);
    QFETCH(bool, open);
    QFETCH(int, expected);

    // Both classes follow the same rule.
    Mains board(QString(), QString(), 17, nullptr);
    // Board 17 supplies the subfeed breaker, next to a branch breaker without a parent.
    board.setBreakers({1});
    Breaker branch(QString(), QString(), 1, nullptr);
    for (Breaker *breaker : {&branch, board.breaker(1).data()}) {
        // A row that expects 0 starts from 1 and the others start from 0, so the first refresh is
        // a change in every row. Without this, rows that expect 3 would find a new breaker already
        // there and see no signal.
        breaker->setState(expected == 0 ? 1 : 0); // start from another code
        breaker->numberOfFaults.setValue(faults);
        breaker->numberOfAlarms.setValue(alarms);
        breaker->open = open;
        QSignalSpy changed(breaker, &model::ModelObject::changed);
        breaker->refreshState();
        QCOMPARE(breaker->stateCode(), expected);
        QCOMPARE(changed.count(), 1);
        // With the same input again the count must stay at one.
        breaker->refreshState();
        QCOMPARE(changed.count(), 1);
    }
}

void tst_BreakerObjects::subfeedValueList()
{
    Mains board(QString(), QString(), 18, nullptr);
    board.setBreakers({2});
    auto *breaker = qobject_cast<SFMBreaker *>(board.breaker(2).data());
    QVERIFY(breaker);

    const QList<Pelmora::Value *> expected = {
        &breaker->current,          &breaker->subfeedNeutralCurrent,
        &breaker->groundCurrent,    &breaker->currentLoad,
        &board.voltageLineToLine,   &board.voltageLineToNeutral,
        &board.frequency,           &breaker->realPower,
        &breaker->apparentPower,    &breaker->phasePowerFactor,
        &breaker->powerFactor,      &breaker->energy,
        &breaker->peakCurrent,      &breaker->peakDemand,
        &breaker->currentThd,       &breaker->currentHarmonic3,
        &breaker->currentHarmonic5, &breaker->currentHarmonic7,
        &breaker->currentHarmonic9, &breaker->currentCrestFactor,
        &board.voltageThd,          &board.voltageHarmonic3,
        &board.voltageHarmonic5,    &board.voltageHarmonic7,
        &board.voltageHarmonic9};
    QCOMPARE(breaker->values.size(), 25);
    // Compares addresses and not names, so a copy of a board value with the right name would fail.
    QCOMPARE(breaker->values, expected);
    // The list has subfeedNeutralCurrent in place of the inherited neutral reading, and the rating
    // is left out. Both members still exist on the object.
    QVERIFY(!breaker->values.contains(&breaker->neutralCurrent));
    QVERIFY(!breaker->values.contains(&breaker->breakerRating));
    QCOMPARE(breaker->subfeedNeutralCurrent.format(), QStringLiteral("%.0f"));
    QCOMPARE(breaker->currentCrestFactor.unit(), QString());
    QCOMPARE(breaker->phasePowerFactor.unit(), QStringLiteral("Abs"));
}

void tst_BreakerObjects::subfeedSharesBoardValues()
{
    Mains board(QString(), QString(), 22, nullptr);
    board.setBreakers({1});
    const QSharedPointer<Breaker> breaker = board.breaker(1);
    // Index 4 is the first borrowed entry, the line-to-line voltage, after four values of the
    // breaker's own.
    Pelmora::Value *shown = breaker->values.at(4);
    QSignalSpy changed(shown, &Pelmora::Value::changed);
    board.voltageLineToLine.setValue(480.0, 481.0, 479.5);
    // One call sets three phases and must give one signal, not three.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(shown->valueStr(), board.voltageLineToLine.valueStr());
    QVERIFY(shown->valueStr().contains(QStringLiteral("481.0")));
}

void tst_BreakerObjects::subfeedWithoutBoard()
{
    // Declared before the breaker so that it is destroyed after it. In the other order the parent
    // would delete a child that lives on the stack.
    QObject notABoard;
    // Has to come before the constructor that logs the warning. The test also fails if the
    // expected message does not arrive.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("has no board object")));
    SFMBreaker breaker(QString(), QString(), 3, &notABoard);
    // The 25 entries of a subfeed breaker less the eight that belong to a board.
    QCOMPARE(breaker.values.size(), 17);
    for (const Pelmora::Value *value : breaker.values)
        QCOMPARE(value->parent(), &breaker);
}

// No GUI application is needed for these value objects.
QTEST_GUILESS_MAIN(tst_BreakerObjects)
#include "tst_breakerobjects.moc"

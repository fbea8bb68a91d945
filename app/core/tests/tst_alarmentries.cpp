#include "datamodelfixture.h"

#include <QSignalSpy>
#include <QtTest>

using Model::AlarmEntries;
using Model::AlarmEntry;

namespace {

// address.side.slot:code/subunit of every entry of a list, in order.
QStringList listed(const AlarmEntries &entries, bool displayed)
{
    QStringList out;
    const int count = displayed ? entries.displayCount() : entries.activeCount();
    for (int i = 0; i < count; ++i) {
        const AlarmEntry *e = displayed ? entries.displayAt(i) : entries.activeAt(i);
        out << QStringLiteral("%1.%2.%3:%4/%5").arg(e->address).arg(e->side).arg(e->slot).arg(e->eventCode).arg(e->subunit);
    }
    return out;
}

} // namespace

class tst_AlarmEntries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The same event twice within its lifetime: one entry in each list, one
    // signal, and the second report renews the expiry.
    void addTwiceRenews();
    // Removing an event that is not active: false and no signal, but a
    // displayed entry it stands for goes.
    void removeInactive();
    // Event 20 from both sides of node 24: two active entries, one shown;
    // the first clear unlists it and leaves the other side active.
    void systemLevelEventShownOnce();
    // Wildcards in indexOf; out-of-range positions.
    void lookups();
    // The rules by which one displayed entry stands for another report.
    void exactIndexOf_data();
    void exactIndexOf();
    // removeForNode takes exactly one node side, each with a signal.
    void removeForNode();
    // Additions and removals mark the status screen's event table, which
    // the presentation manager names; without one nothing happens.
    void marksStatusEventTable();
};

void tst_AlarmEntries::addTwiceRenews()
{
    AlarmEntries entries;
    QSignalSpy added(&entries, &AlarmEntries::alarmAdded);
    const QDateTime before = QDateTime::currentDateTime();

    QVERIFY(entries.add(alarm(24, 0, 3, 102)));
    const QDateTime firstExpiry = entries.activeAt(0)->expiry;
    QVERIFY(firstExpiry >= before.addSecs(AlarmEntries::ExpirySeconds));
    QTRY_VERIFY(QDateTime::currentDateTime() > firstExpiry.addSecs(-AlarmEntries::ExpirySeconds));

    QVERIFY(!entries.add(alarm(24, 0, 3, 102)));
    QCOMPARE(entries.activeCount(), 1);
    QCOMPARE(entries.displayCount(), 1);
    QCOMPARE(added.count(), 1);
    QVERIFY(entries.activeAt(0)->expiry > firstExpiry);
}

void tst_AlarmEntries::removeInactive()
{
    AlarmEntries entries;
    entries.add(alarm(33, 0, 0, 20));
    entries.add(alarm(24, 0, 3, 102));
    QSignalSpy removed(&entries, &AlarmEntries::alarmRemoved);

    // Side 1 of node 33 never reported event 20, but the node's shown
    // entry stands for it.
    QVERIFY(!entries.remove(alarm(33, 1, 4, 20)));
    QCOMPARE(removed.count(), 0);
    QCOMPARE(listed(entries, true), QStringList{"24.0.3:102/0"});
    QCOMPARE(listed(entries, false), QStringList({"33.0.0:20/0", "24.0.3:102/0"}));

    // An event nothing stands for changes nothing.
    QVERIFY(!entries.remove(alarm(24, 0, 4, 102)));
    QCOMPARE(removed.count(), 0);
    QCOMPARE(entries.displayCount(), 1);
    QCOMPARE(entries.activeCount(), 2);

    QVERIFY(entries.remove(alarm(24, 0, 3, 102)));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(entries.displayCount(), 0);
}

void tst_AlarmEntries::systemLevelEventShownOnce()
{
    AlarmEntries entries;
    QVERIFY(entries.add(alarm(24, 0, 0, 20)));
    QVERIFY(entries.add(alarm(24, 1, 0, 20)));
    QCOMPARE(entries.activeCount(), 2);
    QCOMPARE(listed(entries, true), QStringList{"24.0.0:20/0"});

    QVERIFY(entries.remove(alarm(24, 0, 0, 20)));
    QCOMPARE(entries.displayCount(), 0);
    QCOMPARE(listed(entries, false), QStringList{"24.1.0:20/0"});
}

void tst_AlarmEntries::lookups()
{
    AlarmEntries entries;
    entries.add(alarm(24, 0, 1, 102));
    entries.add(alarm(25, 1, 4, 102));
    entries.add(alarm(25, 1, 4, 102, 7));
    entries.add(alarm(26, 0, 2, 103));

    QCOMPARE(entries.indexOf(alarm(-1, -1, -1, 102)), 0);
    QCOMPARE(entries.indexOf(alarm(-1, -1, -1, 102, 7)), 2);
    QCOMPARE(entries.indexOf(alarm(25, -1, -1, 102)), 1);
    QCOMPARE(entries.indexOf(alarm(-1, 0, 2, 103)), 3);
    QCOMPARE(entries.indexOf(alarm(-1, -1, -1, 104)), -1);
    QCOMPARE(entries.indexOf(alarm(24, 0, 1, 102, 1)), -1);

    QVERIFY(!entries.activeAt(-1));
    QVERIFY(!entries.activeAt(entries.activeCount()));
    QVERIFY(entries.activeAt(entries.activeCount() - 1));
    QVERIFY(!entries.displayAt(-1));
    QVERIFY(!entries.displayAt(entries.displayCount()));
}

void tst_AlarmEntries::exactIndexOf_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<int>>("shown");  // address, side, slot, subunit
    QTest::addColumn<QList<int>>("report"); // address, side, slot, subunit
    QTest::addColumn<bool>("found");

    // Rule 1: the key, with the report's wildcards.
    QTest::newRow("same key") << 102 << QList<int>{24, 0, 3, 0} << QList<int>{24, 0, 3, 0} << true;
    QTest::newRow("wildcard slot") << 102 << QList<int>{24, 0, 3, 0} << QList<int>{24, 0, -1, 0} << true;
    QTest::newRow("other slot") << 102 << QList<int>{24, 0, 3, 0} << QList<int>{24, 0, 4, 0} << false;
    QTest::newRow("other subunit") << 102 << QList<int>{24, 0, 3, 0} << QList<int>{24, 0, 3, 1} << false;
    // Rule 2: event 20 of the node.
    QTest::newRow("20, other side and slot") << 20 << QList<int>{24, 0, 0, 0} << QList<int>{24, 1, 5, 9} << true;
    QTest::newRow("20, other node") << 20 << QList<int>{24, 0, 0, 0} << QList<int>{25, 0, 0, 0} << false;
    // Rule 3: event 12 about a BAM, from any node.
    QTest::newRow("12, BAM 17, other node") << 12 << QList<int>{24, 0, 0, 17} << QList<int>{32, 0, 0, 17} << true;
    QTest::newRow("12, BAM 23, other node") << 12 << QList<int>{24, 0, 0, 23} << QList<int>{33, 1, 2, 23} << true;
    QTest::newRow("12, subunit 16, other node") << 12 << QList<int>{24, 0, 0, 16} << QList<int>{32, 0, 0, 16} << false;
    QTest::newRow("12, other BAM") << 12 << QList<int>{24, 0, 0, 17} << QList<int>{24, 0, 0, 18} << false;
    // Rule 4: events 12, 13, 14 without subunit, of the node.
    QTest::newRow("13, other side") << 13 << QList<int>{24, 0, 0, 0} << QList<int>{24, 1, 0, 0} << true;
    QTest::newRow("14, other slot") << 14 << QList<int>{24, 0, 0, 0} << QList<int>{24, 0, 7, 0} << true;
    QTest::newRow("12, other side, subunit 3") << 12 << QList<int>{24, 0, 0, 3} << QList<int>{24, 1, 0, 3} << false;
    // Rule 5: event 21 of the node, any subunit.
    QTest::newRow("21, other side and subunit") << 21 << QList<int>{24, 0, 0, 1} << QList<int>{24, 1, 2, 5} << true;
    QTest::newRow("21, other node") << 21 << QList<int>{24, 0, 0, 0} << QList<int>{26, 0, 0, 0} << false;
    // Rule 6: event 22 of the node with the same subunit.
    QTest::newRow("22, other side") << 22 << QList<int>{4, 0, 0, 16} << QList<int>{4, 2, 2, 16} << true;
    QTest::newRow("22, other subunit") << 22 << QList<int>{4, 0, 0, 16} << QList<int>{4, 2, 2, 23} << false;
    // Rule 7: event 5 of the node with the same subunit.
    QTest::newRow("5, other slot") << 5 << QList<int>{32, 0, 1, 0} << QList<int>{32, 0, 6, 0} << true;
    QTest::newRow("5, other subunit") << 5 << QList<int>{32, 0, 1, 0} << QList<int>{32, 0, 6, 1} << false;
    // The looser rules are for their codes only.
    QTest::newRow("102, other side") << 102 << QList<int>{24, 0, 0, 0} << QList<int>{24, 1, 0, 0} << false;
}

void tst_AlarmEntries::exactIndexOf()
{
    QFETCH(int, code);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, report);
    QFETCH(bool, found);

    AlarmEntries entries;
    entries.add(alarm(40, 0, 0, 101)); // another event before it
    entries.add(alarm(shown[0], shown[1], shown[2], code, shown[3]));
    QCOMPARE(entries.exactIndexOf(alarm(report[0], report[1], report[2], code, report[3])), found ? 1 : -1);
    // A report it stands for is not listed a second time.
    entries.add(alarm(report[0], report[1], report[2], code, report[3]));
    QCOMPARE(entries.displayCount(), found ? 2 : 3);
}

void tst_AlarmEntries::removeForNode()
{
    AlarmEntries entries;
    for (const AlarmEntry &e : {alarm(24, 1, 1, 102), alarm(24, 0, 1, 102), alarm(24, 1, 2, 103),
                                alarm(25, 1, 1, 102), alarm(24, 1, 0, 21)}) {
        entries.add(e);
    }
    QSignalSpy removed(&entries, &AlarmEntries::alarmRemoved);
    entries.removeForNode(24, 1);
    QCOMPARE(removed.count(), 3);
    QCOMPARE(listed(entries, false), QStringList({"24.0.1:102/0", "25.1.1:102/0"}));
    QCOMPARE(listed(entries, true), QStringList({"24.0.1:102/0", "25.1.1:102/0"}));
}

void tst_AlarmEntries::marksStatusEventTable()
{
    {
        DataModelFixture f;
        f.start(true);
        App::FilteredEventDataModel *events = f.status->eventSource;
        events->setBoard(7);
        events->setItem(3);
        Model::AlarmEntries &entries = f.model->alarmEntries();

        entries.add(alarm(26, 0, 3, 102)); // another board
        QVERIFY(!events->isDirty());
        entries.add(alarm(25, 0, 3, 102));
        QVERIFY(events->isDirty());
        events->refreshAlarmList();
        QVERIFY(!events->isDirty());
        entries.add(alarm(25, 0, 3, 102)); // only renewed
        QVERIFY(!events->isDirty());
        entries.remove(alarm(25, 0, 3, 102));
        QVERIFY(events->isDirty());
    }
    // No status presenter: the alarm entries work all the same.
    DataModelFixture f;
    f.start(false);
    QVERIFY(f.model->alarmEntries().add(alarm(25, 0, 3, 102)));
    QVERIFY(f.model->alarmEntries().remove(alarm(25, 0, 3, 102)));
}

QTEST_GUILESS_MAIN(tst_AlarmEntries)
#include "tst_alarmentries.moc"

/*
 * Runs the alarm list model against a real set of alarm entries and checks its headers, row order,
 * cells, roles and signals. Every test starts a fixture of its own, builds the model over that
 * fixture's data model and settings store, changes alarms or settings, and then reads rows or
 * counts signals. An alarm change reaches the rows in one of two ways: later, from a timer that
 * needs a running event loop, or at once through refreshAlarmList, which tests call when they only
 * care about the contents.
 */
#include "alarmlistmodel.h"
#include "datamodelfixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using AppModel::AlarmListModel;

class tst_AlarmListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Headers and the shape of an empty list.
    void headers_data();
    void headers();
    // Newest first; several changes within a second become one reset.
    void rowsFollowAlarms();
    // Every column and role of one row.
    void cells_data();
    void cells();
    // A date format change announces column 0 of every row, without a reset.
    void formatChange();
    // Only a new board or breaker name refreshes the list.
    void nameChanges_data();
    void nameChanges();
};

void tst_AlarmListModel::headers_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("header");

    QTest::newRow("0") << 0 << int(Qt::Horizontal) << 0 << QVariant(QStringLiteral("Date/Time"));
    // An empty string is still a header, unlike the invalid variant expected for section 6, one
    // past the last of the six columns.
    QTest::newRow("1 is empty") << 1 << int(Qt::Horizontal) << 0 << QVariant(QString());
    QTest::newRow("2") << 2 << int(Qt::Horizontal) << 0 << QVariant(QStringLiteral("ID"));
    QTest::newRow("3") << 3 << int(Qt::Horizontal) << 0 << QVariant(QStringLiteral("Component"));
    QTest::newRow("4") << 4 << int(Qt::Horizontal) << 0 << QVariant(QStringLiteral("Sub Component"));
    QTest::newRow("5") << 5 << int(Qt::Horizontal) << 0 << QVariant(QStringLiteral("Description"));
    QTest::newRow("6") << 6 << int(Qt::Horizontal) << 0 << QVariant();
    QTest::newRow("vertical") << 0 << int(Qt::Vertical) << 0 << QVariant();
    QTest::newRow("role 1") << 0 << int(Qt::Horizontal) << 1 << QVariant();
}

void tst_AlarmListModel::headers()
{
    QFETCH(int, section);
    QFETCH(int, orientation);
    QFETCH(int, role);
    QFETCH(QVariant, header);

    DataModelFixture f;
    f.start();
    // Declared after the fixture, so it is destroyed first, while the data model and store it
    // points to still exist.
    AlarmListModel model(f.model.get(), &f.store);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 6);
    QCOMPARE(model.headerData(section, Qt::Orientation(orientation), role), header);
}

void tst_AlarmListModel::rowsFollowAlarms()
{
    DataModelFixture f;
    f.start();
    AlarmListModel model(f.model.get(), &f.store);
    // Checks the model's consistency whenever it signals a change and reports a violation as a
    // failure of this test.
    QAbstractItemModelTester tester(&model);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    Model::AlarmEntries &entries = f.model->alarmEntries();

    entries.add(alarm(24, 0, 1, 102));
    entries.add(alarm(25, 0, 2, 103));
    entries.add(alarm(26, 0, 3, 104));
    entries.remove(alarm(25, 0, 2, 103));
    // No event loop has run since the first add, so the delayed reset is still pending; the next
    // line runs the loop until it arrives. Three adds and one removal give one reset, leaving 104
    // above 102.
    QCOMPARE(resets.count(), 0);
    QTRY_COMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, AlarmListModel::IdColumn).data().toInt(), 104);
    QCOMPARE(model.index(1, AlarmListModel::IdColumn).data().toInt(), 102);
    QVERIFY(!model.index(2, 0).data().isValid());

    // Clearing resets at once.
    Q_EMIT entries.alarmCleared();
    // Compared without waiting: the second reset must come from within the emit itself, not from
    // the timer.
    QCOMPARE(resets.count(), 2);
}

void tst_AlarmListModel::cells_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("id") << 2 << 0 << QVariant(22);
    QTest::newRow("empty column") << 1 << 0 << QVariant();
    QTest::newRow("component") << 3 << 0 << QVariant(QStringLiteral("PBM 1"));
    QTest::newRow("sub component") << 4 << 0 << QVariant(QStringLiteral("BAM 3"));
    QTest::newRow("description") << 5 << 0 << QVariant(QStringLiteral("Communication Bus Error"));
    QTest::newRow("acknowledged") << 0 << 299 << QVariant(0);
    QTest::newRow("severity: Alarm") << 4 << 300 << QVariant(1);
    QTest::newRow("alarm state") << 5 << 301 << QVariant(0);
    QTest::newRow("role 302") << 0 << 302 << QVariant();
    QTest::newRow("role 1") << 2 << 1 << QVariant();
}

void tst_AlarmListModel::cells()
{
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, value);

    DataModelFixture f;
    f.start();
    AlarmListModel model(f.model.get(), &f.store);
    model.connectSettings();
    QAbstractItemModelTester tester(&model);
    // Code 22 with subunit 19 on node 24: the expected cells show the node as "PBM 1" and the
    // subunit as "BAM 3".
    f.model->alarmEntries().add(alarm(24, 0, 0, 22, 19));
    model.refreshAlarmList();

    const QVariant cell = model.index(0, column).data(role);
    QCOMPARE(cell, value);
    // Compares the whole hash, so a role added to or dropped from the model fails here too.
    QCOMPARE(model.roleNames(),
             (QHash<int, QByteArray>{{299, "acknowledged"}, {300, "severity"}, {301, "alarmState"}}));
}

void tst_AlarmListModel::formatChange()
{
    DataModelFixture f;
    f.start();
    AlarmListModel model(f.model.get(), &f.store);
    QAbstractItemModelTester tester(&model);
    Model::AlarmEntry e = alarm(24, 0, 1, 102);
    // A fixed time makes the expected text computable from the current formats.
    e.time = QDateTime(QDate(2024, 3, 9), QTime(14, 5, 6));
    f.model->alarmEntries().add(e);
    f.model->alarmEntries().add(alarm(24, 0, 2, 102));
    model.refreshAlarmList();

    // Newest first puts the alarm added second in row 0, so the dated one is in row 1.
    const QString first = model.index(1, 0).data().toString();
    QCOMPARE(first, QStringLiteral("%1 %2").arg(e.time.toString(f.formats->dateFormatString()),
                                                e.time.toString(f.formats->timeFormatString())));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    const int before = f.formats->dateFormat();
    // Picks a value that differs from the current one, since setting the same format again would
    // prove nothing.
    f.formats->setDateFormat(before == 0 ? 1 : 0);
    QVERIFY(!changed.isEmpty());
    // The last signal's arguments are the top left and bottom right cells: rows 0 to 1, column 0
    // only.
    QCOMPARE(changed.last().at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(changed.last().at(1).toModelIndex(), model.index(1, 0));
    QCOMPARE(resets.count(), 0);
    QVERIFY(model.index(1, 0).data().toString() != first);
    QCOMPARE(model.index(1, 0).data().toString(),
             QStringLiteral("%1 %2").arg(e.time.toString(f.formats->dateFormatString()),
                                         e.time.toString(f.formats->timeFormatString())));
}

void tst_AlarmListModel::nameChanges_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<bool>("refreshes");

    QTest::newRow("BoardName") << int(Unit::BoardName) << true;
    // Both breaker rows add the same 2 * 37 + 1 = 75, so they differ only in the kind of setting.
    QTest::newRow("BreakerLabel") << 2 * 37 + 1 + int(Unit::BreakerLabel) << true;
    QTest::newRow("BreakerRating") << 2 * 37 + 1 + int(Unit::BreakerRating) << false;
    QTest::newRow("LogicalPanelID") << int(Unit::LogicalPanelID) << false;
}

void tst_AlarmListModel::nameChanges()
{
    QFETCH(int, setting);
    QFETCH(bool, refreshes);

    DataModelFixture f;
    f.start();
    AlarmListModel model(f.model.get(), &f.store);
    // Has to come before the put below, or the model would not hear of the change.
    model.connectSettings();
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    f.put(5, setting, QStringLiteral("x"));
    // Looking at the model's own timer shows at once whether a refresh is due, so the cases that
    // expect none need no waiting time.
    auto *timer = model.findChild<QTimer *>();
    QVERIFY(timer);
    QCOMPARE(timer->isActive(), refreshes);
    if (refreshes)
        QTRY_COMPARE(resets.count(), 1);
}

QTEST_GUILESS_MAIN(tst_AlarmListModel)
#include "tst_alarmlistmodel.moc"

/*
 * Event log records are written to the SQL database, read by the data model and checked as cell
 * text in the table. Each test builds its own fixture and creates the database before starting the
 * fixture. After that, updateDbData() fetches the records and timerRefreshEventLog() brings them
 * into the table at once. pollReachesTable leaves out that last call, since the delayed refresh is
 * what it measures. Expected component names and time formats come from the fixture's own objects,
 * so those checks cover how a record is mapped, not the wording.
 */
#include "datamodelfixture.h"
#include "eventlogmodel.h"

#include <eventdblogmodel.h>
#include <sqlhelper.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using App::EventLogModel;

// Lets a whole record travel in a QVariant, which the test data columns and QFETCH need.
Q_DECLARE_METATYPE(EventLogRecord)

namespace {

// Takes plain ints so that the data rows need no casts. All fields but the time and the active
// flag are narrowed to 16 bits, so a larger argument would wrap.
EventLogRecord row(int time, int source, int component, int subComponent, int event, int active = 1,
                   int p1 = 0, int p2 = 0)
{
    EventLogRecord r;
    r.Time = time;
    r.SourceMac = quint16(source);
    r.Component = quint16(component);
    r.SubComponent = quint16(subComponent);
    r.EventId = quint16(event);
    r.ActiveClear = active;
    r.Parametric1 = quint16(p1);
    r.Parametric2 = quint16(p2);
    return r;
}

// The unit configuration's names, for comparison.
QString component(const Unit &unit, int event, int node, int side, int slot)
{
    return unit.componentName(event, node, side, slot, true);
}

} // namespace

class tst_EventLogModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One record per row, every column, on the fixture database.
    void cells_data();
    void cells();
    // Where on its node an event happened, and its sub unit.
    void components_data();
    void components();
    // Headers, the invalid cells and the roles.
    void shape();
    // New rows in the database reach the table through the data model's
    // poll, as one reset a second after the first change.
    void pollReachesTable();
    // A date format change announces column 0 without a reset.
    void formatChange();
};

void tst_EventLogModel::cells_data()
{
    QTest::addColumn<EventLogRecord>("record");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");

    // The shared base record: cleared (active 0), with 57 as first parameter. It serves the type,
    // ID, OFF and description rows.
    const EventLogRecord overcurrent = row(1700000000, 24, 1, 3, 102, 0, 57);
    QTest::newRow("type Fault") << overcurrent << 1 << "Fault";
    // The type follows from the event code alone: this row and the next differ from each other
    // only in the code, 22 against 1.
    QTest::newRow("type Alarm") << row(1700000000, 24, 1, 3, 22) << 1 << "Alarm";
    QTest::newRow("type Status") << row(1700000000, 24, 1, 3, 1) << 1 << "Status";
    QTest::newRow("id") << overcurrent << 2 << "102";
    QTest::newRow("status OFF") << overcurrent << 3 << "OFF";
    QTest::newRow("status ON") << row(1700000000, 24, 1, 3, 102, 1) << 3 << "ON";
    QTest::newRow("parameter and unit") << overcurrent << 6 << "Phase Overcurrent: 57A";
    // The first parameter picks the source text: 3 is Remote NC and 1 is Local. A value with no
    // text, such as 7, is shown as a number in brackets.
    QTest::newRow("EPO remote NC") << row(1700000000, 3, 0, 0, 2, 1, 3) << 6 << "System Shutdown EPO: Remote NC";
    QTest::newRow("EPO local") << row(1700000000, 3, 0, 0, 2, 1, 1) << 6 << "System Shutdown EPO: Local";
    QTest::newRow("EPO unknown source") << row(1700000000, 3, 0, 0, 2, 1, 7) << 6
                                        << "System Shutdown EPO: Unknown(7)";
    // The parameters 2 and 5 are printed side by side here. The clock event below gets the same
    // pair but joins it into one number with the first as high word: 2 * 65536 + 5 = 131077.
    QTest::newRow("frequency deviation") << row(1700000000, 24, 1, 0, 129, 1, 2, 5) << 6
                                         << "Frequency Deviation: 2 5";
    QTest::newRow("clock set, 32 bits") << row(1700000000, 3, 0, 0, 15, 1, 2, 5) << 6
                                        << "System Clock Set: 131077";
    // The 9 is passed on purpose: an event whose text takes no parameter must not show it.
    QTest::newRow("no parameters") << row(1700000000, 24, 1, 0, 13, 1, 9) << 6 << "Comms Misconfiguration";
    QTest::newRow("contact in use") << row(1700000000, 3, 0, 0, 600) << 6 << "TVSS Status";
    QTest::newRow("contact disabled") << row(1700000000, 3, 0, 0, 608) << 6 << "Ext Input Contact 1";
    // A code without an entry of its own still gets a type, and that type is Status.
    QTest::newRow("unknown code") << row(1700000000, 3, 0, 0, 9999) << 1 << "Status";
}

void tst_EventLogModel::cells()
{
    QFETCH(EventLogRecord, record);
    QFETCH(int, column);
    QFETCH(QString, text);

    DataModelFixture f;
    QCOMPARE(SqlHelper().createDatabase(), 0);
    QCOMPARE(SqlHelper().insertEventLogRecord(record), 0);
    f.start();
    EventLogModel model(f.model.get());
    model.setConfigurePresenter();
    // Attached before the refresh, so the tester also checks the signals and indexes of the reset
    // that brings in the row.
    QAbstractItemModelTester tester(&model);
    f.model->updateDbData();
    // Called directly in place of waiting for the timer; updateDbData() alone does not reset the
    // table, as pollReachesTable checks.
    model.timerRefreshEventLog();

    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, column).data().toString(), text);
}

void tst_EventLogModel::components_data()
{
    QTest::addColumn<EventLogRecord>("record");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("subunit");

    // For node 25 the side is the record's component less one: component 2 gives side 1, component
    // 1 gives side 0. The sub component is the slot unchanged.
    QTest::newRow("node 25, side B breaker 4") << row(1, 25, 2, 4, 102) << 1 << 4 << 0;
    QTest::newRow("node 25, side A breaker 4") << row(1, 25, 1, 4, 102) << 0 << 4 << 0;
    // On node 4 the component is 0 and the sub component 2 supplies both side and slot.
    QTest::newRow("node 4, input 2") << row(1, 4, 0, 2, 201) << 2 << 2 << 0;
    // A subfeed has side 0 even though the record's component is 2; only the sub component counts,
    // as the slot.
    QTest::newRow("node 33, subfeed 6") << row(1, 33, 2, 6, 302) << 0 << 6 << 0;
    // For codes 22 and 12 the first parameter names the node concerned, and the sub unit comes
    // from it: 50 gives 19 and 54 gives 23, both 31 less. The EIB's 3 gives 16, and 60, which
    // matches neither, gives 0.
    QTest::newRow("22 about BAM 3") << row(1, 24, 1, 0, 22, 1, 50) << 0 << 0 << 19;
    QTest::newRow("22 about the EIB") << row(1, 24, 1, 0, 22, 1, 3) << 0 << 0 << 16;
    QTest::newRow("22 about node 60") << row(1, 24, 1, 0, 22, 1, 60) << 0 << 0 << 0;
    QTest::newRow("12 about BAM 7") << row(1, 32, 0, 0, 12, 1, 54) << 0 << 0 << 23;
    // The sub unit is 16 here although the parameter is 50, which gives 19 under code 22. Code 605
    // gets the same 16 with no parameter set.
    QTest::newRow("20") << row(1, 32, 0, 0, 20, 1, 50) << 0 << 0 << 16;
    QTest::newRow("605") << row(1, 3, 0, 0, 605) << 0 << 0 << 16;
}

void tst_EventLogModel::components()
{
    QFETCH(EventLogRecord, record);
    QFETCH(int, side);
    QFETCH(int, slot);
    QFETCH(int, subunit);

    DataModelFixture f;
    QCOMPARE(SqlHelper().createDatabase(), 0);
    QCOMPARE(SqlHelper().insertEventLogRecord(record), 0);
    f.start();
    EventLogModel model(f.model.get());
    // Without this call the component column reads as an empty string, which shape() relies on.
    model.setConfigurePresenter();
    f.model->updateDbData();
    model.timerRefreshEventLog();

    const int event = record.EventId;
    const int node = record.SourceMac;
    // Both sides of the comparison are built from the same names, so a failure points at the side,
    // slot or sub unit worked out from the record.
    QCOMPARE(model.index(0, EventLogModel::ComponentColumn).data().toString(),
             component(*f.unit, event, node, side, slot));
    QCOMPARE(model.index(0, EventLogModel::SubComponentColumn).data().toString(),
             f.unit->subComponentName(event, node, side, slot, subunit));
}

void tst_EventLogModel::shape()
{
    DataModelFixture f;
    QCOMPARE(SqlHelper().createDatabase(), 0);
    QCOMPARE(SqlHelper().insertEventLogRecord(row(1700000000, 24, 1, 3, 102)), 0);
    f.start();
    // setConfigurePresenter() is left out here, because the check for an empty component name
    // further down depends on its absence.
    EventLogModel model(f.model.get());
    f.model->updateDbData();
    model.timerRefreshEventLog();

    const QStringList headers{"Date/Time", "Type", "ID", "Status", "Component", "SubComp", "Description"};
    QCOMPARE(model.columnCount(), 7);
    for (int section = 0; section < headers.size(); ++section)
        QCOMPARE(model.headerData(section, Qt::Horizontal).toString(), headers[section]);
    // Section 7 is one past the last column.
    QVERIFY(!model.headerData(7, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

    QCOMPARE(model.rowCount(), 1);
    QVERIFY(!model.data(model.index(0, 2), Qt::ToolTipRole).isValid());
    QVERIFY(model.roleNames().isEmpty());
    // Before the configuration presenter is handed over the names are empty.
    QCOMPARE(model.index(0, EventLogModel::ComponentColumn).data().toString(), QString());

    // The log emptied, the table not yet refreshed: a row past the records
    // reads as nothing.
    const QModelIndex stale = model.index(0, 2);
    // The row count drops to 0 straight after this, with no refresh in between. The index
    // therefore has to be taken while the row still exists.
    f.model->eventLog()->clearLog();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.data(stale, Qt::DisplayRole).isValid());
}

void tst_EventLogModel::pollReachesTable()
{
    DataModelFixture f;
    QCOMPARE(SqlHelper().createDatabase(), 0);
    f.start();
    EventLogModel model(f.model.get());
    QAbstractItemModelTester tester(&model);
    // The table starts on an empty log, so the spy counts just the reset caused by the rows
    // inserted below.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    QCOMPARE(SqlHelper().insertEventLogRecordBulk({row(1700000000, 24, 1, 3, 102), row(1700000001, 25, 1, 4, 103),
                                                   row(1700000002, 26, 1, 5, 104)}),
             0);
    f.model->updateDbData();
    // The poll must not reset the table synchronously. The next line runs the event loop until the
    // delayed refresh arrives, and the three rows together cost one reset.
    QCOMPARE(resets.count(), 0);
    QTRY_COMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 3);
    // The newest record is on top: 104 has the latest time, 102 the earliest.
    QCOMPARE(model.index(0, EventLogModel::IdColumn).data().toString(), QStringLiteral("104"));
    QCOMPARE(model.index(2, EventLogModel::IdColumn).data().toString(), QStringLiteral("102"));

    // The data model's own timer polls every six seconds.
    auto *poll = f.model->findChild<QTimer *>(QStringLiteral("dbUpdateTimer"));
    // The timer is found by its object name, so renaming it fails here. The null check comes first
    // because QVERIFY leaves the function before the interval is read.
    QVERIFY(poll && poll->isActive());
    QCOMPARE(poll->interval(), 6000);
}

void tst_EventLogModel::formatChange()
{
    DataModelFixture f;
    QCOMPARE(SqlHelper().createDatabase(), 0);
    QCOMPARE(SqlHelper().insertEventLogRecordBulk({row(1700000000, 24, 1, 3, 102), row(1700000100, 24, 1, 3, 103)}), 0);
    f.start();
    EventLogModel model(f.model.get());
    QAbstractItemModelTester tester(&model);
    f.model->updateDbData();
    model.timerRefreshEventLog();
    // The record holds seconds since the epoch and the cell shows local time, so converting here
    // keeps the test independent of the machine's time zone.
    const QDateTime time = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC).toLocalTime();
    // Row 1 is the older of the two records, the one at 1700000000.
    QCOMPARE(model.index(1, 0).data().toString(),
             QStringLiteral("%1 %2").arg(time.toString(f.formats->dateFormatString()),
                                         time.toString(f.formats->timeFormatString())));

    // The spies start after the first refresh, so its reset is not counted.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Switches to whichever of 0 and 1 is not in force, so the setting really changes. The time
    // format shares column 0 with the date.
    f.formats->setTimeFormat(f.formats->timeFormat() == 0 ? 1 : 0);
    QCOMPARE(changed.count(), 1);
    // One signal covers the whole column, from row 0 to the last row, 1.
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(1, 0));
    QCOMPARE(resets.count(), 0);
}

// Runs on a QCoreApplication: timers and the event loop work, and no display is needed. The moc
// include after it is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_EventLogModel)
#include "tst_eventlogmodel.moc"

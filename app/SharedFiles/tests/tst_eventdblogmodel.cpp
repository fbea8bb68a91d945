/*
 * Drives EventDbLogModel against a real database in a temporary folder. Rows go in through a
 * separate SqlHelper, a call of updateRecords() polls them, and then the listed times, the model's
 * own signals and the Qt row signals are compared with what they should be. init() builds the
 * folder, database, model and model tester anew for every test function and data row, and
 * cleanup() takes them down in reverse order. Signals are compared as text through SignalLog,
 * which sees only what the model emits after the log was attached.
 */
#include "eventdbfixture.h"
#include "eventdblogmodel.h"
#include "sqlhelper.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <memory>

using Model::EventDbLogModel;

namespace {

// Idx, SubComponent and Parametric2 stay as EventLogRecord makes them; no test here compares them
// for such rows. record(100) gives a level 0 row at 100 s and 0 ms.
EventLogRecord record(int time, int millisecs = 0, int userLevel = 0)
{
    EventLogRecord r;
    r.Time = time;
    r.Millisecs = quint16(millisecs);
    r.UserLevel = quint16(userLevel);
    r.SourceMac = 3;
    r.Component = 4;
    r.EventId = 102;
    r.ActiveClear = 1;
    r.Parametric1 = 230;
    return r;
}

// Times rise by one second per row: records(100, 3) gives 100, 101 and 102, oldest first, so a
// correct list shows them in reverse.
QVector<EventLogRecord> records(int first, int count, int userLevel = 0)
{
    QVector<EventLogRecord> rows;
    for (int i = 0; i < count; ++i)
        rows.append(record(first + i, 0, userLevel));
    return rows;
}

// The listed Time values, top to bottom.
QList<int> listedTimes(const EventDbLogModel &model)
{
    QList<int> times;
    for (const Model::EventDbRecord *r : model.records())
        times << int(r->time);
    return times;
}

// Every signal of the model's own protocol, in order.
struct SignalLog
{
    // The lambdas keep this, and the connections last as long as the model, so a log must stay
    // where it was made and outlive the last call that makes the model emit.
    explicit SignalLog(EventDbLogModel &model)
    {
        // The range is part of the text, so one comparison of lists covers kind, range and order.
        QObject::connect(&model, &EventDbLogModel::eventRecordsAdded, [this](int s, int e) {
            entries << QStringLiteral("added %1 %2").arg(s).arg(e);
        });
        QObject::connect(&model, &EventDbLogModel::eventRecordsRemoved, [this](int s, int e) {
            entries << QStringLiteral("removed %1 %2").arg(s).arg(e);
        });
        QObject::connect(&model, &EventDbLogModel::eventRecordsCleared,
                         [this] { entries << QStringLiteral("cleared"); });
    }
    QStringList entries;
};

// Returned by value, so a caller can go on appending with <<, as oldRecordsAgeOut() does for the
// removal.
QStringList repeated(const QString &entry, int times)
{
    QStringList out;
    for (int i = 0; i < times; ++i)
        out << entry;
    return out;
}

} // namespace

// Qt Test runs the private slots in order of declaration. It calls init() and cleanup() around
// each run, and a slot ending in _data fills the table for the slot without that ending, which
// then runs once per row.
class tst_EventDbLogModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // A poll lists the new rows newest first, ahead of the older ones, in
    // one row insertion, with one added signal per record.
    void pollAddsNewRowsFirst();
    // Past 1000 records the oldest go, announced once after the additions.
    void oldRecordsAgeOut();
    // A poll asks for what the list shows: of many new rows, the newest
    // 1000, each announced once, none dropped again.
    void pollAsksForWhatIsShown();
    // A poll with nothing new changes nothing.
    void quietPollChangesNothing();
    // Rows another writer deleted, or a database replaced by an empty one,
    // show as a cleared model - once, not on every later poll.
    void externalWipeClears_data();
    void externalWipeClears();
    // clearLog deletes the rows and empties the list.
    void clearLog();
    // A clear that did not happen leaves the list as it is and says why;
    // the next poll adds nothing twice.
    void failedClearKeepsTheList_data();
    void failedClearKeepsTheList();
    // Service users also see level 1 rows; a filter change empties the list.
    void userLevel();
    // Cells carry the record's fields; row numbers stay whole.
    void cellData();
    // A second instance() call returns the model the first one made, which keeps the parent it was
    // given then.
    void instanceIsShared();

private:
    // Deletes the folder with its files when destroyed, so it has to outlive the members below.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Plays the other program that writes the database, so the model under test has to learn of
    // the changes by polling.
    std::unique_ptr<SqlHelper> m_writer;
    std::unique_ptr<EventDbLogModel> m_model;
    // Checks the model's state against its signals at each change and fails the test when they
    // disagree. It refers to the model, so it must go first.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// A check that fails here makes Qt Test skip the test function, so no test runs on a half-made
// fixture.
void tst_EventDbLogModel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_writer = std::make_unique<SqlHelper>(m_dir->path());
    QCOMPARE(m_writer->createDatabase(), SQLITE_OK);
    m_model = std::make_unique<EventDbLogModel>(m_dir->path());
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get());
}

void tst_EventDbLogModel::cleanup()
{
    m_tester.reset();
    m_model.reset();
    m_writer.reset();
    m_dir.reset();
}

void tst_EventDbLogModel::pollAddsNewRowsFirst()
{
    SignalLog log(*m_model);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QVERIFY(inserted.isValid());

    QCOMPARE(m_writer->insertEventLogRecordBulk(records(100, 3)), SQLITE_OK);
    m_model->updateRecords();
    QCOMPARE(listedTimes(*m_model), QList<int>({102, 101, 100}));
    // Each record is announced as it takes the top place, hence three times row 0, while the views
    // get a single rowsInserted for rows 0 to 2 (arguments 1 and 2 of the signal are the first and
    // last row).
    QCOMPARE(log.entries, repeated("added 0 0", 3));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 0);
    QCOMPARE(inserted.first().at(2).toInt(), 2);

    // Same second, later millisecond, then later seconds.
    QCOMPARE(m_writer->insertEventLogRecordBulk({record(102, 5), record(104), record(103)}),
             SQLITE_OK);
    m_model->updateRecords();
    QCOMPARE(listedTimes(*m_model), QList<int>({104, 103, 102, 102, 101, 100}));
    // Rows 2 and 3 share second 102. The one at 5 ms counts as newer than the 102.0 already
    // listed, so the poll must compare milliseconds too, not seconds alone.
    QCOMPARE(m_model->records().at(2)->millisecs, 5);
    QCOMPARE(m_model->rowCount(), 6);
    QCOMPARE(log.entries, repeated("added 0 0", 6));
}

void tst_EventDbLogModel::oldRecordsAgeOut()
{
    // Times 1000 to 1994, five rows short of the limit of 1000.
    QCOMPARE(m_writer->insertEventLogRecordBulk(records(1000, 995)), SQLITE_OK);
    m_model->updateRecords();
    QCOMPARE(m_model->rowCount(), 995);

    SignalLog log(*m_model);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
    QVERIFY(removed.isValid());
    QCOMPARE(m_writer->insertEventLogRecordBulk(records(5000, 10)), SQLITE_OK);
    m_model->updateRecords();

    // 995 + 10 = 1005 rows, five too many. The removal is announced last, so its range 1000 to
    // 1004 is counted in the list as grown by the additions.
    QCOMPARE(log.entries, repeated("added 0 0", 10) << "removed 1000 1004");
    QCOMPARE(m_model->rowCount(), 1000);
    QCOMPARE(listedTimes(*m_model).mid(0, 11),
             QList<int>({5009, 5008, 5007, 5006, 5005, 5004, 5003, 5002, 5001, 5000, 1994}));
    // Times 1000 to 1004 went, the five oldest.
    QCOMPARE(listedTimes(*m_model).last(), 1005);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 1000);
    QCOMPARE(removed.first().at(2).toInt(), 1004);

    // In step with the database, the next poll is quiet.
    log.entries.clear();
    m_model->updateRecords();
    // The database still holds 1005 rows against 1000 in the list; that difference alone must not
    // add, drop or clear anything.
    QCOMPARE(log.entries, QStringList());
}

void tst_EventDbLogModel::pollAsksForWhatIsShown()
{
    SignalLog log(*m_model);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QCOMPARE(EventDbFixture::addEvents(m_writer->databasePath(), 5000), SQLITE_OK);
    m_model->updateRecords();

    QCOMPARE(m_model->rowCount(), EventDbLogModel::MaxRecords);
    // No "removed" entry may follow: a poll that read all 5000 rows would have announced 4000 more
    // and then dropped them.
    QCOMPARE(log.entries, repeated("added 0 0", EventDbLogModel::MaxRecords));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(2).toInt(), EventDbLogModel::MaxRecords - 1);
    QCOMPARE(listedTimes(*m_model).first(), 1600005000);
    // The newest 1000 of 5000 are rows 4001 to 5000, and row i lies at second 1600000000 + i.
    QCOMPARE(listedTimes(*m_model).last(), 1600004001);
}

void tst_EventDbLogModel::quietPollChangesNothing()
{
    QCOMPARE(m_writer->insertEventLogRecordBulk(records(100, 4)), SQLITE_OK);
    m_model->updateRecords();
    SignalLog log(*m_model);
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    m_model->updateRecords();
    m_model->updateRecords();
    QCOMPARE(log.entries, QStringList());
    QCOMPARE(reset.count(), 0);
    QCOMPARE(listedTimes(*m_model), QList<int>({103, 102, 101, 100}));

    // An empty database polled repeatedly stays quiet too.
    m_model->clearLog();
    // clearLog() has logged its own "cleared"; with that gone, whatever appears next comes from
    // the polls.
    log.entries.clear();
    m_model->updateRecords();
    m_model->updateRecords();
    QCOMPARE(log.entries, QStringList());
}

void tst_EventDbLogModel::externalWipeClears_data()
{
    QTest::addColumn<bool>("recreate");
    QTest::newRow("rows deleted by another writer") << false;
    QTest::newRow("file replaced by a new database") << true;
}

void tst_EventDbLogModel::externalWipeClears()
{
    QFETCH(bool, recreate);
    QCOMPARE(m_writer->insertEventLogRecordBulk(records(100, 5)), SQLITE_OK);
    m_model->updateRecords();
    QCOMPARE(m_model->rowCount(), 5);

    SignalLog log(*m_model);
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    // Both ways end in an empty EventLog, but createDatabase() puts another file at the same name,
    // where a reader still holding the old one would go on seeing the old rows.
    QCOMPARE(recreate ? m_writer->createDatabase() : m_writer->deleteAllRecords(), SQLITE_OK);
    m_model->updateRecords();
    QCOMPARE(log.entries, QStringList({"cleared"}));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(m_model->rowCount(), 0);

    m_model->updateRecords();
    QCOMPARE(log.entries, QStringList({"cleared"}));

    // New rows after the wipe are listed from scratch.
    QCOMPARE(m_writer->insertEventLogRecordBulk(records(50, 2)), SQLITE_OK);
    // Times 50 and 51 are older than the 100 to 104 listed before, so they appear only if the wipe
    // also put the model's starting stamp back.
    m_model->updateRecords();
    QCOMPARE(listedTimes(*m_model), QList<int>({51, 50}));
}

void tst_EventDbLogModel::clearLog()
{
    QCOMPARE(m_writer->insertEventLogRecordBulk(records(100, 5)), SQLITE_OK);
    m_model->updateRecords();
    SignalLog log(*m_model);

    QCOMPARE(m_model->clearLog(), SQLITE_OK);
    QCOMPARE(log.entries, QStringList({"cleared"}));
    QCOMPARE(m_model->rowCount(), 0);
    // Asked through the other helper, so it shows that the rows left the file and not just the
    // list.
    QCOMPARE(m_writer->countRecords(3), 0);

    // The stamp starts over: older rows than those seen before are listed.
    QCOMPARE(m_writer->insertEventLogRecordBulk(records(10, 2)), SQLITE_OK);
    m_model->updateRecords();
    QCOMPARE(listedTimes(*m_model), QList<int>({11, 10}));
}

void tst_EventDbLogModel::failedClearKeepsTheList_data()
{
    // kind chooses how the clear is made to fail; reason is the whole text of clearFailure() and
    // the end of the warning.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no database file") << "missing" << "unable to open database file";
    QTest::newRow("another writer's lock") << "locked" << "database is locked";
    QTest::newRow("a link at its name") << "link" << "Is a symbolic link";
}

void tst_EventDbLogModel::failedClearKeepsTheList()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QCOMPARE(m_writer->insertEventLogRecordBulk(records(100, 2)), SQLITE_OK);
    m_model->updateRecords();
    const QString path = m_writer->databasePath();
    QTemporaryDir elsewhere;
    // Set in the locked case alone, which the last block of the test goes by.
    std::unique_ptr<EventDbFixture::LockHolder> writer;
    if (kind == QLatin1String("missing")) {
        QVERIFY(QFile::remove(path));
    } else if (kind == QLatin1String("locked")) {
        writer = std::make_unique<EventDbFixture::LockHolder>(path);
        QVERIFY(writer->holds());
    } else {
        const QString moved = elsewhere.filePath(QStringLiteral("events.sqlite"));
        // The real file moves away and a link takes its name: reads follow it, so polls go on
        // working, while the delete is refused.
        QVERIFY(QFile::rename(path, moved));
        QVERIFY(QFile::link(moved, path));
    }
    SignalLog log(*m_model);
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);

    // Has to come before the call. Qt Test also fails the test if the announced message never
    // arrives.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("ClearLog error: ") + reason));
    QVERIFY(m_model->clearLog() != SQLITE_OK);
    QCOMPARE(m_model->clearFailure(), reason);
    QCOMPARE(log.entries, QStringList());
    QCOMPARE(reset.count(), 0);
    QCOMPARE(listedTimes(*m_model), QList<int>({101, 100}));
    m_model->updateRecords();
    QCOMPARE(listedTimes(*m_model), QList<int>({101, 100}));
    // The missing file must not have been made again, and in the other cases both rows must still
    // be there.
    QVERIFY(!QFile::exists(path) || m_writer->countRecords(3) == 2);

    // Once the writer has let go, the clear is done.
    if (writer) {
        writer.reset();
        QCOMPARE(m_model->clearLog(), SQLITE_OK);
        QCOMPARE(m_model->clearFailure(), QString());
        QCOMPARE(log.entries, QStringList({"cleared"}));
        QCOMPARE(m_writer->countRecords(3), 0);
    }
}

void tst_EventDbLogModel::userLevel()
{
    QCOMPARE(m_writer->insertEventLogRecordBulk({record(100, 0, 0), record(101, 0, 1),
                                                 record(102, 0, 2), record(103, 0, 0)}),
             SQLITE_OK);
    SignalLog log(*m_model);
    m_model->updateRecords();
    QCOMPARE(listedTimes(*m_model), QList<int>({103, 100}));

    m_model->setUserLevel(2); // filter already 0
    QCOMPARE(listedTimes(*m_model), QList<int>({103, 100}));
    QCOMPARE(log.entries.count(QStringLiteral("cleared")), 0);

    m_model->setUserLevel(3);
    // User level 3 gives filter 1, so 101 (level 1) joins the list at the next poll while 102
    // (level 2) stays hidden.
    QCOMPARE(m_model->levelFilter(), 1);
    QCOMPARE(m_model->rowCount(), 0);
    m_model->updateRecords();
    QCOMPARE(listedTimes(*m_model), QList<int>({103, 101, 100}));

    // Setting level 3 again empties the list even though the filter is already 1; setUserLevel(2)
    // at filter 0 cleared nothing.
    m_model->setUserLevel(3);
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(log.entries.count(QStringLiteral("cleared")), 2);

    m_model->setUserLevel(1);
    QCOMPARE(m_model->levelFilter(), 0);
    // The filter drops from 1 to 0, and the clear is announced although the list is empty already.
    QCOMPARE(log.entries.count(QStringLiteral("cleared")), 3);
    m_model->updateRecords();
    QCOMPARE(listedTimes(*m_model), QList<int>({103, 100}));
}

void tst_EventDbLogModel::cellData()
{
    // Plain SQL lets the test choose the row number: 70000 would come back as 4464 if it were cut
    // to 16 bits.
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(m_writer->databasePath()).constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db,
                          "INSERT INTO EventLog(Idx,Time,Millisecs,UserLevel,SourceMac,Component,"
                          "SubComponent,EventId,ActiveClear,Parametric1,Parametric2) VALUES "
                          "(70000,1700000000,250,0,12,5,6,609,0,480,7)",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(db);
    m_model->updateRecords();
    QCOMPARE(m_model->rowCount(), 1);

    auto cell = [&](int column) { return m_model->index(0, column).data(); };
    QCOMPARE(cell(EventDbLogModel::IdxColumn).toLongLong(), 70000);
    QCOMPARE(cell(EventDbLogModel::DateTimeColumn).toDateTime(),
             QDateTime(QDate(2023, 11, 14), QTime(22, 13, 20, 250), Qt::UTC));
    QCOMPARE(cell(EventDbLogModel::SourceMacColumn).toInt(), 12);
    QCOMPARE(cell(EventDbLogModel::ComponentColumn).toInt(), 5);
    QCOMPARE(cell(EventDbLogModel::SubComponentColumn).toInt(), 6);
    QCOMPARE(cell(EventDbLogModel::EventIdColumn).toInt(), 609);
    QCOMPARE(cell(EventDbLogModel::ActiveClearColumn).toBool(), false);
    QCOMPARE(cell(EventDbLogModel::Parametric1Column).toInt(), 480);
    QCOMPARE(cell(EventDbLogModel::Parametric2Column).toInt(), 7);
    // ColumnRoleStart plus a column number reads that column as a role, here EventId through the
    // cell of column 0.
    QCOMPARE(m_model->index(0, 0).data(EventDbLogModel::ColumnRoleStart + EventDbLogModel::EventIdColumn)
                 .toInt(),
             609);
}

void tst_EventDbLogModel::instanceIsShared()
{
    // Owns the shared model and deletes it at the end of the test; declared before the tester, so
    // the tester is gone by then.
    QObject owner;
    EventDbLogModel *first = EventDbLogModel::instance(&owner);
    QAbstractItemModelTester tester(first);
    QCOMPARE(EventDbLogModel::instance(nullptr), first);
    QCOMPARE(first->parent(), &owner);
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_EventDbLogModel)
#include "tst_eventdblogmodel.moc"

/*
 * Runs SqlHelper on real database files and checks what it returns, what it reports and what it
 * leaves on disk. init() creates a new database in a temporary folder for every test function and
 * data row, and m_db is the helper under test. Changes SqlHelper would not make itself (odd row
 * numbers, foreign schemas, damage, locks held by another writer) come from separate connections,
 * EventDbFixture or plain file access. Rows are mostly read back through newest(), and output is
 * caught by printedBy(). The memory of failures already printed is shared by all helpers of the
 * process, so the tests that count printed lines depend on the order of failures and successes.
 */
#include "eventdbfixture.h"
#include "sqlhelper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Idx is left alone, as the table numbers the rows itself, from 1 in a new database. The remaining
// fields are fixed values no test tells rows apart by.
EventLogRecord record(int time, int millisecs, int userLevel = 0, int sourceMac = 1,
                      int eventId = 100)
{
    EventLogRecord r;
    r.Time = time;
    r.Millisecs = quint16(millisecs);
    r.UserLevel = quint16(userLevel);
    r.SourceMac = quint16(sourceMac);
    r.Component = 2;
    r.SubComponent = 3;
    r.EventId = quint16(eventId);
    r.ActiveClear = 1;
    r.Parametric1 = 4;
    r.Parametric2 = 5;
    return r;
}

// "time.millisecs" per row, in the order the query returns them.
QStringList stamps(const QVector<EventLogRecord> &rows)
{
    // Milliseconds are not padded: 100 s and 5 ms reads "100.5", 200 s and 999 ms "200.999".
    QStringList out;
    for (const EventLogRecord &r : rows)
        out << QStringLiteral("%1.%2").arg(r.Time).arg(r.Millisecs);
    return out;
}

// sqlite3_close() refuses to close while a prepared statement is left, so statements must be
// finalized before the Connection goes.
struct SqliteCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, SqliteCloser>;

// A second, independent connection, as another process would hold.
Connection openConnection(const QString &path)
{
    // Without SQLITE_OPEN_CREATE a wrong path makes no new file. The result code is dropped; a
    // failed open shows at the first statement run on the connection.
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    return Connection(db);
}

int execute(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// What `run` prints to standard output, where the access layer prints its
// failures.
QByteArray printedBy(const std::function<void()> &run)
{
    QTemporaryFile capture;
    // The text returned here fails the caller's comparison, since it is neither empty nor holds
    // the expected message.
    if (!capture.open())
        return "cannot capture standard output";
    // Sends text buffered so far to the real output; otherwise it would end up in the capture.
    std::fflush(stdout);
    // The descriptor itself is redirected, not a stream object, so whatever the process writes to
    // standard output is caught. That includes Qt Test's own messages: a check failing inside run
    // reports into the capture and leaves only the lambda, not the test.
    const int saved = dup(STDOUT_FILENO);
    dup2(capture.handle(), STDOUT_FILENO);
    run();
    // Must happen before the descriptor is put back, or buffered text would miss the capture and
    // turn up on the real output.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    // The duplicated descriptor shares its offset with the file, and the writes have moved it to
    // the end.
    capture.seek(0);
    return capture.readAll();
}

} // namespace

class tst_SqlHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // A new database has the table, its four indexes and the row-limit
    // trigger; creating it again starts from an empty file.
    void createDatabase();
    // Without a folder the file is events.sqlite in the working directory.
    void defaultsToWorkingDirectory();
    // A row reads back field by field; NULL columns read as 0.
    void insertAndReadBack();
    // Inserting the 15001st row drops the oldest by Time, Millisecs, Idx.
    void keepsNewest15000();
    // Newer-than queries: newest first, ties broken by the later insert,
    // at most limit rows, only rows visible at the user level.
    void newerRecords_data();
    void newerRecords();
    // Both functions look at rows whose level is at most the given one.
    void countAndAverageByLevel_data();
    void countAndAverageByLevel();
    // The count of newer rows and the stamp of the newest of them, however
    // the rows were inserted.
    void latestRecordsInfo_data();
    void latestRecordsInfo();
    // Row numbers past 65535 find and delete exactly their row.
    void largeIdxKeptWhole();
    // One failing INSERT rolls the whole bulk back and reports it.
    void bulkInsertAllOrNothing();
    // Deleting by source or by number leaves the other rows, deleting all rows leaves the file,
    // and deleting a row that is already gone succeeds.
    void deletes();
    // Reads take no write lock: they work on a read-only file and while
    // another connection is writing.
    void readsNeedNoWriteLock();
    // Unusable files give the SQLite code and a message, never a crash,
    // and nothing is deleted.
    void badFiles_data();
    void badFiles();
    // A database that cannot be opened (polled again and again) is printed
    // once, by any connection, until the failure changes or an open
    // succeeds; every failed open still keeps its message.
    void openFailurePrintedOnce();
    // A query that fails on a damaged file is printed once however often it
    // is polled, and again only after it worked and failed anew.
    void queryFailurePrintedOnce();
    // A file that is not the unit's database is refused before any of its
    // SQL runs, for every operation, at once, and said once; nothing in it
    // changes.
    void refusesWhatIsNotTheUnits_data();
    void refusesWhatIsNotTheUnits();
    // Long values and SQL that would run on are stopped, soon; the time a
    // row callback takes is the caller's.
    void boundsWhatRuns();
    // Reads look at the newest rows the unit keeps, whatever else the file
    // holds.
    void readsTheNewestRowsOnly();
    // A delete waits a moment for another writer; a writer that keeps its
    // lock fails it.
    void waitsForAnotherWriter();
    // A link or a second name at the database's or its journal's name is
    // never written through; reads follow a link.
    void writesNeverFollowLinks_data();
    void writesNeverFollowLinks();

private:
    // The default limit lies above MaxRows, so SqlHelper's own cap decides; the default start 0.0
    // takes in every row with a later stamp.
    QVector<EventLogRecord> newest(int limit = 100000, int time = 0, int millisecs = 0);

    // Declared first and reset last, as m_db works on a file in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SqlHelper> m_db;
};

void tst_SqlHelper::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_db = std::make_unique<SqlHelper>(m_dir->path());
    QCOMPARE(m_db->createDatabase(), SQLITE_OK);
}

void tst_SqlHelper::cleanup()
{
    m_db.reset();
    m_dir.reset();
}

QVector<EventLogRecord> tst_SqlHelper::newest(int limit, int time, int millisecs)
{
    QVector<EventLogRecord> rows;
    // The code is dropped, so a failed read looks like a short or empty result; tests that care
    // ask lastErrorCode() afterwards. The record is valid only during the callback, hence the
    // copy.
    const int rc = m_db->selectNewerRecords(time, millisecs, limit, [&](EventLogRecord *r) {
        rows.append(*r);
        return true;
    });
    Q_UNUSED(rc)
    return rows;
}

void tst_SqlHelper::createDatabase()
{
    Connection db = openConnection(m_db->databasePath());
    QStringList objects;
    sqlite3_stmt *statement = nullptr;
    // Leaves out the objects SQLite names itself and sorts the rest, so the whole list can be
    // compared at once.
    sqlite3_prepare_v2(db.get(), "SELECT type || ' ' || name FROM sqlite_master "
                                 "WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name",
                       -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        objects << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    // The comma in the last index name belongs to the name; the shorter "idxEventLog_Time" sorts
    // ahead of it.
    QCOMPARE(objects, QStringList({"index idxEventLog_EventId", "index idxEventLog_SourceMac",
                                   "index idxEventLog_Time", "index idxEventLog_Time,Millisecs",
                                   "table EventLog", "trigger max_rows"}));
    // Lets go of the file before createDatabase() deletes it further down.
    db.reset();

    QCOMPARE(m_db->insertEventLogRecord(record(10, 0)), SQLITE_OK);
    QCOMPARE(m_db->countRecords(3), 1);
    QCOMPARE(m_db->createDatabase(), SQLITE_OK);
    QCOMPARE(m_db->countRecords(3), 0);
    QVERIFY(m_db->lastError().isEmpty());
}

void tst_SqlHelper::defaultsToWorkingDirectory()
{
    // The working directory belongs to the whole process, so it has to be put back for the tests
    // that follow.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    {
        // The path is relative and each operation opens it anew, so the helper may be used only
        // while the directory is changed; the block ends its life before that.
        SqlHelper here;
        QCOMPARE(here.databasePath(), QStringLiteral("events.sqlite"));
        QCOMPARE(here.insertEventLogRecord(record(10, 0)), SQLITE_OK);
    }
    QVERIFY(QDir::setCurrent(previous));
    // The same file reached through the folder's path holds the row.
    QCOMPARE(m_db->countRecords(0), 1);
}

void tst_SqlHelper::insertAndReadBack()
{
    // Every field gets a value of its own, so two columns swapped on the way in or out would show.
    // 65535 is the largest value a quint16 holds.
    EventLogRecord r;
    r.Time = 1700000000;
    r.Millisecs = 999;
    r.UserLevel = 2;
    r.SourceMac = 63;
    r.Component = 7;
    r.SubComponent = 8;
    r.EventId = 609;
    r.ActiveClear = 1;
    r.Parametric1 = 65535;
    r.Parametric2 = 12345;
    QCOMPARE(m_db->insertEventLogRecord(r), SQLITE_OK);

    QVector<EventLogRecord> rows;
    // The first row of a new database has number 1.
    QCOMPARE(m_db->selectRecordByIdx(1, [&](EventLogRecord *row) { rows.append(*row); return true; }),
             SQLITE_OK);
    QCOMPARE(rows.size(), 1);
    const EventLogRecord &back = rows.first();
    QCOMPARE(back.Idx, 1);
    QCOMPARE(back.Time, r.Time);
    QCOMPARE(back.Millisecs, r.Millisecs);
    QCOMPARE(back.UserLevel, r.UserLevel);
    QCOMPARE(back.SourceMac, r.SourceMac);
    QCOMPARE(back.Component, r.Component);
    QCOMPARE(back.SubComponent, r.SubComponent);
    QCOMPARE(back.EventId, r.EventId);
    QCOMPARE(back.ActiveClear, r.ActiveClear);
    QCOMPARE(back.Parametric1, r.Parametric1);
    QCOMPARE(back.Parametric2, r.Parametric2);

    // The INSERT names neither SubComponent nor the two Parametric columns; this row, number 2, is
    // the one that reads them back as 0.
    Connection db = openConnection(m_db->databasePath());
    QCOMPARE(execute(db.get(), "INSERT INTO EventLog(Time,Millisecs,UserLevel,SourceMac,Component,"
                               "EventId,ActiveClear) VALUES (5,0,0,1,1,1,0)"),
             SQLITE_OK);
    rows.clear();
    QCOMPARE(m_db->selectRecordByIdx(2, [&](EventLogRecord *row) { rows.append(*row); return true; }),
             SQLITE_OK);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().SubComponent, quint16(0));
    QCOMPARE(rows.first().Parametric1, quint16(0));
    QCOMPARE(rows.first().Parametric2, quint16(0));
}

void tst_SqlHelper::keepsNewest15000()
{
    // The oldest row by time is inserted halfway, so age, not insertion
    // order, decides which row goes.
    QVector<EventLogRecord> rows;
    // 15001 rows, one over the limit. Row i has second 1000 + i, except i = 7000, which gets
    // second 500 and source 9 as its mark.
    for (int i = 0; i < 15001; ++i)
        rows.append(i == 7000 ? record(500, 0, 0, 9) : record(1000 + i, i % 1000));
    QCOMPARE(m_db->insertEventLogRecordBulk(rows), SQLITE_OK);

    QCOMPARE(m_db->countRecords(3), 15000);
    const QVector<EventLogRecord> kept = newest();
    QCOMPARE(kept.size(), 15000);
    // The last row, i = 15000, is the newest at second 16000 and has number 15001, as numbers
    // start at 1.
    QCOMPARE(kept.first().Time, 1000 + 15000);
    QCOMPARE(kept.first().Idx, 15001);
    // Row i = 0 is the oldest left once the one at second 500 is gone.
    QCOMPARE(kept.last().Time, 1000);
    for (const EventLogRecord &r : kept)
        QVERIFY(r.SourceMac != 9);

    // One more single insert keeps the count and drops the next oldest.
    QCOMPARE(m_db->insertEventLogRecord(record(99999, 0)), SQLITE_OK);
    // The row at second 1000 made way for 99999, so 1001 is now the oldest.
    QCOMPARE(m_db->countRecords(3), 15000);
    QCOMPARE(newest().last().Time, 1001);
}

void tst_SqlHelper::newerRecords_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("millisecs");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("userLevel");
    QTest::addColumn<QStringList>("expected");

    // Rows (time.millisecs level), in insertion order: 100.5 L0, 300.1 L0,
    // 200.999 L3, 300.1 L0 (same stamp, later insert), 50.0 L1.
    QTest::newRow("everything, newest first")
        << 0 << 0 << 100 << 3 << QStringList({"300.1", "300.1", "200.999", "100.5", "50.0"});
    QTest::newRow("limit") << 0 << 0 << 2 << 3 << QStringList({"300.1", "300.1"});
    // 300.1 has fewer milliseconds than the start 200.999, so a query that compared the two parts
    // separately would miss it.
    QTest::newRow("newer than a second")
        << 200 << 999 << 100 << 3 << QStringList({"300.1", "300.1"});
    QTest::newRow("same second, later millisecond")
        << 300 << 0 << 100 << 3 << QStringList({"300.1", "300.1"});
    // Rows stamped exactly at the starting point do not count as newer.
    QTest::newRow("nothing newer") << 300 << 1 << 100 << 3 << QStringList();
    QTest::newRow("level 0 hides levels 1 and 3")
        << 0 << 0 << 100 << 0 << QStringList({"300.1", "300.1", "100.5"});
    QTest::newRow("level 1") << 0 << 0 << 100 << 1 << QStringList({"300.1", "300.1", "100.5", "50.0"});
}

void tst_SqlHelper::newerRecords()
{
    QFETCH(int, time);
    QFETCH(int, millisecs);
    QFETCH(int, limit);
    QFETCH(int, userLevel);
    QFETCH(QStringList, expected);

    QCOMPARE(m_db->insertEventLogRecordBulk({record(100, 5), record(300, 1), record(200, 999, 3),
                                             record(300, 1), record(50, 0, 1)}),
             SQLITE_OK);
    QVector<EventLogRecord> rows;
    // The level test comes on top of the stamp and the limit, so each data row changes one of them
    // and keeps the others wide.
    QCOMPARE(m_db->selectNewerRecordsForUserLevel(time, millisecs, limit, userLevel,
                                                  [&](EventLogRecord *r) {
                                                      rows.append(*r);
                                                      return true;
                                                  }),
             SQLITE_OK);
    QCOMPARE(stamps(rows), expected);
    // Equal stamps come later insert first.
    if (rows.size() >= 2 && rows[0].Time == 300)
        QVERIFY(rows[0].Idx > rows[1].Idx);

    // No row here lies above level 3, so the query without a level must give the same list.
    if (userLevel == 3)
        QCOMPARE(stamps(newest(limit, time, millisecs)), expected);
}

void tst_SqlHelper::countAndAverageByLevel_data()
{
    QTest::addColumn<int>("userLevel");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("average");

    // Levels nest: level 0 takes (100 + 200) / 2 = 150, level 1 adds 300 for 200, level 3 adds 400
    // for 250.
    QTest::newRow("level 0") << 0 << 2 << 150.0;
    QTest::newRow("level 1") << 1 << 3 << 200.0;
    QTest::newRow("level 3") << 3 << 4 << 250.0;
    // With no row to average the result is 0, the same value a failed read gives.
    QTest::newRow("below every row") << -1 << 0 << 0.0;
}

void tst_SqlHelper::countAndAverageByLevel()
{
    QFETCH(int, userLevel);
    QFETCH(int, count);
    QFETCH(double, average);

    QCOMPARE(m_db->insertEventLogRecordBulk({record(100, 0, 0), record(200, 0, 0),
                                             record(300, 0, 1), record(400, 0, 3)}),
             SQLITE_OK);
    QCOMPARE(m_db->countRecords(userLevel), count);
    QCOMPARE(m_db->averageTimeOfLatest(userLevel), average);
}

void tst_SqlHelper::latestRecordsInfo_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("millisecs");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("newestTime");
    QTest::addColumn<int>("newestMillisecs");

    QTest::newRow("from the start") << 0 << 0 << 5 << 300 << 7;
    // 300.7 and 300.1 are newer than 200.999; the newest stamp is that of 300.7 whatever the
    // start.
    QTest::newRow("from the middle") << 200 << 999 << 2 << 300 << 7;
    QTest::newRow("within the newest second") << 300 << 1 << 1 << 300 << 7;
    // The stamps are set to 0 here, not left at the starting point.
    QTest::newRow("nothing newer") << 300 << 7 << 0 << 0 << 0;
}

void tst_SqlHelper::latestRecordsInfo()
{
    QFETCH(int, time);
    QFETCH(int, millisecs);
    QFETCH(int, count);
    QFETCH(int, newestTime);
    QFETCH(int, newestMillisecs);

    // The newest row is neither the first nor the last inserted.
    QCOMPARE(m_db->insertEventLogRecordBulk({record(100, 5), record(300, 7), record(200, 999),
                                             record(300, 1), record(150, 0)}),
             SQLITE_OK);
    // Starts at a value no count can have, so a count that was never written is noticed.
    int n = -1;
    QCOMPARE(m_db->latestRecordsInfo(time, millisecs, n), SQLITE_OK);
    QCOMPARE(n, count);
    QCOMPARE(time, newestTime);
    QCOMPARE(millisecs, newestMillisecs);
}

void tst_SqlHelper::largeIdxKeptWhole()
{
    Connection db = openConnection(m_db->databasePath());
    // 70000 & 0xFFFF == 4464: a row number cut to 16 bits would hit it.
    QCOMPARE(execute(db.get(),
                     "INSERT INTO EventLog(Idx,Time,Millisecs,UserLevel,SourceMac,Component,"
                     "EventId,ActiveClear) VALUES (4464,10,0,0,1,1,1,0), (70000,20,0,0,2,1,1,0)"),
             SQLITE_OK);
    db.reset();

    QVector<EventLogRecord> rows = newest();
    QCOMPARE(rows.size(), 2);
    // Second 20 against second 10 puts row 70000 first.
    QCOMPARE(rows.first().Idx, 70000);

    rows.clear();
    QCOMPARE(m_db->selectRecordByIdx(70000, [&](EventLogRecord *r) { rows.append(*r); return true; }),
             SQLITE_OK);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().SourceMac, quint16(2));

    // Cut to 16 bits this would delete row 4464 instead, the one that must be left.
    QCOMPARE(m_db->deleteRecordByIdx(70000), SQLITE_OK);
    rows = newest();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().Idx, 4464);

    // New rows continue after the largest row number.
    QCOMPARE(m_db->insertEventLogRecord(record(30, 0)), SQLITE_OK);
    // Row 70000 is deleted by now and 4464 is the largest left, yet the next number is 70001: the
    // number of a deleted row does not come back.
    QCOMPARE(newest().first().Idx, 70001);
}

void tst_SqlHelper::bulkInsertAllOrNothing()
{
    // A second row of event 999 breaks the index's uniqueness.
    QCOMPARE(m_db->insertEventLogRecord(record(10, 0, 0, 1, 999)), SQLITE_OK);
    Connection db = openConnection(m_db->databasePath());
    // The index covers rows of event 999 only, so the other rows may share event 100. It is
    // neither a view nor a trigger, so SqlHelper still accepts the file.
    QCOMPARE(execute(db.get(), "CREATE UNIQUE INDEX reject ON EventLog(EventId) WHERE EventId = 999"), SQLITE_OK);
    db.reset();

    // The bad row comes first, in the middle and last; in the last case two rows have already gone
    // in and must be taken back.
    for (int failing : {0, 1, 2}) {
        QVector<EventLogRecord> rows{record(20, 0), record(21, 0), record(22, 0)};
        rows[failing].EventId = 999;
        QCOMPARE(m_db->insertEventLogRecordBulk(rows), SQLITE_CONSTRAINT);
        QVERIFY2(m_db->lastError().startsWith(
                     QLatin1String("SQL Failure: SharedFiles\\SqlHelper insertEventLogRecordBulk")),
                 qPrintable(m_db->lastError()));
        // The seconds are 20, 21 and 22, so "values(2" with the failing position names the very
        // INSERT that failed, for example "values(21" for position 1.
        QCOMPARE(m_db->lastError().contains(QLatin1String("values(2") + QString::number(failing)),
                 true);
        // What remains is the row of event 999 from the start.
        QCOMPARE(m_db->countRecords(3), 1);
    }
    // A good bulk goes through right after the failures, so none of them left a transaction open.
    QCOMPARE(m_db->insertEventLogRecordBulk({record(20, 0), record(21, 0)}), SQLITE_OK);
    QCOMPARE(m_db->countRecords(3), 3);
}

void tst_SqlHelper::deletes()
{
    QCOMPARE(m_db->insertEventLogRecordBulk({record(10, 0, 0, 1), record(11, 0, 0, 2),
                                             record(12, 0, 0, 1), record(13, 0, 0, 3)}),
             SQLITE_OK);
    // Source 1 has rows 1 and 3 (seconds 10 and 12). Left are row 2 at second 11 and row 4 at
    // second 13, which the next delete takes by number.
    QCOMPARE(m_db->deleteRecordsBySourceMac(1), SQLITE_OK);
    QCOMPARE(stamps(newest()), QStringList({"13.0", "11.0"}));
    QCOMPARE(m_db->deleteRecordByIdx(4), SQLITE_OK);
    QCOMPARE(stamps(newest()), QStringList({"11.0"}));
    QCOMPARE(m_db->deleteRecordByIdx(4), SQLITE_OK); // already gone: nothing to do
    QCOMPARE(m_db->deleteAllRecords(), SQLITE_OK);
    QCOMPARE(m_db->countRecords(3), 0);
    // Emptying the table is not createDatabase(): the file stays.
    QVERIFY(QFile::exists(m_db->databasePath()));
}

void tst_SqlHelper::readsNeedNoWriteLock()
{
    QCOMPARE(m_db->insertEventLogRecordBulk({record(10, 0), record(11, 0)}), SQLITE_OK);

    Connection writer = openConnection(m_db->databasePath());
    // Takes the write lock at once without writing: others may still read, but a second writer has
    // to wait.
    QCOMPARE(execute(writer.get(), "BEGIN IMMEDIATE"), SQLITE_OK);
    QCOMPARE(newest().size(), 2);
    QCOMPARE(m_db->countRecords(0), 2);
    // Writers still wait for each other.
    QCOMPARE(m_db->insertEventLogRecord(record(12, 0)), SQLITE_BUSY);
    QCOMPARE(execute(writer.get(), "ROLLBACK"), SQLITE_OK);
    writer.reset();

    QFile file(m_db->databasePath());
    // With the owner's write permission gone, both the row query and latestRecordsInfo() still
    // have to give their rows.
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner));
    QCOMPARE(newest().size(), 2);
    int time = 0, millisecs = 0, count = 0;
    QCOMPARE(m_db->latestRecordsInfo(time, millisecs, count), SQLITE_OK);
    QCOMPARE(count, 2);
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

void tst_SqlHelper::badFiles_data()
{
    // kind chooses what is put in the database's place, the two codes are expected from reads and
    // writes, and message is a part of lastError().
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("readCode");
    QTest::addColumn<int>("writeCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing") << "missing" << SQLITE_CANTOPEN << SQLITE_CANTOPEN
                             << "Could not open Event Log Database";
    QTest::newRow("not a database") << "text" << SQLITE_NOTADB << SQLITE_NOTADB
                                    << "file is not a database";
    // SQLite takes a file of no bytes for an empty database, so it opens and is refused for its
    // missing table.
    QTest::newRow("no event table") << "empty" << SQLITE_CANTOPEN << SQLITE_CANTOPEN
                                    << "It holds no table EventLog";
    QTest::newRow("locked by another writer") << "locked" << SQLITE_BUSY << SQLITE_BUSY
                                              << "database is locked";
    // Never opened: it would hold the program.
    QTest::newRow("a named pipe in its place") << "pipe" << SQLITE_CANTOPEN << SQLITE_CANTOPEN
                                               << "Is a named pipe (FIFO), not a file";
    QTest::newRow("a named pipe in its journal's place") << "journal pipe" << SQLITE_CANTOPEN << SQLITE_CANTOPEN
                                                         << "events.sqlite-journal (Is a named pipe (FIFO)";
}

void tst_SqlHelper::badFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, readCode);
    QFETCH(int, writeCode);
    QFETCH(QString, message);

    const QString path = m_db->databasePath();
    // Declared out here so that the lock lasts through all the checks below.
    Connection holder;
    if (kind == QLatin1String("missing")) {
        QVERIFY(QFile::remove(path));
    } else if (kind == QLatin1String("text") || kind == QLatin1String("empty")) {
        QVERIFY(QFile::remove(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The "empty" case writes nothing and leaves a file of no bytes.
        if (kind == QLatin1String("text"))
            file.write(QByteArray("These are not the rows you are looking for.\n").repeated(40));
    } else if (kind == QLatin1String("pipe")) {
        QVERIFY(QFile::remove(path));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("journal pipe")) {
        // The database itself stays sound; the pipe sits at the name SQLite uses for its rollback
        // journal.
        QCOMPARE(::mkfifo(QFile::encodeName(path + QStringLiteral("-journal")).constData(), 0600), 0);
    } else {
        QCOMPARE(m_db->insertEventLogRecord(record(10, 0)), SQLITE_OK);
        holder = openConnection(path);
        // An exclusive lock shuts out readers too, unlike the BEGIN IMMEDIATE of
        // readsNeedNoWriteLock().
        QCOMPARE(execute(holder.get(), "BEGIN EXCLUSIVE"), SQLITE_OK);
    }
    // False for a pipe as well as for a missing file, so the test never opens the pipe, which
    // would block it.
    const bool existed = QFileInfo(path).isFile();
    QByteArray before;
    if (existed) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        before = file.readAll();
    }

    QCOMPARE(m_db->countRecords(3), 0);
    QCOMPARE(m_db->lastErrorCode(), readCode);
    QVERIFY2(m_db->lastError().contains(message), qPrintable(m_db->lastError()));

    QCOMPARE(m_db->averageTimeOfLatest(3), 0.0);
    // Values no query would give, so it shows whether a failed call has written to count.
    int time = 7, millisecs = 8, count = 9;
    QCOMPARE(m_db->latestRecordsInfo(time, millisecs, count), readCode);
    QCOMPARE(count, 9); // untouched on failure
    QCOMPARE(newest().size(), 0);
    QCOMPARE(m_db->lastErrorCode(), readCode);

    QCOMPARE(m_db->deleteAllRecords(), writeCode);
    QCOMPARE(m_db->insertEventLogRecord(record(20, 0)), writeCode);
    QCOMPARE(m_db->lastErrorCode(), writeCode);
    QVERIFY(!m_db->lastError().isEmpty());

    holder.reset();
    // The refused insert must not have created the missing file or put a file in the pipe's place.
    QCOMPARE(QFileInfo(path).isFile(), existed);
    if (existed) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
}

void tst_SqlHelper::openFailurePrintedOnce()
{
    const QString message = QStringLiteral("Could not open Event Log Database");
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // Two helpers on one path fail alike; between them they must print one line, not one each.
    SqlHelper poll(empty.path());
    SqlHelper other(empty.path());
    QByteArray printed = printedBy([&] {
        for (int i = 0; i < 3; ++i) {
            poll.countRecords(0);
            other.countRecords(0);
        }
    });
    // Six failed opens, one line.
    QCOMPARE(printed.count(message.toUtf8()), 1);
    // 14 is SQLITE_CANTOPEN.
    QVERIFY2(printed.contains("RC: 14"), printed.constData());
    QCOMPARE(other.lastErrorCode(), SQLITE_CANTOPEN);
    QVERIFY(other.lastError().startsWith(message));

    // Another failure is news, and so is the first one again after an open
    // that succeeded.
    printed = printedBy([&] {
        // Another path makes another failure, so this one is printed, and so is poll's next one
        // because the failure has changed back.
        SqlHelper(m_dir->filePath(QStringLiteral("missing"))).countRecords(0);
        poll.countRecords(0);
        // An open that succeeds, on the still empty database of init(). After it poll's failure is
        // news again, but its repeat is not.
        QCOMPARE(m_db->countRecords(0), 0);
        poll.countRecords(0);
        poll.countRecords(0);
    });
    QCOMPARE(printed.count(message.toUtf8()), 3);
}

void tst_SqlHelper::queryFailurePrintedOnce()
{
    // Enough rows to fill many pages behind the two that damage() spares.
    QCOMPARE(EventDbFixture::addEvents(m_db->databasePath(), 3000), SQLITE_OK);
    QFile file(m_db->databasePath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QByteArray whole = file.readAll();
    // The schema stays on the first page; the rows and indexes behind it
    // are damaged.
    const auto damage = [&] {
        // Skips two pages of 4096 bytes, so the file still opens with a sound schema and the
        // failure comes from the query, not from the open.
        QVERIFY(file.seek(2 * 4096));
        QVERIFY(file.write(QByteArray(whole.size() - 2 * 4096, '\x5a')) > 0);
        // SQLite reads through a descriptor of its own and would not see bytes still in QFile's
        // buffer.
        QVERIFY(file.flush());
    };
    // Two different queries fail in turn. If only the last failure were remembered, each would
    // look like a change and every round would print both.
    const auto poll = [&] {
        int time = 0, millisecs = 0, count = 0;
        const int rc = m_db->latestRecordsInfo(time, millisecs, count);
        m_db->averageTimeOfLatest(0);
        return rc;
    };
    damage();
    QByteArray printed = printedBy([&] { QCOMPARE(poll(), SQLITE_CORRUPT); });
    QVERIFY2(printed.contains("Failed to Get latest records"), printed.constData());
    printed = printedBy([&] {
        QCOMPARE(poll(), SQLITE_CORRUPT);
        QCOMPARE(poll(), SQLITE_CORRUPT);
    });
    // Two more rounds of both queries print nothing.
    QCOMPARE(printed, QByteArray());
    QCOMPARE(m_db->lastErrorCode(), SQLITE_CORRUPT);

    QVERIFY(file.seek(0));
    QVERIFY(file.write(whole) == whole.size());
    QVERIFY(file.flush());
    printed = printedBy([&] {
        // A success makes the next failure news, so the damage that follows is printed once more.
        QCOMPARE(poll(), SQLITE_OK);
        damage();
        QCOMPARE(poll(), SQLITE_CORRUPT);
    });
    QCOMPARE(printed.count("Failed to Get latest records"), 1);
}

void tst_SqlHelper::refusesWhatIsNotTheUnits_data()
{
    // sql turns a good database into one to be refused; reason is the whole of lastReason().
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<QString>("reason");

    // Has no end condition: once such a query is started, it ends only by being stopped.
    const QByteArray endless = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) ";
    // The view offers all eleven column names, so looking at names alone would let it pass.
    QTest::newRow("EventLog a view over an endless query")
        << "DROP TABLE EventLog; CREATE VIEW EventLog AS " + endless
               + "SELECT i AS Idx, i AS Time, 0 AS Millisecs, 0 AS UserLevel, 0 AS SourceMac, 0 AS Component, "
                 "0 AS SubComponent, 0 AS EventId, 0 AS ActiveClear, 0 AS Parametric1, 0 AS Parametric2 FROM n"
        << "EventLog is a view, not a table";
    QTest::newRow("another view") << QByteArray("CREATE VIEW Other AS SELECT 1") << "It holds a view";
    // Would run at the first row deleted, so a delete must be refused before it starts.
    QTest::newRow("an endless trigger before a delete")
        << "CREATE TRIGGER hold BEFORE DELETE ON EventLog BEGIN SELECT count(*) FROM (" + endless
               + "SELECT i FROM n); END"
        << "It holds a trigger that is not the unit's";
    // Carries the right name with another body, which would empty the table at each insert; the
    // name alone must not be enough.
    QTest::newRow("the row limit changed")
        << QByteArray("DROP TRIGGER max_rows; CREATE TRIGGER max_rows AFTER INSERT ON EventLog BEGIN "
                      "DELETE FROM EventLog; END")
        << "It holds a trigger that is not the unit's";
    QTest::newRow("no EventLog") << QByteArray("DROP TABLE EventLog; CREATE TABLE Other(x)")
                                 << "It holds no table EventLog";
    // Has the right name and column names again, but its rows would come from a module instead of
    // an ordinary table.
    QTest::newRow("a virtual EventLog")
        << QByteArray("DROP TABLE EventLog; CREATE VIRTUAL TABLE EventLog USING fts5(Idx, Time, Millisecs, "
                      "UserLevel, SourceMac, Component, SubComponent, EventId, ActiveClear, Parametric1, "
                      "Parametric2)")
        << "EventLog is a virtual table";
    QTest::newRow("a column missing") << QByteArray("ALTER TABLE EventLog DROP COLUMN Parametric2")
                                      << "EventLog has other columns than the unit's";
    QTest::newRow("a column more") << QByteArray("ALTER TABLE EventLog ADD COLUMN Extra INTEGER")
                                   << "EventLog has other columns than the unit's";
    QTest::newRow("a computed column")
        << QByteArray("ALTER TABLE EventLog ADD COLUMN Big AS (zeroblob(100000000))")
        << "EventLog has other columns than the unit's";
}

void tst_SqlHelper::refusesWhatIsNotTheUnits()
{
    QFETCH(QByteArray, sql);
    QFETCH(QString, reason);

    QCOMPARE(m_db->insertEventLogRecord(record(10, 0)), SQLITE_OK);
    QCOMPARE(EventDbFixture::execute(m_db->databasePath(), sql), SQLITE_OK);
    QFile file(m_db->databasePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();

    QElapsedTimer clock;
    clock.start();
    const QByteArray printed = printedBy([&] {
        // The second round shows that the answers stay the same and that repeats are not printed.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(m_db->countRecords(3), 0);
            QCOMPARE(m_db->lastErrorCode(), SQLITE_CANTOPEN);
            QCOMPARE(m_db->lastReason(), reason);
            QCOMPARE(m_db->averageTimeOfLatest(3), 0.0);
            int time = 0, millisecs = 0, count = 0;
            QCOMPARE(m_db->latestRecordsInfo(time, millisecs, count), SQLITE_CANTOPEN);
            QCOMPARE(newest().size(), 0);
            QCOMPARE(m_db->deleteAllRecords(), SQLITE_CANTOPEN);
            QCOMPARE(m_db->lastReason(), reason);
            QCOMPARE(m_db->insertEventLogRecord(record(20, 0)), SQLITE_CANTOPEN);
        }
    });
    // A guard against a hang, not a measure.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    // Six operations in each of two rounds make twelve refusals but one line.
    QCOMPARE(printed.count("Could not open Event Log Database"), 1);
    QVERIFY2(printed.contains(reason.toUtf8()), printed.constData());
    QVERIFY(file.seek(0));
    QCOMPARE(file.readAll(), before);
}

void tst_SqlHelper::boundsWhatRuns()
{
    const QString path = m_db->databasePath();
    QCOMPARE(m_db->insertEventLogRecord(record(10, 0)), SQLITE_OK);

    // A value longer than any the unit writes is not read.
    QCOMPARE(EventDbFixture::execute(path, "UPDATE EventLog SET Parametric1 = zeroblob(1000000)"), SQLITE_OK);
    // One million bytes against a MaxValueBytes of 65536: the read fails and hands out no row.
    QCOMPARE(newest().size(), 0);
    QCOMPARE(m_db->lastErrorCode(), SQLITE_TOOBIG);
    // Nor one in an index, which SQLite would read whole to compare it.
    QCOMPARE(EventDbFixture::execute(path, "UPDATE EventLog SET Parametric1 = 4, Time = zeroblob(70000000)"),
             SQLITE_OK);
    // VmHWM is the highest memory use so far; starting it afresh makes it measure the two reads
    // below and not the large UPDATE above.
    QVERIFY(EventDbFixture::resetPeakMemory());
    const qint64 resident = EventDbFixture::statusKb("VmRSS");
    int time = 0, millisecs = 0, count = 0;
    // The code is left open; what counts is that the read fails without taking the value into
    // memory.
    QVERIFY(m_db->latestRecordsInfo(time, millisecs, count) != SQLITE_OK);
    QVERIFY(m_db->averageTimeOfLatest(0) == 0.0);
    const qint64 grown = EventDbFixture::statusKb("VmHWM") - resident;
    // 40 MB is well below the 70 million bytes of the value, so reading it whole even once would
    // go past the limit.
    QVERIFY2(grown < 40 * 1024, qPrintable(QStringLiteral("%1 kB more").arg(grown)));
    // With short values back in place the row must read again, so the refusals came from the
    // values alone.
    QCOMPARE(EventDbFixture::execute(path, "UPDATE EventLog SET Time = 10"), SQLITE_OK);
    QCOMPARE(newest().size(), 1);

    // SQL that runs on is stopped after its budget.
    QElapsedTimer clock;
    clock.start();
    // The recursion never ends and no row has i below 0, so no callback is needed and nothing but
    // the time budget can stop it.
    QCOMPARE(m_db->sqlSingleQueryWithCallBack("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                              "SELECT i, i, i, i, i, i, i, i, i, i, i FROM n WHERE i < 0",
                                              nullptr),
             SQLITE_INTERRUPT);
    // Ten times the budget of 500 ms, to leave room for a slow machine.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_db->lastReason(), QStringLiteral("it took too long"));

    // A caller slower than the budget still gets every row.
    int rows = 0;
    QCOMPARE(m_db->sqlSingleQueryWithCallBack("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                              "WHERE i < 8) SELECT i, i, i, i, i, i, i, i, i, i, i FROM n",
                                              [&](EventLogRecord *) {
                                                  // 500 / 4 = 125 ms for each of 8 rows makes a full
                                                  // second, twice the budget; had the callback's time
                                                  // counted, the query would have been stopped
                                                  // halfway.
                                                  QTest::qSleep(SqlHelper::ReadBudgetMs / 4);
                                                  ++rows;
                                                  return true;
                                              }),
             SQLITE_OK);
    QCOMPARE(rows, 8);
}

void tst_SqlHelper::readsTheNewestRowsOnly()
{
    // The newest rows the unit keeps are all service events; 5000 older
    // ones, past the unit's row limit, are everyone's.
    const int rows = SqlHelper::MaxRows + 5000;
    // 20000 rows: the 5000 oldest are of level 0, the 15000 newest of level 3. addEvents() runs
    // without triggers, so the row limit does not remove the old ones.
    QCOMPARE(EventDbFixture::addEvents(m_db->databasePath(), rows, "CASE WHEN i > 5000 THEN 3 ELSE 0 END"),
             SQLITE_OK);
    QVector<EventLogRecord> seen;
    QCOMPARE(m_db->selectNewerRecordsForUserLevel(0, 0, 1000, 0, [&](EventLogRecord *r) {
                 seen.append(*r);
                 return true;
             }),
             SQLITE_OK);
    // The 5000 matching rows lie outside the newest 15000. The window is taken first and the level
    // applied to it, so level 0 sees nothing.
    QCOMPARE(seen.size(), 0);
    QCOMPARE(m_db->countRecords(0), 0);
    QCOMPARE(m_db->averageTimeOfLatest(0), 0.0);
    // Level 3 sees the whole window, but not the 20000 rows in the file.
    QCOMPARE(m_db->countRecords(3), SqlHelper::MaxRows);
    QCOMPARE(newest().size(), SqlHelper::MaxRows);

    int time = 0, millisecs = 0, count = 0;
    QCOMPARE(m_db->latestRecordsInfo(time, millisecs, count), SQLITE_OK);
    QCOMPARE(count, SqlHelper::MaxRows);
    // Row 20000 is the newest, at second 1600020000 and 0 ms.
    QCOMPARE(time, 1600000000 + rows);
    QCOMPARE(millisecs, rows % 1000);
}

void tst_SqlHelper::waitsForAnotherWriter()
{
    const QString path = m_db->databasePath();
    QCOMPARE(m_db->insertEventLogRecordBulk({record(10, 0), record(11, 0)}), SQLITE_OK);
    {
        // Given no release time, so it keeps the lock until the block ends and the delete runs out
        // of its waiting time.
        EventDbFixture::LockHolder writer(path);
        QVERIFY(writer.holds());
        QCOMPARE(m_db->deleteAllRecords(), SQLITE_BUSY);
        QCOMPARE(m_db->lastReason(), QStringLiteral("database is locked"));
        // Reads go on beside the held lock and show that the failed delete took nothing.
        QCOMPARE(m_db->countRecords(3), 2);
    }
    {
        // Lets go after 1000 / 4 = 250 ms, well within the second a write waits, so the delete
        // gets through.
        EventDbFixture::LockHolder writer(path, SqlHelper::WriteBusyMs / 4);
        QVERIFY(writer.holds());
        QCOMPARE(m_db->deleteAllRecords(), SQLITE_OK);
    }
    QCOMPARE(m_db->countRecords(3), 0);
}

void tst_SqlHelper::writesNeverFollowLinks_data()
{
    // The test reads kind by its parts: the first word says whose name the link takes, and the
    // ending "hard link" picks link() over symlink(). A new row has to follow that pattern.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a link at the database") << "database link" << "Is a symbolic link";
    QTest::newRow("a link at its journal") << "journal link" << "Is a symbolic link";
    QTest::newRow("a second name of the database") << "database hard link"
                                                   << "Has more than one name (hard links)";
    QTest::newRow("a second name of a file at its journal") << "journal hard link"
                                                            << "Has more than one name (hard links)";
}

void tst_SqlHelper::writesNeverFollowLinks()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    // A database of the user's elsewhere, and a file of theirs.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    // Stands for someone else's database, which has to keep its two rows whatever happens at
    // m_db's path.
    SqlHelper users(elsewhere.path());
    QCOMPARE(users.createDatabase(), SQLITE_OK);
    QCOMPARE(users.insertEventLogRecordBulk({record(10, 0), record(11, 0)}), SQLITE_OK);
    const QString notes = elsewhere.filePath(QStringLiteral("notes.txt"));
    {
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's notes\n");
    }

    const QString path = m_db->databasePath();
    const QByteArray link = QFile::encodeName(kind.startsWith(QLatin1String("journal")) ? path + "-journal" : path);
    // Frees the name for the link; the journal's name is free already, as no transaction is
    // running.
    if (kind.startsWith(QLatin1String("database")))
        QVERIFY(QFile::remove(path));
    const QByteArray target = QFile::encodeName(kind.startsWith(QLatin1String("database")) ? users.databasePath()
                                                                                          : notes);
    // A hard link works only within one file system; both temporary folders are made in the same
    // place.
    if (kind.endsWith(QLatin1String("hard link")))
        QCOMPARE(::link(target.constData(), link.constData()), 0);
    else
        QCOMPARE(::symlink(target.constData(), link.constData()), 0);

    // A read may go through a symbolic link, so it finds the two rows of the other database.
    if (kind == QLatin1String("database link"))
        QCOMPARE(m_db->countRecords(3), 2);
    QCOMPARE(m_db->deleteAllRecords(), SQLITE_CANTOPEN);
    QCOMPARE(m_db->lastReason(), reason);
    QCOMPARE(m_db->insertEventLogRecord(record(20, 0)), SQLITE_CANTOPEN);

    // Neither the delete nor the insert has reached the database behind the link.
    QCOMPARE(users.countRecords(3), 2);
    QFile file(notes);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("the user's notes\n"));
    struct stat info;
    // lstat() looks at the name itself and not at its target, so this shows that the link is still
    // there and was neither removed nor replaced by a new file.
    QCOMPARE(::lstat(link.constData(), &info), 0);
    QCOMPARE(S_ISLNK(info.st_mode), !kind.endsWith(QLatin1String("hard link")));
}

// Needs no display, as it runs on a QCoreApplication; the moc output for the class above is
// included after it.
QTEST_GUILESS_MAIN(tst_SqlHelper)
#include "tst_sqlhelper.moc"

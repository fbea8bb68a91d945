#include "sqlhelper.h"

#include "logging.h"

#include <readfile.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include <sys/stat.h>

const char *const SqlHelper::FileName = "events.sqlite";
const char *const SqlHelper::TableName = "EventLog";

namespace {

const char *const SourceName = "SharedFiles\\SqlHelper";

constexpr int StatementSize = 1024;
using Statement = char[StatementSize];

#define EVENTLOG_COLUMNS \
    "Idx,Time,Millisecs,UserLevel,SourceMac,Component,SubComponent,EventId,ActiveClear,Parametric1,Parametric2"
#define NEWEST_FIRST "ORDER BY Time DESC, Millisecs DESC, Idx DESC"
// Rows newer than a stamp: time, millisecs, time.
#define NEWER_THAN "((Time = %d AND Millisecs > %d) OR Time > %d)"

const char *const Columns[] = {"Idx", "Time", "Millisecs", "UserLevel", "SourceMac", "Component",
                               "SubComponent", "EventId", "ActiveClear", "Parametric1", "Parametric2"};

const char *const MaxRowsTrigger =
    "CREATE TRIGGER max_rows AFTER INSERT ON %s BEGIN DELETE FROM %s WHERE idx in "
    "(SELECT idx FROM %s " NEWEST_FIRST " LIMIT %d, -1); END";

// SQLite reads an index key whole before it compares it, whatever the
// length limit says; only the heap limit bounds what a long key costs. The
// event database is the program's only SQLite user, so a limit for the
// whole process takes nothing from anyone else.
constexpr sqlite3_int64 HeapLimit = 64 * 1024 * 1024;

// Bounds of a connection: the unit's rows are eleven integers, its
// statements short and plain.
const struct
{
    int id;
    int value;
} Limits[] = {
    {SQLITE_LIMIT_LENGTH, SqlHelper::MaxValueBytes},
    {SQLITE_LIMIT_SQL_LENGTH, SqlHelper::MaxValueBytes},
    {SQLITE_LIMIT_COLUMN, 64},
    {SQLITE_LIMIT_EXPR_DEPTH, 64},
    {SQLITE_LIMIT_COMPOUND_SELECT, 4},
    {SQLITE_LIMIT_VDBE_OP, 25000},
    {SQLITE_LIMIT_FUNCTION_ARG, 8},
    {SQLITE_LIMIT_ATTACHED, 0},
    {SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 64},
    {SQLITE_LIMIT_VARIABLE_NUMBER, 16},
    {SQLITE_LIMIT_TRIGGER_DEPTH, 2},
    {SQLITE_LIMIT_WORKER_THREADS, 0},
};

// VM steps between two looks at the clock.
constexpr int ProgressSteps = 1000;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

const char *const CreateTable =
    "CREATE TABLE IF NOT EXISTS "
    "EventLog"
    "("
    "Idx                   INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,"
    "Time                  INTEGER NOT NULL,"
    "Millisecs             INTEGER NOT NULL,"
    "UserLevel             INTEGER NOT NULL,"
    "SourceMac             INTEGER NOT NULL,"
    "Component             INTEGER NOT NULL,"
    "SubComponent          INTEGER,"
    "EventId               INTEGER NOT NULL,"
    "ActiveClear           INTEGER NOT NULL,"
    "Parametric1           INTEGER,"
    "Parametric2           INTEGER"
    ");";

const char *const InsertRecord =
    "INSERT INTO %s(Time,Millisecs,UserLevel,SourceMac,Component,SubComponent,EventId,"
    "ActiveClear,Parametric1,Parametric2) values(%d,%d,%d,%d,%d,%d,%d,%d,%d,%d)";

// Formats a statement into the fixed buffer. Every statement is built from
// fixed text and integers, and the longest fits with room to spare.
void format(Statement &out, const char *fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
void format(Statement &out, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(out, StatementSize, fmt, args);
    va_end(args);
    Q_ASSERT(n >= 0 && n < StatementSize);
    Q_UNUSED(n)
}

void formatInsert(Statement &out, const EventLogRecord &r)
{
    format(out, InsertRecord, SqlHelper::TableName, int(r.Time), int(r.Millisecs),
                  int(r.UserLevel), int(r.SourceMac), int(r.Component), int(r.SubComponent),
                  int(r.EventId), int(r.ActiveClear), int(r.Parametric1), int(r.Parametric2));
}

// What was printed last for each operation, shared by every connection of
// the process: a folder without the unit's database, or a database that
// cannot be read, is polled over and over, so a failure is printed once,
// and again only when it changes or after the same operation succeeded.
const char *const OpenSite = "open";
std::mutex saidMutex;
std::map<std::string, std::string> saidBySite;

bool isNews(const char *site, const char *text)
{
    const std::lock_guard<std::mutex> lock(saidMutex);
    std::string &said = saidBySite[site];
    if (said == text)
        return false;
    said = text;
    return true;
}

void forgetSaid(const char *site)
{
    const std::lock_guard<std::mutex> lock(saidMutex);
    saidBySite.erase(site);
}

QString columnText(sqlite3_stmt *statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)));
}

} // namespace

void SqlHelper::readRecord(sqlite3_stmt *statement, EventLogRecord &r)
{
    r.Idx = sqlite3_column_int64(statement, 0);
    r.Time = sqlite3_column_int(statement, 1);
    r.Millisecs = quint16(sqlite3_column_int(statement, 2));
    r.UserLevel = quint16(sqlite3_column_int(statement, 3));
    r.SourceMac = quint16(sqlite3_column_int(statement, 4));
    r.Component = quint16(sqlite3_column_int(statement, 5));
    r.SubComponent = quint16(sqlite3_column_int(statement, 6));
    r.EventId = quint16(sqlite3_column_int(statement, 7));
    r.ActiveClear = sqlite3_column_int(statement, 8);
    r.Parametric1 = quint16(sqlite3_column_int(statement, 9));
    r.Parametric2 = quint16(sqlite3_column_int(statement, 10));
}

SqlHelper::SqlHelper(const QString &folder)
{
    const QString path = folder.isEmpty()
        ? QString::fromLatin1(FileName)
        : QDir(folder).filePath(QString::fromLatin1(FileName));
    m_path = QFile::encodeName(path);
}

SqlHelper::~SqlHelper()
{
    close();
}

QString SqlHelper::databasePath() const
{
    return QFile::decodeName(m_path);
}

void SqlHelper::resetError()
{
    m_lastError.clear();
    m_lastReason.clear();
    m_lastErrorCode = SQLITE_OK;
}

void SqlHelper::report(const char *site, int code, const char *fmt, ...)
{
    char text[3 * StatementSize];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    keepError(code, text, isNews(site, text), reasonOf(code));
}

QString SqlHelper::reasonOf(int code) const
{
    // The progress handler's stop reads "interrupted".
    if (code == SQLITE_INTERRUPT)
        return QStringLiteral("it took too long");
    return QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code));
}

int SqlHelper::refuse(const QString &file, const QString &why)
{
    char text[3 * StatementSize];
    std::snprintf(text, sizeof text, "Could not open Event Log Database: %s (%s)\n",
                  QFile::encodeName(file).constData(), why.toUtf8().constData());
    keepError(SQLITE_CANTOPEN, text, isNews(OpenSite, text), why);
    close();
    return SQLITE_CANTOPEN;
}

void SqlHelper::keepError(int code, const char *text, bool print, const QString &reason)
{
    if (print) {
        std::fputs(text, stdout);
        std::fflush(stdout);
    }
    m_lastError = QString::fromUtf8(text).trimmed();
    m_lastReason = reason;
    m_lastErrorCode = code;
}

int SqlHelper::open(int flags)
{
    return openFor((flags & SQLITE_OPEN_READWRITE) ? Access::Write : Access::Read);
}

// Why the files at the database's names may not be opened for access; the
// file named in *file. Empty when they may.
QString SqlHelper::judgeFile(Access access, QString *file) const
{
    const bool writes = access != Access::Read;
    for (const char *suffix : {"", "-journal", "-wal", "-shm"}) {
        *file = QFile::decodeName(m_path) + QLatin1String(suffix);
        // The library opens the database and its journals as they are: a
        // named pipe in the place of one would hold the program in that open.
        if (const QString notFile = qel::notRegularFile(*file); !notFile.isEmpty())
            return notFile;
        if (!writes)
            continue;
        // A write lands where the name leads: through a link, or in a file
        // that another name shares, it would change a file that is not the
        // unit's database or its journal.
        struct stat info;
        if (::lstat(QFile::encodeName(*file).constData(), &info) != 0)
            continue;
        if (S_ISLNK(info.st_mode))
            return QStringLiteral("Is a symbolic link");
        if (info.st_nlink > 1)
            return QStringLiteral("Has more than one name (hard links)");
    }
    file->clear();
    return {};
}

void SqlHelper::bound(Access access)
{
    for (const auto &limit : Limits)
        sqlite3_limit(m_db, limit.id, limit.value);
    // The file's own SQL runs only where this program needs it: no view
    // ever, the unit's row limit only for an insert.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, access == Access::Insert ? 1 : 0, nullptr);
    sqlite3_busy_timeout(m_db, access == Access::Read ? ReadBusyMs : WriteBusyMs);
    // The writers' inserts (the unit's row limit sorts on each) are not
    // the program's to bound.
    const int budgetMs = access == Access::Read ? ReadBudgetMs : access == Access::Write ? WriteBudgetMs : 0;
    m_deadlineNs = budgetMs > 0 ? nowNs() + qint64(budgetMs) * 1000000 : 0;
    sqlite3_progress_handler(m_db, ProgressSteps, &SqlHelper::onProgress, this);
}

int SqlHelper::onProgress(void *self)
{
    const qint64 deadline = static_cast<SqlHelper *>(self)->m_deadlineNs;
    return deadline != 0 && nowNs() > deadline ? 1 : 0;
}

// Why the open file is not the unit's event database: empty when it is, or
// when reading its schema failed (*rc).
QString SqlHelper::refusal(int *rc)
{
    sqlite3_stmt *statement = nullptr;
    *rc = sqlite3_prepare_v2(m_db, "SELECT type, name, rootpage, sql FROM sqlite_master", -1, &statement,
                             nullptr);
    Statement ownTrigger;
    format(ownTrigger, MaxRowsTrigger, TableName, TableName, TableName, MaxRows);
    const QString table = QString::fromLatin1(TableName);
    bool hasTable = false;
    QString why;
    while (*rc == SQLITE_OK && why.isEmpty()) {
        const int step = sqlite3_step(statement);
        if (step != SQLITE_ROW) {
            *rc = step == SQLITE_DONE ? SQLITE_OK : step;
            break;
        }
        const QString type = columnText(statement, 0);
        const bool named = columnText(statement, 1).compare(table, Qt::CaseInsensitive) == 0;
        if (type == QLatin1String("view")) {
            why = named ? QStringLiteral("EventLog is a view, not a table") : QStringLiteral("It holds a view");
        } else if (type == QLatin1String("trigger")) {
            if (columnText(statement, 1) != QLatin1String("max_rows")
                || columnText(statement, 3).simplified() != QString::fromLatin1(ownTrigger).simplified())
                why = QStringLiteral("It holds a trigger that is not the unit's");
        } else if (type == QLatin1String("table") && named) {
            if (sqlite3_column_int(statement, 2) == 0)
                why = QStringLiteral("EventLog is a virtual table");
            hasTable = true;
        }
    }
    sqlite3_finalize(statement);
    if (*rc != SQLITE_OK || !why.isEmpty())
        return why;
    if (!hasTable)
        return QStringLiteral("It holds no table EventLog");

    QStringList expected;
    for (const char *column : Columns)
        expected << QString::fromLatin1(column).toLower();
    QStringList found;
    *rc = sqlite3_prepare_v2(m_db, "SELECT name, hidden FROM pragma_table_xinfo('EventLog')", -1, &statement,
                             nullptr);
    while (*rc == SQLITE_OK) {
        const int step = sqlite3_step(statement);
        if (step != SQLITE_ROW) {
            *rc = step == SQLITE_DONE ? SQLITE_OK : step;
            break;
        }
        // A hidden column is computed: an expression of the file's runs
        // for each row read.
        found << (sqlite3_column_int(statement, 1) == 0 ? columnText(statement, 0).toLower() : QString());
    }
    sqlite3_finalize(statement);
    if (*rc != SQLITE_OK)
        return {};
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    return found == expected ? QString() : QStringLiteral("EventLog has other columns than the unit's");
}

int SqlHelper::openFor(Access access)
{
    close();
    resetError();
    static std::once_flag heapLimited;
    std::call_once(heapLimited, [] {
        const sqlite3_int64 current = sqlite3_hard_heap_limit64(-1);
        if (current <= 0 || current > HeapLimit)
            sqlite3_hard_heap_limit64(HeapLimit);
    });

    QString file;
    if (const QString refused = judgeFile(access, &file); !refused.isEmpty())
        return refuse(file, refused);
    // Serialized threading mode for every connection, whatever the library
    // default; read-only where the program only reads.
    const int flags = access == Access::Read ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW;
    int rc = sqlite3_open_v2(m_path.constData(), &m_db, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        bound(access);
        const QString notTheUnits = refusal(&rc);
        if (rc == SQLITE_OK && notTheUnits.isEmpty()) {
            forgetSaid(OpenSite);
            return rc;
        }
        if (rc == SQLITE_OK)
            return refuse(databasePath(), notTheUnits);
    }
    char text[3 * StatementSize];
    if (!m_db) {
        std::snprintf(text, sizeof text, "Could not open Event Log Database: Memory Issue\n");
    } else {
        std::snprintf(text, sizeof text, "Could not open Event Log Database: %s RC: %d (%s)\n",
                      m_path.constData(), rc, sqlite3_errmsg(m_db));
    }
    keepError(rc, text, isNews(OpenSite, text), reasonOf(rc));
    close();
    return rc;
}

int SqlHelper::close()
{
    if (!m_db)
        return SQLITE_OK;
    const int rc = sqlite3_close(m_db);
    if (rc != SQLITE_OK)
        qCWarning(lcEventDb) << "closing the event database failed:" << sqlite3_errstr(rc);
    m_db = nullptr;
    return rc;
}

int SqlHelper::exec(const char *sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

int SqlHelper::createDatabase()
{
    const char *const site = "createDatabase";
    close();
    resetError();
    // A journal left behind by the old file would be rolled back into the
    // new one as if it belonged to it.
    const QString path = databasePath();
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));

    int rc = sqlite3_initialize();
    if (rc != SQLITE_OK) {
        report(site, rc, "Failed to initialize library: %d\n", rc);
        return rc;
    }
    rc = sqlite3_open_v2(m_path.constData(), &m_db,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                         nullptr);
    if (rc != SQLITE_OK) {
        report(site, rc, "Failed to open conn: %d\n", rc);
        close();
        return rc;
    }

    int result = exec(CreateTable);
    if (result != SQLITE_OK)
        report(site, result, "Failed to open/create DB\n");

    for (const char *columns : {"Time", "Time,Millisecs", "EventId", "SourceMac"}) {
        rc = addIndex(TableName, columns);
        if (result == SQLITE_OK)
            result = rc;
    }

    Statement trigger;
    format(trigger, MaxRowsTrigger, TableName, TableName, TableName, MaxRows);
    rc = exec(trigger);
    if (rc != SQLITE_OK) {
        report(site, rc, "Failed to create trigger to DB: %s SQL: %s RC: %d(%s)\n",
               TableName, trigger, rc, sqlite3_errmsg(m_db));
        if (result == SQLITE_OK)
            result = rc;
    }
    close();
    if (result == SQLITE_OK)
        forgetSaid(site);
    return result;
}

int SqlHelper::addIndex(const std::string &table, const std::string &columns)
{
    const char *const site = "addIndex";
    if (!m_db) {
        report(site, SQLITE_MISUSE, "Failed to add index to DB: %s %s\n", table.c_str(), columns.c_str());
        return SQLITE_MISUSE;
    }
    const std::string sql = "CREATE INDEX IF NOT EXISTS 'idx" + table + "_" + columns + "' ON "
        + table + " (" + columns + ");";
    const int rc = exec(sql.c_str());
    if (rc != SQLITE_OK)
        report(site, rc, "Failed to add index to DB: %s %s\n", table.c_str(), columns.c_str());
    return rc;
}

// Opens a connection, runs body inside a transaction, commits or rolls back,
// and closes the connection again. A read-only connection gets a deferred
// (read) transaction: SQLite refuses to begin a write transaction on it.
int SqlHelper::inTransaction(const char *function, Access access, const Body &body)
{
    int rc = openFor(access);
    if (rc != SQLITE_OK)
        return rc;

    rc = exec(access == Access::Read ? "BEGIN TRANSACTION" : "BEGIN TRANSACTION IMMEDIATE");
    if (rc != SQLITE_OK) {
        report(function, rc, "BEGIN Failure: %s %s %d : %s\n", SourceName, function, __LINE__,
               sqlite3_errstr(rc));
        close();
        return rc;
    }

    std::string failedSql;
    rc = body(failedSql);
    if (rc == SQLITE_OK) {
        rc = exec("COMMIT TRANSACTION");
        if (rc != SQLITE_OK)
            failedSql = "COMMIT TRANSACTION";
    }
    if (rc != SQLITE_OK) {
        report(function, rc, "SQL Failure: %s %s SQL: %s %s\n", SourceName, function, failedSql.c_str(),
               sqlite3_errstr(rc));
        // Some errors (a full disk, an I/O error) end the transaction already.
        const int rollback = sqlite3_get_autocommit(m_db) ? SQLITE_OK
                                                          : exec("ROLLBACK TRANSACTION");
        if (rollback != SQLITE_OK) {
            const QString first = m_lastError;
            const QString reason = m_lastReason;
            report("rollback", rc, "ROLLBACK Failure: %s %s SQL: %s %s\n", SourceName, function,
                   failedSql.c_str(), sqlite3_errstr(rollback));
            m_lastError = first + QLatin1Char('\n') + m_lastError;
            m_lastReason = reason;
        }
    } else {
        forgetSaid(function);
    }
    close();
    return rc;
}

int SqlHelper::queryRows(sqlite3_stmt *statement, const RecordCallback &callback)
{
    EventLogRecord record;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        readRecord(statement, record);
        if (callback) {
            // The caller's time with a row is not SQLite's work.
            const qint64 start = nowNs();
            callback(&record);
            if (m_deadlineNs != 0)
                m_deadlineNs += nowNs() - start;
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqlHelper::sqlSingleQueryWithCallBack(const char *sql, const RecordCallback &callback)
{
    return inTransaction("sqlSingleQueryWithCallBack", Access::Read, [&](std::string &failedSql) {
        sqlite3_stmt *statement = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        if (rc == SQLITE_OK)
            rc = queryRows(statement, callback);
        sqlite3_finalize(statement);
        if (rc != SQLITE_OK)
            failedSql = sql;
        return rc;
    });
}

int SqlHelper::selectNewerRecords(int time, int millisecs, int limit,
                                  const RecordCallback &callback)
{
    Statement sql;
    format(sql, "SELECT " EVENTLOG_COLUMNS " FROM %s WHERE " NEWER_THAN " " NEWEST_FIRST " LIMIT %d",
           TableName, time, millisecs, time, qBound(0, limit, int(MaxRows)));
    return sqlSingleQueryWithCallBack(sql, callback);
}

int SqlHelper::selectNewerRecordsForUserLevel(int time, int millisecs, int limit, int userLevel,
                                              const RecordCallback &callback)
{
    // The level is judged on the newest rows only: a file of rows the level
    // cannot see is not read to its end.
    Statement sql;
    format(sql,
           "SELECT " EVENTLOG_COLUMNS " FROM (SELECT " EVENTLOG_COLUMNS " FROM %s WHERE " NEWER_THAN
           " " NEWEST_FIRST " LIMIT %d) WHERE UserLevel <= %d " NEWEST_FIRST " LIMIT %d",
           TableName, time, millisecs, time, int(MaxRows), userLevel, qBound(0, limit, int(MaxRows)));
    return sqlSingleQueryWithCallBack(sql, callback);
}

int SqlHelper::selectRecordByIdx(qint64 idx, const RecordCallback &callback)
{
    Statement sql;
    format(sql, " SELECT " EVENTLOG_COLUMNS "  FROM %s  WHERE Idx = %lld LIMIT 1", TableName,
           static_cast<long long>(idx));
    return sqlSingleQueryWithCallBack(sql, callback);
}

// Runs a query of one result row outside a transaction on a read-only
// connection; read gets the row. Prints "Failed to <what>" on failure.
template<typename Read>
int SqlHelper::singleRow(const char *what, const char *sql, Read read)
{
    int rc = openFor(Access::Read);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_stmt *statement = nullptr;
    rc = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            read(statement);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK)
        report(what, rc, "Failed to %s, Query: %s RC: %d (%s)\n", what, sql, rc, sqlite3_errmsg(m_db));
    else
        forgetSaid(what);
    sqlite3_finalize(statement);
    close();
    return rc;
}

int SqlHelper::countRecords(int userLevel)
{
    Statement sql;
    format(sql, "SELECT COUNT(*) FROM (SELECT UserLevel FROM %s " NEWEST_FIRST " LIMIT %d) WHERE UserLevel <= %d",
           TableName, int(MaxRows), userLevel);
    int count = 0;
    const int rc = singleRow("Count records", sql, [&](sqlite3_stmt *statement) {
        count = sqlite3_column_int(statement, 0);
    });
    return rc == SQLITE_OK ? count : 0;
}

double SqlHelper::averageTimeOfLatest(int userLevel)
{
    Statement sql;
    format(sql,
           "SELECT AVG(Time) FROM (SELECT Time FROM (SELECT Time, Millisecs, Idx, UserLevel FROM %s "
           NEWEST_FIRST " LIMIT %d) WHERE UserLevel <= %d " NEWEST_FIRST " LIMIT 1000)",
           TableName, int(MaxRows), userLevel);
    double average = 0;
    const int rc = singleRow("Average latest records", sql, [&](sqlite3_stmt *statement) {
        average = sqlite3_column_double(statement, 0);
    });
    return rc == SQLITE_OK ? average : 0;
}

int SqlHelper::latestRecordsInfo(int &time, int &millisecs, int &count)
{
    // The count covers the newer rows up to MaxRows; the stamp comes from
    // the newest of them, never from an arbitrary row of the aggregate.
    Statement sql;
    format(sql,
           "SELECT n.c, t.Time, t.Millisecs FROM "
           "(SELECT COUNT(*) AS c FROM (SELECT 1 FROM %s WHERE " NEWER_THAN " LIMIT %d)) AS n "
           "LEFT JOIN (SELECT Time, Millisecs FROM %s WHERE " NEWER_THAN " " NEWEST_FIRST " LIMIT 1) AS t",
           TableName, time, millisecs, time, int(MaxRows), TableName, time, millisecs, time);
    int newCount = 0;
    int newTime = 0;
    int newMillisecs = 0;
    const int rc = singleRow("Get latest records", sql, [&](sqlite3_stmt *statement) {
        newCount = sqlite3_column_int(statement, 0);
        newTime = sqlite3_column_int(statement, 1);
        newMillisecs = sqlite3_column_int(statement, 2);
    });
    if (rc == SQLITE_OK) {
        count = newCount;
        time = newTime;
        millisecs = newMillisecs;
    }
    return rc;
}

int SqlHelper::sqlSingleQuery(const char *sql, int flags)
{
    const Access access = (flags & SQLITE_OPEN_READWRITE) ? Access::Write : Access::Read;
    return inTransaction("sqlSingleQuery", access, [&](std::string &failedSql) {
        const int rc = exec(sql);
        if (rc != SQLITE_OK)
            failedSql = sql;
        return rc;
    });
}

int SqlHelper::insertEventLogRecord(const EventLogRecord &record)
{
    return insertRecords("sqlSingleQuery", {record});
}

int SqlHelper::insertEventLogRecordBulk(const QVector<EventLogRecord> &records)
{
    return insertRecords("insertEventLogRecordBulk", records);
}

// The inserts alone run the unit's row limit trigger.
int SqlHelper::insertRecords(const char *function, const QVector<EventLogRecord> &records)
{
    return inTransaction(function, Access::Insert, [&](std::string &failedSql) {
        Statement sql;
        for (const EventLogRecord &record : records) {
            formatInsert(sql, record);
            const int rc = exec(sql);
            if (rc != SQLITE_OK) {
                failedSql = sql;
                return rc;
            }
        }
        return int(SQLITE_OK);
    });
}

int SqlHelper::deleteRecordByIdx(qint64 idx)
{
    Statement sql;
    format(sql, "DELETE FROM %s WHERE Idx=%lld", TableName, static_cast<long long>(idx));
    return sqlSingleQuery(sql, SQLITE_OPEN_READWRITE);
}

int SqlHelper::deleteAllRecords()
{
    Statement sql;
    format(sql, "DELETE FROM %s", TableName);
    return sqlSingleQuery(sql, SQLITE_OPEN_READWRITE);
}

int SqlHelper::deleteRecordsBySourceMac(int mac)
{
    Statement sql;
    format(sql, "DELETE FROM %s WHERE SourceMac=%d", TableName, mac);
    return sqlSingleQuery(sql, SQLITE_OPEN_READWRITE);
}

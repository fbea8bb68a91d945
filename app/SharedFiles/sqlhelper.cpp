#include "sqlhelper.h"

#include "logging.h"

#include <readfile.h>

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

const char *const SqlHelper::FileName = "events.sqlite";
const char *const SqlHelper::TableName = "EventLog";

namespace {

const char *const SourceName = "SharedFiles\\SqlHelper";

constexpr int StatementSize = 512;
using Statement = char[StatementSize];

#define EVENTLOG_COLUMNS \
    "Idx,Time,Millisecs,UserLevel,SourceMac,Component,SubComponent,EventId,ActiveClear,Parametric1,Parametric2"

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

// The open failure printed last, shared by every connection of the
// process: a folder without the unit's database is read over and over, so
// a failure is printed once, and again only when it changes or after an
// open succeeded.
std::mutex openFailureMutex;
std::string printedOpenFailure;

bool isNewOpenFailure(const char *text)
{
    const std::lock_guard<std::mutex> lock(openFailureMutex);
    if (printedOpenFailure == text)
        return false;
    printedOpenFailure = text;
    return true;
}

void forgetOpenFailure()
{
    const std::lock_guard<std::mutex> lock(openFailureMutex);
    printedOpenFailure.clear();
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
    m_lastErrorCode = SQLITE_OK;
}

void SqlHelper::report(int code, const char *fmt, ...)
{
    char text[2 * StatementSize];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    keepError(code, text, true);
}

void SqlHelper::keepError(int code, const char *text, bool print)
{
    if (print) {
        std::fputs(text, stdout);
        std::fflush(stdout);
    }
    m_lastError = QString::fromUtf8(text).trimmed();
    m_lastErrorCode = code;
}

int SqlHelper::open(int flags)
{
    close();
    resetError();
    // The library opens the database and its journals as they are: a named
    // pipe in the place of one would hold the program in that open.
    for (const char *suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString file = QFile::decodeName(m_path) + QLatin1String(suffix);
        if (const QString notFile = qel::notRegularFile(file); !notFile.isEmpty()) {
            char text[2 * StatementSize];
            std::snprintf(text, sizeof text, "Could not open Event Log Database: %s (%s)\n",
                          QFile::encodeName(file).constData(), notFile.toUtf8().constData());
            keepError(SQLITE_CANTOPEN, text, isNewOpenFailure(text));
            return SQLITE_CANTOPEN;
        }
    }
    // Serialized threading mode for every connection, whatever the library
    // default.
    const int rc = sqlite3_open_v2(m_path.constData(), &m_db,
                                   flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        forgetOpenFailure();
        return rc;
    }
    char text[2 * StatementSize];
    if (!m_db) {
        std::snprintf(text, sizeof text, "Could not open Event Log Database: Memory Issue\n");
    } else {
        std::snprintf(text, sizeof text, "Could not open Event Log Database: %s RC: %d (%s)\n",
                      m_path.constData(), rc, sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    keepError(rc, text, isNewOpenFailure(text));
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
    close();
    resetError();
    // A journal left behind by the old file would be rolled back into the
    // new one as if it belonged to it.
    const QString path = databasePath();
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));

    int rc = sqlite3_initialize();
    if (rc != SQLITE_OK) {
        report(rc, "Failed to initialize library: %d\n", rc);
        return rc;
    }
    rc = sqlite3_open_v2(m_path.constData(), &m_db,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                         nullptr);
    if (rc != SQLITE_OK) {
        report(rc, "Failed to open conn: %d\n", rc);
        close();
        return rc;
    }

    int result = exec(CreateTable);
    if (result != SQLITE_OK)
        report(result, "Failed to open/create DB\n");

    for (const char *columns : {"Time", "Time,Millisecs", "EventId", "SourceMac"}) {
        rc = addIndex(TableName, columns);
        if (result == SQLITE_OK)
            result = rc;
    }

    Statement trigger;
    format(trigger,
           "CREATE TRIGGER max_rows AFTER INSERT ON %s BEGIN DELETE FROM %s WHERE idx in "
           "(SELECT idx FROM %s ORDER BY Time DESC, Millisecs DESC, Idx DESC LIMIT %d, -1); END",
           TableName, TableName, TableName, MaxRows);
    rc = exec(trigger);
    if (rc != SQLITE_OK) {
        report(rc, "Failed to create trigger to DB: %s SQL: %s RC: %d(%s)\n",
               TableName, trigger, rc, sqlite3_errmsg(m_db));
        if (result == SQLITE_OK)
            result = rc;
    }
    close();
    return result;
}

int SqlHelper::addIndex(const std::string &table, const std::string &columns)
{
    if (!m_db) {
        report(SQLITE_MISUSE, "Failed to add index to DB: %s %s\n", table.c_str(), columns.c_str());
        return SQLITE_MISUSE;
    }
    const std::string sql = "CREATE INDEX IF NOT EXISTS 'idx" + table + "_" + columns + "' ON "
        + table + " (" + columns + ");";
    const int rc = exec(sql.c_str());
    if (rc != SQLITE_OK)
        report(rc, "Failed to add index to DB: %s %s\n", table.c_str(), columns.c_str());
    return rc;
}

// Opens a connection, runs body inside a transaction, commits or rolls back,
// and closes the connection again. A read-only connection gets a deferred
// (read) transaction: SQLite refuses to begin a write transaction on it.
int SqlHelper::inTransaction(const char *function, int flags, const Body &body)
{
    int rc = open(flags);
    if (rc != SQLITE_OK)
        return rc;

    const bool writes = flags & SQLITE_OPEN_READWRITE;
    rc = exec(writes ? "BEGIN TRANSACTION IMMEDIATE" : "BEGIN TRANSACTION");
    if (rc != SQLITE_OK) {
        report(rc, "BEGIN Failure: %s %s %d : %s\n", SourceName, function, __LINE__,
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
        report(rc, "SQL Failure: %s %s SQL: %s %s\n", SourceName, function, failedSql.c_str(),
               sqlite3_errstr(rc));
        // Some errors (a full disk, an I/O error) end the transaction already.
        const int rollback = sqlite3_get_autocommit(m_db) ? SQLITE_OK
                                                          : exec("ROLLBACK TRANSACTION");
        if (rollback != SQLITE_OK) {
            const QString first = m_lastError;
            report(rc, "ROLLBACK Failure: %s %s SQL: %s %s\n", SourceName, function,
                   failedSql.c_str(), sqlite3_errstr(rollback));
            m_lastError = first + QLatin1Char('\n') + m_lastError;
        }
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
        if (callback)
            callback(&record);
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqlHelper::sqlSingleQueryWithCallBack(const char *sql, const RecordCallback &callback)
{
    return inTransaction("sqlSingleQueryWithCallBack", SQLITE_OPEN_READONLY,
                         [&](std::string &failedSql) {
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
    format(sql,
           "SELECT " EVENTLOG_COLUMNS " FROM %s WHERE (Time = %d AND Millisecs > %d) OR (Time > %d)"
           " ORDER BY Time DESC, Millisecs DESC, Idx DESC LIMIT %d",
           TableName, time, millisecs, time, limit);
    return sqlSingleQueryWithCallBack(sql, callback);
}

int SqlHelper::selectNewerRecordsForUserLevel(int time, int millisecs, int limit, int userLevel,
                                              const RecordCallback &callback)
{
    Statement sql;
    format(sql,
           "SELECT " EVENTLOG_COLUMNS " FROM %s WHERE (UserLevel <= %d AND Time = %d AND "
           "Millisecs > %d) OR (UserLevel <= %d AND Time > %d) ORDER BY Time DESC, "
           "Millisecs DESC, Idx DESC LIMIT %d",
           TableName, userLevel, time, millisecs, userLevel, time, limit);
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
    int rc = open(SQLITE_OPEN_READONLY);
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
        report(rc, "Failed to %s, Query: %s RC: %d (%s)\n", what, sql, rc, sqlite3_errmsg(m_db));
    sqlite3_finalize(statement);
    close();
    return rc;
}

int SqlHelper::countRecords(int userLevel)
{
    Statement sql;
    format(sql, "SELECT COUNT(*) FROM %s WHERE UserLevel <= %d ", TableName, userLevel);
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
           "SELECT AVG(Time) FROM ( SELECT Time FROM %s WHERE UserLevel <= %d ORDER BY Time DESC, "
           "Millisecs DESC, Idx DESC LIMIT 1000 )",
           TableName, userLevel);
    double average = 0;
    const int rc = singleRow("Average latest records", sql, [&](sqlite3_stmt *statement) {
        average = sqlite3_column_double(statement, 0);
    });
    return rc == SQLITE_OK ? average : 0;
}

int SqlHelper::latestRecordsInfo(int &time, int &millisecs, int &count)
{
    // The count covers every newer row; the stamp comes from the newest of
    // them, never from an arbitrary row of the aggregate.
    Statement sql;
    format(sql,
           "SELECT n.c, t.Time, t.Millisecs FROM "
           "(SELECT COUNT(*) AS c FROM %s WHERE (Time = %d AND Millisecs > %d) OR Time > %d) AS n "
           "LEFT JOIN (SELECT Time, Millisecs FROM %s WHERE (Time = %d AND Millisecs > %d) OR "
           "Time > %d ORDER BY Time DESC, Millisecs DESC, Idx DESC LIMIT 1) AS t",
           TableName, time, millisecs, time, TableName, time, millisecs, time);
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
    return inTransaction("sqlSingleQuery", flags, [&](std::string &failedSql) {
        const int rc = exec(sql);
        if (rc != SQLITE_OK)
            failedSql = sql;
        return rc;
    });
}

int SqlHelper::insertEventLogRecord(const EventLogRecord &record)
{
    Statement sql;
    formatInsert(sql, record);
    return sqlSingleQuery(sql, SQLITE_OPEN_READWRITE);
}

int SqlHelper::insertEventLogRecordBulk(const QVector<EventLogRecord> &records)
{
    return inTransaction("insertEventLogRecordBulk", SQLITE_OPEN_READWRITE,
                         [&](std::string &failedSql) {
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

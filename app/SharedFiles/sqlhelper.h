#pragma once

#include "eventlogrecord.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// Access to the event-log database "events.sqlite": schema creation,
// inserts, deletes and queries of its table EventLog. Every operation opens
// its own connection and closes it again, so concurrent users (other
// processes included) are serialised by SQLite's file locking alone; a
// connection waits a moment for another's lock (ReadBusyMs, WriteBusyMs).
//
// The file comes from outside, so it is judged before any SQL of the caller
// runs on it: EventLog must be a table of the unit's eleven columns, and
// the file may hold no view and no trigger but the unit's own row limit.
// What runs is bounded whatever the file holds: reads look at the newest
// MaxRows rows at most, no value may be longer than MaxValueBytes, and a
// read or delete that keeps SQLite busy past its budget (ReadBudgetMs,
// WriteBudgetMs; time spent in a row callback does not count) is stopped
// with SQLITE_INTERRUPT. Reads open the file read-only. A write (a delete,
// an insert) never goes through a symbolic link, nor into a file of more
// than one name, at the database's or its journals' names.
//
// Results are SQLite result codes (0 is success) unless noted; a file
// refused is SQLITE_CANTOPEN. Failures are printed to standard output and
// kept as lastError()/lastErrorCode()/lastReason(). A failure is printed
// once for the process, and again only when it changes or after the same
// operation succeeded, so a file polled again and again is said once.
class SqlHelper
{
public:
    // Gets each row (valid during the call only); the return value is
    // ignored.
    using RecordCallback = std::function<bool(EventLogRecord *record)>;

    static const char *const FileName;  // "events.sqlite"
    static const char *const TableName; // "EventLog"
    static constexpr int MaxRows = 15000;
    static constexpr int MaxValueBytes = 64 * 1024;
    static constexpr int ReadBusyMs = 250;
    static constexpr int WriteBusyMs = 1000;
    static constexpr int ReadBudgetMs = 500;
    static constexpr int WriteBudgetMs = 1000;

    // Fills record from the current row of a SELECT of the eleven columns
    // in table order.
    static void readRecord(sqlite3_stmt *row, EventLogRecord &record);

    // The database file lives in folder; an empty folder is the working
    // directory.
    explicit SqlHelper(const QString &folder = QString());
    ~SqlHelper();

    SqlHelper(const SqlHelper &) = delete;
    SqlHelper &operator=(const SqlHelper &) = delete;

    QString databasePath() const;

    // Opens the file with SQLite open flags (read-only or read-write; never
    // creates it) and judges it as above. Drops the connection on failure.
    int open(int flags);
    // 0 also when no connection was open.
    int close();

    // Deletes the file and creates it afresh: the table, its four indexes
    // and the trigger that keeps the newest MaxRows rows.
    int createDatabase();
    // Adds an index on the open connection.
    int addIndex(const std::string &table, const std::string &columns);

    // Runs a SELECT of the eleven columns in table order and hands each row
    // to callback, in the statement's order.
    int sqlSingleQueryWithCallBack(const char *sql, const RecordCallback &callback);
    // Rows newer than (time, millisecs), newest first, at most limit (and
    // never more than MaxRows).
    int selectNewerRecords(int time, int millisecs, int limit, const RecordCallback &callback);
    // As selectNewerRecords, only rows whose UserLevel is at most userLevel,
    // of the newest MaxRows newer rows.
    int selectNewerRecordsForUserLevel(int time, int millisecs, int limit, int userLevel,
                                       const RecordCallback &callback);
    int selectRecordByIdx(qint64 idx, const RecordCallback &callback);

    // Rows visible at userLevel of the newest MaxRows; 0 when the database
    // cannot be read.
    int countRecords(int userLevel);
    // Average Time of the 1000 newest rows visible at userLevel, of the
    // newest MaxRows; 0 when there are none or the database cannot be read.
    double averageTimeOfLatest(int userLevel);
    // How many rows are newer than (time, millisecs), at most MaxRows, and
    // the stamp of the newest of them (both stamps 0 when there is none).
    // time and millisecs are read as the starting point and overwritten.
    int latestRecordsInfo(int &time, int &millisecs, int &count);

    // Runs sql inside a transaction on a connection opened with flags.
    int sqlSingleQuery(const char *sql, int flags);
    int insertEventLogRecord(const EventLogRecord &record);
    // All or nothing: one failing INSERT rolls every row back.
    int insertEventLogRecordBulk(const QVector<EventLogRecord> &records);
    int deleteRecordByIdx(qint64 idx);
    int deleteAllRecords();
    int deleteRecordsBySourceMac(int mac);

    // The message and code of the last failure; empty and 0 after an
    // operation that succeeded.
    QString lastError() const { return m_lastError; }
    int lastErrorCode() const { return m_lastErrorCode; }
    // Why the last operation failed, in a few words for a user ("database
    // is locked", "EventLog is a view, not a table"); empty after one that
    // succeeded.
    QString lastReason() const { return m_lastReason; }

private:
    // What a connection is for: what it may run, how long it waits for
    // another's lock and how long it may work.
    enum class Access { Read, Write, Insert };
    using Body = std::function<int(std::string &failedSql)>;
    int openFor(Access access);
    void bound(Access access);
    QString refusal(int *rc);
    QString judgeFile(Access access, QString *file) const;
    int inTransaction(const char *function, Access access, const Body &body);
    int exec(const char *sql);
    int insertRecords(const char *function, const QVector<EventLogRecord> &records);
    int queryRows(sqlite3_stmt *statement, const RecordCallback &callback);
    template<typename Read>
    int singleRow(const char *what, const char *sql, Read read);
    static int onProgress(void *self);
    void resetError();
    void report(const char *site, int code, const char *format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 4, 5)))
#endif
        ;
    void keepError(int code, const char *text, bool print, const QString &reason);
    QString reasonOf(int code) const;
    int refuse(const QString &file, const QString &why);

    sqlite3 *m_db = nullptr;
    QByteArray m_path; // file system encoding
    QString m_lastError;
    QString m_lastReason;
    int m_lastErrorCode = 0;
    // When the running operation's SQLite work is stopped; 0 for never.
    qint64 m_deadlineNs = 0;
};

#pragma once

// Event databases for the tests, made quickly in SQL on connections of
// their own (as another program would hold them), and the measures the
// tests take while the program reads them: the GUI thread's longest block
// and the process's peak memory.

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace EventDbFixture {

// Runs sql on the database at path (made when missing), with or without
// its triggers, free of the heap limit the program sets for its own
// connections, as another program would; quickly, never synced.
inline int execute(const QString &path, const QByteArray &sql, bool triggers = true)
{
    const sqlite3_int64 heapLimit = sqlite3_hard_heap_limit64(0);
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, triggers ? 1 : 0, nullptr);
        rc = sqlite3_exec(db, "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    sqlite3_hard_heap_limit64(heapLimit);
    return rc;
}

// Adds `rows` events to the unit's table at path in one statement, past the
// unit's row limit: row i (1 to rows) at second 1600000000 + i, of the user
// level the SQL expression `level` gives (of i).
inline int addEvents(const QString &path, int rows, const QByteArray &level = "0")
{
    return execute(path,
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       + QByteArray::number(rows)
                       + ") INSERT INTO EventLog(Time,Millisecs,UserLevel,SourceMac,Component,SubComponent,"
                         "EventId,ActiveClear,Parametric1,Parametric2) "
                         "SELECT 1600000000 + i, i % 1000, "
                       + level + ", 24, 1, i % 7, 102, i % 2, i % 65536, 0 FROM n",
                   false);
}

// Another writer of the database, as the unit while it adds an event: it
// takes the write lock at once and lets go after releaseAfterMs, on a
// thread of its own, or when it goes if that is negative.
class LockHolder
{
public:
    explicit LockHolder(const QString &path, int releaseAfterMs = -1)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX,
                        nullptr);
        m_held = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (m_held && releaseAfterMs >= 0) {
            m_thread = std::thread([this, releaseAfterMs] {
                std::this_thread::sleep_for(std::chrono::milliseconds(releaseAfterMs));
                sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            });
        }
    }
    ~LockHolder()
    {
        if (m_thread.joinable())
            m_thread.join();
        else if (m_held)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    bool holds() const { return m_held; }

private:
    sqlite3 *m_db = nullptr;
    bool m_held = false;
    std::thread m_thread;
};

// The longest time the event loop of the thread that made it went without
// running a timer of 10 ms: how long that thread was held at once.
class BlockProbe : public QObject
{
public:
    BlockProbe()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.elapsed();
            m_longest = qMax(m_longest, now - m_last);
            m_last = now;
        });
        m_clock.start();
        m_timer.start();
    }
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when missing.
inline qint64 statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts the peak (VmHWM) afresh from the memory resident now.
inline bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace EventDbFixture

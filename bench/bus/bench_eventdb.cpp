// 15 000 event rows inserted and read back through the access layer against
// the same SQL statements issued directly through the sqlite3 C API, each
// side on a freshly created database.
#include "ratio.h"
#include "sqlhelper.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

// Times the same insert and read of generated rows twice, once through SqlHelper and once through
// hand-written sqlite3 calls. Each iteration creates the database with the timer paused, writes
// all rows, then reads them back and sums two columns. BM_AccessLayer leaves its sum in g_checksum
// and BM_RawSqlite compares its own with it, so the access layer has to run first for the check to
// take place.
constexpr int Rows = 15000;

QVector<EventLogRecord> makeRows()
{
    QVector<EventLogRecord> rows(Rows);
    for (int i = 0; i < Rows; ++i) {
        EventLogRecord &r = rows[i];
        // Four rows share each second, 250 ms apart, so no two timestamps are equal: row 5 gets
        // second 1700000001 and 250 ms.
        r.Time = 1700000000 + i / 4;
        r.Millisecs = quint16((i * 250) % 1000);
        r.UserLevel = quint16(i % 4);
        r.SourceMac = quint16(i % 64);
        r.Component = quint16(i % 24);
        r.SubComponent = quint16(i % 7);
        r.EventId = quint16(100 + i % 36);
        r.ActiveClear = i % 2;
        r.Parametric1 = quint16(i);
        // The largest value, 14999 * 3 = 44997, still fits in 16 bits.
        r.Parametric2 = quint16(i * 3);
    }
    return rows;
}

// What the access layer would leave behind after reading, to check both
// sides did the same work.
std::int64_t g_checksum = 0;

void BM_AccessLayer(benchmark::State &state)
{
    // Declared before db, so the directory is removed only after db has been destroyed.
    QTemporaryDir dir;
    SqlHelper db(dir.path());
    const QVector<EventLogRecord> rows = makeRows();
    for (auto _ : state) {
        state.PauseTiming();
        if (db.createDatabase() != SQLITE_OK) {
            state.SkipWithError("cannot create the database");
            break;
        }
        state.ResumeTiming();

        if (db.insertEventLogRecordBulk(rows) != SQLITE_OK) {
            state.SkipWithError("insert failed");
            break;
        }
        std::int64_t sum = 0;
        db.selectNewerRecords(0, 0, Rows, [&](EventLogRecord *r) {
            sum += r->Idx + r->Parametric1;
            return true;
        });
        // Registration order makes this benchmark run before BM_RawSqlite. If it is filtered out,
        // the value stays 0 and the comparison there is skipped.
        g_checksum = sum;
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_RawSqlite(benchmark::State &state)
{
    QTemporaryDir dir;
    // Only creates the database and supplies its path; the timed statements go through a separate
    // connection.
    SqlHelper schema(dir.path());
    const QByteArray path = QFile::encodeName(schema.databasePath());
    const QVector<EventLogRecord> rows = makeRows();
    for (auto _ : state) {
        state.PauseTiming();
        if (schema.createDatabase() != SQLITE_OK) {
            state.SkipWithError("cannot create the database");
            break;
        }
        state.ResumeTiming();

        sqlite3 *db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
        // One transaction around all inserts; without it sqlite would commit, and sync to disk,
        // after every row.
        sqlite3_exec(db, "BEGIN TRANSACTION IMMEDIATE", nullptr, nullptr, nullptr);
        // Serves both statements: the longest insert, with ten numbers of 11 characters, comes to
        // about 250 characters.
        char sql[512];
        for (const EventLogRecord &r : rows) {
            std::snprintf(sql, sizeof sql,
                          "INSERT INTO %s(Time,Millisecs,UserLevel,SourceMac,Component,SubComponent,"
                          "EventId,ActiveClear,Parametric1,Parametric2) "
                          "values(%d,%d,%d,%d,%d,%d,%d,%d,%d,%d)",
                          "EventLog", int(r.Time), int(r.Millisecs), int(r.UserLevel),
                          int(r.SourceMac), int(r.Component), int(r.SubComponent), int(r.EventId),
                          int(r.ActiveClear), int(r.Parametric1), int(r.Parametric2));
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        }
        sqlite3_exec(db, "COMMIT TRANSACTION", nullptr, nullptr, nullptr);
        sqlite3_close(db);

        // A new connection starts with an empty page cache, so the read does not profit from pages
        // the writing connection held.
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr);
        sqlite3_exec(db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
        // Every generated time is above 0, so the second condition accepts all rows and the limit
        // of 15000 cuts none off.
        std::snprintf(sql, sizeof sql,
                      "SELECT Idx,Time,Millisecs,UserLevel,SourceMac,Component,SubComponent,"
                      "EventId,ActiveClear,Parametric1,Parametric2 FROM %s WHERE (Time = %d AND "
                      "Millisecs > %d) OR (Time > %d) ORDER BY Time DESC, Millisecs DESC, Idx DESC "
                      "LIMIT %d",
                      "EventLog", 0, 0, 0, Rows);
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        std::int64_t sum = 0;
        // An error ends the loop just as the last row does; rows missed that way show up as a
        // different sum below.
        while (sqlite3_step(statement) == SQLITE_ROW) {
            EventLogRecord r;
            SqlHelper::readRecord(statement, r);
            sum += r.Idx + r.Parametric1;
        }
        // The statement has to be finalized before the close, which sqlite3_close refuses while
        // one is still open.
        sqlite3_finalize(statement);
        sqlite3_exec(db, "COMMIT TRANSACTION", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        if (g_checksum && sum != g_checksum) {
            state.SkipWithError("read back different rows than the access layer");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

} // namespace

// The fixed count adds "/iterations:5" to the full benchmark name, so the plain names given to
// printRatio are found by function name instead.
BENCHMARK(BM_AccessLayer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);

// The most the ratio may be; printed with it, and scripts/bench reads it there.
constexpr double Limit = 2.0;

int main(int argc, char **argv)
{
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &times) {
        times.printRatio("access layer against raw sqlite3, 15000 rows", "BM_AccessLayer",
                         "BM_RawSqlite", Limit);
    });
}

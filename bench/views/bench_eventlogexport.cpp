// The service role's event-log export of 15 000 events against one SELECT
// through the sqlite3 C API whose rows are written as the same lines to a
// plain file: what the export adds around the query and the line texts
// (the access layer's callback, the quoting, the save file).
#include "datamodelfixture.h"
#include "ratio.h"

#include <sqlhelper.h>
#include <upseventlogpresenter.h>

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <sqlite3.h>

namespace {

// One database of 15 000 generated events serves both benchmarks. The first calls the presenter's
// export; the second opens the database itself, steps through a SELECT and hands each record to
// the same presenter's line writer, so the line texts cost both sides the same. main builds the
// shared fixture before the run, and the benchmarks reach it through a global pointer.
constexpr int Events = 15000;

struct ExportFixture
{
    ExportFixture()
    {
        // The records are in the database before f.start() runs and before the log presenter is
        // built.
        SqlHelper sql;
        sql.createDatabase();
        QVector<EventLogRecord> records;
        records.reserve(Events);
        const int codes[] = {1, 2, 15, 106, 600};
        for (int i = 0; i < Events; ++i) {
            EventLogRecord r;
            // One second apart, so sorting by time alone fixes the order: the newest event, i =
            // 14999, comes first.
            r.Time = 1700000000 + i;
            r.Millisecs = quint16(i % 1000);
            // Every third event gets 5; the others get 25, 26, 28 or 29.
            r.SourceMac = quint16(i % 3 ? 24 + i % 6 : 5);
            r.Component = quint16(i % 2 + 1);
            r.SubComponent = quint16(i % 42);
            r.EventId = quint16(codes[i % 5]);
            r.ActiveClear = i % 2;
            r.Parametric1 = quint16(i % 4);
            r.Parametric2 = quint16(i % 7);
            records.append(r);
        }
        sql.insertEventLogRecordBulk(records);
        f.start();
        f.shell->role = Pelmora::IShellPresenter::ServiceRole;
        log = std::make_unique<App::UpsEventLogPresenter>(f.model.get());
        log->init();
    }

    // Declared before log so that it is destroyed after it; log was given a pointer to the model
    // in here.
    DataModelFixture f;
    std::unique_ptr<App::UpsEventLogPresenter> log;
};

// Null until main sets it; the benchmarks use it unchecked.
ExportFixture *fixture = nullptr;

void BM_ServiceExport(benchmark::State &state)
{
    const QString folder = fixture->f.files.path(QStringLiteral("work"));
    for (auto _ : state) {
        if (!fixture->log->exportFile(QStringLiteral("log"), folder, QStringLiteral("CSV")))
            state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(state.iterations() * Events);
}

void BM_PlainSelect(benchmark::State &state)
{
    const QString path = fixture->f.files.path(QStringLiteral("work/plain.csv"));
    // Every generated Time is above 0 and the limit exceeds 15 000, so neither drops a row.
    const char *sql = "SELECT Idx,Time,Millisecs,UserLevel,SourceMac,Component,SubComponent,EventId,ActiveClear,"
                      "Parametric1,Parametric2 FROM EventLog WHERE UserLevel <= 3 AND (Time > 0 OR Millisecs > 0) "
                      "ORDER BY Time DESC, Millisecs DESC, Idx DESC LIMIT 65536";
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_stmt *statement = nullptr;
        QFile file(path);
        // The tests stop at the first failure, leaving statement null if the database did not
        // open; the read loop checks for that.
        if (sqlite3_open_v2(SqlHelper::FileName, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
            || sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK
            || !file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot read or write");
        }
        QTextStream out(&file);
        out.setCodec("UTF-8");
        int rows = 0;
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            EventLogRecord r;
            SqlHelper::readRecord(statement, r);
            fixture->log->writeEventRecord(out, r);
            ++rows;
        }
        // Pushes the stream's buffered text to the file within the timed iteration.
        out.flush();
        // Finalized first, because sqlite3_close refuses a connection with open statements. Both
        // calls accept null.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        if (rows != Events)
            state.SkipWithError("wrong rows");
    }
    state.SetItemsProcessed(state.iterations() * Events);
}

} // namespace

BENCHMARK(BM_ServiceExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSelect)->Unit(benchmark::kMillisecond);

// The most the ratio may be; printed with it, and scripts/bench reads it there.
constexpr double Limit = 2.0;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Set before the fixture and the run, so local time is UTC on any machine.
    qputenv("TZ", "UTC");
    // Lives on main's stack for the whole run and is destroyed before the application object.
    ExportFixture shared;
    fixture = &shared;
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &times) {
        times.printRatio("service-role event-log export against one plain SELECT, 15 000 events",
                         "BM_ServiceExport", "BM_PlainSelect", Limit);
    });
}

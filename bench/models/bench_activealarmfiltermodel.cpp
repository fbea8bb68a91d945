// Sorting the active-alarm proxy over an alarm list by each kind of key:
// date texts parsed in the current formats, component texts collated
// numerically, the severity role, and the three chained.
#include "activealarmfiltermodel.h"
#include "iformatssettings.h"
#include "memorysettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

using namespace Pelmora;

namespace {

// Each row has six cells, of which 1, 4 and 5 stay empty. appendRow passes ownership of the cells
// to the model.
void fillAlarms(QStandardItemModel &model, int count)
{
    const QDateTime start(QDate(2023, 1, 1), QTime(0, 0));
    for (int i = 0; i < count; ++i) {
        QList<QStandardItem *> cells;
        for (int column = 0; column < 6; ++column)
            cells.append(new QStandardItem);
        // Spread over two years, not in order.
        const QDateTime when = start.addSecs(qint64((i * 7919) % count) * 60000);
        // The text must follow the date and time formats that sortBy stores, since the proxy
        // parses it back. With 1000 rows, row 1 lies 919 * 60000 seconds after the start; 7919
        // shares no factor with 100 or 1000, so no two rows get the same date.
        cells[0]->setData(when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")), Qt::DisplayRole);
        cells[2]->setData(1000 + i, Qt::DisplayRole);
        // Only 12 different texts arise, from "PBM 1 Side B" to "PBM 12 Side A", so many rows tie
        // on this column.
        cells[3]->setData(QStringLiteral("PBM %1 Side %2").arg(i % 12 + 1).arg(i % 2 ? 'A' : 'B'), Qt::DisplayRole);
        cells[0]->setData(0, 299);
        cells[0]->setData(i % 3, 300);
        cells[0]->setData(0, 301);
        model.appendRow(cells);
    }
}

ColumnRoleOrder key(int column, int role, Qt::SortOrder order = Qt::AscendingOrder)
{
    ColumnRoleOrder k;
    k.column = column;
    k.role = role;
    k.order = order;
    return k;
}

// Setup and the first sort stay outside the timed loop, which measures forceSort and a row count.
// The source is declared before the proxy, so it outlives it.
void sortBy(benchmark::State &state, const QList<ColumnRoleOrder> &keys)
{
    MemorySettings settings;
    settings.stored.insert(QStringLiteral("All/DateFormat"), QStringLiteral("MM/dd/yyyy"));
    settings.stored.insert(QStringLiteral("All/TimeFormat"), QStringLiteral("hh:mm:ss"));
    IFormatsSettings formats(settings);
    formats.init();
    QStandardItemModel source;
    fillAlarms(source, int(state.range(0)));
    ActiveAlarmFilterModel proxy(formats);
    proxy.setSourceModel(&source);
    proxy.setDynamicColumnSorting({{0, keys}});
    proxy.sort(0);
    for (auto _ : state) {
        proxy.forceSort();
        benchmark::DoNotOptimize(proxy.rowCount());
    }
    state.SetComplexityN(state.range(0));
}

void BM_SortByDate(benchmark::State &state)
{
    sortBy(state, {key(0, ColumnRoleOrder::DateTimeKey)});
}

void BM_SortByComponent(benchmark::State &state)
{
    sortBy(state, {key(3, 0)});
}

void BM_SortBySeverity(benchmark::State &state)
{
    sortBy(state, {key(0, ColumnRoleOrder::SeverityKey)});
}

void BM_SortByThreeKeys(benchmark::State &state)
{
    // With 1000 rows, 83 or 84 share each component text, so the later keys have ties to settle.
    sortBy(state, {key(3, 0, Qt::DescendingOrder), key(0, ColumnRoleOrder::SeverityKey, Qt::DescendingOrder),
                   key(0, ColumnRoleOrder::DateTimeKey)});
}

} // namespace

BENCHMARK(BM_SortByDate)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByComponent)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortBySeverity)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByThreeKeys)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Set before the benchmarks run, so that code using the default locale does not depend on the
    // machine's regional settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

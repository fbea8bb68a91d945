// The path a table takes to a QML list: source -> SortProxyModel ->
// ColumnRolesProxyModel, read by the delegates through the roles c0..c4.
// Measures sorting, filtering, reading every cell through the column roles,
// and the source/proxy row lookups that keep a selection across re-sorting.

#include <columnrolesproxymodel.h>
#include <sortproxymodel.h>

#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times each stage of the proxy chain on a generated table: sorting, filtering, cell reads through
// roles, and row mapping in both directions. Each benchmark builds its own table and proxies
// before the timed loop, so only the proxy operations are measured. Results stand by themselves,
// with no baseline or ratio.
constexpr int Columns = 5;

std::unique_ptr<QStandardItemModel> makeTable(int rows)
{
    auto model = std::make_unique<QStandardItemModel>(rows, Columns);
    for (int row = 0; row < rows; ++row) {
        // 7919 shares no factor with 1000 or 20000, so each number appears exactly once, in
        // scattered order: with 1000 rows, rows 1 and 2 get 919 and 838.
        model->setItem(row, 0, new QStandardItem(QStringLiteral("Breaker %1").arg(row * 7919 % rows)));
        model->setItem(row, 1, new QStandardItem(QStringLiteral("Panel %1").arg(row % 42)));
        for (int column = 2; column < Columns; ++column)
            model->setItem(row, column, new QStandardItem(QString::number(row * column % 1000)));
    }
    return model;
}

void BM_SortColumn(benchmark::State &state)
{
    // Owns the source model and is declared before the proxy, so it outlives the proxy that refers
    // to it.
    const auto table = makeTable(int(state.range(0)));
    qel::SortProxyModel sorter;
    sorter.setSortModel(QVariant::fromValue<QObject *>(table.get()));
    bool ascending = true;
    for (auto _ : state) {
        sorter.sortColumn(0, ascending);
        // Flipping the direction asks for a different order each time; repeating the same sort
        // could leave little to do.
        ascending = !ascending;
        benchmark::DoNotOptimize(sorter.getSourceRowIndex(0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortColumn)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FilterColumn(benchmark::State &state)
{
    const auto table = makeTable(int(state.range(0)));
    qel::SortProxyModel sorter;
    sorter.setSortModel(QVariant::fromValue<QObject *>(table.get()));
    int panel = 0;
    for (auto _ : state) {
        // The number changes on every iteration, so no filter repeats the one before. As a regular
        // expression, the closing $ keeps "panel 4" from also matching "Panel 41".
        sorter.filterColumn(1, QStringLiteral("panel %1$").arg(panel++ % 42));
        benchmark::DoNotOptimize(sorter.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FilterColumn)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ReadColumnRoles(benchmark::State &state)
{
    const auto table = makeTable(int(state.range(0)));
    qel::SortProxyModel sorter;
    sorter.setSortModel(QVariant::fromValue<QObject *>(table.get()));
    sorter.sortColumn(0, true);
    qel::ColumnRolesProxyModel roles;
    roles.setSourceModel(&sorter);
    for (auto _ : state) {
        for (int row = 0; row < roles.rowCount(); ++row) {
            // The index stays in column 0 and the role selects the table column, so 20,000 rows
            // make 100,000 reads per iteration.
            const QModelIndex index = roles.index(row, 0);
            for (int role = qel::ColumnRolesProxyModel::ColumnRoleStart;
                 role < qel::ColumnRolesProxyModel::ColumnRoleStart + Columns; ++role)
                benchmark::DoNotOptimize(roles.data(index, role));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * Columns);
}
BENCHMARK(BM_ReadColumnRoles)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_RowLookups(benchmark::State &state)
{
    const auto table = makeTable(int(state.range(0)));
    qel::SortProxyModel sorter;
    sorter.setSortModel(QVariant::fromValue<QObject *>(table.get()));
    sorter.sortColumn(0, false);
    int row = 0;
    for (auto _ : state) {
        const int source = sorter.getSourceRowIndex(row);
        benchmark::DoNotOptimize(sorter.getProxyRowIndex(source));
        // A step of 7 shares no factor with 20000, so all rows are visited before one repeats,
        // without walking them in sequence.
        row = (row + 7) % int(state.range(0));
    }
}
BENCHMARK(BM_RowLookups)->Arg(20000);

} // namespace

BENCHMARK_MAIN();

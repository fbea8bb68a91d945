// Fills a table of 100 000 rows and filters it, once with the library's
// TableModel and FilterProxyModel and once with QStandardItemModel and
// QSortFilterProxyModel doing the same work, then prints the time ratios.

#include <filterproxymodel.h>
#include <tableitem.h>
#include <tablemodel.h>

#include <QCoreApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include "ratio.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int Rows = 100000;
constexpr int Columns = 3;

QString cellText(int row, int column)
{
    switch (column) {
    case 0:
        return QStringLiteral("Breaker %1").arg(row);
    case 1:
        return QStringLiteral("Panel %1").arg(row % 42);
    default:
        return QString::number(row * 7 % 1000);
    }
}

std::unique_ptr<QelModels::TableModel> fillTableModel()
{
    auto model = std::make_unique<QelModels::TableModel>(Columns);
    for (int row = 0; row < Rows; ++row) {
        auto *item = new QelModels::TableItem(Columns);
        for (int column = 0; column < Columns; ++column)
            item->setData(column, cellText(row, column), Qt::DisplayRole);
        model->appendRow(item);
    }
    return model;
}

std::unique_ptr<QStandardItemModel> fillStandardModel()
{
    auto model = std::make_unique<QStandardItemModel>(0, Columns);
    for (int row = 0; row < Rows; ++row) {
        QList<QStandardItem *> items;
        items.reserve(Columns);
        for (int column = 0; column < Columns; ++column)
            items.append(new QStandardItem(cellText(row, column)));
        model->appendRow(items);
    }
    return model;
}

// The first fill of a process pays for growing the heap; a warm-up keeps
// that out of whichever benchmark happens to run first.
void configure(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->MinTime(1.0);
}

// The filter texts applied in turn: a common one, a rare one, none.
const QString Filters[] = {QStringLiteral("7"), QStringLiteral("breaker 9999"), QString()};

void BM_Fill_TableModel(benchmark::State &state)
{
    for (auto _ : state) {
        auto model = fillTableModel();
        benchmark::DoNotOptimize(model->rowCount());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Fill_TableModel)->Apply(configure);

void BM_Fill_QStandardItemModel(benchmark::State &state)
{
    for (auto _ : state) {
        auto model = fillStandardModel();
        benchmark::DoNotOptimize(model->rowCount());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Fill_QStandardItemModel)->Apply(configure);

void BM_Filter_FilterProxyModel(benchmark::State &state)
{
    auto model = fillTableModel();
    QelModels::FilterProxyModel proxy;
    proxy.setSourceModel(model.get());
    proxy.setFilterKeyColumn(0);
    int rows = 0;
    for (auto _ : state) {
        for (const QString &text : Filters) {
            proxy.setFilterText(text);
            rows += proxy.rowCount();
        }
    }
    benchmark::DoNotOptimize(rows);
    state.counters["last rows"] = proxy.rowCount();
}
BENCHMARK(BM_Filter_FilterProxyModel)->Apply(configure);

void BM_Filter_QSortFilterProxyModel(benchmark::State &state)
{
    auto model = fillStandardModel();
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(model.get());
    proxy.setFilterKeyColumn(0);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    int rows = 0;
    for (auto _ : state) {
        for (const QString &text : Filters) {
            proxy.setFilterFixedString(text);
            rows += proxy.rowCount();
        }
    }
    benchmark::DoNotOptimize(rows);
    state.counters["last rows"] = proxy.rowCount();
}
BENCHMARK(BM_Filter_QSortFilterProxyModel)->Apply(configure);

} // namespace

// The most each ratio may be; printed with it, and scripts/bench reads it there.
constexpr double FillLimit = 1.5;
constexpr double FilterLimit = 1.0;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &times) {
        // Below 1 is faster than Qt's classes.
        times.printRatio("fill against QStandardItemModel, 100 000 rows", "BM_Fill_TableModel",
                         "BM_Fill_QStandardItemModel", FillLimit);
        times.printRatio("filter against QSortFilterProxyModel, 100 000 rows", "BM_Filter_FilterProxyModel",
                         "BM_Filter_QSortFilterProxyModel", FilterLimit);
    });
}

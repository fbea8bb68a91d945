// Filtering the event log view: EventFilterModel hiding the "ON" rows of
// 15 000 events against a plain QSortFilterProxyModel that keeps the "OFF"
// rows of the same status column by a fixed string, the same rows either
// way. Each iteration filters every row again, as a saved filter panel does.
#include "eventfiltermodel.h"
#include "ratio.h"

#include <tableitem.h>
#include <tablemodel.h>

#include <QCoreApplication>
#include <QSortFilterProxyModel>

#include <memory>

namespace {

constexpr int Events = 15000;
constexpr int StatusColumn = 3;

std::unique_ptr<QelModels::TableModel> eventTable()
{
    auto table = std::make_unique<QelModels::TableModel>(7);
    for (int i = 0; i < Events; ++i) {
        auto *row = new QelModels::TableItem(7);
        row->setData(0, QStringLiteral("Mar 08 2024 10:%1:%2.000").arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                            .arg(i % 60, 2, 10, QLatin1Char('0')), Qt::DisplayRole);
        row->setData(1, i % 5 ? QStringLiteral("Alarm") : QStringLiteral("Status"), Qt::DisplayRole);
        row->setData(2, 100 + i % 400, Qt::DisplayRole);
        row->setData(StatusColumn, i % 2 ? QStringLiteral("ON") : QStringLiteral("OFF"), Qt::DisplayRole);
        row->setData(4, QStringLiteral("PBM %1").arg(i % 6 + 1), Qt::DisplayRole);
        row->setData(5, QStringLiteral("Breaker %1").arg(i % 42 + 1), Qt::DisplayRole);
        row->setData(6, QStringLiteral("Breaker Overload Alarm"), Qt::DisplayRole);
        table->appendRow(row);
    }
    return table;
}

class FixedStringProxy : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::invalidateFilter;
};

void BM_EventFilterModel(benchmark::State &state)
{
    const auto table = eventTable();
    Pelmora::EventFilterModel filter;
    filter.setSourceModel(table.get());
    filter.addExcluded(StatusColumn, QStringLiteral("ON"));
    filter.refilter();
    for (auto _ : state) {
        filter.refilter();
        benchmark::DoNotOptimize(filter.rowCount());
    }
    if (filter.rowCount() != Events / 2)
        state.SkipWithError("wrong rows shown");
    state.SetItemsProcessed(state.iterations() * Events);
}

void BM_FixedStringProxy(benchmark::State &state)
{
    const auto table = eventTable();
    FixedStringProxy filter;
    filter.setSourceModel(table.get());
    filter.setFilterKeyColumn(StatusColumn);
    filter.setFilterCaseSensitivity(Qt::CaseSensitive);
    filter.setFilterFixedString(QStringLiteral("OFF"));
    for (auto _ : state) {
        filter.invalidateFilter();
        benchmark::DoNotOptimize(filter.rowCount());
    }
    if (filter.rowCount() != Events / 2)
        state.SkipWithError("wrong rows shown");
    state.SetItemsProcessed(state.iterations() * Events);
}

} // namespace

BENCHMARK(BM_EventFilterModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixedStringProxy)->Unit(benchmark::kMillisecond);

// The most the ratio may be; printed with it, and scripts/bench reads it there.
constexpr double Limit = 1.0;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &times) {
        times.printRatio("event filter against a fixed-string filter, 15 000 events", "BM_EventFilterModel",
                         "BM_FixedStringProxy", Limit);
    });
}

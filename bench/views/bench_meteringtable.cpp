// 10 000 value changes reaching the metering system table of a full unit
// (2 inputs, 2 transformers, 12 panel board sides, 6 subfeed modules of 12
// subfeeds: 88 rows) from the values its rows show, set as the bus decoders
// set them, and the one flush that announces them, against a
// QStandardItemModel of the same shape taking the same changes by setData.
#include "presenterfixture.h"
#include "ratio.h"

#include <breaker.h>
#include <meteringsystemmodel.h>
#include <systemmeteringparameterinformationmodel.h>

#include <QCoreApplication>
#include <QStandardItemModel>

#include <vector>

namespace {

constexpr int Changes = 10000;

using namespace ViewsTest;

struct FullUnit : PresenterFixture
{
    FullUnit()
    {
        const QString yes = QStringLiteral("Yes");
        for (int b = 1; b <= 22; ++b) {
            put(b, Unit::Enabled, yes);
            put(b, Unit::BoardName, QStringLiteral("Board %1").arg(b));
            if (b < 5)
                continue;
            put(b, Unit::PanelInstalled, yes);
            put(b, Unit::PanelBoardLayout, QStringLiteral("IN-LINE LEFT"));
            put(b, Unit::NumPanelBoardPoles, b <= 16 ? 42 : 12);
            if (b <= 16) {
                put(b, Unit::LogicalPanelID, 20 - b);
                putBreaker(b, 0, Unit::BreakerEnabled, yes);
                continue;
            }
            putBreaker(b, 0, Unit::BreakerEnabled, QStringLiteral("No"));
            for (int slot = 1; slot <= 12; ++slot) {
                putBreaker(b, slot, Unit::BreakerEnabled, yes);
                putBreaker(b, slot, Unit::BreakerNumPoles, 1);
                putBreaker(b, slot, Unit::LogicalBreakerID, (b - 17) * 12 + slot);
            }
        }
        for (int b = 1; b <= 22; ++b)
            model->board(b);
        model->processPendingBoards();
        table = std::make_unique<App::MeteringSystemModel>(model.get(), &store);
        table->internalModelInit();
        // Every relayed value of every row, in row order, typed as the bus
        // decoders that set it know it.
        for (int row = 0; row < table->rowCount(); ++row) {
            for (Pelmora::Value *value : table->parameterModel(row)->valueList()) {
                auto *single = qobject_cast<Pelmora::DoubleValue *>(value);
                auto *triple = qobject_cast<Pelmora::TripleDoubleValue *>(value);
                if (single || triple)
                    values.push_back({single, triple});
            }
        }
    }

    struct Metered
    {
        Pelmora::DoubleValue *single;
        Pelmora::TripleDoubleValue *triple;
    };

    std::unique_ptr<App::MeteringSystemModel> table;
    std::vector<Metered> values;
};

FullUnit *unit = nullptr;

void change(const FullUnit::Metered &value, double v)
{
    if (value.single)
        value.single->setValue(v);
    else
        value.triple->setValue(v, v, v);
}

void BM_MeteringSystemTable(benchmark::State &state)
{
    const std::vector<FullUnit::Metered> &values = unit->values;
    double v = 0;
    for (auto _ : state) {
        for (int i = 0; i < Changes; ++i)
            change(values[size_t(i) % values.size()], ++v);
        unit->table->updateInterval();
    }
    state.counters["rows"] = unit->table->rowCount();
    state.counters["values"] = double(values.size());
}
BENCHMARK(BM_MeteringSystemTable)->Unit(benchmark::kMillisecond);

void BM_StandardItemModel(benchmark::State &state)
{
    const int rows = unit->table->rowCount();
    const int columns = App::MeteringSystemModel::NumColumns;
    QStandardItemModel model(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            model.setItem(r, c, new QStandardItem);
    double v = 0;
    for (auto _ : state) {
        for (int i = 0; i < Changes; ++i) {
            const int cell = i % (rows * (columns - 2));
            model.setData(model.index(cell / (columns - 2), 2 + cell % (columns - 2)), ++v);
        }
    }
}
BENCHMARK(BM_StandardItemModel)->Unit(benchmark::kMillisecond);

} // namespace

// The most the ratio may be; printed with it, and scripts/bench reads it there.
constexpr double Limit = 1.5;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FullUnit fullUnit;
    unit = &fullUnit;
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &reporter) {
        reporter.printRatio("metering system table against QStandardItemModel::setData", "BM_MeteringSystemTable",
                            "BM_StandardItemModel", Limit);
    });
}

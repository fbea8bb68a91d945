// One million raw values shown through a cached converter, against the
// plain arithmetic and formatting of the same conversion.
#include "ratio.h"

#include <measurementconversion.h>
#include <measurementconverter.h>
#include <measurementregistry.h>
#include <measurementunits.h>

#include <QString>
#include <QVariant>

#include <cmath>

namespace {

// Turns the raw values 0 to 999,999 into text twice: through a converter fetched from a shared
// registry, and through the same formula written out. Both loops add up the text lengths so that
// the strings are really produced, and main divides the two times.
constexpr int valueCount = 1000000;

qel::MeasurementRegistry &registry()
{
    // Built once on first use and never destroyed, so it does not depend on the order of static
    // destruction at exit.
    static qel::MeasurementRegistry *instance = [] {
        auto *r = new qel::MeasurementRegistry;
        r->addUnits((new qel::MeasurementUnits)->_init("degc", "degC", 0.1, 0.1));
        auto *c2f = (new qel::MeasurementConversion)->_init("c2f", "degF", 1.8, 32);
        c2f->addApplicableDefs("degc", qel::MeasurementRegistry::targetSystemId, 1);
        r->addConversion(c2f);
        return r;
    }();
    return *instance;
}

void BM_CachedConverter(benchmark::State &state)
{
    // Fetched before the loop, so building the registry is not timed; the getConverter lookup is,
    // once per value.
    qel::MeasurementRegistry &r = registry();
    for (auto _ : state) {
        qsizetype total = 0;
        for (int raw = 0; raw < valueCount; ++raw)
            total += r.getConverter(QStringLiteral("degc"))->toString(QVariant(raw)).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * valueCount);
}
BENCHMARK(BM_CachedConverter)->Unit(benchmark::kMillisecond);

void BM_PlainArithmetic(benchmark::State &state)
{
    for (auto _ : state) {
        qsizetype total = 0;
        for (int raw = 0; raw < valueCount; ++raw) {
            // Raw 250 becomes 25.0 degC, then 25 * 1.8 + 32 = 77 degF. Dividing and multiplying by
            // 1.0 spells out rounding to a step of 1.
            const double y = std::round((raw * 0.1 * 1.8 + 32) / 1.0) * 1.0;
            total += QString::number(y, 'f', 0).size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * valueCount);
}
BENCHMARK(BM_PlainArithmetic)->Unit(benchmark::kMillisecond);

} // namespace

// The most the ratio may be; printed with it, and scripts/bench reads it there.
constexpr double Limit = 2.5;

int main(int argc, char **argv)
{
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &times) {
        times.printRatio("cached converter against plain arithmetic and formatting", "BM_CachedConverter",
                         "BM_PlainArithmetic", Limit);
    });
}

// Costs the data model pays per board: building a board object, re-applying
// the breaker settings, and recomputing a board's state over its breakers.
#include <breaker.h>
#include <mains.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

QList<int> breakerIds(int count)
{
    QList<int> ids;
    for (int id = 1; id <= count; ++id)
        ids << id;
    return ids;
}

void BM_ConstructBoard(benchmark::State &state)
{
    for (auto _ : state) {
        model::Mains board(QString(), QString(), 5, nullptr);
        benchmark::DoNotOptimize(board.values.size());
    }
}
BENCHMARK(BM_ConstructBoard);

// Breaker settings saved again without a change: every breaker is kept.
void BM_SetBreakersUnchanged(benchmark::State &state)
{
    const QList<int> ids = breakerIds(int(state.range(0)));
    model::Mains board(QString(), QString(), int(state.range(1)), nullptr);
    board.setBreakers(ids);
    for (auto _ : state)
        board.setBreakers(ids);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetBreakersUnchanged)->Args({42, 5})->Args({12, 17});

// Every breaker replaced: creation and destruction of breaker objects.
void BM_SetBreakersReplaced(benchmark::State &state)
{
    const QList<int> odd = breakerIds(int(state.range(0)));
    QList<int> shifted;
    for (int id : odd)
        shifted << id + 1000;
    model::Mains board(QString(), QString(), int(state.range(1)), nullptr);
    bool flip = false;
    for (auto _ : state) {
        board.setBreakers(flip ? odd : shifted);
        flip = !flip;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetBreakersReplaced)->Args({42, 5})->Args({12, 17});

// The worst scan: no breaker in fault, so every breaker is read.
void BM_RefreshBoardState(benchmark::State &state)
{
    model::Mains board(QString(), QString(), 5, nullptr);
    board.setBreakers(breakerIds(int(state.range(0))));
    for (const auto &breaker : board.breakers())
        breaker->setState(0);
    bool alarm = false;
    for (auto _ : state) {
        board.numberOfAlarms.setValue(alarm ? 1 : 0); // make each refresh store a change
        alarm = !alarm;
        board.refreshState();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RefreshBoardState)->Arg(1)->Arg(42)->Arg(84);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Reading every setting of every board's full list from an empty store, as
// the configuration export and the status views do: the presenter's read
// (storage group and key, then the factory default) beside the store's own
// lookup with group, key and default worked out beforehand.
#include <ratio.h>
#include <unitsettingsstore.h>

#include <configureunitpresenter.h>

#include <QCoreApplication>

#include <vector>

namespace {

using Presenter = App::ConfigureUnitPresenter;
using Board = Presenter::UnitBoards;

struct Read
{
    Board board;
    int setting;
};

struct Precomputed
{
    QString group;
    QString key;
    QVariant defaultValue;
};

struct Fixture
{
    UnitSettingsStore store;
    Presenter presenter{nullptr, store};
    std::vector<Read> reads;

    Fixture()
    {
        for (int board = 0; board < Presenter::NumBoards; ++board) {
            for (const QVariant &setting : presenter.boardSettingsList(Board(board), true))
                reads.push_back({Board(board), setting.toInt()});
        }
    }

    static Fixture &instance()
    {
        static Fixture fixture;
        return fixture;
    }
};

void BM_SettingValue(benchmark::State &state)
{
    Fixture &fixture = Fixture::instance();
    for (auto _ : state) {
        for (const Read &read : fixture.reads)
            benchmark::DoNotOptimize(fixture.presenter.settingValue(read.board, read.setting));
    }
    state.SetItemsProcessed(state.iterations() * qint64(fixture.reads.size()));
}
BENCHMARK(BM_SettingValue)->Unit(benchmark::kMillisecond);

void BM_PrecomputedGetValue(benchmark::State &state)
{
    Fixture &fixture = Fixture::instance();
    std::vector<Precomputed> precomputed;
    precomputed.reserve(fixture.reads.size());
    for (const Read &read : fixture.reads) {
        precomputed.push_back({Presenter::settingGroup(read.board, read.setting),
                               Presenter::settingKey(read.setting),
                               fixture.presenter.defaultValue(read.board, read.setting)});
    }
    for (auto _ : state) {
        for (const Precomputed &read : precomputed)
            benchmark::DoNotOptimize(fixture.store.getValue(read.group, read.key, read.defaultValue));
    }
    state.SetItemsProcessed(state.iterations() * qint64(precomputed.size()));
}
BENCHMARK(BM_PrecomputedGetValue)->Unit(benchmark::kMillisecond);

} // namespace

// The most the ratio may be; printed with it, and scripts/bench reads it there.
constexpr double Limit = 4.0;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &times) {
        times.printRatio("settingValue over 23 full lists / precomputed getValue",
                         "BM_SettingValue", "BM_PrecomputedGetValue", Limit);
    });
}

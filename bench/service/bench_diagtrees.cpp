// Rebuilding the largest diagnostic tree, the PBM panel tree (12 panel and
// 1008 branch tables, each reading its record once), against a baseline
// that makes the same 1020 record reads and formats as many labels and
// values into a QStringList.
#include "ratio.h"

#include <diagmodeltree.h>
#include <parameterinformationmodels.h>
#include <recordfield.h>

#include <datamodel.h>
#include <gbldata.h>

#include <QCoreApplication>
#include <QStringList>

#include <cstring>
#include <memory>

namespace {

constexpr int Panels = 12;
constexpr int Branches = 84;
constexpr int BranchStart = 142; // the branch entries of a panel record
constexpr int BranchSize = 46;

// The labels of a panel table and of a branch table, as a build shows them.
struct Labels
{
    QStringList panel;
    QStringList branch;
};

struct Fixture
{
    static Fixture &instance()
    {
        static Fixture fixture;
        return fixture;
    }

    Fixture()
    {
        release_share();
        for (int record = 0; record < Panels; ++record) {
            PbmPanelConfig panel{};
            std::strcpy(panel.panelName, "Panel");
            for (int branch = 0; branch < Branches; ++branch)
                std::strcpy(panel.breakers[branch].name, "Branch breaker");
            GblDataWritePbmPanelConfig(&panel, unsigned(record));
        }
        data = std::make_unique<Model::DataModel>(nullptr);
        tree = std::make_unique<App::PbmPanelModelTree>(data.get(), nullptr, nullptr);
        tree->rebuild();
        const auto &tables = tree->topLevelTables();
        const auto *panelTable = static_cast<App::ParameterInformationModels *>(tables.first().data());
        labels.panel = panelTable->parameterNames;
        const auto branch = panelTable->componentList().first();
        labels.branch = static_cast<App::ParameterInformationModels *>(branch.data())->parameterNames;
    }

    std::unique_ptr<Model::DataModel> data;
    std::unique_ptr<App::PbmPanelModelTree> tree;
    Labels labels;
};

void BM_RebuildPbmPanelTree(benchmark::State &state)
{
    Fixture &fixture = Fixture::instance();
    for (auto _ : state) {
        fixture.tree->rebuild();
        benchmark::DoNotOptimize(fixture.tree->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * (Panels + Panels * Branches));
}
BENCHMARK(BM_RebuildPbmPanelTree)->Unit(benchmark::kMillisecond);

// Reads the record and formats every label with a 16-bit word of it.
void formatTable(QStringList &out, int record, int base, const QStringList &labels)
{
    PbmPanelConfig panel;
    GblDataReadPbmPanelConfig(&panel, unsigned(record));
    const QByteArray bytes(reinterpret_cast<const char *>(&panel), int(sizeof panel));
    int offset = base;
    for (const QString &label : labels) {
        out << label;
        out << QString::number(App::RecordBytes::u16(bytes, offset));
        offset += 2;
    }
}

void BM_ReadAndFormatBaseline(benchmark::State &state)
{
    Fixture &fixture = Fixture::instance();
    for (auto _ : state) {
        QStringList out;
        for (int record = 0; record < Panels; ++record) {
            formatTable(out, record, 0, fixture.labels.panel);
            for (int branch = 0; branch < Branches; ++branch)
                formatTable(out, record, BranchStart + branch * BranchSize, fixture.labels.branch);
        }
        benchmark::DoNotOptimize(out.size());
    }
    state.SetItemsProcessed(state.iterations() * (Panels + Panels * Branches));
}
BENCHMARK(BM_ReadAndFormatBaseline)->Unit(benchmark::kMillisecond);

} // namespace

// The most the ratio may be; printed with it, and scripts/bench reads it there.
constexpr double Limit = 3.0;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &times) {
        times.printRatio("PBM panel tree rebuild / the same record reads and texts", "BM_RebuildPbmPanelTree",
                         "BM_ReadAndFormatBaseline", Limit);
    });
}

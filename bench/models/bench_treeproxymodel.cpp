// The tree proxy's row work on trees shaped like the diagnostics lists:
// opening and closing every top row, closing all at once, and relaying a
// node change, for growing numbers of top rows. Each prints how the cost of
// one step grows with the tree: ideally not at all.
#include "ratio.h"
#include "treedataitem2.h"
#include "treedatamodel2.h"
#include "treeproxymodel.h"

namespace {

using namespace Pelmora;

class Node : public TreeDataItem2
{
public:
    explicit Node(TreeDataItem2 *parent)
        : TreeDataItem2(parent)
    {
        if (parent) {
            setLevel(parent->level() + 1);
            parent->appendChild(this);
        }
    }
    int columnCount() const override { return 1; }
    QVariant data(int, int) const override { return {}; }
    int type() const override { return 1; }
    void touch() { Q_EMIT itemChanged(this); }
};

// Each top node has 6 values and 4 components of 6 values each, as a board
// table with its breakers.
class BoardTree : public TreeDataModel2
{
public:
    explicit BoardTree(int boards)
    {
        m_rootItem = new Node(nullptr);
        m_rootItem->setLevel(-1);
        for (int b = 0; b < boards; ++b) {
            auto *board = new Node(m_rootItem);
            for (int v = 0; v < 6; ++v)
                new Node(board);
            for (int c = 0; c < 4; ++c) {
                auto *component = new Node(board);
                for (int v = 0; v < 6; ++v)
                    new Node(component);
            }
        }
    }
};

// Opens every top row and every component row, as a user expanding all.
void openAll(TreeProxyModel &proxy)
{
    for (int row = proxy.rowCount() - 1; row >= 0; --row)
        proxy.onToggleTreeItem(row);
    for (int row = proxy.rowCount() - 1; row >= 0; --row) {
        if (proxy.index(row, 0).data(TreeDataModel2::LevelRole).toInt() == 2
            && proxy.index(row, 0).data(TreeDataModel2::IsExpandableRole).toBool())
            proxy.onToggleTreeItem(row);
    }
}

void BM_ToggleEveryTopRow(benchmark::State &state)
{
    BoardTree tree(static_cast<int>(state.range(0)));
    TreeProxyModel proxy;
    proxy.setProxyModel(&tree);
    proxy.initIndexes(QModelIndex());
    for (auto _ : state) {
        for (int row = proxy.rowCount() - 1; row >= 0; --row)
            proxy.onToggleTreeItem(row); // open
        for (int row = 0; row < proxy.rowCount(); ++row)
            proxy.onToggleTreeItem(row); // close
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_ToggleEveryTopRow)->Arg(23)->Arg(230)->Arg(2300)->Unit(benchmark::kMicrosecond);

void BM_ShrinkAllOpen(benchmark::State &state)
{
    BoardTree tree(static_cast<int>(state.range(0)));
    TreeProxyModel proxy;
    proxy.setProxyModel(&tree);
    for (auto _ : state) {
        state.PauseTiming();
        proxy.initIndexes(QModelIndex());
        openAll(proxy);
        state.ResumeTiming();
        proxy.shrinkAllItems();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 34);
}
BENCHMARK(BM_ShrinkAllOpen)->Arg(23)->Arg(230)->Unit(benchmark::kMicrosecond);

void BM_ItemChangedLastRow(benchmark::State &state)
{
    BoardTree tree(static_cast<int>(state.range(0)));
    TreeProxyModel proxy;
    proxy.setProxyModel(&tree);
    proxy.initIndexes(QModelIndex());
    openAll(proxy);
    const QModelIndex last = proxy.mapToSource(proxy.index(proxy.rowCount() - 1, 0));
    auto *node = static_cast<Node *>(last.internalPointer());
    for (auto _ : state)
        node->touch();
    state.counters["rows"] = proxy.rowCount();
}
BENCHMARK(BM_ItemChangedLastRow)->Arg(23)->Arg(230)->Arg(2300)->Unit(benchmark::kMicrosecond);

} // namespace

// The most each ratio may be; printed with it, and scripts/bench reads it there.
constexpr double ChangeLimit = 2.0;
constexpr double ToggleLimit = 2.0;

int main(int argc, char **argv)
{
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &times) {
        // 2 300 boards show 80 500 rows when all are open, 23 show 805.
        times.printRatio("change of one node, 80 500 rows against 805 rows",
                         "BM_ItemChangedLastRow/2300", "BM_ItemChangedLastRow/23", ChangeLimit);
        // Each iteration toggles every top row twice: per toggle, 2 300 top
        // rows against 230 is a tenth of the iteration ratio.
        times.printRatio("toggle of one top row, 2 300 top rows against 230", "BM_ToggleEveryTopRow/2300",
                         "BM_ToggleEveryTopRow/230", ToggleLimit, 0.1);
    });
}

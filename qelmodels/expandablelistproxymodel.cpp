/*
 * Shows a tree as a flat list holding the top-level rows and the children of expanded ones, in
 * depth-first order. List row n maps to the source index m_cache[n], column 0; the cache grows on
 * demand as reach() walks the tree with next(), and the row count is computed separately and kept
 * until something changes. Source changes arrive as signals and are passed on as layout changes:
 * prepareLayoutChange() remembers the persistent indexes by source index, and finishLayoutChange()
 * maps them to their new rows. The two must run as a pair.
 */
#include "expandablelistproxymodel.h"

#include "treedatamodel.h"

namespace qel {

namespace {
// The count and the walk both test this role; if they disagreed, rowCount() would not match the
// rows that reach() can find.
constexpr int ExpandedRole = TreeDataModel::IsExpandedRole;
} // namespace

// Adds the visible descendants of each expanded row to the rows directly under parent. With two
// top rows, the first expanded over three collapsed children, the result is 2 + 3 = 5.
int calculateRowCount(QAbstractItemModel *model, QModelIndex parent)
{
    if (!model)
        return 0;
    const int rows = model->rowCount(parent);
    int total = rows;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = model->index(row, 0, parent);
        if (model->data(child, ExpandedRole).toBool())
            total += calculateRowCount(model, child);
    }
    return total;
}

ExpandableListProxyModel::ExpandableListProxyModel(QAbstractItemModel *source)
    : QAbstractProxyModel(source)
{
    // The source is also the QObject parent, so deleting it deletes this proxy.
    setSourceModel(source);
}

ExpandableListProxyModel::~ExpandableListProxyModel() = default;

void ExpandableListProxyModel::setSourceModel(QAbstractItemModel *model)
{
    // Only the connections made here are cut; otherwise the former source would keep changing this
    // list.
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();

    beginResetModel();
    dropCache();
    QAbstractProxyModel::setSourceModel(model);
    endResetModel();

    if (model) {
        // Every structural change of the source is shown as a layout change
        // of the list: announced before the source changes, so that the
        // rows held by persistent indexes are still known, and completed
        // after it.
        auto before = [this] {
            // The old rows are mapped while the cache still fits the source; the cache is dropped
            // next because its plain indexes do not survive a structural change.
            prepareLayoutChange();
            dropCache();
        };
        auto after = [this] { finishLayoutChange(-1); };
        using M = QAbstractItemModel;
        m_connections = {
            connect(model, &M::dataChanged, this,
                    [this](const QModelIndex &topLeft) { modelDataChanged(topLeft); }),
            connect(model, &M::layoutAboutToBeChanged, this, before),
            connect(model, &M::layoutChanged, this, after),
            connect(model, &M::modelAboutToBeReset, this, before),
            connect(model, &M::modelReset, this, after),
            connect(model, &M::rowsAboutToBeInserted, this, before),
            connect(model, &M::rowsInserted, this, after),
            connect(model, &M::rowsAboutToBeRemoved, this, before),
            connect(model, &M::rowsRemoved, this, after),
            connect(model, &M::rowsAboutToBeMoved, this, before),
            connect(model, &M::rowsMoved, this, after),
            connect(model, &M::columnsAboutToBeInserted, this, before),
            connect(model, &M::columnsInserted, this, after),
            connect(model, &M::columnsAboutToBeRemoved, this, before),
            connect(model, &M::columnsRemoved, this, after),
            connect(model, &QObject::destroyed, this, [this] { dropCache(); }),
        };
    }
    Q_EMIT modelChanged();
}

void ExpandableListProxyModel::dropCache()
{
    m_cache.clear();
    // A negative count means not counted yet; rowCount() then computes it on the next call.
    m_rowCount = -1;
}

QModelIndex ExpandableListProxyModel::index(int row, int column, const QModelIndex &parent) const
{
    // A flat list: only the root has rows, and only those that are visible.
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount()
        || column >= columnCount())
        return {};
    // The index carries no pointer to its source node; its row alone finds that through the cache.
    return createIndex(row, column);
}

QModelIndex ExpandableListProxyModel::parent(const QModelIndex &) const
{
    return {};
}

QModelIndex ExpandableListProxyModel::sibling(int row, int column, const QModelIndex &) const
{
    return index(row, column);
}

int ExpandableListProxyModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !sourceModel())
        return 0;
    if (m_rowCount < 0)
        m_rowCount = calculateRowCount(sourceModel(), QModelIndex());
    return m_rowCount;
}

int ExpandableListProxyModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !sourceModel())
        return 0;
    return sourceModel()->columnCount();
}

QVariant ExpandableListProxyModel::data(const QModelIndex &index, int role) const
{
    if (!sourceModel())
        return {};
    return sourceModel()->data(mapToSource(index), role);
}

bool ExpandableListProxyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!sourceModel())
        return false;
    return sourceModel()->setData(mapToSource(index), value, role);
}

QVariant ExpandableListProxyModel::headerData(int section, Qt::Orientation orientation,
                                              int role) const
{
    if (!sourceModel())
        return {};
    return sourceModel()->headerData(section, orientation, role);
}

// Gives the source row shown after index: the first child if the row is expanded and has one,
// otherwise the next sibling, otherwise the next sibling of the nearest ancestor that has one.
// After the last child of top row 0 this climbs once and returns top row 1. An invalid result ends
// the list.
QModelIndex ExpandableListProxyModel::next(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const QAbstractItemModel *model = index.model();
    if (model->data(index, ExpandedRole).toBool() && model->rowCount(index) > 0)
        return model->index(0, 0, index);
    for (QModelIndex current = index; current.isValid(); current = current.parent()) {
        const QModelIndex following = current.sibling(current.row() + 1, 0);
        if (following.isValid())
            return following;
    }
    return {};
}

// Extends the cache until it holds row. Entries are only appended in list order, so m_cache[n]
// stays list row n; false means the list ends earlier.
bool ExpandableListProxyModel::reach(int row) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source || row < 0)
        return false;
    if (m_cache.isEmpty()) {
        const QModelIndex first = source->index(0, 0);
        if (!first.isValid())
            return false;
        m_cache.append(first);
    }
    while (m_cache.size() <= row) {
        const QModelIndex following = next(m_cache.constLast());
        if (!following.isValid())
            return false;
        m_cache.append(following);
    }
    return true;
}

QModelIndex ExpandableListProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this || !reach(proxyIndex.row()))
        return {};
    const QModelIndex cached = m_cache.at(proxyIndex.row());
    // The cache holds column 0 only, so the wanted column is taken from the same source row.
    return cached.sibling(cached.row(), proxyIndex.column());
}

QModelIndex ExpandableListProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel())
        return {};
    const QModelIndex key = sourceIndex.sibling(sourceIndex.row(), 0);
    int row = m_cache.indexOf(key);
    if (row < 0) {
        // Walk on from the last cached row; a row under a collapsed one is
        // never met.
        if (m_cache.isEmpty() && !reach(0))
            return {};
        // Each pass asks for one row beyond the cache, which appends exactly one entry, so the
        // last entry is the only new one to compare.
        while (m_cache.constLast() != key) {
            if (!reach(m_cache.size()))
                return {};
        }
        row = m_cache.size() - 1;
    }
    if (row >= rowCount())
        return {};
    return createIndex(row, sourceIndex.column());
}

void ExpandableListProxyModel::prepareLayoutChange()
{
    Q_EMIT layoutAboutToBeChanged();
    // Read after the signal, since views may create persistent indexes in response to it.
    const QModelIndexList held = persistentIndexList();
    m_heldProxy = held;
    m_heldSource.clear();
    m_heldSource.reserve(held.size());
    for (const QModelIndex &proxyIndex : held)
        m_heldSource.append(QPersistentModelIndex(mapToSource(proxyIndex)));
}

// Keeps the first keep cache entries, or none if keep is 0 or negative. With keep 3, rows 0 to 2
// stay and the walk resumes from row 2.
void ExpandableListProxyModel::finishLayoutChange(int keep)
{
    if (keep > 0 && keep < m_cache.size())
        m_cache.resize(keep);
    else
        m_cache.clear();
    m_rowCount = -1;
    QModelIndexList moved;
    moved.reserve(m_heldSource.size());
    for (const QPersistentModelIndex &sourceIndex : qAsConst(m_heldSource))
        moved.append(mapFromSource(sourceIndex));
    // Both lists run in parallel; a row that is no longer visible maps to an invalid index, which
    // invalidates its persistent index.
    changePersistentIndexList(m_heldProxy, moved);
    m_heldProxy.clear();
    m_heldSource.clear();
    Q_EMIT layoutChanged();
}

// The roles of the change are not looked at, so any change is handled as if rows had been expanded
// or collapsed. A topLeft that is not cached gives -1 and clears the whole cache.
void ExpandableListProxyModel::modelDataChanged(const QModelIndex &topLeft)
{
    // Rows before the changed one do not depend on its expanded flag.
    const int keep = topLeft.isValid() ? m_cache.indexOf(topLeft) : 0;
    prepareLayoutChange();
    finishLayoutChange(keep);
}

void ExpandableListProxyModel::modelDataChanged()
{
    modelDataChanged(QModelIndex());
}

void ExpandableListProxyModel::reset()
{
    beginResetModel();
    dropCache();
    endResetModel();
}

} // namespace qel

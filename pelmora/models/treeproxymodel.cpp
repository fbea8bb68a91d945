/*
 * Flattens the opened part of a source tree into m_rows, where each entry holds a source index and
 * a depth. initIndexes fills the top rows, and onToggleTreeItem then opens or closes a row through
 * expandNode and shrinkNode. A subtree is recognised by depth alone: it is the run of deeper rows
 * right after its node. Every change of m_rows has to be followed by rowsChanged, because rowOf
 * answers from a cached node-to-row table. Node changes arrive through onItemChanged and are
 * passed on as changes of the row found there.
 */
#include "treeproxymodel.h"

#include "treedataitem2.h"
#include "treedatamodel2.h"

#include <QVarLengthArray>

namespace Pelmora {

TreeProxyModel::TreeProxyModel(QObject *parent)
    : QAbstractProxyModel(parent)
{
}

TreeProxyModel::~TreeProxyModel()
{
    // If the source was destroyed first, sourceDestroyed has already emptied m_followed, so no
    // deleted node is touched here.
    clearModel();
}

TreeDataModel2 *TreeProxyModel::proxyModel() const
{
    return qobject_cast<TreeDataModel2 *>(sourceModel());
}

void TreeProxyModel::setProxyModel(TreeDataModel2 *model)
{
    // Without this, the destruction of a former source would still empty the rows that belong to
    // the new one.
    disconnect(m_sourceDestroyed);
    setSourceModel(model);
    // Rows hold indexes into the source; they must not outlive it.
    if (model)
        m_sourceDestroyed = connect(model, &QObject::destroyed, this, &TreeProxyModel::sourceDestroyed);
    Q_EMIT proxyModelChanged();
}

void TreeProxyModel::sourceDestroyed()
{
    // The nodes are gone already, and their connections with them.
    beginRebuild();
    // The lists are emptied directly because clearModel would call disconnect on each node in
    // m_followed.
    m_rows.clear();
    m_followed.clear();
    m_followedChildren.clear();
    rowsChanged();
    endRebuild();
}

// Only the outermost pair reaches the views: with one rebuild nested in another the depth goes 0,
// 1, 2, 1, 0, and the reset begins on the first step and ends on the last.
void TreeProxyModel::beginRebuild()
{
    if (m_rebuildDepth++ == 0)
        beginResetModel();
}

void TreeProxyModel::endRebuild()
{
    Q_ASSERT(m_rebuildDepth > 0);
    if (--m_rebuildDepth == 0)
        endResetModel();
}

// An invalid index has a null internal pointer, so callers can pass the result of storedIndex for
// a row out of range and test for null.
TreeDataItem2 *TreeProxyModel::itemOf(const QModelIndex &sourceIndex)
{
    return static_cast<TreeDataItem2 *>(sourceIndex.internalPointer());
}

QModelIndex TreeProxyModel::storedIndex(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).index : QModelIndex();
}

bool TreeProxyModel::isBelow(const TreeDataItem2 *ancestor, const QModelIndex &index)
{
    // An invalid index starts the climb at null and gives false, which also ends the scan in
    // shrinkNode at the last row.
    for (const TreeDataItem2 *item = itemOf(index); item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

int TreeProxyModel::rowOf(const TreeDataItem2 *item) const
{
    // One pass over all rows fills the table, and look-ups cost no scan until the rows change
    // again.
    if (!m_rowIndexValid) {
        m_rowIndex.clear();
        m_rowIndex.reserve(m_rows.size());
        int row = 0;
        m_rows.forEach([this, &row](const Row &shown) {
            // The first row of a node wins, as a scan from the top finds it.
            const TreeDataItem2 *item = itemOf(shown.index);
            if (!m_rowIndex.contains(item))
                m_rowIndex.insert(item, row);
            ++row;
        });
        m_rowIndexValid = true;
    }
    return m_rowIndex.value(item, -1);
}

int TreeProxyModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a row has no rows below it in the item model's sense.
    return parent.isValid() ? 0 : m_rows.size();
}

int TreeProxyModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

bool TreeProxyModel::hasChildren(const QModelIndex &parent) const
{
    // A flat list: only the invisible top has children.
    return !parent.isValid() && !m_rows.isEmpty();
}

QModelIndex TreeProxyModel::index(int row, int column, const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    if (row < 0 || row >= m_rows.size() || column != 0)
        return {};
    return createIndex(row, 0);
}

QModelIndex TreeProxyModel::parent(const QModelIndex &index) const
{
    Q_UNUSED(index)
    return {};
}

QModelIndex TreeProxyModel::sibling(int row, int column, const QModelIndex &index) const
{
    Q_UNUSED(index)
    return this->index(row, column);
}

QModelIndex TreeProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    // An invalid index has column -1 and is turned away here too.
    if (proxyIndex.column() != 0)
        return {};
    return storedIndex(proxyIndex.row());
}

QModelIndex TreeProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    const int row = rowOf(itemOf(sourceIndex));
    // The table is keyed by node, and indexes in other columns share that node. Comparing the
    // whole index keeps a source index of column 1 from mapping to the row that shows column 0.
    return row < 0 || m_rows.at(row).index != sourceIndex ? QModelIndex() : createIndex(row, 0);
}

QVariant TreeProxyModel::data(const QModelIndex &index, int role) const
{
    const QModelIndex source = mapToSource(index);
    if (!source.isValid() || !sourceModel())
        return {};
    if (role == TreeDataModel2::LevelRole) {
        bool ok = false;
        const int level = sourceModel()->data(source, role).toInt(&ok);
        // With an offset of 2, a node of source level 3 reports 1 and its children report 2. A
        // source that gives no number for the level yields an empty value.
        return ok ? QVariant(level - m_levelOffset) : QVariant();
    }
    return sourceModel()->data(source, role);
}

QVariant TreeProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return QAbstractProxyModel::headerData(section, orientation, role);
}

QHash<int, QByteArray> TreeProxyModel::roleNames() const
{
    return QAbstractProxyModel::roleNames();
}

void TreeProxyModel::initIndexes(const QModelIndex &sourceParent)
{
    // The reset has to begin before clearModel, which drops the rows without telling the views.
    beginRebuild();
    clearModel();
    QList<QModelIndex> children;
    if (TreeDataModel2 *model = proxyModel())
        model->getChildrenIndexes(sourceParent, children);
    // The first child decides for all: if its level is 3 the offset becomes 2. With no children
    // the former offset stays.
    if (!children.isEmpty() && itemOf(children.first()))
        m_levelOffset = itemOf(children.first())->level() - 1;
    QVector<Row> rows;
    rows.reserve(children.size());
    for (const QModelIndex &child : qAsConst(children)) {
        TreeDataItem2 *item = itemOf(child);
        if (!item)
            continue;
        follow(item);
        rows.append({child, 0});
    }
    m_rows.insert(0, rows.cbegin(), rows.cend());
    rowsChanged();
    endRebuild();
}

// Inserts the node's direct children below the given row and returns false when there are none. It
// does not look whether they are shown already, so the caller checks that first, as
// onToggleTreeItem does. A row of -1 puts the children at the top with depth 0.
bool TreeProxyModel::expandNode(const QModelIndex &sourceIndex, int row)
{
    TreeDataModel2 *model = proxyModel();
    if (!model)
        return false;
    // The indexes getChildrenIndexes gives, without a list that allocates
    // each of them.
    const int depth = row >= 0 && row < m_rows.size() ? m_rows.at(row).depth + 1 : 0;
    QVarLengthArray<Row, 32> children;
    for (int i = 0, count = model->rowCount(sourceIndex); i < count; ++i)
        children.append({model->index(i, 0, sourceIndex), depth});
    if (children.isEmpty())
        return false;
    // Children appended since the node was last opened are connected too.
    int &followed = m_followedChildren[itemOf(sourceIndex)];
    // A node opened for the first time starts at 0. One opened earlier with 3 children that now
    // has 5 connects only numbers 3 and 4, so no child is connected twice.
    for (int i = followed; i < children.size(); ++i) {
        if (TreeDataItem2 *item = itemOf(children.at(i).index))
            follow(item);
    }
    followed = qMax(followed, int(children.size()));
    // Opening row 4 with 3 children announces rows 5 to 7. The views need this call before m_rows
    // changes.
    beginInsertRows(QModelIndex(), row + 1, row + children.count());
    m_rows.insert(row + 1, children.cbegin(), children.cend());
    rowsChanged();
    endInsertRows();
    return true;
}

bool TreeProxyModel::shrinkNode(const QModelIndex &sourceIndex, int row)
{
    int n = 0;
    if (row >= 0 && row < m_rows.size() && m_rows.at(row).index == sourceIndex) {
        const int depth = m_rows.at(row).depth;
        // For depths 1, 2, 3, 2, 1 and the first row, n becomes 3: the scan stops at the next row
        // of depth 1.
        while (row + 1 + n < m_rows.size() && m_rows.at(row + 1 + n).depth > depth)
            ++n;
    } else {
        // Not the node of that row: its descendants, by the nodes' links.
        const TreeDataItem2 *node = itemOf(sourceIndex);
        QModelIndex candidate = storedIndex(row + 1);
        while (node && isBelow(node, candidate)) {
            ++n;
            candidate = storedIndex(row + 1 + n);
        }
    }
    if (n == 0)
        return false;
    beginRemoveRows(QModelIndex(), row + 1, row + n);
    m_rows.erase(row + 1, n);
    rowsChanged();
    endRemoveRows();
    return true;
}

// Climbs by the model's parent() and compares whole indexes, unlike isBelow, which follows node
// links. An invalid index is below nothing.
bool TreeProxyModel::isDescendant(const QModelIndex &ancestor, const QModelIndex &index)
{
    QModelIndex current = index;
    while (current.isValid()) {
        if (current == ancestor)
            return true;
        current = current.model()->parent(current);
    }
    return false;
}

void TreeProxyModel::onToggleTreeItem(int row)
{
    const QModelIndex node = storedIndex(row);
    TreeDataItem2 *item = itemOf(node);
    if (!item)
        return;
    const QModelIndex proxyIndex = createIndex(row, 0);
    // Open means the children are shown, that is the next row lies deeper;
    // the node's flag is not trusted.
    const bool open = row + 1 < m_rows.size() && m_rows.at(row + 1).depth > m_rows.at(row).depth;
    if (open) {
        // The flag changes only when rows really came or went, so a node without children is not
        // marked as expanded.
        if (shrinkNode(node, row))
            item->setExpanded(false);
    } else if (expandNode(node, row)) {
        item->setExpanded(true);
    }
    if (proxyIndex.isValid())
        Q_EMIT dataChanged(proxyIndex, proxyIndex, {});
}

void TreeProxyModel::shrinkAllItems()
{
    // Removed rows lie below the current one, so row stays correct and the size is read anew each
    // time. Descendants removed with their ancestor are not visited and keep their own flags.
    for (int row = 0; row < m_rows.size(); ++row) {
        const QModelIndex node = m_rows.at(row).index;
        TreeDataItem2 *item = itemOf(node);
        if (!item || !item->isExpandable() || !item->isExpanded())
            continue;
        const QModelIndex proxyIndex = createIndex(row, 0);
        shrinkNode(node, row);
        item->setExpanded(false);
        Q_EMIT dataChanged(proxyIndex, proxyIndex, {});
    }
}

void TreeProxyModel::onItemChanged(TreeDataItem2 *pItem)
{
    const int row = rowOf(pItem);
    if (row >= 0) {
        const QModelIndex proxyIndex = createIndex(row, 0);
        Q_EMIT dataChanged(proxyIndex, proxyIndex, {});
    }
}

// Does not check for an existing connection; callers pass a node once between two calls of
// clearModel, or its changes would be reported twice.
void TreeProxyModel::follow(TreeDataItem2 *item)
{
    m_followed.append(item);
    connect(item, &TreeDataItem2::itemChanged, this, &TreeProxyModel::onItemChanged);
}

void TreeProxyModel::clearModel()
{
    // The nodes must still be alive here, since each is passed to disconnect.
    for (TreeDataItem2 *item : qAsConst(m_followed))
        disconnect(item, &TreeDataItem2::itemChanged, this, nullptr);
    m_followed.clear();
    m_followedChildren.clear();
    m_rows.clear();
    rowsChanged();
}

void TreeProxyModel::handleLanguageChanged()
{
    const int rows = rowCount();
    if (rows > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, 0), {});
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 0);
}

void TreeProxyModel::exportToFile(QTextStream &stream)
{
    if (TreeDataModel2 *model = proxyModel())
        model->exportToFile(stream);
}

} // namespace Pelmora

/*
 * Presents a tree of items to Qt views beneath a root that has no index of its own. Each valid
 * index carries its item's pointer, which itemAt() turns back into the item, while an invalid
 * index stands for the root. Inserted subtrees are connected to handleItemChanged(), which turns
 * an item's change into dataChanged for one cell. Header values are kept apart from the items, and
 * their count sets the column count.
 */
#include "treemodel.h"

#include "treeitem.h"

namespace QelModels {

TreeModel::TreeModel(int columns, QObject *parent)
    : AbstractTreeModel(parent)
    , m_root(new TreeItem(columns))
    , m_headers(qMax(columns, 0))
{
}

TreeModel::~TreeModel()
{
    delete m_root;
}

AbstractTreeItem *TreeModel::itemAt(const QModelIndex &index) const
{
    // The pointer can be cast only in an index this model created; an index of another model
    // yields the root.
    if (index.isValid() && index.model() == this)
        return static_cast<AbstractTreeItem *>(index.internalPointer());
    return m_root;
}

int TreeModel::rowCount(const QModelIndex &parent) const
{
    // Children hang under the first column only, as views expect.
    if (parent.column() > 0)
        return 0;
    return itemAt(parent)->childCount();
}

int TreeModel::columnCount(const QModelIndex &) const
{
    return m_headers.size();
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // Columns are range-checked too: an index past the last column would be
    // one that views never asked for and cannot show.
    if (column < 0 || column >= columnCount() || parent.column() > 0)
        return {};
    AbstractTreeItem *child = itemAt(parent)->childItem(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TreeModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    AbstractTreeItem *parentItem = itemAt(index)->parentItem();
    // Top-level items hang under the root, so their parent is the invalid index.
    if (!parentItem || parentItem == m_root)
        return {};
    AbstractTreeItem *grandParent = parentItem->parentItem();
    // The parent's row is its place among its own siblings: for any child of the second top-level
    // item, this is 1.
    const int row = grandParent ? grandParent->indexOfChild(parentItem) : 0;
    return createIndex(row, 0, parentItem);
}

QVariant TreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    return itemAt(index)->data(index.column(), role);
}

bool TreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    itemAt(index)->setData(index.column(), value, role);
    return true;
}

QVariant TreeModel::headerData(int section, Qt::Orientation, int role) const
{
    if (section < 0 || section >= m_headers.size())
        return {};
    return m_headers.at(section).value(role);
}

bool TreeModel::setHeaderData(int section, Qt::Orientation, const QVariant &value, int role)
{
    if (section < 0 || section >= m_headers.size())
        return false;
    m_headers[section].insert(role, value);
    return true;
}

void TreeModel::watch(AbstractTreeItem *item, bool on)
{
    // Changes anywhere in an inserted subtree reach the views.
    if (on)
        connect(item, &AbstractTreeItem::itemChanged, this, &TreeModel::handleItemChanged,
                Qt::UniqueConnection);
    else
        disconnect(item, &AbstractTreeItem::itemChanged, this, &TreeModel::handleItemChanged);
    // Covers the children present now; one added later through insertChild() is connected by that
    // call.
    for (int row = 0; row < item->childCount(); ++row)
        watch(item->childItem(row), on);
}

bool TreeModel::insertChild(const QModelIndex &parent, int row, AbstractTreeItem *item)
{
    AbstractTreeItem *parentItem = itemAt(parent);
    // A row equal to the child count appends: with 3 children, rows 0 to 3 pass.
    if (!item || row < 0 || row > parentItem->childCount() || parent.column() > 0)
        return false;
    // Views must be told before the child list changes and again once it has, so the insertion
    // stays between these calls.
    beginInsertRows(parent, row, row);
    parentItem->insertChild(row, item);
    endInsertRows();
    watch(item, true);
    return true;
}

bool TreeModel::appendChild(const QModelIndex &parent, AbstractTreeItem *item)
{
    return insertChild(parent, rowCount(parent), item);
}

bool TreeModel::removeRow(const QModelIndex &index)
{
    if (!index.isValid() || index.model() != this)
        return false;
    const QModelIndex parentIndex = parent(index);
    AbstractTreeItem *parentItem = itemAt(parentIndex);
    AbstractTreeItem *item = parentItem->childItem(index.row());
    if (!item)
        return false;
    beginRemoveRows(parentIndex, index.row(), index.row());
    parentItem->removeChild(index.row());
    endRemoveRows();
    // The caller owns the subtree from here, so its later changes must no longer reach this model.
    watch(item, false);
    return true;
}

void TreeModel::handleItemChanged(AbstractTreeItem *item, int column)
{
    AbstractTreeItem *parentItem = item ? item->parentItem() : nullptr;
    if (!parentItem || column < 0 || column >= columnCount())
        return;
    const int row = parentItem->indexOfChild(item);
    if (row < 0)
        return;
    const QModelIndex cell = createIndex(row, column, item);
    // The empty role list means any role may have changed, as itemChanged names only the column.
    Q_EMIT dataChanged(cell, cell, {});
}

} // namespace QelModels

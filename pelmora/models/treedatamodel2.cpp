/*
 * Presents a node tree to Qt views by storing each node's address in the index's internal pointer,
 * so going from an index to its node needs no search. An invalid index stands for the hidden root,
 * and itemFor applies that rule for the child and size queries. Walking up goes through the node's
 * own parent link instead. Without a root the model is empty, and an index stays usable only while
 * its node lives.
 */
#include "treedatamodel2.h"

#include "treedataitem2.h"

namespace Pelmora {

TreeDataModel2::TreeDataModel2(QObject *parent)
    : QAbstractItemModel(parent), m_roleNames(QAbstractItemModel::roleNames())
{
    m_roleNames.insert(LevelRole, QByteArrayLiteral("level"));
    m_roleNames.insert(IsExpandableRole, QByteArrayLiteral("isExpandable"));
    m_roleNames.insert(IsExpandedRole, QByteArrayLiteral("isExpanded"));
}

TreeDataModel2::~TreeDataModel2()
{
    delete m_rootItem;
}

TreeDataItem2 *TreeDataModel2::itemFor(const QModelIndex &parent) const
{
    if (parent.isValid())
        return static_cast<TreeDataItem2 *>(parent.internalPointer());
    return m_rootItem;
}

QModelIndex TreeDataModel2::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex checks the position against rowCount and columnCount of the parent, so negative or
    // too large values end here.
    if (!hasIndex(row, column, parent))
        return {};
    const TreeDataItem2 *parentItem = itemFor(parent);
    if (!parentItem)
        return {};
    TreeDataItem2 *child = parentItem->child(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TreeDataModel2::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const auto *item = static_cast<TreeDataItem2 *>(index.internalPointer());
    if (!item)
        return {};
    TreeDataItem2 *parentItem = item->parentItem();
    // A child of the root is a top-level row, and Qt expects an invalid parent for it, so no index
    // is made for the root here.
    if (!parentItem || parentItem == m_rootItem)
        return {};
    // The row is the parent's place in its own parent's list. Column 0 follows Qt's convention
    // that only first-column indexes have children.
    return createIndex(parentItem->rowInParent(), 0, parentItem);
}

int TreeDataModel2::rowCount(const QModelIndex &parent) const
{
    const TreeDataItem2 *item = itemFor(parent);
    return item ? item->childCount() : 0;
}

int TreeDataModel2::columnCount(const QModelIndex &parent) const
{
    const TreeDataItem2 *item = itemFor(parent);
    return item ? item->columnCount() : 0;
}

bool TreeDataModel2::hasChildren(const QModelIndex &parent) const
{
    const TreeDataItem2 *item = itemFor(parent);
    return item && item->childCount() > 0;
}

QVariant TreeDataModel2::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const auto *item = static_cast<TreeDataItem2 *>(index.internalPointer());
    if (!item)
        return {};
    switch (role) {
    case IsExpandableRole:
        return item->isExpandable();
    case IsExpandedRole:
        return item->isExpanded();
    case LevelRole:
        return item->level();
    default:
        return item->data(index.column(), role);
    }
}

QHash<int, QByteArray> TreeDataModel2::roleNames() const
{
    return m_roleNames;
}

void TreeDataModel2::initModel(void *data)
{
    Q_UNUSED(data)
}

// Needs a node that is not null. The row comes from a linear search of the parent's children.
QModelIndex TreeDataModel2::getModelIndex(TreeDataItem2 *item) const
{
    return createIndex(item->rowInParent(), 0, item);
}

void TreeDataModel2::getChildrenIndexes(const QModelIndex &parent, QList<QModelIndex> &indexes) const
{
    indexes.clear();
    const TreeDataItem2 *item = itemFor(parent);
    if (!item)
        return;
    for (int row = 0; row < item->childCount(); ++row)
        indexes.append(index(row, 0, parent));
}

void TreeDataModel2::handleLanguageChanged()
{
    // The range covers the top-level rows only, from the first cell to the last.
    const int rows = rowCount();
    const int columns = columnCount();
    // An empty range has no valid corners to report.
    if (rows > 0 && columns > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, columns - 1), {});
    if (columns > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columns - 1);
}

void TreeDataModel2::exportToFile(QTextStream &stream)
{
    Q_UNUSED(stream)
}

} // namespace Pelmora

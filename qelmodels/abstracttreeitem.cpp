/*
 * Links nodes into a tree through plain pointers rather than QObject parents, so deleting a node
 * deletes its subtree through m_children. Inserting sets the child's parent and level, and a
 * changed expanded flag is announced by itemChanged().
 */
#include "abstracttreeitem.h"

#include "abstracttreemodel.h"

namespace QelModels {

AbstractTreeItem::AbstractTreeItem()
    : QObject(nullptr)
{
}

AbstractTreeItem::~AbstractTreeItem()
{
    qDeleteAll(m_children);
}

AbstractTreeItem *AbstractTreeItem::childItem(int row) const
{
    return row >= 0 && row < m_children.size() ? m_children.at(row) : nullptr;
}

int AbstractTreeItem::indexOfChild(const AbstractTreeItem *item) const
{
    return m_children.indexOf(const_cast<AbstractTreeItem *>(item));
}

void AbstractTreeItem::insertChild(int row, AbstractTreeItem *child)
{
    if (!child)
        return;
    child->m_parent = this;
    // A root keeps the default level -1, so its direct children get level 0.
    child->m_level = m_level + 1;
    // With three children, row 9 inserts at 3 and row -1 at 0.
    m_children.insert(qBound(0, row, m_children.size()), child);
}

void AbstractTreeItem::appendChild(AbstractTreeItem *child)
{
    insertChild(m_children.size(), child);
}

void AbstractTreeItem::removeChild(int row)
{
    if (row < 0 || row >= m_children.size())
        return;
    m_children.takeAt(row)->m_parent = nullptr;
}

QVariant AbstractTreeItem::data(int, int role) const
{
    switch (role) {
    case AbstractTreeModel::IsExpandedRole:
        return m_expanded;
    case AbstractTreeModel::LevelRole:
        return m_level;
    default:
        return {};
    }
}

void AbstractTreeItem::setData(int column, const QVariant &value, int role)
{
    if (role != AbstractTreeModel::IsExpandedRole)
        return;
    m_expanded = value.toBool();
    // Emitted even when the flag already had this value.
    Q_EMIT itemChanged(this, column);
}

} // namespace QelModels

/*
 * Keeps each column's values in a hash keyed by role, and emits itemChanged after a store so that
 * a watching model can tell its views.
 */
#include "treeitem.h"

#include "abstracttreemodel.h"

namespace QelModels {

TreeItem::TreeItem(int columns)
    : m_columns(qMax(columns, 0))
{
}

TreeItem::~TreeItem() = default;

QVariant TreeItem::data(int column, int role) const
{
    // Tested before the column range, so these roles reach the base class even for a column the
    // item lacks.
    if (role == AbstractTreeModel::LevelRole || role == AbstractTreeModel::IsExpandedRole)
        return AbstractTreeItem::data(column, role);
    if (column < 0 || column >= m_columns.size())
        return {};
    return m_columns.at(column).value(role);
}

void TreeItem::setData(int column, const QVariant &value, int role)
{
    if (role == AbstractTreeModel::IsExpandedRole)
        AbstractTreeItem::setData(column, value, role);
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].insert(role, value);
    Q_EMIT itemChanged(this, column);
}

} // namespace QelModels

#include "tableitem.h"

#include <algorithm>

namespace QelModels {

TableItem::TableItem(int columns)
    : m_columns(qMax(columns, 0))
{
}

TableItem::~TableItem() = default;

QVariant TableItem::data(int column, int role) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    for (const RoleValue &entry : m_columns.at(column)) {
        if (entry.role == role)
            return entry.value;
    }
    return {};
}

bool TableItem::setData(int column, const QVariant &value, int role)
{
    if (column < 0 || column >= m_columns.size())
        return false;
    Cell &cell = m_columns[column];
    auto it = std::find_if(cell.begin(), cell.end(),
                           [role](const RoleValue &entry) { return entry.role == role; });
    if (it != cell.end())
        it->value = value;
    else
        cell.append({role, value});
    Q_EMIT itemChanged(this, column);
    return true;
}

} // namespace QelModels

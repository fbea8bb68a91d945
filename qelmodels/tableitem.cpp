/*
 * Stores a row's values as a flat list of entries keyed by column and role, which reads and writes
 * search from the front. A write replaces a match or appends, so each key occurs at most once.
 */
#include "tableitem.h"

#include <algorithm>

namespace QelModels {

TableItem::TableItem(int columns)
    : m_columnCount(qMax(columns, 0))
{
    // Most rows hold one value per column.
    m_values.reserve(m_columnCount);
}

TableItem::~TableItem() = default;

QVariant TableItem::data(int column, int role) const
{
    for (const Value &entry : m_values) {
        if (entry.column == column && entry.role == role)
            return entry.value;
    }
    return {};
}

bool TableItem::setData(int column, const QVariant &value, int role)
{
    if (column < 0 || column >= m_columnCount)
        return false;
    auto it = std::find_if(m_values.begin(), m_values.end(), [column, role](const Value &entry) {
        return entry.column == column && entry.role == role;
    });
    if (it != m_values.end())
        it->value = value;
    else
        m_values.append({column, role, value});
    // Emitted after the store, so a slot reading the item sees the new value.
    Q_EMIT itemChanged(this, column);
    return true;
}

} // namespace QelModels

/*
 * Column values live in a vector that setColumnCount must size first: until then the count is 0
 * and setData refuses every column.
 */
#include "rowmodelitemdata.h"

namespace qel {

RowModelItemData::RowModelItemData(QObject *parent)
    : ModelItemData(parent)
{
}

RowModelItemData::~RowModelItemData() = default;

void RowModelItemData::setColumnCount(int count)
{
    m_columnCount = qMax(count, 0);
    m_values.resize(m_columnCount);
}

int RowModelItemData::columnCount() const
{
    return m_columnCount;
}

QVariant RowModelItemData::data(int column, int) const
{
    // Yields an invalid QVariant for a column out of range.
    return m_values.value(column);
}

bool RowModelItemData::setData(int column, const QVariant &value)
{
    if (column < 0 || column >= m_values.size())
        return false;
    m_values[column] = value;
    return true;
}

} // namespace qel

/*
 * Serves a table from a list of item pointers and passes cell reads and writes on to the items. A
 * write reaches the views by way of the item: when it emits itemChanged, handleItemChanged finds
 * its row through rowOf and emits dataChanged. That lookup uses a hash from item to row, which
 * insertions extend or mark stale and removals empty.
 */
#include "tablemodel.h"

#include "abstracttableitem.h"

namespace QelModels {

TableModel::TableModel(int columns, QObject *parent)
    : AbstractTableModel(parent)
    , m_headers(qMax(columns, 0))
{
}

TableModel::~TableModel()
{
    qDeleteAll(m_rows);
}

int TableModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent counts none.
    return parent.isValid() ? 0 : m_rows.size();
}

int TableModel::columnCount(const QModelIndex &) const
{
    return m_headers.size();
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    // An invalid index has row -1 and ends here too.
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row)->data(index.column(), role);
}

bool TableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // A valid index of another, longer model must not reach past our rows.
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() < 0)
        return false;
    return m_rows.at(index.row())->setData(index.column(), value, role);
}

QVariant TableModel::headerData(int section, Qt::Orientation, int role) const
{
    if (section < 0 || section >= m_headers.size())
        return {};
    return m_headers.at(section).value(role);
}

bool TableModel::setHeaderData(int section, Qt::Orientation, const QVariant &value, int role)
{
    if (section < 0 || section >= m_headers.size())
        return false;
    m_headers[section].insert(role, value);
    return true;
}

bool TableModel::insertRow(int row, AbstractTableItem *item)
{
    if (!item || row < 0 || row > m_rows.size())
        return false;
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(row, item);
    // An append shifts no other row, so a valid hash just gains an entry: with 3 rows, inserting
    // at 3 makes the size 4 and row equals 4 - 1. Inserting at 1 moves the later rows, so the next
    // rowOf must rebuild.
    if (m_rowIndexValid) {
        if (row == m_rows.size() - 1)
            m_rowIndex.insert(item, row);
        else
            m_rowIndexValid = false;
    }
    connect(item, &AbstractTableItem::itemChanged, this, &TableModel::handleItemChanged);
    endInsertRows();
    return true;
}

bool TableModel::appendRow(AbstractTableItem *item)
{
    return insertRow(m_rows.size(), item);
}

bool TableModel::removeRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    AbstractTableItem *item = m_rows.takeAt(row);
    // Later rows move up by one, and the hash must not keep the pointer of an item about to be
    // deleted.
    m_rowIndexValid = false;
    m_rowIndex.clear();
    delete item;
    endRemoveRows();
    return true;
}

void TableModel::clear()
{
    if (m_rows.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, rowCount() - 1);
    while (!m_rows.isEmpty())
        delete m_rows.takeFirst();
    m_rowIndexValid = false;
    m_rowIndex.clear();
    endRemoveRows();
}

AbstractTableItem *TableModel::itemAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
}

int TableModel::rowOf(const AbstractTableItem *item) const
{
    if (!m_rowIndexValid) {
        m_rowIndex.clear();
        m_rowIndex.reserve(m_rows.size());
        for (int row = 0; row < m_rows.size(); ++row)
            m_rowIndex.insert(m_rows.at(row), row);
        m_rowIndexValid = true;
    }
    return m_rowIndex.value(item, -1);
}

void TableModel::handleItemChanged(AbstractTableItem *item, int column)
{
    const int row = rowOf(item);
    if (row < 0 || column < 0 || column >= columnCount())
        return;
    const QModelIndex cell = index(row, column);
    // The empty role list tells views that any role may have changed, since itemChanged names only
    // the column.
    Q_EMIT dataChanged(cell, cell, {});
}

} // namespace QelModels

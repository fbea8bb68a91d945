/*
 * Keeps a sparse table: values sit in a map keyed by model index, and a cell never written has no
 * entry. The two counts decide which cells exist, as index() checks against them, so they have to
 * be set before values can be stored. Shrinking a count erases the entries cut off, and growing it
 * again brings back empty cells.
 */
#include "listdatamodel.h"

namespace qel {

namespace {
constexpr int FirstColumnRole = Qt::UserRole;
constexpr int ColumnRoles = 20;
} // namespace

ListDataModel::ListDataModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_roleNames(QAbstractListModel::roleNames())
{
}

ListDataModel::~ListDataModel() = default;

int ListDataModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : m_rowCount;
}

int ListDataModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

QModelIndex ListDataModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex() asks rowCount() and columnCount(), so a valid parent, which has neither, gives an
    // invalid index.
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QVariant ListDataModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    // Roles from 276 (256 + 20) up read the cell itself, like the display role.
    if (role == Qt::DisplayRole || role == Qt::EditRole || role >= FirstColumnRole + ColumnRoles)
        return m_values.value(index);
    if (role >= FirstColumnRole && role < FirstColumnRole + ColumnRoles) {
        // The role picks the column and the index gives only the row: role 258 on row 3 reads
        // column 2 of row 3. A column past the count gives an invalid index, which is never a key,
        // so the result is an empty string.
        const QVariant value = m_values.value(this->index(index.row(), role - FirstColumnRole));
        return value.isValid() ? value : QVariant(QString());
    }
    return {};
}

bool ListDataModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only this model's own cells are stored: a foreign or stale index would
    // be kept forever and announced as a cell the views do not have.
    if (role != Qt::EditRole || !index.isValid() || index.model() != this)
        return false;
    m_values.insert(index, value);
    Q_EMIT dataChanged(index, index);
    return true;
}

QVariant ListDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return m_headers.value(section);
}

bool ListDataModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                                  int role)
{
    if (orientation != Qt::Horizontal || role != Qt::EditRole)
        return false;
    // Headers may be set before their columns exist; the signal goes out only for a section the
    // views have.
    m_headers.insert(section, value);
    if (section >= 0 && section < m_columnCount)
        Q_EMIT headerDataChanged(Qt::Horizontal, section, section);
    return true;
}

QHash<int, QByteArray> ListDataModel::roleNames() const
{
    return m_roleNames;
}

void ListDataModel::setColumnCount(int count)
{
    count = qMax(count, 0);
    if (count > m_columnCount) {
        beginInsertColumns(QModelIndex(), m_columnCount, count - 1);
        m_columnCount = count;
        endInsertColumns();
    } else if (count < m_columnCount) {
        beginRemoveColumns(QModelIndex(), count, m_columnCount - 1);
        // Keys sort by row first, so the removed columns' cells are spread over the whole map and
        // all of it is walked.
        for (auto it = m_values.begin(); it != m_values.end();) {
            if (it.key().column() >= count)
                it = m_values.erase(it);
            else
                ++it;
        }
        m_columnCount = count;
        endRemoveColumns();
    }
    for (int role = FirstColumnRole; role < FirstColumnRole + ColumnRoles; ++role)
        m_roleNames.insert(role, "c" + QByteArray::number(role - FirstColumnRole));
}

void ListDataModel::setRowCount(int count)
{
    count = qMax(count, 0);
    if (count > m_rowCount) {
        // The last new row is count - 1: growing from 2 to 5 announces rows 2 to 4.
        beginInsertRows(QModelIndex(), m_rowCount, count - 1);
        m_rowCount = count;
        endInsertRows();
    } else if (count < m_rowCount) {
        beginRemoveRows(QModelIndex(), count, m_rowCount - 1);
        for (auto it = m_values.begin(); it != m_values.end();) {
            if (it.key().row() >= count)
                it = m_values.erase(it);
            else
                ++it;
        }
        m_rowCount = count;
        endRemoveRows();
    }
}

QVariant ListDataModel::item(int row, int column, int role) const
{
    // Outside the table the index is invalid, which reads as an empty string for the display role.
    return data(index(row, column), role);
}

void ListDataModel::reset()
{
    beginResetModel();
    endResetModel();
}

} // namespace qel

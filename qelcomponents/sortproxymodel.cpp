/*
 * Sorts and filters a source model by column and translates rows between source and proxy order.
 * Setting a source also subscribes to its resets, new columns and first rows, so that a sort
 * chosen before the data arrived is applied once it does. Row lookups answer -1 or an empty value
 * when there is no match.
 */
#include "sortproxymodel.h"

namespace qel {

SortProxyModel::SortProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

SortProxyModel::~SortProxyModel() = default;

QVariant SortProxyModel::sortModel() const
{
    return QVariant::fromValue(sourceModel());
}

void SortProxyModel::setSortModel(const QVariant &model)
{
    // Null and objects that are not models both come out of the cast as null. The change signal is
    // emitted here, so a direct setSourceModel() call does not send it.
    auto *source = qobject_cast<QAbstractItemModel *>(model.value<QObject *>());
    if (!source || source == sourceModel())
        return;
    setSourceModel(source);
    Q_EMIT sortModelChanged(model);
}

void SortProxyModel::setSourceModel(QAbstractItemModel *model)
{
    // Without this, the previous source would go on triggering sorts here. Disconnecting a
    // connection that was never made is harmless.
    disconnect(m_reset);
    disconnect(m_columns);
    disconnect(m_firstRows);
    QSortFilterProxyModel::setSourceModel(model);
    if (!model)
        return;
    // Connected after the base class, so these run once it has caught up.
    m_reset = connect(model, &QAbstractItemModel::modelReset, this, &SortProxyModel::resort);
    m_columns = connect(model, &QAbstractItemModel::columnsInserted, this, &SortProxyModel::resort);
    // Detects the first top-level rows: 5 rows put into an empty source give 4 - 0 + 1 = 5, equal
    // to the row count. Adding 2 more gives 2 against 7, and no new sort is forced.
    m_firstRows = connect(model, &QAbstractItemModel::rowsInserted, this,
                          [this](const QModelIndex &parent, int first, int last) {
                              if (!parent.isValid() && sourceModel()->rowCount() == last - first + 1)
                                  resort();
                          });
}

void SortProxyModel::resort()
{
    // Column and order are read first because sort(-1) overwrites the column. That detour makes
    // the second sort() a real change, which the base class does not skip.
    const int column = QSortFilterProxyModel::sortColumn();
    if (column < 0)
        return;
    const Qt::SortOrder order = sortOrder();
    sort(-1, order);
    sort(column, order);
}

void SortProxyModel::sortColumn(int column, bool ascending)
{
    const Qt::SortOrder order = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    // The base class skips a sort by the column and order it already has,
    // even when that column did not exist in the source when it was chosen.
    if (column >= 0 && column == QSortFilterProxyModel::sortColumn() && order == sortOrder())
        resort();
    else
        sort(column, order);
}

void SortProxyModel::filterColumn(int column, const QString &regExp)
{
    // Column -1 matches against all columns, and an empty pattern lets every row through.
    setFilterKeyColumn(column);
    setFilterRegularExpression(regExp);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

QVariant SortProxyModel::item(int row, int column, int role) const
{
    const QModelIndex idx = index(row, column);
    return idx.isValid() ? data(idx, role) : QVariant();
}

// With source rows "b", "a" sorted ascending, proxy row 0 gives source row 1.
int SortProxyModel::getSourceRowIndex(int proxyRowIndex) const
{
    const QModelIndex idx = index(proxyRowIndex, 0);
    if (!idx.isValid())
        return -1;
    const QModelIndex source = mapToSource(idx);
    return source.isValid() ? source.row() : -1;
}

int SortProxyModel::getProxyRowIndex(int sourceRowIndex) const
{
    if (!sourceModel())
        return -1;
    const QModelIndex source = sourceModel()->index(sourceRowIndex, 0);
    if (!source.isValid())
        return -1;
    // A row that the filter hides has no proxy index, so it gives -1 like a row out of range.
    const QModelIndex proxy = mapFromSource(source);
    return proxy.isValid() ? proxy.row() : -1;
}

int SortProxyModel::columnCount(const QModelIndex &parent) const
{
    return QSortFilterProxyModel::columnCount(parent);
}

QVariant SortProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

} // namespace qel

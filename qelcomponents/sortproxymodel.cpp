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
    auto *source = qobject_cast<QAbstractItemModel *>(model.value<QObject *>());
    if (!source || source == sourceModel())
        return;
    setSourceModel(source);
    Q_EMIT sortModelChanged(model);
}

void SortProxyModel::sortColumn(int column, bool ascending)
{
    sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void SortProxyModel::filterColumn(int column, const QString &regExp)
{
    setFilterKeyColumn(column);
    setFilterRegularExpression(regExp);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

QVariant SortProxyModel::item(int row, int column, int role) const
{
    const QModelIndex idx = index(row, column);
    return idx.isValid() ? data(idx, role) : QVariant();
}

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

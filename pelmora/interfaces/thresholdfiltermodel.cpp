/*
 * Narrows a list to the rows whose column 0 display text contains the stored filter text, and
 * reruns that row test whenever applyFilter replaces the text.
 */
#include "thresholdfiltermodel.h"

namespace Pelmora {

ThresholdFilterModel::ThresholdFilterModel(QObject *parent)
    : QelModels::FilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

ThresholdFilterModel::~ThresholdFilterModel() = default;

void ThresholdFilterModel::applyFilter(const QString &filter)
{
    m_filter = filter;
    invalidateFilter();
}

int ThresholdFilterModel::proxyRow(int sourceRow) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return -1;
    // A row the filter hides has no proxy index, and the row of an invalid index is -1.
    return mapFromSource(source->index(sourceRow, 0)).row();
}

bool ThresholdFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return false;
    if (m_filter.isEmpty())
        return true;
    const QString text = source->index(sourceRow, 0, sourceParent).data(Qt::DisplayRole).toString();
    return text.contains(m_filter, Qt::CaseSensitive);
}

} // namespace Pelmora

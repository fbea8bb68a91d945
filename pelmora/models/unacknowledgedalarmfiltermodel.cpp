/*
 * Filters the alarm list down to the rows whose AcknowledgedRole value is a nonzero integer, and
 * translates a filtered row back to its source row.
 */
#include "unacknowledgedalarmfiltermodel.h"

#include "activealarmfiltermodel.h"

namespace Pelmora {

UnacknowledgedAlarmFilterModel::UnacknowledgedAlarmFilterModel(QObject *parent)
    : QelModels::FilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

UnacknowledgedAlarmFilterModel::~UnacknowledgedAlarmFilterModel() = default;

int UnacknowledgedAlarmFilterModel::sourceRow(int proxyRow) const
{
    const QModelIndex source = mapToSource(index(proxyRow, 0));
    return source.isValid() ? source.row() : -1;
}

bool UnacknowledgedAlarmFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    // Without a source, no row is accepted. A role value that does not convert to an integer
    // counts as 0 and is filtered out.
    if (!source)
        return false;
    return source->index(sourceRow, 0, sourceParent).data(ActiveAlarmFilterModel::AcknowledgedRole).toInt() != 0;
}

} // namespace Pelmora

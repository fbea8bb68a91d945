/*
 * Lets through the source rows whose first column reports severity 2 and alarm state 0, read
 * through the roles of ActiveAlarmFilterModel.
 */
#include "activefaultfiltermodel.h"

#include "activealarmfiltermodel.h"

namespace Pelmora {

namespace {
constexpr int FaultSeverity = 2;
constexpr int ActiveState = 0;
} // namespace

ActiveFaultFilterModel::ActiveFaultFilterModel(QObject *parent)
    : QelModels::FilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

ActiveFaultFilterModel::~ActiveFaultFilterModel() = default;

bool ActiveFaultFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return false;
    const QModelIndex cell = source->index(sourceRow, 0, sourceParent);
    // toInt() gives 0 for a missing value: a row without a severity is rejected, but one without a
    // state counts as active.
    return cell.data(ActiveAlarmFilterModel::SeverityRole).toInt() == FaultSeverity
        && cell.data(ActiveAlarmFilterModel::AlarmStateRole).toInt() == ActiveState;
}

} // namespace Pelmora

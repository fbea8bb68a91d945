/*
 * Passes the source rows whose numbers are in the parent presenter's selection. The parent is
 * looked up at each test, so under any other parent no row passes.
 */
#include "selectedalarmfiltermodel.h"

#include "ialarmlistpanelpresenter.h"

namespace Pelmora {

SelectedAlarmFilterModel::SelectedAlarmFilterModel(QObject *parent)
    : QelModels::FilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

SelectedAlarmFilterModel::~SelectedAlarmFilterModel() = default;

int SelectedAlarmFilterModel::sourceRow(int proxyRow) const
{
    const QModelIndex source = mapToSource(index(proxyRow, 0));
    return source.isValid() ? source.row() : -1;
}

bool SelectedAlarmFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (!sourceModel())
        return false;
    // Qualified because the models' parent(index) hides the QObject function of that name.
    const auto *presenter = qobject_cast<const IAlarmListPanelPresenter *>(QObject::parent());
    return presenter && presenter->selection().contains(sourceRow);
}

} // namespace Pelmora

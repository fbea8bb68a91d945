/*
 * Answers the battery operations interface with a member table, owned by the presenter, and an
 * empty panel address.
 */
#include "batteryoperationspresenter.h"

namespace App {

BatteryOperationsPresenter::BatteryOperationsPresenter() = default;

BatteryOperationsPresenter::~BatteryOperationsPresenter() = default;

QelModels::AbstractTableModel *BatteryOperationsPresenter::operationListModel()
{
    return &m_placeholder;
}

QUrl BatteryOperationsPresenter::selectedOperationPanel()
{
    return {};
}

} // namespace App

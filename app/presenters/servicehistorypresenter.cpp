/*
 * Returns the same placeholder for both tables, so their views share one object, which lives as
 * long as the presenter.
 */
#include "servicehistorypresenter.h"

namespace App {

ServiceHistoryPresenter::ServiceHistoryPresenter() = default;

ServiceHistoryPresenter::~ServiceHistoryPresenter() = default;

QelModels::AbstractTableModel *ServiceHistoryPresenter::serviceHistoryModel()
{
    return &m_placeholder;
}

QelModels::AbstractTableModel *ServiceHistoryPresenter::serviceDetailsModel()
{
    return &m_placeholder;
}

} // namespace App

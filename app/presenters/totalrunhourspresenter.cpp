/*
 * Serves the run hours screen from one placeholder model: the list and the details are the same
 * object, owned by the presenter.
 */
#include "totalrunhourspresenter.h"

namespace App {

TotalRunHoursPresenter::TotalRunHoursPresenter() = default;

TotalRunHoursPresenter::~TotalRunHoursPresenter() = default;

QelModels::AbstractTableModel *TotalRunHoursPresenter::totalRunHoursListModel()
{
    return &m_placeholder;
}

QelModels::AbstractTableModel *TotalRunHoursPresenter::totalRunHoursDetailsModel()
{
    return &m_placeholder;
}

void TotalRunHoursPresenter::setSelectedComponent(int) {}

} // namespace App

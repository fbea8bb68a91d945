/*
 * Hands out one presenter-owned placeholder model for both the event list and its details, so both
 * views share the same object.
 */
#include "upsperformancemonitorpresenter.h"

namespace App {

UPSPerformanceMonitorPresenter::UPSPerformanceMonitorPresenter() = default;

UPSPerformanceMonitorPresenter::~UPSPerformanceMonitorPresenter() = default;

QelModels::AbstractTableModel *UPSPerformanceMonitorPresenter::eventListModel()
{
    return &m_placeholder;
}

QelModels::AbstractTableModel *UPSPerformanceMonitorPresenter::eventDetailsModel()
{
    return &m_placeholder;
}

} // namespace App

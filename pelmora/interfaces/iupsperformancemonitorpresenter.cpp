/*
 * Holds the selected row of the event list and derives the title from it. The title is not stored
 * but read from the table at each call, so one signal, selectedEventChanged(), announces both.
 */
#include "iupsperformancemonitorpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IUPSPerformanceMonitorPresenter::IUPSPerformanceMonitorPresenter()
{
    registerPresenterType<IUPSPerformanceMonitorPresenter>("IUPSPerformanceMonitorPresenter");
}

IUPSPerformanceMonitorPresenter::~IUPSPerformanceMonitorPresenter() = default;

void IUPSPerformanceMonitorPresenter::handleLanguageChanged()
{
    if (QelModels::AbstractTableModel *events = eventListModel())
        events->handleLanguageChanged();
    if (QelModels::AbstractTableModel *details = eventDetailsModel())
        details->handleLanguageChanged();
}

void IUPSPerformanceMonitorPresenter::setSelectedEvent(int index)
{
    if (index == m_selectedEvent)
        return;
    m_selectedEvent = index;
    Q_EMIT selectedEventChanged();
}

int IUPSPerformanceMonitorPresenter::selectedEvent() const
{
    return m_selectedEvent;
}

QString IUPSPerformanceMonitorPresenter::title()
{
    const QelModels::AbstractTableModel *events = eventListModel();
    if (!events)
        return {};
    // A row the table does not have gives an invalid index, whose data is an empty variant and so
    // an empty title.
    return events->index(selectedEvent(), 0).data(Qt::DisplayRole).toString();
}

} // namespace Pelmora

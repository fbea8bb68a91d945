/*
 * Holds the selected event index of the service history and signals when it changes.
 */
#include "iservicehistorypresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IServiceHistoryPresenter::IServiceHistoryPresenter()
{
    registerPresenterType<IServiceHistoryPresenter>("IServiceHistoryPresenter");
}

IServiceHistoryPresenter::~IServiceHistoryPresenter() = default;

int IServiceHistoryPresenter::selectedEvent() const
{
    return m_selectedEvent;
}

void IServiceHistoryPresenter::setSelectedEvent(int index)
{
    if (index == m_selectedEvent)
        return;
    // Stored before the signal, so a slot that calls selectedEvent() reads the new index.
    m_selectedEvent = index;
    Q_EMIT selectedEventChanged(index);
}

} // namespace Pelmora

/*
 * Keeps the selected task's index for the scheduler screen; the tasks and their days come from
 * derived presenters.
 */
#include "ischedulerpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

ISchedulerPresenter::ISchedulerPresenter()
{
    registerPresenterType<ISchedulerPresenter>("ISchedulerPresenter");
}

ISchedulerPresenter::~ISchedulerPresenter() = default;

void ISchedulerPresenter::setSelectedItem(int arg)
{
    if (arg == m_selectedItem)
        return;
    m_selectedItem = arg;
    Q_EMIT selectedItemChanged();
}

} // namespace Pelmora

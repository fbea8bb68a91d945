#include "ischedulerpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

ISchedulerPresenter::ISchedulerPresenter()
{
    registerPresenterType<ISchedulerPresenter>("ISchedulerPresenter");
}

ISchedulerPresenter::~ISchedulerPresenter() = default;

} // namespace Pelmora

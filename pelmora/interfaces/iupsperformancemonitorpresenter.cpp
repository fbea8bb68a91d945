#include "iupsperformancemonitorpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IUPSPerformanceMonitorPresenter::IUPSPerformanceMonitorPresenter()
{
    registerPresenterType<IUPSPerformanceMonitorPresenter>("IUPSPerformanceMonitorPresenter");
}

IUPSPerformanceMonitorPresenter::~IUPSPerformanceMonitorPresenter() = default;

} // namespace Pelmora

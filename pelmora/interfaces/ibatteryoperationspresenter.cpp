#include "ibatteryoperationspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IBatteryOperationsPresenter::IBatteryOperationsPresenter()
{
    registerPresenterType<IBatteryOperationsPresenter>("IBatteryOperationsPresenter");
}

IBatteryOperationsPresenter::~IBatteryOperationsPresenter() = default;

} // namespace Pelmora

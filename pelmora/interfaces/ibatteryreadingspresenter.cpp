#include "ibatteryreadingspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IBatteryReadingsPresenter::IBatteryReadingsPresenter()
{
    registerPresenterType<IBatteryReadingsPresenter>("IBatteryReadingsPresenter");
}

IBatteryReadingsPresenter::~IBatteryReadingsPresenter() = default;

} // namespace Pelmora

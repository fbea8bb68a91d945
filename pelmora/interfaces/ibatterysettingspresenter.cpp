#include "ibatterysettingspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IBatterySettingsPresenter::IBatterySettingsPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<IBatterySettingsPresenter>("IBatterySettingsPresenter");
}

IBatterySettingsPresenter::~IBatterySettingsPresenter() = default;

} // namespace Pelmora

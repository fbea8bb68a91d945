#include "iserialportssettingspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

ISerialPortsSettingsPresenter::ISerialPortsSettingsPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<ISerialPortsSettingsPresenter>("ISerialPortsSettingsPresenter");
}

ISerialPortsSettingsPresenter::~ISerialPortsSettingsPresenter() = default;

} // namespace Pelmora

#include "inetworksettingspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

INetworkSettingsPresenter::INetworkSettingsPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<INetworkSettingsPresenter>("INetworkSettingsPresenter");
}

INetworkSettingsPresenter::~INetworkSettingsPresenter() = default;

} // namespace Pelmora

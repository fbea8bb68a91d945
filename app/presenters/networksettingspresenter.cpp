/*
 * Supplies the defaults of a network interface; only the status depends on the interface's name,
 * the other two are the same for each.
 */
#include "networksettingspresenter.h"

namespace App {

NetworkSettingsPresenter::NetworkSettingsPresenter(Pelmora::ISettings &settings)
    : INetworkSettingsPresenter(settings)
{
}

NetworkSettingsPresenter::~NetworkSettingsPresenter() = default;

QVariant NetworkSettingsPresenter::defaultStatus(const QString &interfaceName)
{
    // The names must match exactly: eth1 or ETH0 gets status entry 0.
    const bool enabled = interfaceName == QLatin1String("eth0") || interfaceName == QLatin1String("can0");
    return statuses().value(enabled ? 1 : 0);
}

QVariant NetworkSettingsPresenter::defaultIpConfig(const QString &)
{
    return ipConfigs().value(0);
}

QVariant NetworkSettingsPresenter::defaultBitrate(const QString &)
{
    return 125000;
}

} // namespace App

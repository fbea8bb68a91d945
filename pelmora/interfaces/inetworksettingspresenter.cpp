#include "inetworksettingspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

INetworkSettingsPresenter::INetworkSettingsPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<INetworkSettingsPresenter>("INetworkSettingsPresenter");
}

INetworkSettingsPresenter::~INetworkSettingsPresenter() = default;

QString INetworkSettingsPresenter::customLabelGroup() const
{
    return QStringLiteral("Network Interfaces");
}

QList<QPair<int, QString>> INetworkSettingsPresenter::supportedInterfaces() const
{
    return {{EthernetInterface, QStringLiteral("eth0")},
            {EthernetInterface, QStringLiteral("eth1")},
            {CanInterface, QStringLiteral("can0")},
            {CanInterface, QStringLiteral("can1")}};
}

QVariant INetworkSettingsPresenter::defaultStatus(const QString &)
{
    return statuses().constFirst();
}

QVariant INetworkSettingsPresenter::defaultIpConfig(const QString &)
{
    return ipConfigs().constFirst();
}

QVariant INetworkSettingsPresenter::defaultBitrate(const QString &)
{
    return 125000;
}

QStringList INetworkSettingsPresenter::statuses() const
{
    return {QStringLiteral("Disabled"), QStringLiteral("Enabled")};
}

QStringList INetworkSettingsPresenter::ipConfigs() const
{
    return {QStringLiteral("DHCP"), QStringLiteral("Static")};
}

} // namespace Pelmora

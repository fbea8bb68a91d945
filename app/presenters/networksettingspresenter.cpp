#include "networksettingspresenter.h"

#include "isettings.h"

namespace App {

NetworkSettingsPresenter::NetworkSettingsPresenter(Pelmora::ISettings &settings)
    : INetworkSettingsPresenter(settings)
    , m_settings(settings)
{
}

NetworkSettingsPresenter::~NetworkSettingsPresenter() = default;

void NetworkSettingsPresenter::setBitrate(int bitrate, bool force)
{
    if (currentBitrate() == bitrate && !force)
        return;
    // Without a selected interface there is no group to write to.
    const QString name = selectedInterfaceName();
    if (name.isEmpty())
        return;
    m_settings.setValue(name, QStringLiteral("Bitrate"), bitrate);
    Q_EMIT currentBitrateChanged(bitrate);
}

QVariant NetworkSettingsPresenter::defaultStatus(const QString &interfaceName)
{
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

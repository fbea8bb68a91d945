#pragma once

#include "inetworksettingspresenter.h"

namespace App {

// The unit's network interfaces: eth0 and can0 are enabled unless stored
// otherwise, every interface starts on DHCP, CAN at 125000 bit/s.
class NetworkSettingsPresenter : public Pelmora::INetworkSettingsPresenter
{
    Q_OBJECT
public:
    explicit NetworkSettingsPresenter(Pelmora::ISettings &settings);
    ~NetworkSettingsPresenter() override;

    using INetworkSettingsPresenter::setBitrate;
    void setBitrate(int bitrate, bool force) override;

    QVariant defaultStatus(const QString &interfaceName) override;
    QVariant defaultIpConfig(const QString &interfaceName) override;
    QVariant defaultBitrate(const QString &interfaceName) override;

private:
    Pelmora::ISettings &m_settings; // not owned
};

} // namespace App

#pragma once

#include "inetworksettingspresenter.h"

namespace App {

// The unit's network interfaces: eth0 and can0 are enabled unless stored
// otherwise, every interface starts on DHCP, CAN at 125000 bit/s. The
// bit-rate setter is the library's, which already writes as the unit needs.
class NetworkSettingsPresenter : public Pelmora::INetworkSettingsPresenter
{
    Q_OBJECT
public:
    explicit NetworkSettingsPresenter(Pelmora::ISettings &settings);
    ~NetworkSettingsPresenter() override;

    QVariant defaultStatus(const QString &interfaceName) override;
    QVariant defaultIpConfig(const QString &interfaceName) override;
    QVariant defaultBitrate(const QString &interfaceName) override;
};

} // namespace App

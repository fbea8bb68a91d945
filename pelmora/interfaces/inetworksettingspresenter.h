#pragma once

#include "ipresenter.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

namespace Pelmora {

class ISettings;

// Settings of the unit's network interfaces, kept in the settings group named
// after the interface.
class PELMORA_EXPORT INetworkSettingsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QStringList statuses READ statuses NOTIFY selectedInterfaceChanged)
    Q_PROPERTY(QStringList ipConfigs READ ipConfigs NOTIFY selectedInterfaceChanged)
public:
    enum InterfaceKind { EthernetInterface = 0, CanInterface = 1 };

    explicit INetworkSettingsPresenter(ISettings &settings);
    ~INetworkSettingsPresenter() override;

    QString customLabelGroup() const override;

    // Kind and name of every interface, in table order.
    virtual QList<QPair<int, QString>> supportedInterfaces() const;
    virtual QVariant defaultStatus(const QString &interfaceName);
    virtual QVariant defaultIpConfig(const QString &interfaceName);
    virtual QVariant defaultBitrate(const QString &interfaceName);

    QStringList statuses() const;
    QStringList ipConfigs() const;

Q_SIGNALS:
    void selectedInterfaceChanged(int index);
    void currentBitrateChanged(int bitrate);

protected:
    ISettings &m_settings;
};

} // namespace Pelmora

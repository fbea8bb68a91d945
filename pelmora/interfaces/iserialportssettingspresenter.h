#pragma once

#include "ipresenter.h"

#include <QStringList>
#include <QVariant>

namespace Pelmora {

class ISettings;

// Serial-port settings: per port a type, communication address and line
// settings, kept in the settings group named after the port.
class PELMORA_EXPORT ISerialPortsSettingsPresenter : public IPresenter
{
    Q_OBJECT
public:
    explicit ISerialPortsSettingsPresenter(ISettings &settings);
    ~ISerialPortsSettingsPresenter() override;

    QString customLabelGroup() const override;

    // Option lists; an option's position is the value of its int property.
    virtual QStringList types() const;
    virtual QStringList baudRates() const;
    virtual QStringList dataBits() const;
    virtual QStringList flowControl() const;
    virtual QStringList parity() const;
    virtual QStringList stopBits() const;

    // Defaults for a port without stored values.
    virtual QVariant defaultType(const QString &portName);
    virtual QVariant defaultCommAddress(const QString &portName);
    virtual QVariant defaultBaudRate(const QString &portName);
    virtual QVariant defaultDataBits(const QString &portName);
    virtual QVariant defaultFlowControl(const QString &portName);
    virtual QVariant defaultParity(const QString &portName);
    virtual QVariant defaultStopBits(const QString &portName);

Q_SIGNALS:
    void currentIndexChanged(int index);
    void currentTypeChanged(int type);
    void currentCommAddressChanged(int address);
    // Carries the position in baudRates().
    void currentBaudRateChanged(int baudRate);

protected:
    ISettings &m_settings;
};

} // namespace Pelmora

#pragma once

#include "iserialportssettingspresenter.h"

namespace App {

// The unit's serial ports "ttyO1" to "ttyO4" (the computer's own serial
// ports are never listed or opened): RS-485 before RS-232, rates from 2400
// up, fixed line settings on the "TTYO3" port, and at construction the
// exchange with the serial port record of the global data store: the
// fourth port's address and rate go into the record, the first three
// ports' rates come out of it into the settings.
class SerialPortsSettingsPresenter : public Pelmora::ISerialPortsSettingsPresenter
{
    Q_OBJECT
public:
    explicit SerialPortsSettingsPresenter(Pelmora::ISettings &settings);
    ~SerialPortsSettingsPresenter() override;

    QStringList types() const override;
    bool commAddressAllowed() const override;
    QStringList baudRates() const override;
    QStringList dataBits() const override;
    QStringList flowControl() const override;
    QStringList parity() const override;
    QStringList stopBits() const override;

    // The unit's fourth port takes addresses from 2: it reads 0 and 1 as
    // unset.
    int minimumCommAddress() const override;

    QVariant defaultType(const QString &portName) override;
    QVariant defaultCommAddress(const QString &portName) override;
    QVariant defaultBaudRate(const QString &portName) override;

    // The unit's ports, "ttyO1" to "ttyO4", one per field of the serial
    // port record: the ports this presenter lists unless told otherwise.
    static QStringList unitPortNames();

    // The address the serial port record holds for the current port when it
    // is "TTYO3" or "TTYO4"; 1 for any other port.
    virtual quint16 recordCommAddress() const;

private:
    bool isFixedLinePort() const;
    void reconcileFourthPort();
    void initPorts();

    Pelmora::ISettings &m_settings; // not owned
};

} // namespace App

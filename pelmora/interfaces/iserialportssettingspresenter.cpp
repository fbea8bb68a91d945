#include "iserialportssettingspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

ISerialPortsSettingsPresenter::ISerialPortsSettingsPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<ISerialPortsSettingsPresenter>("ISerialPortsSettingsPresenter");
}

ISerialPortsSettingsPresenter::~ISerialPortsSettingsPresenter() = default;

QString ISerialPortsSettingsPresenter::customLabelGroup() const
{
    return QStringLiteral("Serial Ports");
}

QStringList ISerialPortsSettingsPresenter::types() const
{
    return {QStringLiteral("RS-232"), QStringLiteral("RS-485")};
}

QStringList ISerialPortsSettingsPresenter::baudRates() const
{
    return {QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"),
            QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
            QStringLiteral("57600"), QStringLiteral("115200"), QStringLiteral("Unknown")};
}

QStringList ISerialPortsSettingsPresenter::dataBits() const
{
    return {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
            QStringLiteral("Unknown")};
}

QStringList ISerialPortsSettingsPresenter::flowControl() const
{
    return {QStringLiteral("None"), QStringLiteral("Hardware"), QStringLiteral("Software"),
            QStringLiteral("Unknown")};
}

QStringList ISerialPortsSettingsPresenter::parity() const
{
    return {QStringLiteral("None"), QStringLiteral("Even"), QStringLiteral("Odd"),
            QStringLiteral("Space"), QStringLiteral("Mark"), QStringLiteral("Unknown")};
}

QStringList ISerialPortsSettingsPresenter::stopBits() const
{
    return {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2"), QStringLiteral("Unknown")};
}

// The defaults come from this class's own lists, not from a subclass's.
QVariant ISerialPortsSettingsPresenter::defaultType(const QString &)
{
    return ISerialPortsSettingsPresenter::types().constFirst();
}

QVariant ISerialPortsSettingsPresenter::defaultCommAddress(const QString &)
{
    return 1;
}

QVariant ISerialPortsSettingsPresenter::defaultBaudRate(const QString &)
{
    return QStringLiteral("115200");
}

QVariant ISerialPortsSettingsPresenter::defaultDataBits(const QString &)
{
    return QStringLiteral("8");
}

QVariant ISerialPortsSettingsPresenter::defaultFlowControl(const QString &)
{
    return ISerialPortsSettingsPresenter::flowControl().constFirst();
}

QVariant ISerialPortsSettingsPresenter::defaultParity(const QString &)
{
    return ISerialPortsSettingsPresenter::parity().constFirst();
}

QVariant ISerialPortsSettingsPresenter::defaultStopBits(const QString &)
{
    return ISerialPortsSettingsPresenter::stopBits().constFirst();
}

} // namespace Pelmora

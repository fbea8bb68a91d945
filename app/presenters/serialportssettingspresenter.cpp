/*
 * Offers the line settings of four fixed ports and brings the settings store and the serial port
 * record into step. The choices depend on the current port's name: one port has fixed line
 * settings, the others take the base class's lists. The exchange runs once, from the constructor:
 * reconcileFourthPort() carries the fourth port's address and rate into the record, then
 * initPorts() copies the first three ports' rates back into the settings.
 */
#include "serialportssettingspresenter.h"

#include "gbldata.h"
#include "isettings.h"
#include "logging.h"

#include <iterator>

namespace App {

namespace {

// A record's baud rate code is a position in this table; any other code
// stands for 9600.
constexpr int codeRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

int rateOfCode(quint16 code)
{
    // Code 5 gives 38400; code 8 is past the last position, 7, and gives 9600.
    return code < std::size(codeRates) ? codeRates[code] : 9600;
}

bool nameContains(const QString &portName, const char *unitPort)
{
    // Only the port name is put in upper case, so unitPort must already be: "ttyO4" matches
    // "TTYO4" but would never match "ttyO4".
    return portName.toUpper().contains(QLatin1String(unitPort));
}

const QString fourthPortGroup = QStringLiteral("ttyO4");
// The unit reads a fourth-port address of 0 or 1 as unset.
constexpr int FourthPortMinAddress = 2;
const QString commAddressKey = QStringLiteral("commAddress");
const QString baudRateKey = QStringLiteral("baudRate");

} // namespace

SerialPortsSettingsPresenter::SerialPortsSettingsPresenter(Pelmora::ISettings &settings)
    : ISerialPortsSettingsPresenter(settings)
    , m_settings(settings)
{
    // The unit's ports, never the ones this computer reports.
    setAvailablePorts(unitPortNames());
    reconcileFourthPort();
}

QStringList SerialPortsSettingsPresenter::unitPortNames()
{
    QStringList names;
    // Names count from 1 and the record's fields from 0, so "ttyO4" goes with index 3.
    for (int port = 1; port <= SerialPortRecord::NumPorts; ++port)
        names << QStringLiteral("ttyO%1").arg(port);
    return names;
}

SerialPortsSettingsPresenter::~SerialPortsSettingsPresenter() = default;

QStringList SerialPortsSettingsPresenter::types() const
{
    return {QStringLiteral("RS-485"), QStringLiteral("RS-232")};
}

bool SerialPortsSettingsPresenter::commAddressAllowed() const
{
    return true;
}

QStringList SerialPortsSettingsPresenter::baudRates() const
{
    return {QStringLiteral("2400"),  QStringLiteral("4800"),  QStringLiteral("9600"),  QStringLiteral("19200"),
            QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")};
}

QStringList SerialPortsSettingsPresenter::dataBits() const
{
    return isFixedLinePort() ? QStringList(QStringLiteral("8")) : ISerialPortsSettingsPresenter::dataBits();
}

QStringList SerialPortsSettingsPresenter::flowControl() const
{
    return isFixedLinePort() ? QStringList(QStringLiteral("None")) : ISerialPortsSettingsPresenter::flowControl();
}

QStringList SerialPortsSettingsPresenter::parity() const
{
    return isFixedLinePort() ? QStringList(QStringLiteral("None")) : ISerialPortsSettingsPresenter::parity();
}

QStringList SerialPortsSettingsPresenter::stopBits() const
{
    return isFixedLinePort() ? QStringList(QStringLiteral("1")) : ISerialPortsSettingsPresenter::stopBits();
}

int SerialPortsSettingsPresenter::minimumCommAddress() const
{
    return nameContains(portName(), "TTYO4") ? FourthPortMinAddress : MinCommAddress;
}

QVariant SerialPortsSettingsPresenter::defaultType(const QString &portName)
{
    if (nameContains(portName, "TTYO3") || nameContains(portName, "TTYO4"))
        return QStringLiteral("RS-485");
    return QStringLiteral("RS-232");
}

QVariant SerialPortsSettingsPresenter::defaultCommAddress(const QString &)
{
    return 6;
}

QVariant SerialPortsSettingsPresenter::defaultBaudRate(const QString &)
{
    return tr("38400");
}

quint16 SerialPortsSettingsPresenter::recordCommAddress() const
{
    const QString port = portName();
    // The slot is the record's zero-based index: 2 for the third port, 3 for the fourth, -1 for a
    // port whose address is not looked up.
    const int slot = nameContains(port, "TTYO3") ? 2 : nameContains(port, "TTYO4") ? 3 : -1;
    if (slot < 0)
        return 1;
    SerialPortRecord record;
    GblDataReadSerialPortRecord(&record);
    return record.address[slot];
}

bool SerialPortsSettingsPresenter::isFixedLinePort() const
{
    return nameContains(portName(), "TTYO3");
}

void SerialPortsSettingsPresenter::reconcileFourthPort()
{
    SerialPortRecord record;
    // The record is written back whole below, so it is read first to keep the other ports' fields
    // as they are.
    GblDataReadSerialPortRecord(&record);

    // Absent (-1), 0 and 1 become 6, and so does anything outside what the
    // record's address takes, instead of wrapping into its 16 bits.
    bool isNumber = false;
    const int address = m_settings.getValue(fourthPortGroup, commAddressKey, -1).toInt(&isNumber);
    if (!isNumber || address < FourthPortMinAddress || address > ISerialPortsSettingsPresenter::MaxCommAddress) {
        record.address[3] = 6;
        // The replacement is stored as well, so that the settings and the record hold the same
        // address.
        m_settings.setValue(fourthPortGroup, commAddressKey, 6);
    } else {
        record.address[3] = quint16(address);
    }

    // The codes are positions in codeRates, so a change to that table must be followed here. A
    // missing rate reads as -1 and is treated as 38400, code 5; a stored 9600 reaches the default
    // and leaves the record's code alone.
    switch (m_settings.getValue(fourthPortGroup, baudRateKey, -1).toInt()) {
    case -1:
    case 38400:
        record.baudRate[3] = 5;
        break;
    case 57600:
        record.baudRate[3] = 6;
        break;
    case 115200:
        record.baudRate[3] = 7;
        break;
    default:
        break; // the unit keeps the rate it has
    }
    GblDataWriteSerialPortRecord(&record);

    // This comes after the write because initPorts() reads the record afresh.
    initPorts();
}

void SerialPortsSettingsPresenter::initPorts()
{
    SerialPortRecord record;
    GblDataReadSerialPortRecord(&record);
    int rates[SerialPortRecord::NumPorts];
    for (int port = 0; port < SerialPortRecord::NumPorts; ++port)
        rates[port] = rateOfCode(record.baudRate[port]);
    qCDebug(lcPresenters) << "serial port baud rates" << rates[0] << rates[1] << rates[2];

    for (int port = 1; port <= 3; ++port) {
        const QString group = QStringLiteral("COM%1").arg(port);
        // Only a differing rate is written, which spares the store needless changes. A value that
        // is not a number reads as 0, which equals no rate in the table, so it is replaced.
        if (m_settings.getValue(group, baudRateKey).toInt() != rates[port - 1])
            m_settings.setValue(group, baudRateKey, rates[port - 1]);
    }
}

} // namespace App

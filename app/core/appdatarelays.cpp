// The slots that carry serial-port, remote-service and setting changes into
// the global data store, where the unit picks them up.

#include "appdata.h"

#include "buzzer.h"
#include "settingplaces_p.h"
#include "settings.h"

#include <gbldata.h>
#include <iserialportssettingspresenter.h>
#include <presentationmanager.h>
#include <recordtext.h>

#include <QLoggingCategory>

// Copies changed settings and remote-service commands into shared records of the global data
// store. Each write reads the whole record, alters one field and writes the record back, so the
// neighbouring fields keep their values. Serial-port changes arrive either from the presenter's
// current port or as a stored group and key, and both routes meet in writeSerialPortField.
// Remote-service commands go through sendToRemoteServiceCard, while settingChangeFunc handles
// settings that belong to no single port or card.
Q_DECLARE_LOGGING_CATEGORY(lcAppData)

namespace App {

namespace {

// Port n (1-4) of a platform port name, or 0 when the platform has none.
int platformPort(const QString &name)
{
    // Upper-casing makes the match case-insensitive, and the port text may sit anywhere in the
    // name: "/dev/ttyO2" gives 2.
    const QString upper = name.toUpper();
    for (int port = 1; port <= SerialPortRecord::NumPorts; ++port) {
        if (upper.contains(QStringLiteral("TTYO%1").arg(port)))
            return port;
    }
    return 0;
}

// Turns a position in the baud rate list into the record's code, which counts from 1: index 0
// gives 1 and index 6 gives 7. An index outside 0 to 6, including the -1 of a failed look-up,
// gives 3, the same code as index 2.
quint16 speedCode(int index)
{
    return index >= 0 && index <= 6 ? quint16(index + 1) : quint16(3);
}

} // namespace

void AppData::SerialPortIndexSetting(int) {}

void AppData::SerialPortTypeSetting(int) {}

void AppData::SerialPortCommAddressSetting(int address)
{
    Pelmora::ISerialPortsSettingsPresenter *ports = m_presentationManager->serialPortsSettingsPresenter();
    if (!ports)
        return;
    qCDebug(lcAppData) << "serial Comm Address:" << ports->currentCommAddress();
    // The address is captured by value, but the port is whichever one the presenter has current at
    // the time of the call.
    writeSerialPortField(ports->portName(), "reading comm address from memory", [address](SerialPortRecord &record, int port) {
        record.address[port] = quint16(address);
        qCDebug(lcAppData) << "writing comm address to memory";
    });
}

void AppData::SerialPortcurrentBaudRateSetting(int baudRateIndex)
{
    Pelmora::ISerialPortsSettingsPresenter *ports = m_presentationManager->serialPortsSettingsPresenter();
    if (!ports)
        return;
    qCDebug(lcAppData) << "serial port BaudRate:" << baudRateIndex;
    writeSerialPortField(ports->portName(), "reading baud rate from memory", [baudRateIndex](SerialPortRecord &record, int port) {
        record.baudRate[port] = speedCode(baudRateIndex);
        qCDebug(lcAppData) << "writing baud rate to memory:" << record.baudRate[port];
    });
}

// Here the settings group doubles as the port name, so groups that name no platform port are
// dropped before the store is read. Keys other than the two below change nothing.
void AppData::serialPortStored(const QString &group, const QString &key)
{
    Pelmora::ISerialPortsSettingsPresenter *ports = m_presentationManager->serialPortsSettingsPresenter();
    if (!ports || platformPort(group) == 0)
        return;
    const QVariant stored = m_settings->getValue(group, key);
    if (key == QLatin1String("commAddress")) {
        // Text that is not a number converts to 0, and that 0 is written as the address.
        const int address = stored.toInt();
        writeSerialPortField(group, "reading comm address from memory", [address](SerialPortRecord &record, int port) {
            record.address[port] = quint16(address);
        });
    } else if (key == QLatin1String("baudRate")) {
        // The rate is stored as text, so its place in the presenter's list has to be found first.
        // Text missing from the list gives -1, which speedCode turns into 3.
        const int index = ports->baudRates().indexOf(stored.toString());
        writeSerialPortField(group, "reading baud rate from memory", [index](SerialPortRecord &record, int port) {
            record.baudRate[port] = speedCode(index);
        });
    }
}

// The record field of the platform port that `name` names; a name that
// names none writes nothing.
template<typename Write>
void AppData::writeSerialPortField(const QString &name, const char *readingText, Write write)
{
    qCDebug(lcAppData) << readingText;
    SerialPortRecord record;
    GblDataReadSerialPortRecord(&record);
    const int port = platformPort(name);
    if (port == 0) {
        qCDebug(lcAppData) << "Serial port" << name << "is not supported by platform code";
        return;
    }
    // Ports count from 1 but the record's arrays from 0, so port 4 fills element 3. The 0 for an
    // unknown name must be turned away above, or it would index element -1.
    write(record, port - 1);
    GblDataWriteSerialPortRecord(&record);
}

// Card 1 takes the command when it has the remote-service option, else
// card 0; without the option on either card the command is dropped.
template<typename Apply>
void AppData::sendToRemoteServiceCard(Apply apply)
{
    // The order sets the priority, and the return after the write keeps a command from reaching
    // both cards when both have the option.
    for (unsigned card : {1u, 0u}) {
        CommCardRecord record;
        GblDataReadCommCardRecord(&record, card);
        if (record.orsanaCfgEnable != 0) {
            apply(record);
            GblDataWriteCommCardRecord(&record, card);
            return;
        }
    }
}

void AppData::OrsanaManualCallStart()
{
    sendToRemoteServiceCard([](CommCardRecord &r) { r.orsanaManualCallSet = 1; });
}

void AppData::OrsanaResetDataStart()
{
    sendToRemoteServiceCard([](CommCardRecord &r) { r.orsanaResetOrsanaSet = 1; });
}

void AppData::OrsanaResetDelayedCallStart()
{
    sendToRemoteServiceCard([](CommCardRecord &r) { r.orsanaResetDelaySet = 1; });
}

void AppData::OrsanaServiceModeResetStart(int mode)
{
    sendToRemoteServiceCard([mode](CommCardRecord &r) { r.orsanaSvcModeEnableSet = quint16(mode); });
}

void AppData::OrsanaCallIntervalInMinues(int minutes)
{
    sendToRemoteServiceCard([minutes](CommCardRecord &r) { r.orsanaCallIntervalSet = quint16(minutes); });
}

// The field is a pointer to member, so one function serves every text of the record; the caller
// chooses which one is filled.
void AppData::writeSystemInfoText(int setting, InfoText field)
{
    SystemInfoRecord record;
    GblDataReadSystemInfoRecord(&record);
    setRecordUtf8(record.*field, m_settings->settingValue(setting).toString());
    GblDataWriteSystemInfoRecord(&record);
}

void AppData::settingChangeFunc(int setting)
{
    const QVariant value = m_settings->settingValue(setting);
    const SettingPlace place = settingPlace(setting);
    // Only places marked onChange are copied here. The switch below still runs afterwards, so a
    // setting can have both effects.
    if (place.infoText && place.onChange) {
        writeSystemInfoText(setting, place.infoText);
        qCDebug(lcAppData) << "System information text changed" << setting << value;
    }
    switch (setting) {
    case Pelmora::ISettings::AudibleAlarm: {
        Buzzer &buzzer = Buzzer::instance();
        // Option 0 mutes. Any other result, even one for a value that matches no option, takes the
        // audible branch.
        if (m_settings->optionForValue(setting, value, QVariantList()) == 0) {
            buzzer.setMode(Buzzer::Muted);
        } else {
            buzzer.setMode(Buzzer::Off);
            // The mode comes from the present status, so an alarm already standing is taken into
            // account without waiting for the next status change.
            buzzer.setMode(buzzerModeForStatus(statusState()));
        }
        break;
    }
    case Pelmora::ISettings::ScreenBrightness:
        qCDebug(lcAppData) << "Screen Brightness = " << value;
        break;
    case Pelmora::ISettings::StatusIndicatorBrightness:
        // Nothing is written to a record for this setting; the status is run through again
        // instead.
        systemStatusUpdate();
        break;
    case Pelmora::ISettings::TimeProtocol: {
        const int option = m_settings->optionForValue(setting, value, QVariantList());
        SerialPortRecord record;
        GblDataReadSerialPortRecord(&record);
        // The record's codes differ from the option indexes: option 1 stays 1, option 2 becomes 3,
        // and anything else becomes 0.
        record.timeProtocol = option == 1 ? 1 : option == 2 ? 3 : 0;
        GblDataWriteSerialPortRecord(&record);
        break;
    }
    default:
        break;
    }
}

} // namespace App

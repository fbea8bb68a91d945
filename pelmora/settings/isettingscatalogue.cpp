// The fixed catalogue of the numbered settings: types, labels, suffixes,
// visibility, ranges, option lists, defaults and the option/value mapping.
#include "isettings.h"

#include "settingslogging.h"
#include "translationmanager.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <iterator>

namespace Pelmora {

namespace {

#define S_(text) QT_TRANSLATE_NOOP("Pelmora::ISettings", text)

struct CatalogueEntry
{
    const char *type;
    const char *label; // nullptr: no label
};

// Indexed by identifier, 0 to 125.
const std::array<CatalogueEntry, ISettings::CUSTOM_SETTING> catalogue = {{
    {"combo", S_("Alarm Window Timeout")},
    {"switch", S_("Audible Alarm Enabled")},
    {"combo", S_("Auto-Logout Timer")},
    {"combo", S_("Backlight Off Timer")},
    {"text", S_("Manufacturer")},
    {"int", S_("Model")},
    {"int", S_("Serial Number")},
    {"int", S_("Cell Number")},
    {"int", S_("Nominal Cell Voltage")},
    {"combo", S_("Battery Type")},
    {"combo", S_("Test Day of Week")}, // 10
    {"time", S_("Test Time of Day")},
    {"switch", S_("Test Duration Type")},
    {"duration", S_("Test Duration Time")},
    {"combo", S_("Test To Remaining Capacity")},
    {"double", S_("Minimum Cell Voltage")},
    {"int", S_("Test Cycle")},
    {"switch", S_("Warning Type")},
    {"duration", S_("Runtime Remaining")},
    {"double", S_("Minimum Cell Voltage")},
    {"switch", S_("Automatic Disconnect Enabled")}, // 20
    {"slider", S_("Disconnect Temperature Limit")},
    {"slider", S_("Warning Temperature Limit")},
    {"text", S_("Bypass")},
    {"text", S_("Bypass kVA Rating")},
    {"", nullptr},
    {"", S_("Check TS Calibration")},
    {"combo", S_("Country")},
    {"text", nullptr},
    {"int", nullptr},
    {"date", S_("Date")}, // 30
    {"combo", S_("Date Format")},
    {"combo", S_("Display Touch Beep")},
    {"ipv4", S_("DNS Server")},
    {"combo", S_("Energy Savings Configuration")},
    {"slider", S_("Equalize Charge Duration")},
    {"double", S_("Equalize Charge Voltage")},
    {"text", S_("Font Name")},
    {"combo", S_("Font Size")},
    {"", nullptr},
    {"", S_("Getting Started Visible")}, // 40
    {"combo", S_("Inactivity Timer")},
    {"switch", S_("Single Input")},
    {"text", S_("kVA Per Module")},
    {"text", S_("kVA Rating")},
    {"", nullptr},
    {"combo", S_("Language")},
    {"text", S_("Local Orsana Contact")},
    {"text", S_("Local Orsana Service Name")},
    {"text", S_("Location Id")},
    {"switch", S_("Test Duration Type")}, // 50
    {"duration", S_("Test Duration Time")},
    {"combo", S_("Test To Remaining Capacity")},
    {"double", S_("Minimum Cell Voltage")},
    {"combo", S_("Measurement System")},
    {"", nullptr},
    {"text", S_("Model Number")},
    {"text", S_("Model Type")},
    {"text", S_("Module Number")},
    {"combo", S_("Time Configuration")},
    {"text", S_("NTP Domain Name")}, // 60
    {"ipv4", S_("NTP IP Address")},
    {"date", S_("Next Service Date")},
    {"text", S_("Nominal Frequency")},
    {"text", S_("Nominal Voltage")},
    {"", nullptr},
    {"text", S_("Admin PIN")},
    {"text", S_("Operator PIN")},
    {"text", S_("Service PIN")},
    {"combo", S_("Display Brightness")},
    {"combo", S_("Screen Resolution")}, // 70
    {"combo", S_("Active Alarm Screensaver")},
    {"text", S_("Serial Number")},
    {"text", S_("WebSite Contact")},
    {"text", S_("Monitoring Contact")},
    {"text", S_("Local Contact")},
    {"text", S_("Local Service Name")},
    {"int", nullptr},
    {"combo", S_("Theme")},
    {"", nullptr},
    {"combo", S_("Status Indicator Brightness")}, // 80
    {"text", S_("System Identification")},
    {"text", S_("Tag Number")},
    {"time", S_("Local Time")},
    {"text", S_("UTC Time")},
    {"combo", S_("Time Format")},
    {"combo", S_("Time Protocol")},
    {"combo", S_("Time Zone")},
    {"combo", S_("Time Zone Country")},
    {"combo", S_("Time Zone Region")},
    {"", nullptr}, // 90
    {"text", S_("Unit Name")},
    {"text", S_("Unit Version")},
    {"date", S_("Warranty Exp. Date")},
    {"switch", S_("BFB - Back feed breaker")},
    {"switch", S_("BFD - BackFeed Disconnect")},
    {"switch", S_("CB1 - Rectifier input breaker")},
    {"switch", S_("CB2 - Inverter output breaker")},
    {"switch", S_("CB3 - Internal bypass breaker")},
    {"switch", S_("SW1 - Static switch disconnect switch")},
    {"switch", S_("MBD - Module battery disconnect")}, // 100
    {"switch", S_("BIB - Bypass input breaker")},
    {"switch", S_("RIB - Rectifier input breaker")},
    {"switch", S_("IOB - Inverter output breaker")},
    {"switch", S_("RFB - Rectifier feed breaker")},
    {"switch", S_("UIB - UPS input breaker")},
    {"switch", S_("MBB - Maintenance bypass breaker")},
    {"switch", S_("MIB - Maintenance isolation breaker")},
    {"switch", S_("SBB - System bypass breaker")},
    {"switch", S_("UOB - UPS system output breaker")},
    {"switch", S_("MOB - Module output breaker")}, // 110
    {"switch", S_("LBB - Load bank breaker")},
    {"switch", S_("QS90 - Battery isolation switch")},
    {"switch", S_("RBB - Remote BackFeed Breaker")},
    {"switch", S_("QS1 - Input isolator")},
    {"switch", S_("QS2 - Bypass isolator")},
    {"switch", S_("QS3 - Maintenance bypass isolator")},
    {"switch", S_("QS4 - Output isolator")},
    {"switch", S_("Q12 - Input transformer isolator ")},
    {"switch", S_("Q21 - Bypass transformer isolator")},
    {"switch", S_("Q22 - Bypass isolator")}, // 120
    {"switch", S_("QEN - Output isolator")},
    {"switch", S_("QBP - Maintenance bypass isolator")},
    {"switch", S_("QOP - Output isolation switch")},
    {"switch", S_("Q33 - Static switch disconnect switch")},
    {"switch", S_("BCB - Battery circuit breaker")},
}};

bool inCatalogue(int setting)
{
    return setting >= 0 && setting < ISettings::CUSTOM_SETTING;
}

bool isBreakerSwitch(int setting)
{
    return setting >= ISettings::BackFeedBreaker && setting <= ISettings::BatteryCircuitBreaker;
}

// Seconds by option index of the three timeout settings.
const int autoLogoutSeconds[] = {60, 120, 180, 240, 300, 600, 900};
const int backlightSeconds[] = {120, 300, 600, 1200, 1800, 2700, 3600};
const int inactivitySeconds[] = {-1, 60, 120, 180, 240, 300};

struct TimeoutRow
{
    const int *begin;
    const int *end;
    int outOfRange;
};

bool timeoutRow(int setting, TimeoutRow *row)
{
    switch (setting) {
    case ISettings::AutoLogoutTimer:
        *row = {std::begin(autoLogoutSeconds), std::end(autoLogoutSeconds), 300};
        return true;
    case ISettings::BacklightOff:
        *row = {std::begin(backlightSeconds), std::end(backlightSeconds), 300};
        return true;
    case ISettings::InactivityTimer:
        *row = {std::begin(inactivitySeconds), std::end(inactivitySeconds), 60};
        return true;
    default:
        return false;
    }
}

bool isTimeoutSetting(int setting)
{
    TimeoutRow row;
    return timeoutRow(setting, &row);
}

QStringList texts(std::initializer_list<const char *> list)
{
    QStringList result;
    result.reserve(int(list.size()));
    for (const char *text : list)
        result.append(QString::fromLatin1(text));
    return result;
}

const char supportTelephones[] = "Telephone: +1 800 555 0100\nOutside North America: +1 800 555 0199";
const char supportWebSite[] = "https://support.vandrel.example";
const char supportMonitoring[] = "monitoring@vandrel.example";
const char supportBusinessUnit[] = "Vandrel Field Services";

} // namespace

const QString ISettings::CustomLabelsName = QStringLiteral("Settings");
const QString ISettings::DefaultContentConfig = QStringLiteral(
        "[{\"hgs\":\"1,1\",\"name\":\"Default View 1\",\"panels\":\"1,2\",\"wds\":\"0.5,0.5\"}]");

QString ISettings::settingType(int setting) const
{
    if (!inCatalogue(setting))
        return {};
    return QString::fromLatin1(catalogue[size_t(setting)].type);
}

QString ISettings::settingLabel(int setting, bool useCustom) const
{
    if (useCustom) {
        const QString custom = getCustomLabel(CustomLabelsName, keyForSetting(setting));
        if (!custom.isEmpty())
            return custom;
    }
    if (!inCatalogue(setting) || !catalogue[size_t(setting)].label)
        return {};
    return tr(catalogue[size_t(setting)].label);
}

QString ISettings::settingLabelFromName(const QString &name) const
{
    bool ok = false;
    const int setting = m_settingEnum.keyToValue(name.toUtf8().constData(), &ok);
    return settingLabel(ok ? setting : -1, false);
}

QString ISettings::suffixForSetting(int setting) const
{
    switch (setting) {
    case BatteryMinimumCellVoltage:
    case LowBatteryWarningMinCellVoltage:
    case EqualizeChargeVoltage:
    case ManualBatteryMinimumCellVoltage:
        return tr(" volts/cell");
    case BatteryTestCycle:
        return tr(" weeks");
    case EqualizeChargeDuration:
        return tr(" Hr");
    case BatteryDisconnectTemperatureLimit:
    case BatteryWarningTemperatureLimit:
        return tr(QString::fromLatin1(" %1C").arg(QChar(0x00b0)).toUtf8().constData());
    default:
        return {};
    }
}

int ISettings::visibilitySetting(int setting) const
{
    switch (setting) {
    case BatteryTestDurationTime:
    case BatteryTestDurationCapacity:
        return BatteryTestDurationType;
    case LowBatteryWarningRemainingTime:
    case LowBatteryWarningMinCellVoltage:
        return LowBatteryWarningType;
    case BatteryDisconnectTemperatureLimit:
    case BatteryWarningTemperatureLimit:
        return BatteryAutomaticDisconnect;
    case ManualBatteryTestDurationTime:
    case ManualBatteryTestDurationCapacity:
        return ManualBatteryTestDurationType;
    case NetworkTimeType:
        return TimeProtocol;
    case NetworkTimeDNS:
    case NetworkTimeIP:
        return NetworkTimeType;
    default:
        return -1;
    }
}

QVariant ISettings::visibilityValue(int setting) const
{
    switch (setting) {
    case BatteryTestDurationTime:
    case LowBatteryWarningRemainingTime:
    case ManualBatteryTestDurationTime:
        return QStringLiteral("Time");
    case BatteryTestDurationCapacity:
    case ManualBatteryTestDurationCapacity:
        return QStringLiteral("Capacity");
    case LowBatteryWarningMinCellVoltage:
        return QStringLiteral("Voltage");
    case BatteryDisconnectTemperatureLimit:
    case BatteryWarningTemperatureLimit:
        return QStringLiteral("Yes");
    case NetworkTimeType:
        return QStringLiteral("Network");
    case NetworkTimeDNS:
        return QStringLiteral("DNS");
    case NetworkTimeIP:
        return QStringLiteral("IP Address");
    default:
        return {};
    }
}

double ISettings::minimumValue(int setting) const
{
    switch (setting) {
    case BatteryMinimumCellVoltage:
    case ManualBatteryMinimumCellVoltage:
        return 1.75;
    case BatteryTestCycle:
    case EqualizeChargeDuration:
        return 1;
    case BatteryDisconnectTemperatureLimit:
        return 35;
    case BatteryWarningTemperatureLimit:
        return 25;
    case EqualizeChargeVoltage:
        return 2.3;
    default:
        return -1;
    }
}

double ISettings::maximumValue(int setting) const
{
    switch (setting) {
    case BatteryMinimumCellVoltage:
    case ManualBatteryMinimumCellVoltage:
        return 1.95;
    case BatteryTestCycle:
        return 52;
    case BatteryDisconnectTemperatureLimit:
    case BatteryWarningTemperatureLimit:
        return 100;
    case EqualizeChargeDuration:
        return 48;
    case EqualizeChargeVoltage:
        return 2.5;
    default:
        return -1;
    }
}

int ISettings::decimals(int setting) const
{
    switch (setting) {
    case BatteryMinimumCellVoltage:
    case LowBatteryWarningMinCellVoltage:
    case EqualizeChargeVoltage:
    case ManualBatteryMinimumCellVoltage:
        return 2;
    default:
        return -1;
    }
}

QString ISettings::regExValidator(int) const
{
    return {};
}

QVariant ISettings::params(int setting) const
{
    const QString type = settingType(setting);
    if (type == QLatin1String("duration"))
        return QStringLiteral("hh'hh' : mm'mm' : ss'ss'");
    if (type == QLatin1String("time"))
        return settingValue(TimeFormat);
    switch (setting) {
    case Date:
    case NextServiceDate:
    case WarrantyExpiration:
        return settingValue(DateFormat);
    case OrsanaServiceLocalContactInformation:
    case OrsanaServiceLocalName:
    case ServiceMonitoringContactInformation:
    case ServiceLocalContactInformation:
    case ServiceLocalName:
        return QStringLiteral("multiline");
    default:
        return {};
    }
}

QString ISettings::keyForSetting(int setting) const
{
    return QString::fromLatin1(m_settingEnum.valueToKey(setting));
}

QStringList ISettings::valuesForSetting(int setting, const QVariantList &changedVals) const
{
    if (isBreakerSwitch(setting))
        return texts({"No", "Yes"});

    switch (setting) {
    case AlarmWindowTimeout: {
        QStringList list = texts({"Never", "Timeout After 1 Day"});
        for (int days = 2; days <= 14; ++days)
            list.append(QStringLiteral("Timeout After %1 Days").arg(days));
        return list;
    }
    case AudibleAlarm:
    case BatteryAutomaticDisconnect:
    case DisplayTouchBeep:
    case InputWiringType:
        return texts({"No", "Yes"});
    case AutoLogoutTimer:
        return texts({"Logout After 1 Minute", "Logout After 2 Minutes", "Logout After 3 Minutes",
                      "Logout After 4 Minutes", "Logout After 5 Minutes", "Logout After 10 Minutes",
                      "Logout After 15 Minutes"});
    case BacklightOff:
        return texts({"Off After 2 Minutes", "Off After 5 Minutes", "Off After 10 Minutes",
                      "Off After 20 Minutes", "Off After 30 Minutes", "Off After 45 Minutes",
                      "Off After 60 Minutes"});
    case BatteryType:
        return texts({"Default"});
    case BatteryTestDayOfWeek:
        return texts({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
    case BatteryTestDurationType:
    case ManualBatteryTestDurationType:
        return texts({"Time", "Capacity"});
    case BatteryTestDurationCapacity:
    case ManualBatteryTestDurationCapacity: {
        QStringList list;
        for (int percent = 100; percent >= 10; percent -= 5)
            list.append(QStringLiteral("%1%").arg(percent));
        return list;
    }
    case LowBatteryWarningType:
        return texts({"Time", "Voltage"});
    case DateFormat:
        return texts({"MM dd yy", "MM dd yyyy", "MM-dd-yy", "MM-dd-yyyy", "MM.dd.yy", "MM.dd.yyyy",
                      "M/d/yy", "M/d/yyyy", "MM/dd/yy", "MM/dd/yyyy", "dd MM yy", "dd MM yyyy",
                      "dd-MM-yy", "dd-MM-yyyy", "dd.MM.yy", "dd.MM.yyyy", "dd/MM/yy", "dd/MM/yyyy",
                      "yy MM dd", "yy-MM-dd", "yy.MM.dd", "yy/MM/dd", "yyyy MM dd", "yyyy-MM-dd",
                      "yyyy.MM.dd", "yyyy/MM/dd", "yy/M/d", "yyyy/M/d"});
    case FontSize:
        return texts({"Large"});
    case InactivityTimer:
        return texts({"Never", "Idle After 1 Minute", "Idle After 2 Minutes", "Idle After 3 Minutes",
                      "Idle After 4 Minutes", "Idle After 5 Minutes"});
    case Language:
        return m_translations ? m_translations->languages() : QStringList();
    case MeasurementSystem:
        return texts({"Imperial", "Metric"});
    case NetworkTimeType: {
        QStringList list = texts({"IP Address", "DNS"});
        const QVariant protocol = changedVals.size() > TimeProtocol && changedVals.at(TimeProtocol).isValid()
                ? changedVals.at(TimeProtocol)
                : settingValue(TimeProtocol);
        if (optionForValue(TimeProtocol, protocol, false, QVariantList()) != 1)
            list.append(QStringLiteral("None"));
        return list;
    }
    case ScreenBrightness:
        return texts({"20%", "40%", "60%", "80%", "100%"});
    case ScreenResolution:
        return texts({"Maximum"});
    case Screensaver:
        return texts({"Never"});
    case SkinName:
        return m_skinNames;
    case StatusIndicatorBrightness:
        return texts({"Off", "20%", "40%", "60%", "80%", "100%"});
    case TimeFormat:
        return texts({"h:mm AP", "h:mm ap", "hh:mm", "hh:mm:ss", "hh:mm:ss.zzz", "hhmm", "APh:mm"});
    case TimeProtocol:
        return texts({"Manual", "Network", "Sorvel", "Orsana"});
    case TimeZone: {
        QStringList list;
        list.reserve(m_zoneIds.size());
        for (const QByteArray &id : m_zoneIds)
            list.append(m_zoneNames.value(id));
        return list;
    }
    // Once the zone tables are built, the zone in use is always offered, so
    // that it shows as it is (a host zone such as Etc/UTC that the zone list
    // lacks, or UTC, which has no region), never as the first country.
    case TimeZoneCountry: {
        QStringList list = m_countryRegions.keys();
        const QString current = m_zoneNames.isEmpty() ? QString() : settingValue(TimeZoneCountry).toString();
        if (!current.isEmpty() && !list.contains(current))
            list.append(current);
        std::sort(list.begin(), list.end());
        return list;
    }
    case TimeZoneRegion: {
        QStringList list;
        for (const QString &name : m_zoneNames) {
            if (name.contains(QLatin1Char('/')))
                list.append(name);
        }
        const QString current = m_zoneNames.isEmpty() ? QString() : settingValue(TimeZone).toString();
        if (current.contains(QLatin1Char('/')) && !list.contains(current))
            list.append(current);
        std::sort(list.begin(), list.end());
        return list;
    }
    default:
        return {};
    }
}

QStringList ISettings::optionsForSetting(int setting, const QVariantList &changedVals) const
{
    QStringList list = valuesForSetting(setting, changedVals);
    switch (setting) {
    case Language:
    case SkinName:
    case TimeFormat:
    case TimeZone:
        return list;
    default:
        break;
    }
    for (QString &option : list)
        option = tr(option.toLatin1().constData());
    return list;
}

QVariant ISettings::valueForOption(int setting, int optionIndex, const QVariantList &changedVals) const
{
    if (isTimeoutSetting(setting))
        return timeoutMinuteOptionToSeconds(optionIndex, setting);
    if (setting == AlarmWindowTimeout)
        return optionIndex;
    const QStringList values = valuesForSetting(setting, changedVals);
    if (values.isEmpty())
        return {};
    if (optionIndex < 0 || optionIndex >= values.size()) {
        qCWarning(lcPelmoraSettings) << "option" << optionIndex << "is out of range for setting"
                                     << keyForSetting(setting);
        return QVariant(QString());
    }
    return values.at(optionIndex);
}

int ISettings::optionForValue(int setting, const QVariant &value, bool translated,
                              const QVariantList &changedVals) const
{
    const QStringList list = translated ? optionsForSetting(setting, changedVals)
                                        : valuesForSetting(setting, changedVals);
    if (isTimeoutSetting(setting)) {
        bool ok = false;
        const int seconds = value.toInt(&ok);
        if (!ok) {
            qCWarning(lcPelmoraSettings) << "timeout of setting" << keyForSetting(setting)
                                         << "is not a number:" << value;
        }
        return timeoutMinuteSecondsToOption(seconds, setting);
    }
    switch (setting) {
    case BatteryTestTimeOfDay:
    case BatteryTestDurationTime:
    case BatteryMinimumCellVoltage:
    case BatteryTestCycle:
    case LowBatteryWarningRemainingTime:
    case LowBatteryWarningMinCellVoltage:
    case BatteryDisconnectTemperatureLimit:
    case BatteryWarningTemperatureLimit:
    case Date:
    case EqualizeChargeDuration:
    case EqualizeChargeVoltage:
    case ManualBatteryTestDurationTime:
    case ManualBatteryMinimumCellVoltage:
    case NextServiceDate:
    case Time:
    case UTCTime:
    case WarrantyExpiration:
        return -1;
    default:
        break;
    }
    if (list.isEmpty())
        return -1;
    return list.indexOf(value.toString());
}

int ISettings::timeoutMinuteOptionToSeconds(int option, int setting) const
{
    TimeoutRow row;
    if (!timeoutRow(setting, &row))
        return 0;
    if (option < 0 || option >= int(row.end - row.begin))
        return row.outOfRange;
    return row.begin[option];
}

int ISettings::timeoutMinuteSecondsToOption(int seconds, int setting) const
{
    TimeoutRow row;
    if (!timeoutRow(setting, &row))
        return 0;
    const int *found = std::find(row.begin, row.end, seconds);
    return found == row.end ? 0 : int(found - row.begin);
}

int ISettings::timeProtocolOption(const QVariantList &changedVals) const
{
    const QVariant protocol = changedVals.size() > TimeProtocol && changedVals.at(TimeProtocol).isValid()
            ? changedVals.at(TimeProtocol)
            : settingValue(TimeProtocol);
    return optionForValue(TimeProtocol, protocol, false, QVariantList());
}

bool ISettings::readOnly(int setting, const QVariantList &changedVals) const
{
    switch (setting) {
    case UTCTime:
        return true;
    case Time:
    case Date:
        return timeProtocolOption(changedVals) >= 1;
    default:
        return false;
    }
}

QVariant ISettings::settingValueUpdated(int settingToUpdate, int settingUpdated, const QVariant &settingValue,
                                        const QVariantList &changedVals) const
{
    if (settingUpdated != TimeProtocol || settingToUpdate != NetworkTimeType)
        return {};
    // The protocol as stored or as shown: the screens hand in either.
    int protocol = optionForValue(TimeProtocol, settingValue, false, changedVals);
    if (protocol < 0)
        protocol = optionForValue(TimeProtocol, settingValue, true, changedVals);
    return valueForOption(NetworkTimeType, protocol == 1 ? 0 : 2, changedVals);
}

namespace {

// The first option that shows every sample as `format` does under `locale`;
// empty when none does.
template<typename Sample, size_t N>
QString optionShowingAlike(const QStringList &options, const QLocale &locale, const QString &format,
                           const Sample (&samples)[N])
{
    for (const QString &option : options) {
        const bool same = std::all_of(std::begin(samples), std::end(samples), [&](const Sample &sample) {
            return locale.toString(sample, option) == locale.toString(sample, format);
        });
        if (same)
            return option;
    }
    return {};
}

} // namespace

QString ISettings::timeFormatDefault(const QLocale &locale) const
{
    const QString localeFormat = locale.timeFormat(QLocale::ShortFormat);
    const QStringList options = valuesForSetting(TimeFormat);
    if (options.contains(localeFormat))
        return localeFormat;
    // Hours on both sides of noon and of ten, minutes and seconds below and
    // above ten, and milliseconds.
    static const QTime samples[] = {QTime(0, 0), QTime(0, 5, 9, 7), QTime(9, 5), QTime(10, 30, 1, 20),
                                    QTime(12, 0), QTime(13, 7, 8, 9), QTime(23, 59, 59, 999)};
    const QString alike = optionShowingAlike(options, locale, localeFormat, samples);
    return alike.isEmpty() ? QStringLiteral("hh:mm") : alike;
}

QString ISettings::dateFormatDefault(const QLocale &locale) const
{
    const QString localeFormat = locale.dateFormat(QLocale::ShortFormat);
    const QStringList options = valuesForSetting(DateFormat);
    if (options.contains(localeFormat))
        return localeFormat;
    // Days and months below and above ten, years of two centuries.
    static const QDate samples[] = {QDate(2001, 2, 3), QDate(1999, 12, 31), QDate(2024, 10, 7), QDate(2015, 1, 25)};
    const QString alike = optionShowingAlike(options, locale, localeFormat, samples);
    return alike.isEmpty() ? options.value(0) : alike;
}

QString ISettings::zoneDefault() const
{
    QString zone = QString::fromLatin1(QTimeZone::systemTimeZoneId()).replace(QLatin1Char('_'), QLatin1Char(' '));
    if (zone.isEmpty())
        zone = QStringLiteral("America/New York");
    return zone;
}

QVariant ISettings::defaultValueForSetting(int setting) const
{
    if (isBreakerSwitch(setting))
        return QStringLiteral("No");

    switch (setting) {
    case AlarmWindowTimeout:
    case ContentConfigDefaultIndex:
        return 0;
    case AudibleAlarm:
    case BatteryAutomaticDisconnect:
    case DisplayTouchBeep:
    case InputWiringType:
        return QStringLiteral("Yes");
    case AutoLogoutTimer:
    case BacklightOff:
    case InactivityTimer:
        return 300;
    case BatteryType:
        return QStringLiteral("Default");
    case BatteryTestTimeOfDay:
        return QLocale::system().toString(currentDateTimeUtc().toLocalTime().time(), QLocale::ShortFormat);
    case BatteryTestDurationType:
    case ManualBatteryTestDurationType:
        return QStringLiteral("Time");
    case BatteryMinimumCellVoltage:
    case ManualBatteryMinimumCellVoltage:
        return 1.75;
    case BatteryTestCycle:
    case EqualizeChargeDuration:
    case SettingsFormatVersion:
        return 1;
    case LowBatteryWarningType:
        return QStringLiteral("Voltage");
    case LowBatteryWarningRemainingTime:
        return QStringLiteral("00hh : 02mm : 00ss");
    case LowBatteryWarningMinCellVoltage:
        return 1.65;
    case BatteryDisconnectTemperatureLimit:
        return 70;
    case BatteryWarningTemperatureLimit:
        return 65;
    case BottomMeter:
        return QStringLiteral("BatteryMeter");
    case CheckTSCalibration:
        return false;
    case ContentConfigData:
        return DefaultContentConfig;
    case Date:
        return currentDateTimeUtc().toLocalTime().date();
    case DateFormat:
        return dateFormatDefault(QLocale::system());
    case EqualizeChargeVoltage:
        return 2.35;
    case GaugeTable:
        return QStringLiteral("GaugeVoltage");
    case GettingStartedVisible:
    case StatusControlVisible:
        return true;
    case Language:
        return QStringLiteral("English");
    case OrsanaServiceLocalContactInformation:
    case ServiceLocalContactInformation:
        return QString::fromLatin1(supportTelephones);
    case OrsanaServiceLocalName:
        return QStringLiteral("Orsana Support");
    case MeasurementSystem:
        return QStringLiteral("Metric");
    case NetworkTimeType:
        // The first option the protocol offers: a network protocol has no "None".
        return timeProtocolOption(QVariantList()) == 1 ? QStringLiteral("IP Address") : QStringLiteral("None");
    case ParameterButtons:
        return QStringLiteral("Load,InputVoltage,Bypass,BatteryCharge");
    case PinAdmin:
        return QStringLiteral("7081");
    case PinOperator:
        return QStringLiteral("8072");
    case PinService:
        return QStringLiteral("9071");
    case ScreenBrightness:
    case StatusIndicatorBrightness:
        return QStringLiteral("80%");
    case ScreenResolution:
        return QStringLiteral("Maximum");
    case ServiceWebSiteContactInformation:
        return QString::fromLatin1(supportWebSite);
    case ServiceMonitoringContactInformation:
        return QString::fromLatin1(supportMonitoring);
    case ServiceLocalName:
        return QString::fromLatin1(supportBusinessUnit);
    case SkinName:
        return QStringLiteral("Dark_Gray_9");
    case Time:
        return currentDateTimeUtc().toLocalTime();
    case UTCTime:
        return QLocale::system().toString(currentDateTimeUtc(), settingValue(TimeFormat).toString());
    case TimeFormat:
        return timeFormatDefault(QLocale::system());
    case TimeProtocol:
        return QStringLiteral("Manual");
    case TimeZone:
        return zoneDefault();
    case TimeZoneCountry: {
        const QString zone = defaultValueForSetting(TimeZone).toString();
        return zone.section(QLatin1Char('/'), 0, 0);
    }
    case TimeZoneRegion: {
        QString zone = defaultValueForSetting(TimeZone).toString();
        const QString country = zone.section(QLatin1Char('/'), 0, 0);
        return zone.remove(country + QLatin1Char('/'));
    }
    case TopMeter:
        return QStringLiteral("LoadMeter");
    case UnitName:
        return QStringLiteral("Unit1");
    default:
        return {};
    }
}

QDateTime ISettings::convertDuration(const QString &text) const
{
    QDateTime result(QDate::currentDate(), QTime(0, 0));
    const QStringList parts = text.split(QLatin1Char(':'));
    for (const QString &part : parts) {
        const QString lower = part.toLower();
        // Only the lower-case unit letters are cut off, so a part written
        // with upper-case letters does not read as a number.
        auto number = [&part](const char *unit) {
            bool ok = false;
            const int n = QString(part).remove(QLatin1String(unit)).trimmed().toInt(&ok);
            return ok ? n : 0;
        };
        if (lower.contains(QLatin1String("dd")))
            result = result.addDays(number("dd"));
        else if (lower.contains(QLatin1String("hh")))
            result = result.addSecs(qint64(number("hh")) * 3600);
        else if (lower.contains(QLatin1String("mm")))
            result = result.addSecs(qint64(number("mm")) * 60);
        else if (lower.contains(QLatin1String("ss")))
            result = result.addSecs(number("ss"));
    }
    return result;
}

} // namespace Pelmora

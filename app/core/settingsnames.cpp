// How a changed key of the store is named to the user: the screen that
// shows it, as its menu names it, and the setting's label.
#include "settings.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QRegularExpression>

namespace App {

namespace {

// A screen that shows a setting, as the main menu names it (the menu's
// translation context): its menu entry, after the entry that holds it.
struct Screen
{
    const char *menu;  // nullptr: an entry of the menu itself
    const char *entry;
};

const Screen displayProperties{QT_TRANSLATE_NOOP("Shell", "Display Options"),
                               QT_TRANSLATE_NOOP("Shell", "Display Properties")};
const Screen dateAndTime{QT_TRANSLATE_NOOP("Shell", "Display Options"), QT_TRANSLATE_NOOP("Shell", "Date & Time")};
const Screen formats{QT_TRANSLATE_NOOP("Shell", "Display Options"), QT_TRANSLATE_NOOP("Shell", "Formats")};
const Screen customizeLayout{QT_TRANSLATE_NOOP("Shell", "Display Options"),
                             QT_TRANSLATE_NOOP("Shell", "Customize Layout")};
const Screen customLabels{QT_TRANSLATE_NOOP("Shell", "Display Options"), QT_TRANSLATE_NOOP("Shell", "Custom Labels")};
const Screen managePermissions{nullptr, QT_TRANSLATE_NOOP("Shell", "Manage Permissions")};
const Screen menuUsageHistory{nullptr, QT_TRANSLATE_NOOP("Shell", "Menu Usage History")};
const Screen unitSettings{QT_TRANSLATE_NOOP("Shell", "Settings"), QT_TRANSLATE_NOOP("Shell", "Unit")};
const Screen battery{nullptr, QT_TRANSLATE_NOOP("Shell", "Battery")};
const Screen technicalSupport{nullptr, QT_TRANSLATE_NOOP("Shell", "Technical Support")};
const Screen inputContact{nullptr, QT_TRANSLATE_NOOP("Shell", "Input Contact")};
const Screen outputContact{nullptr, QT_TRANSLATE_NOOP("Shell", "Output Contact")};
const Screen statusGauge{nullptr, QT_TRANSLATE_NOOP("Shell", "Configure Status Gauge")};
const Screen configureUnit{QT_TRANSLATE_NOOP("Shell", "Configure Unit"), QT_TRANSLATE_NOOP("Shell", "Settings")};
const Screen serialPorts{QT_TRANSLATE_NOOP("Shell", "Configure Unit"), QT_TRANSLATE_NOOP("Shell", "Serial Ports")};

QString title(const Screen &screen)
{
    const QString entry = QCoreApplication::translate("Shell", screen.entry);
    if (!screen.menu)
        return entry;
    return QCoreApplication::translate("App::Settings", "%1 \u2192 %2")
            .arg(QCoreApplication::translate("Shell", screen.menu), entry);
}

// The screen of the settings screens that shows a numbered setting; none
// for those no settings screen shows.
const Screen *screenOf(int setting)
{
    using S = Settings;
    switch (setting) {
    case S::Language:
    case S::SkinName:
    case S::BacklightOff:
    case S::AlarmWindowTimeout:
    case S::AutoLogoutTimer:
    case S::ScreenBrightness:
    case S::StatusIndicatorBrightness:
    case S::AudibleAlarm:
    case S::CheckTSCalibration:
        return &displayProperties;
    case S::TimeZoneCountry:
    case S::TimeZoneRegion:
    case S::TimeZone:
    case S::TimeProtocol:
    case S::NetworkTimeType:
    case S::NetworkTimeDNS:
    case S::NetworkTimeIP:
    case S::Date:
    case S::Time:
    case S::UTCTime:
        return &dateAndTime;
    case S::DateFormat:
    case S::TimeFormat:
    case S::MeasurementSystem:
        return &formats;
    case S::ContentConfigData:
    case S::ContentConfigDefaultIndex:
        return &customizeLayout;
    case S::PinAdmin:
    case S::PinOperator:
    case S::PinService:
        return &managePermissions;
    case S::MenuUsageHistory:
        return &menuUsageHistory;
    case S::BatteryManufacturer:
    case S::BatteryModel:
    case S::BatterySerialNumber:
    case S::BatteryCellNumber:
    case S::BatteryType:
        return &battery;
    case S::LocationId:
    case S::TagNumber:
    case S::ServiceWebSiteContactInformation:
    case S::ServiceMonitoringContactInformation:
    case S::ServiceLocalContactInformation:
    case S::ServiceLocalName:
    case S::OrsanaServiceLocalContactInformation:
    case S::OrsanaServiceLocalName:
        return &technicalSupport;
    case S::UnitName:
        return &unitSettings;
    default:
        break;
    }
    if (setting >= S::HIBRestartProcedure && setting <= S::EndSystemSettings)
        return &unitSettings;
    if (setting >= S::OutputContactContactSourceStart && setting <= S::OutputContactHoldDurationLast)
        return &outputContact;
    if (setting >= S::InputContactSettingsStringStart && setting <= S::InputContactDelayEnd)
        return &inputContact;
    return nullptr;
}

// "FrequencyDeviationThreshold" as "Frequency Deviation Threshold",
// "baudRate" as "Baud Rate".
QString words(const QString &key)
{
    QString text;
    for (int i = 0; i < key.size(); ++i) {
        const QChar c = i == 0 ? key.at(i).toUpper() : key.at(i);
        const bool startsWord = i > 0 && c.isUpper()
                && (key.at(i - 1).isLower() || (i + 1 < key.size() && key.at(i + 1).isLower()
                                                && key.at(i - 1).isUpper()));
        if (startsWord)
            text += QLatin1Char(' ');
        text += c;
    }
    return text;
}

} // namespace

QString Settings::changeName(const QString &key) const
{
    const QString thresholds = QStringLiteral("Thresholds/");
    const QString labels = QStringLiteral("/CustomLabels");
    if (key.startsWith(thresholds))
        return tr("%1: %2 threshold").arg(title(statusGauge), words(key.mid(thresholds.size())));
    if (key.endsWith(labels))
        return tr("%1: the labels of %2").arg(title(customLabels), key.left(key.size() - labels.size()));

    if (!key.contains(QLatin1Char('/'))) {
        // A numbered setting, or one of the program's own, in group "All".
        bool known = false;
        int setting = QMetaEnum::fromType<Setting>().keyToValue(key.toLatin1().constData(), &known);
        if (!known)
            setting = m_additionEnum.keyToValue(key.toLatin1().constData(), &known);
        QString label = known ? settingLabel(setting) : QString();
        if (label.isEmpty())
            label = words(key);
        const Screen *screen = known ? screenOf(setting) : nullptr;
        return screen ? tr("%1: %2").arg(title(*screen), label) : label;
    }
    // A serial port, or a board of the unit configuration: its name, then
    // the breaker or input the setting belongs to.
    static const QRegularExpression port(QStringLiteral("^(ttyO|COM)[0-9]+$"));
    const QStringList parts = key.split(QLatin1Char('/'));
    QStringList named{parts.first()};
    for (int n = 1; n < parts.size(); ++n)
        named << words(parts.at(n));
    const Screen &screen = port.match(parts.first()).hasMatch() ? serialPorts : configureUnit;
    return tr("%1: %2").arg(title(screen), named.join(QLatin1String(", ")));
}

} // namespace App

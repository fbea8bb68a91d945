// One row per numbered setting that a settings screen shows or a record
// carries, and one per family of the program's own settings that a screen
// shows whole.
#include "settingplaces_p.h"

#include "settings.h"

#include <QtGlobal>

#include <array>
#include <cstddef>

namespace App {

namespace SettingScreens {
// The pair holds an outer title and the screen's own title; the outer one is null where a screen
// has just one. QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves it in
// the source language, so it must still be translated in the "Shell" context when shown.
const SettingScreen statusGauge{nullptr, QT_TRANSLATE_NOOP("Shell", "Configure Status Gauge")};
const SettingScreen customLabels{QT_TRANSLATE_NOOP("Shell", "Display Options"),
                                 QT_TRANSLATE_NOOP("Shell", "Custom Labels")};
const SettingScreen configureUnit{QT_TRANSLATE_NOOP("Shell", "Configure Unit"), QT_TRANSLATE_NOOP("Shell", "Settings")};
const SettingScreen serialPorts{QT_TRANSLATE_NOOP("Shell", "Configure Unit"),
                                QT_TRANSLATE_NOOP("Shell", "Serial Ports")};
} // namespace SettingScreens

namespace {

// Rows keep the address of their screen, not a copy, so these objects must live as long as the
// program; a temporary passed to the helpers below would leave a dangling pointer in the table.
const SettingScreen displayProperties{QT_TRANSLATE_NOOP("Shell", "Display Options"),
                                      QT_TRANSLATE_NOOP("Shell", "Display Properties")};
const SettingScreen dateAndTime{QT_TRANSLATE_NOOP("Shell", "Display Options"),
                                QT_TRANSLATE_NOOP("Shell", "Date & Time")};
const SettingScreen formats{QT_TRANSLATE_NOOP("Shell", "Display Options"), QT_TRANSLATE_NOOP("Shell", "Formats")};
const SettingScreen customizeLayout{QT_TRANSLATE_NOOP("Shell", "Display Options"),
                                    QT_TRANSLATE_NOOP("Shell", "Customize Layout")};
const SettingScreen managePermissions{nullptr, QT_TRANSLATE_NOOP("Shell", "Manage Permissions")};
const SettingScreen menuUsageHistory{nullptr, QT_TRANSLATE_NOOP("Shell", "Menu Usage History")};
const SettingScreen unitSettings{QT_TRANSLATE_NOOP("Shell", "Settings"), QT_TRANSLATE_NOOP("Shell", "Unit")};
const SettingScreen battery{nullptr, QT_TRANSLATE_NOOP("Shell", "Battery")};
const SettingScreen technicalSupport{nullptr, QT_TRANSLATE_NOOP("Shell", "Technical Support")};
const SettingScreen inputContact{nullptr, QT_TRANSLATE_NOOP("Shell", "Input Contact")};
const SettingScreen outputContact{nullptr, QT_TRANSLATE_NOOP("Shell", "Output Contact")};

// The text room of a record's field: its bytes but the terminating zero.
template<typename Record, std::size_t N>
constexpr int roomOf(char (Record::*)[N])
{
    // N is deduced from the array type, so a resized field changes its room by itself: a char[32]
    // holds 31 bytes of text. These are bytes, not characters, and a UTF-8 character may take
    // several.
    return int(N) - 1;
}

// A run of setting numbers that share one place; places() copies the place to every number in the
// run.
struct Row
{
    int first;
    // Inclusive, so a single setting has first equal to last.
    int last;
    SettingPlace place;
};

// Bit flags: Always is 1 | 2 = 3, so testing either bit finds it.
enum Written { AtStart = 1, OnChange = 2, Always = AtStart | OnChange };

// Where a text of the system information record comes from.
struct InfoSource
{
    // A pointer to member, which names the field without needing a record.
    InfoText text;
    Written when;
};

constexpr SettingPlace infoPlace(const SettingScreen *screen, InfoSource source)
{
    // The flags are split into two booleans: OnChange (2) gives 2 & 1 = 0, false for the start,
    // and 2 & 2 = 2, true for a change.
    return {screen, roomOf(source.text), source.text, (source.when & AtStart) != 0, (source.when & OnChange) != 0};
}

constexpr Row shown(int setting, const SettingScreen &screen)
{
    return {setting, setting, {&screen}};
}

constexpr Row shown(int setting, const SettingScreen &screen, InfoSource source)
{
    return {setting, setting, infoPlace(&screen, source)};
}

// For a setting that goes into the record but has no screen: the screen stays null, and only the
// text room and source mark the place as taken.
constexpr Row carried(int setting, InfoSource source)
{
    return {setting, setting, infoPlace(nullptr, source)};
}

// Every number from first to last gets the screen, including one later added to the enum between
// them. The default room of -1 means that no text limit is given.
constexpr Row family(int first, int last, const SettingScreen &screen, int textRoom = -1)
{
    return {first, last, {&screen, textRoom}};
}

// The contacts' messages, each in its own text of the input contact record.
constexpr int contactMessageRoom = int(sizeof(InputContactRecord::messages[0])) - 1;

using S = Settings;
using Info = SystemInfoRecord;

// No two rows name the same setting. The start-up puts the model type in
// the record's first text; the unit name replaces it once it changes.
const Row rows[] = {
    shown(S::Language, displayProperties),
    shown(S::SkinName, displayProperties),
    shown(S::BacklightOff, displayProperties),
    shown(S::AlarmWindowTimeout, displayProperties),
    shown(S::AutoLogoutTimer, displayProperties),
    shown(S::ScreenBrightness, displayProperties),
    shown(S::StatusIndicatorBrightness, displayProperties),
    shown(S::AudibleAlarm, displayProperties),
    shown(S::CheckTSCalibration, displayProperties),

    shown(S::TimeZoneCountry, dateAndTime),
    shown(S::TimeZoneRegion, dateAndTime),
    shown(S::TimeZone, dateAndTime),
    shown(S::TimeProtocol, dateAndTime),
    shown(S::NetworkTimeType, dateAndTime),
    shown(S::NetworkTimeDNS, dateAndTime),
    shown(S::NetworkTimeIP, dateAndTime),
    shown(S::Date, dateAndTime),
    shown(S::Time, dateAndTime),
    shown(S::UTCTime, dateAndTime),

    shown(S::DateFormat, formats),
    shown(S::TimeFormat, formats),
    shown(S::MeasurementSystem, formats),

    shown(S::ContentConfigData, customizeLayout),
    shown(S::ContentConfigDefaultIndex, customizeLayout),

    shown(S::PinAdmin, managePermissions),
    shown(S::PinOperator, managePermissions),
    shown(S::PinService, managePermissions),

    shown(S::MenuUsageHistory, menuUsageHistory),

    shown(S::BatteryManufacturer, battery),
    shown(S::BatteryModel, battery),
    shown(S::BatterySerialNumber, battery),
    shown(S::BatteryCellNumber, battery),
    shown(S::BatteryType, battery),

    shown(S::LocationId, technicalSupport, {&Info::siteId, Always}),
    shown(S::TagNumber, technicalSupport, {&Info::tagId, Always}),
    shown(S::ServiceWebSiteContactInformation, technicalSupport),
    shown(S::ServiceMonitoringContactInformation, technicalSupport),
    shown(S::ServiceLocalContactInformation, technicalSupport),
    shown(S::ServiceLocalName, technicalSupport),
    shown(S::OrsanaServiceLocalContactInformation, technicalSupport),
    shown(S::OrsanaServiceLocalName, technicalSupport),

    shown(S::UnitName, unitSettings, {&Info::model, OnChange}),
    carried(S::ModelType, {&Info::model, AtStart}),
    carried(S::ModelNumber, {&Info::modelNumber, Always}),
    carried(S::SerialNumber, {&Info::serialNumber, Always}),
    carried(S::KvaRating, {&Info::kvaRating, Always}),

    // The module options and the System* proxies onto the unit configuration.
    family(S::HIBRestartProcedure, S::EndSystemSettings, unitSettings),
    family(S::OutputContactContactSourceStart, S::OutputContactHoldDurationLast, outputContact),
    family(S::InputContactSettingsStringStart, S::InputContactSettingsStringEnd, inputContact, contactMessageRoom),
    family(S::InputContactSettingsStringEnd + 1, S::InputContactDelayEnd, inputContact),
};

using Places = std::array<SettingPlace, Settings::NumAdditionalSettings>;

// Spreads the rows into an array indexed by setting number, so that a lookup needs no search.
// Numbers that no row names keep the default place.
Places places()
{
    Places result{};
    for (const Row &row : rows) {
        // Checked before the inner loop writes, because a bound outside the enum would index past
        // the array. Q_ASSERT is compiled out of release builds, so a new row needs a run in a
        // debug build.
        Q_ASSERT(row.first >= 0 && row.first <= row.last && row.last < Settings::NumAdditionalSettings);
        for (int setting = row.first; setting <= row.last; ++setting) {
            // Both fields are tested because a carried setting has a null screen and shows only by
            // its room. Without the check the later row would silently win. It compares setting
            // numbers, not record texts, so two settings may share one text.
            Q_ASSERT_X(!result[std::size_t(setting)].screen && result[std::size_t(setting)].textRoom < 0,
                       "settingPlace", "a setting placed by two rows");
            result[std::size_t(setting)] = row.place;
        }
    }
    return result;
}

} // namespace

// Gives a default place, with no screen, both for a number out of range and for a setting without
// a row, so callers must expect a null screen.
SettingPlace settingPlace(int setting)
{
    // Built once, on the first call; the language makes this initialization thread-safe, and the
    // table is never changed afterwards.
    static const Places table = places();
    // Must come before the cast below, which would turn -1 into a huge index.
    if (setting < 0 || setting >= Settings::NumAdditionalSettings)
        return {};
    return table[std::size_t(setting)];
}

} // namespace App

// The fixed catalogue of the numbered settings: one row per setting holding
// every fact about it (type, label, unit, visibility, range, options,
// default, read-only rule, role, rule, write effect, leader, PIN rules), and
// the getters that answer from the rows.
#include "isettings.h"

#include "ishellpresenter.h"
#include "settingrows.h"
#include "settingslogging.h"
#include "translationmanager.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <iterator>

namespace Pelmora {

namespace {

// Marks a text for the translation tools and expands to the bare literal, so a row keeps
// untranslated source text and the getters call tr() on it at each query. The context has to stay
// the class name that tr() looks under, or the texts are no longer found.
#define S_(text) QT_TRANSLATE_NOOP("Pelmora::ISettings", text)

using S = IShellPresenter;

// The literals are read as Latin-1, so a character outside that set cannot be written directly in
// an option list. The order given here is the order of the option indexes everywhere else.
QStringList texts(std::initializer_list<const char *> list)
{
    QStringList result;
    result.reserve(int(list.size()));
    for (const char *text : list)
        result.append(QString::fromLatin1(text));
    return result;
}

// The editor's parameters a type implies.
SettingParams paramsOfType(const QString &type)
{
    // The type names are compared exactly, case included. A type that is not one of these three
    // gets no editor parameters.
    if (type == QLatin1String("duration"))
        return SettingParams::Duration;
    if (type == QLatin1String("time"))
        return SettingParams::TimeFormat;
    if (type == QLatin1String("date"))
        return SettingParams::DateFormat;
    return SettingParams::None;
}

// Shared as the default of two contact rows. Both are multiline() because the text holds a line
// break.
const char supportTelephones[] = "Telephone: +1 800 555 0100\nOutside North America: +1 800 555 0199";
const char supportWebSite[] = "https://support.vandrel.example";
const char supportMonitoring[] = "monitoring@vandrel.example";
const char supportBusinessUnit[] = "Vandrel Field Services";

// The leading space belongs to the unit, as suffixForSetting() returns the text as it stands. It
// is also part of the text to translate. In the degree sign's literal the C is a string of its
// own, because a hex escape takes in every hex digit after it and would swallow the C.
const char voltsPerCell[] = S_(" volts/cell");
// Translated as the UTF-8 of " °C".
const char degreesCelsius[] = " \xC2\xB0"
                              "C";

} // namespace

// A row starts with the parameters its type implies and the role for changing unit information, so
// a row that never calls role() keeps that role. A null label is allowed and makes settingLabel()
// answer an empty string. The parameters are worked out from the constructor's argument, not from
// the member of the same name, so the order of the members does not matter.
SettingRow::SettingRow(const char *type, const char *label)
    : type(type)
    , label(label)
    , params(paramsOfType(QString::fromLatin1(type)))
    // What the getting-started wizard and an import write of the unit.
    , operation(S::ChangeUnitInformation)
{
}

// Like the other setters below, this returns the row itself, so a whole row can be written as one
// chained expression on a temporary. Where two setters touch the same field, the one called last
// wins.
SettingRow &SettingRow::unit(const char *text)
{
    suffix = text;
    return *this;
}

// The value is the untranslated option text of the controlling setting, for example "Time" for
// BatteryTestDurationType. Renaming an option there means changing it here too, as nothing checks
// that the two agree.
SettingRow &SettingRow::visibleWhen(int setting, const char *value)
{
    visibleBy = setting;
    visibleValue = value;
    return *this;
}

// Sets both ends and the number of decimals together. A row that needs decimals but no limits
// still has to hand in something for the ends, as LowBatteryWarningMinCellVoltage does with -1.
SettingRow &SettingRow::range(double low, double high, int places)
{
    minimum = low;
    maximum = high;
    decimals = places;
    return *this;
}

// Replaces the parameters the constructor derived from the type, so a "text" row then answers
// "multiline" from params().
SettingRow &SettingRow::multiline()
{
    params = SettingParams::Multiline;
    return *this;
}

// The texts serve twice: untranslated they are the values, and passed through tr() they are what
// is shown. Changing a text therefore changes the value as well as the display.
SettingRow &SettingRow::options(std::initializer_list<const char *> list)
{
    values = texts(list);
    return *this;
}

// For lists that several rows use. QStringList is implicitly shared, so the breaker rows refer to
// one No/Yes list rather than each holding its own.
SettingRow &SettingRow::options(const QStringList &list)
{
    values = list;
    return *this;
}

// The function is asked at each query and takes precedence over a fixed list, so its options can
// depend on the current settings and on pending changes.
SettingRow &SettingRow::optionsOf(Values function)
{
    valuesOf = function;
    return *this;
}

// Keeps optionsForSetting() from passing the options through tr(). It is meant for options that
// are names or patterns rather than words of the interface, such as time formats, languages and
// time zones.
SettingRow &SettingRow::shownAsIs()
{
    translated = false;
    return *this;
}

// The value is the option's index instead of its text, and the rule that judges a write is
// switched to match. Reordering or inserting options then changes what a value already stored
// means.
SettingRow &SettingRow::optionPositions()
{
    optionValue = OptionValue::Position;
    rule = SettingRule::OptionPosition;
    return *this;
}

// The seconds run parallel to the option texts, so both lists need the same length and order. For
// AutoLogoutTimer, index 4 is "Logout After 5 Minutes" and 300 seconds. The second argument is
// what an option index outside the list gives.
SettingRow &SettingRow::timeout(std::initializer_list<int> optionSeconds, int outOfRange)
{
    optionValue = OptionValue::Seconds;
    rule = SettingRule::Timeout;
    seconds = optionSeconds;
    secondsOutOfRange = outOfRange;
    return *this;
}

// A fixed default, which defaultValueForSetting() uses when the row has no default function.
SettingRow &SettingRow::byDefault(const QVariant &value)
{
    defaultValue = value;
    return *this;
}

// For a default that depends on the host or on other settings. It is worked out anew at each
// request and takes precedence over a value given with byDefault().
SettingRow &SettingRow::defaultFrom(Default function)
{
    defaultOf = function;
    return *this;
}

// For a setting whose default moves with the clock while its own value does not, such as the
// battery test's time of day. readsClock is left alone for that reason.
SettingRow &SettingRow::defaultFromClock(Default function)
{
    defaultReadsClock = true;
    return defaultFrom(function);
}

SettingRow &SettingRow::readOnlyWhen(ReadOnlyRule when)
{
    readOnly = when;
    return *this;
}

// Names the operation a user's role must allow for a write. -1 opens the setting to every role.
SettingRow &SettingRow::role(int writeOperation)
{
    operation = writeOperation;
    return *this;
}

// optionPositions(), timeout() and pinRule() choose a rule too, so a row that wants another one
// has to call judged() after them.
SettingRow &SettingRow::judged(SettingRule how)
{
    rule = how;
    return *this;
}

SettingRow &SettingRow::onWrite(WriteEffect what)
{
    effect = what;
    return *this;
}

// Marks both the value and the default as moving with the clock. It supplies no default itself, so
// the rows that use it also call defaultFrom().
SettingRow &SettingRow::fromClock()
{
    readsClock = true;
    defaultReadsClock = true;
    return *this;
}

// A row has at most one leader. The function works out this row's new value from the leader's.
// table() fills in the opposite link, from the leader to its followers, once all rows are in
// place.
SettingRow &SettingRow::follows(int setting, Follow function)
{
    leader = setting;
    follow = function;
    return *this;
}

// A non-negative role in the facts is what makes pinSettings() count the row as a PIN. A role() or
// judged() chained after this call would undo the two settings made here.
SettingRow &SettingRow::pinRule(const PinFacts &facts)
{
    pin = facts;
    // Open to every role: the PIN rules judge who changes it, and its value.
    operation = -1;
    rule = SettingRule::Elsewhere;
    return *this;
}

// The bounds-checked way to a row: null for a negative number and for CUSTOM_SETTING and above.
// The pointer leads into the static table, which is not changed once built, so callers may keep it
// and must not delete it.
const SettingRow *SettingRow::at(int setting)
{
    const QVector<SettingRow> &rows = table();
    return setting >= 0 && setting < rows.size() ? &rows.at(setting) : nullptr;
}

// Collected once, on the first call, in ascending order of the setting numbers. A new PIN setting
// joins the list by having a pinRule() with a role in its row.
const QVector<int> &SettingRow::pinSettings()
{
    static const QVector<int> pins = [] {
        QVector<int> found;
        const QVector<SettingRow> &rows = table();
        for (int setting = 0; setting < rows.size(); ++setting) {
            if (rows.at(setting).pin.role >= 0)
                found.append(setting);
        }
        return found;
    }();
    return pins;
}

// Built on first use, and C++ lets one thread build it while others wait. While it is being built
// nothing may call table() or at(), or a getter that does, as re-entering the initialisation of a
// static is undefined. The functions stored in the rows may use the getters, because they run
// later.
const QVector<SettingRow> &SettingRow::table()
{
    static const QVector<SettingRow> rows = [] {
        using I = ISettings;
        // One slot for each number below CUSTOM_SETTING, so a setting's number is its index and
        // the rows below may be put in any order.
        QVector<SettingRow> made(I::CUSTOM_SETTING);
        QVector<bool> declared(I::CUSTOM_SETTING, false);
        // Files a row under its number. The check for a second declaration is an assertion, so in
        // a build without assertions the later row simply replaces the earlier one.
        const auto put = [&made, &declared](int setting, const SettingRow &row) {
            Q_ASSERT_X(!declared.at(setting), "SettingRow", "a setting declared twice");
            made[setting] = row;
            declared[setting] = true;
        };

        // "No" comes first, so valueForOption() gives "No" for index 0 and "Yes" for index 1.
        const QStringList noYes = texts({"No", "Yes"});
        const QStringList timeOrCapacity = texts({"Time", "Capacity"});
        QStringList capacities;
        // Gives 19 entries from "100%" down to "10%", so index 0 is "100%" and index 10 is "50%".
        // In the pattern only %1 is replaced; the last percent sign stays as text.
        for (int percent = 100; percent >= 10; percent -= 5)
            capacities.append(QStringLiteral("%1%").arg(percent));
        // "1 Day" is written out because the loop's text is plural. With "Never" at 0 the index
        // equals the number of days, up to 14, and the alarm row relies on this by storing the
        // position.
        QStringList alarmDays = texts({"Never", "Timeout After 1 Day"});
        for (int days = 2; days <= 14; ++days)
            alarmDays.append(QStringLiteral("Timeout After %1 Days").arg(days));
        // The return type is deduced without the reference that role() returns, so the row comes
        // back as a copy. A reference would point at a temporary that is gone when the lambda
        // returns.
        const auto battery = [](const char *type, const char *label) {
            return SettingRow(type, label).role(S::ChangeBatterySettings);
        };
        // The breakers and switches a unit may have: whether it has each.
        const auto breaker = [&noYes](const char *label) {
            // No role is given, so these rows keep the constructor's role for changing unit
            // information.
            return SettingRow("switch", label).options(noYes).byDefault(QStringLiteral("No"));
        };

        // The value is an index that also reads as days: 0 is "Never" and 7 is "Timeout After 7
        // Days".
        put(I::AlarmWindowTimeout, SettingRow("combo", S_("Alarm Window Timeout"))
                    .options(alarmDays).optionPositions().byDefault(0).role(S::ChangeDisplayTimeouts));
        put(I::AudibleAlarm, SettingRow("switch", S_("Audible Alarm Enabled"))
                    .options(noYes).byDefault(QStringLiteral("Yes")).role(-1));
        // The value is in seconds. The default of 300 is the fifth option, and an index outside
        // the list gives 300 as well.
        put(I::AutoLogoutTimer, SettingRow("combo", S_("Auto-Logout Timer"))
                    .options({"Logout After 1 Minute", "Logout After 2 Minutes", "Logout After 3 Minutes",
                              "Logout After 4 Minutes", "Logout After 5 Minutes", "Logout After 10 Minutes",
                              "Logout After 15 Minutes"})
                    .timeout({60, 120, 180, 240, 300, 600, 900}, 300).byDefault(300)
                    .role(S::ChangeDisplayProperties));
        // The default of 300 seconds is the second option, "Off After 5 Minutes".
        put(I::BacklightOff, SettingRow("combo", S_("Backlight Off Timer"))
                    .options({"Off After 2 Minutes", "Off After 5 Minutes", "Off After 10 Minutes",
                              "Off After 20 Minutes", "Off After 30 Minutes", "Off After 45 Minutes",
                              "Off After 60 Minutes"})
                    .timeout({120, 300, 600, 1200, 1800, 2700, 3600}, 300).byDefault(300)
                    .role(S::ChangeDisplayTimeouts));
        put(I::BatteryManufacturer, battery("text", S_("Manufacturer")));
        put(I::BatteryModel, battery("int", S_("Model")));
        put(I::BatterySerialNumber, battery("int", S_("Serial Number")));
        put(I::BatteryCellNumber, battery("int", S_("Cell Number")));
        put(I::BatteryNominalCellVoltage, battery("int", S_("Nominal Cell Voltage")));
        put(I::BatteryType, battery("combo", S_("Battery Type")).options({"Default"})
                    .byDefault(QStringLiteral("Default")));
        put(I::BatteryTestDayOfWeek, battery("combo", S_("Test Day of Week"))
                    .options({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}));
        // The default is text, not a time: the current local time in the short format of the
        // system's locale.
        put(I::BatteryTestTimeOfDay, battery("time", S_("Test Time of Day"))
                    .defaultFromClock([](const ISettings &settings) -> QVariant {
                        return QLocale::system().toString(settings.currentDateTimeUtc().toLocalTime().time(),
                                                          QLocale::ShortFormat);
                    }));
        // This choice decides which of the next two rows shows: "Time" brings up the duration and
        // "Capacity" the remaining capacity. The manual battery test has the same trio further
        // down.
        put(I::BatteryTestDurationType, battery("switch", S_("Test Duration Type")).options(timeOrCapacity)
                    .byDefault(QStringLiteral("Time")));
        put(I::BatteryTestDurationTime, battery("duration", S_("Test Duration Time"))
                    .visibleWhen(I::BatteryTestDurationType, "Time"));
        put(I::BatteryTestDurationCapacity, battery("combo", S_("Test To Remaining Capacity"))
                    .visibleWhen(I::BatteryTestDurationType, "Capacity").options(capacities));
        put(I::BatteryMinimumCellVoltage, battery("double", S_("Minimum Cell Voltage")).unit(voltsPerCell)
                    .range(1.75, 1.95, 2).byDefault(1.75));
        put(I::BatteryTestCycle, battery("int", S_("Test Cycle")).unit(S_(" weeks")).range(1, 52).byDefault(1));
        put(I::LowBatteryWarningType, battery("switch", S_("Warning Type")).options({"Time", "Voltage"})
                    .byDefault(QStringLiteral("Voltage")));
        // The default is written in the form that params() gives for a duration and
        // convertDuration() reads back, here two minutes.
        put(I::LowBatteryWarningRemainingTime, battery("duration", S_("Runtime Remaining"))
                    .visibleWhen(I::LowBatteryWarningType, "Time").byDefault(QStringLiteral("00hh : 02mm : 00ss")));
        // The two -1 are what minimumValue() and maximumValue() also answer for a setting without
        // a row. The call is there for the two decimals.
        put(I::LowBatteryWarningMinCellVoltage, battery("double", S_("Minimum Cell Voltage")).unit(voltsPerCell)
                    .visibleWhen(I::LowBatteryWarningType, "Voltage").range(-1, -1, 2).byDefault(1.65));
        put(I::BatteryAutomaticDisconnect, battery("switch", S_("Automatic Disconnect Enabled")).options(noYes)
                    .byDefault(QStringLiteral("Yes")));
        put(I::BatteryDisconnectTemperatureLimit, battery("slider", S_("Disconnect Temperature Limit"))
                    .unit(degreesCelsius).visibleWhen(I::BatteryAutomaticDisconnect, "Yes").range(35, 100)
                    .byDefault(70));
        // The default lies 5 degrees below the default disconnect limit of 70, so with both
        // untouched the warning limit is reached first. Each slider has its own range, and the
        // rows do not tie one to the other.
        put(I::BatteryWarningTemperatureLimit, battery("slider", S_("Warning Temperature Limit"))
                    .unit(degreesCelsius).visibleWhen(I::BatteryAutomaticDisconnect, "Yes").range(25, 100)
                    .byDefault(65));
        put(I::Bypass, SettingRow("text", S_("Bypass")));
        put(I::BypassKvaRating, SettingRow("text", S_("Bypass kVA Rating")));
        // An empty type and a null label make settingType() and settingLabel() answer empty
        // strings. The row is still needed for its default and its role.
        put(I::BottomMeter, SettingRow("", nullptr).byDefault(QStringLiteral("BatteryMeter")).role(S::SetUpGauge));
        // Set by the calibration as it ends and cleared by its confirmation,
        // the program's own writes: one written by a user would run the
        // calibration for whoever is at the screen at the next start.
        put(I::CheckTSCalibration, SettingRow("", S_("Check TS Calibration")).byDefault(false)
                    .role(I::ProgramOnly));
        put(I::Country, SettingRow("combo", S_("Country")).role(S::SetDateAndTime));
        // The default is a static QString that this file constructs at program start. The table
        // copies it, so table() must not be called for the first time from a static initialiser
        // that may run before it.
        put(I::ContentConfigData, SettingRow("text", nullptr).byDefault(ISettings::DefaultContentConfig)
                    .role(S::ChangeLayout).judged(SettingRule::Layout));
        put(I::ContentConfigDefaultIndex, SettingRow("int", nullptr).byDefault(0).role(S::ChangeLayout)
                    .judged(SettingRule::LayoutView));
        // The value is a QDate in local time, taken from the clock. It can be edited only while
        // timeProtocolOption() is below 1, that is, under "Manual".
        put(I::Date, SettingRow("date", S_("Date"))
                    .defaultFrom([](const ISettings &settings) -> QVariant {
                        return settings.currentDateTimeUtc().toLocalTime().date();
                    })
                    .readOnlyWhen(ReadOnlyRule::UnderNetworkTime).role(S::SetDateAndTime)
                    .judged(SettingRule::Elsewhere).onWrite(WriteEffect::SetsDate)
                    .fromClock());
        // The order matters beyond display: dateFormatDefault() takes the first option that shows
        // dates as the locale does, and falls back to the first of the list, "MM dd yy".
        put(I::DateFormat, SettingRow("combo", S_("Date Format"))
                    .options({"MM dd yy", "MM dd yyyy", "MM-dd-yy", "MM-dd-yyyy", "MM.dd.yy", "MM.dd.yyyy",
                              "M/d/yy", "M/d/yyyy", "MM/dd/yy", "MM/dd/yyyy", "dd MM yy", "dd MM yyyy",
                              "dd-MM-yy", "dd-MM-yyyy", "dd.MM.yy", "dd.MM.yyyy", "dd/MM/yy", "dd/MM/yyyy",
                              "yy MM dd", "yy-MM-dd", "yy.MM.dd", "yy/MM/dd", "yyyy MM dd", "yyyy-MM-dd",
                              "yyyy.MM.dd", "yyyy/MM/dd", "yy/M/d", "yyyy/M/d"})
                    .defaultFrom([](const ISettings &settings) -> QVariant {
                        return settings.dateFormatDefault(QLocale::system());
                    })
                    .role(-1));
        put(I::DisplayTouchBeep, SettingRow("combo", S_("Display Touch Beep")).options(noYes)
                    .byDefault(QStringLiteral("Yes")).role(S::ChangeDisplayProperties));
        put(I::DnsServer, SettingRow("ipv4", S_("DNS Server")).role(S::ChangeNetworkSettings));
        put(I::EnergySavingsConfig, SettingRow("combo", S_("Energy Savings Configuration")));
        put(I::EqualizeChargeDuration, battery("slider", S_("Equalize Charge Duration")).unit(S_(" Hr"))
                    .range(1, 48).byDefault(1));
        put(I::EqualizeChargeVoltage, battery("double", S_("Equalize Charge Voltage")).unit(voltsPerCell)
                    .range(2.3, 2.5, 2).byDefault(2.35));
        put(I::FontName, SettingRow("text", S_("Font Name")).role(S::ChangeDisplayProperties));
        put(I::FontSize, SettingRow("combo", S_("Font Size")).options({"Large"}).role(S::ChangeDisplayProperties));
        put(I::GaugeTable, SettingRow("", nullptr).byDefault(QStringLiteral("GaugeVoltage")).role(S::SetUpGauge));
        // Whether the welcome page is due: ended by setting the unit up, shown
        // again only by a service user (RoleGate::unitNeverSetUp).
        put(I::GettingStartedVisible, SettingRow("", S_("Getting Started Visible")).byDefault(true)
                    .role(S::ConfigureBoards));
        // "Never" is kept as -1 seconds. An index outside the list gives 60, while an untouched
        // setting has 300, which is the last option.
        put(I::InactivityTimer, SettingRow("combo", S_("Inactivity Timer"))
                    .options({"Never", "Idle After 1 Minute", "Idle After 2 Minutes", "Idle After 3 Minutes",
                              "Idle After 4 Minutes", "Idle After 5 Minutes"})
                    .timeout({-1, 60, 120, 180, 240, 300}, 60).byDefault(300).role(S::ChangeDisplayProperties));
        put(I::InputWiringType, SettingRow("switch", S_("Single Input")).options(noYes)
                    .byDefault(QStringLiteral("Yes")));
        put(I::KvaPerModule, SettingRow("text", S_("kVA Per Module")));
        put(I::KvaRating, SettingRow("text", S_("kVA Rating")));
        put(I::KvaCapacity, SettingRow("", nullptr));
        // Without a translation manager the list is empty, so valueForOption() gives an invalid
        // value and optionForValue() gives -1.
        put(I::Language, SettingRow("combo", S_("Language"))
                    .optionsOf([](const ISettings &settings, const QVariantList &) {
                        return settings.m_translations ? settings.m_translations->languages() : QStringList();
                    })
                    .shownAsIs().byDefault(QStringLiteral("English")).role(-1));
        put(I::OrsanaServiceLocalContactInformation, SettingRow("text", S_("Local Orsana Contact")).multiline()
                    .byDefault(QString::fromLatin1(supportTelephones)));
        put(I::OrsanaServiceLocalName, SettingRow("text", S_("Local Orsana Service Name")).multiline()
                    .byDefault(QStringLiteral("Orsana Support")));
        put(I::LocationId, SettingRow("text", S_("Location Id")));
        put(I::ManualBatteryTestDurationType, battery("switch", S_("Test Duration Type")).options(timeOrCapacity)
                    .byDefault(QStringLiteral("Time")));
        put(I::ManualBatteryTestDurationTime, battery("duration", S_("Test Duration Time"))
                    .visibleWhen(I::ManualBatteryTestDurationType, "Time"));
        put(I::ManualBatteryTestDurationCapacity, battery("combo", S_("Test To Remaining Capacity"))
                    .visibleWhen(I::ManualBatteryTestDurationType, "Capacity").options(capacities));
        put(I::ManualBatteryMinimumCellVoltage, battery("double", S_("Minimum Cell Voltage")).unit(voltsPerCell)
                    .range(1.75, 1.95, 2).byDefault(1.75));
        put(I::MeasurementSystem, SettingRow("combo", S_("Measurement System")).options({"Imperial", "Metric"})
                    .byDefault(QStringLiteral("Metric")).role(-1));
        // What the program records of every role's use.
        put(I::MenuUsageHistory, SettingRow("", nullptr).role(-1));
        put(I::ModelNumber, SettingRow("text", S_("Model Number")));
        put(I::ModelType, SettingRow("text", S_("Model Type")));
        put(I::ModuleNumber, SettingRow("text", S_("Module Number")));
        // A network protocol's server is named by address or by name; "None"
        // only without one.
        put(I::NetworkTimeType, SettingRow("combo", S_("Time Configuration"))
                    .visibleWhen(I::TimeProtocol, "Network")
                    .optionsOf([](const ISettings &settings, const QVariantList &changedVals) {
                        // The positions are relied on below: "IP Address" is 0, "DNS" is 1 and
                        // "None", where offered, is 2.
                        QStringList list = texts({"IP Address", "DNS"});
                        // 1 is the position of "Network" among the time protocols. The pending
                        // changes count before the stored protocol, so the list follows a choice
                        // that is not saved yet. A protocol that is not recognised gives -1 and is
                        // offered "None" too.
                        if (settings.timeProtocolOption(changedVals) != 1)
                            list.append(QStringLiteral("None"));
                        return list;
                    })
                    .defaultFrom([](const ISettings &settings) -> QVariant {
                        // The first option the protocol offers.
                        return settings.timeProtocolOption(QVariantList()) == 1 ? QStringLiteral("IP Address")
                                                                                : QStringLiteral("None");
                    })
                    .follows(I::TimeProtocol,
                             [](const ISettings &settings, const QVariant &protocolValue,
                                const QVariantList &changedVals) {
                                 // The protocol as stored or as shown: the screens hand in either.
                                 int protocol = settings.optionForValue(I::TimeProtocol, protocolValue, false,
                                                                        changedVals);
                                 // A shown text in another language is not among the untranslated
                                 // values, so it is looked up a second time among the translated
                                 // ones. If that fails too, protocol stays -1 and is treated like
                                 // any other that is not "Network".
                                 if (protocol < 0)
                                     protocol = settings.optionForValue(I::TimeProtocol, protocolValue, true,
                                                                        changedVals);
                                 // Index 2 exists only when the list holds "None", and the list is
                                 // built from changedVals. They must therefore already carry the
                                 // new protocol if they carry one at all: with "Network" still in
                                 // them, index 2 is out of range and the answer is an empty string
                                 // with a warning.
                                 return settings.valueForOption(I::NetworkTimeType, protocol == 1 ? 0 : 2,
                                                                changedVals);
                             })
                    .role(S::SetDateAndTime).onWrite(WriteEffect::SetsNetworkTime));
        // Visibility is chained: the protocol shows or hides the time configuration, and that in
        // turn picks this row or the IP address. Each row names only the setting directly above it
        // in the chain.
        put(I::NetworkTimeDNS, SettingRow("text", S_("NTP Domain Name")).visibleWhen(I::NetworkTimeType, "DNS")
                    .role(S::SetDateAndTime).onWrite(WriteEffect::SetsNetworkTime));
        put(I::NetworkTimeIP, SettingRow("ipv4", S_("NTP IP Address")).visibleWhen(I::NetworkTimeType, "IP Address")
                    .role(S::SetDateAndTime).onWrite(WriteEffect::SetsNetworkTime));
        put(I::NextServiceDate, SettingRow("date", S_("Next Service Date")));
        put(I::NominalFrequency, SettingRow("text", S_("Nominal Frequency")));
        put(I::NominalVoltage, SettingRow("text", S_("Nominal Voltage")));
        put(I::ParameterButtons, SettingRow("", nullptr)
                    .byDefault(QStringLiteral("Load,InputVoltage,Bypass,BatteryCharge")).role(S::ChangeLayout));
        // role is who may change the PIN, and opens is the role the PIN gives access to. For this
        // one the two are the same.
        PinFacts adminPin;
        adminPin.role = S::AdminRole;
        adminPin.opens = S::AdminRole;
        adminPin.roleRefusal = S_("Only an administrator may change this PIN.");
        adminPin.malformed = S_("Invalid Admin PIN. A PIN is four digits.  Please use a different value.");
        adminPin.inUse = S_("Invalid Admin PIN. It is already in use by another role.  Please use a different value.");
        put(I::PinAdmin, SettingRow("text", S_("Admin PIN")).byDefault(QStringLiteral("7081")).pinRule(adminPin));
        // Starts as a copy on purpose: the operator PIN is also changed by an administrator, so
        // role and its refusal text carry over, and just the role it opens and the two messages
        // about the value differ. A fact added to the admin PIN above reaches the operator PIN as
        // well.
        PinFacts operatorPin = adminPin;
        operatorPin.opens = S::OperatorRole;
        operatorPin.malformed = S_("Invalid Operator PIN. A PIN is four digits.  Please use a different value.");
        operatorPin.inUse = S_("Invalid Operator PIN. It is already in use by another role.  "
                               "Please use a different value.");
        put(I::PinOperator, SettingRow("text", S_("Operator PIN")).byDefault(QStringLiteral("8072"))
                    .pinRule(operatorPin));
        // Starts afresh instead of copying, since a service user, not an administrator, may change
        // this PIN. It is also the one PIN whose facts rule out an empty value.
        PinFacts servicePin;
        servicePin.role = S::ServiceRole;
        servicePin.opens = S::ServiceRole;
        servicePin.mayBeEmpty = false;
        servicePin.roleRefusal = S_("Only a service user may change this PIN.");
        servicePin.malformed = S_("Invalid Service PIN. A PIN is four digits.  Please use a different value.");
        servicePin.inUse = S_("Invalid Service PIN. It is already in use by another role.  "
                              "Please use a different value.");
        put(I::PinService, SettingRow("text", S_("Service PIN")).byDefault(QStringLiteral("9071"))
                    .pinRule(servicePin));
        put(I::ScreenBrightness, SettingRow("combo", S_("Display Brightness"))
                    .options({"20%", "40%", "60%", "80%", "100%"}).byDefault(QStringLiteral("80%")).role(-1));
        put(I::ScreenResolution, SettingRow("combo", S_("Screen Resolution")).options({"Maximum"})
                    .byDefault(QStringLiteral("Maximum")).role(S::ChangeDisplayProperties));
        put(I::Screensaver, SettingRow("combo", S_("Active Alarm Screensaver")).options({"Never"})
                    .role(S::ChangeDisplayProperties));
        put(I::SerialNumber, SettingRow("text", S_("Serial Number")));
        put(I::ServiceWebSiteContactInformation, SettingRow("text", S_("WebSite Contact"))
                    .byDefault(QString::fromLatin1(supportWebSite)));
        put(I::ServiceMonitoringContactInformation, SettingRow("text", S_("Monitoring Contact")).multiline()
                    .byDefault(QString::fromLatin1(supportMonitoring)));
        put(I::ServiceLocalContactInformation, SettingRow("text", S_("Local Contact")).multiline()
                    .byDefault(QString::fromLatin1(supportTelephones)));
        put(I::ServiceLocalName, SettingRow("text", S_("Local Service Name")).multiline()
                    .byDefault(QString::fromLatin1(supportBusinessUnit)));
        put(I::SettingsFormatVersion, SettingRow("int", nullptr).byDefault(1));
        // An unknown skin keeps the built-in look.
        put(I::SkinName, SettingRow("combo", S_("Theme"))
                    .optionsOf([](const ISettings &settings, const QVariantList &) { return settings.m_skinNames; })
                    .shownAsIs().byDefault(QStringLiteral("Dark_Gray_9")).role(-1).judged(SettingRule::Elsewhere));
        put(I::StatusControlVisible, SettingRow("", nullptr).byDefault(true).role(S::ChangeLayout));
        put(I::StatusIndicatorBrightness, SettingRow("combo", S_("Status Indicator Brightness"))
                    .options({"Off", "20%", "40%", "60%", "80%", "100%"}).byDefault(QStringLiteral("80%"))
                    .role(S::ChangeDisplayProperties));
        put(I::SystemIdentification, SettingRow("text", S_("System Identification")));
        put(I::TagNumber, SettingRow("text", S_("Tag Number")));
        // The default is a whole QDateTime in local time, not just a QTime, whereas Date hands out
        // a bare QDate. A reader that wants the time alone has to take it out.
        put(I::Time, SettingRow("time", S_("Local Time")).defaultFrom([](const ISettings &settings) -> QVariant {
                        return settings.currentDateTimeUtc().toLocalTime();
                    })
                    .readOnlyWhen(ReadOnlyRule::UnderNetworkTime).role(S::SetDateAndTime)
                    .judged(SettingRule::Elsewhere).onWrite(WriteEffect::SetsTime)
                    .fromClock());
        // Being of type "text", the row gets no format from params(), so the default is formatted
        // here with the TimeFormat setting in force at the time of the call.
        put(I::UTCTime, SettingRow("text", S_("UTC Time")).defaultFrom([](const ISettings &settings) -> QVariant {
                        return QLocale::system().toString(settings.currentDateTimeUtc(),
                                                          settings.settingValue(I::TimeFormat).toString());
                    })
                    .readOnlyWhen(ReadOnlyRule::Always).role(S::SetDateAndTime).judged(SettingRule::Elsewhere)
                    .fromClock());
        // The order decides ties in timeFormatDefault(), which takes the first option that shows
        // times as the locale does.
        put(I::TimeFormat, SettingRow("combo", S_("Time Format"))
                    .options({"h:mm AP", "h:mm ap", "hh:mm", "hh:mm:ss", "hh:mm:ss.zzz", "hhmm", "APh:mm"})
                    .shownAsIs()
                    .defaultFrom([](const ISettings &settings) -> QVariant {
                        return settings.timeFormatDefault(QLocale::system());
                    })
                    .role(-1));
        // Other code goes by the positions: 0 is "Manual", which leaves the clock to the user, 1
        // is "Network", which needs a server, and 1 and above make date and time read-only. A new
        // protocol therefore belongs at the end of the list.
        put(I::TimeProtocol, SettingRow("combo", S_("Time Protocol"))
                    .options({"Manual", "Network", "Sorvel", "Orsana"}).byDefault(QStringLiteral("Manual"))
                    .role(S::SetDateAndTime).onWrite(WriteEffect::SetsProtocol));
        // The host's zone need not be among the zones offered.
        put(I::TimeZone, SettingRow("combo", S_("Time Zone"))
                    .optionsOf([](const ISettings &settings, const QVariantList &) {
                        // The options are the readable names in the order of m_zoneIds, not the
                        // IDs themselves. An ID without a name gives an empty entry, so the list
                        // keeps the same length and positions as the IDs.
                        QStringList list;
                        list.reserve(settings.m_zoneIds.size());
                        for (const QByteArray &id : settings.m_zoneIds)
                            list.append(settings.m_zoneNames.value(id));
                        return list;
                    })
                    .shownAsIs().defaultFrom([](const ISettings &settings) -> QVariant { return settings.zoneDefault(); })
                    .role(S::SetDateAndTime).judged(SettingRule::Zone).onWrite(WriteEffect::SetsZone));
        // Once the zone tables are built, the zone in use is always offered,
        // so that it shows as it is (a host zone such as Etc/UTC that the
        // zone list lacks, or UTC, which has no region), never as the first
        // country.
        put(I::TimeZoneCountry, SettingRow("combo", S_("Time Zone Country"))
                    .optionsOf([](const ISettings &settings, const QVariantList &) {
                        // The countries are the keys of the region table, that is, the part of a
                        // zone's name before the first slash.
                        QStringList list = settings.m_countryRegions.keys();
                        const QString current = settings.m_zoneNames.isEmpty()
                                ? QString()
                                : settings.settingValue(I::TimeZoneCountry).toString();
                        if (!current.isEmpty() && !list.contains(current))
                            list.append(current);
                        // Needed because the current country was appended at the end. QString's
                        // own comparison goes by character code and not by the rules of a
                        // language.
                        std::sort(list.begin(), list.end());
                        return list;
                    })
                    .defaultFrom([](const ISettings &settings) -> QVariant {
                        const QString zone = settings.defaultValueForSetting(I::TimeZone).toString();
                        // "America/New York" gives "America". A name without a slash, such as
                        // "UTC", comes back whole and so serves as its own country.
                        return zone.section(QLatin1Char('/'), 0, 0);
                    })
                    .role(S::SetDateAndTime).judged(SettingRule::Elsewhere).onWrite(WriteEffect::SetsZoneCountry));
        put(I::TimeZoneRegion, SettingRow("combo", S_("Time Zone Region"))
                    .optionsOf([](const ISettings &settings, const QVariantList &) {
                        QStringList list;
                        for (const QString &name : settings.m_zoneNames) {
                            // A zone without a slash has no region and is left out. The options
                            // are whole names such as "America/New York", country included.
                            if (name.contains(QLatin1Char('/')))
                                list.append(name);
                        }
                        const QString current = settings.m_zoneNames.isEmpty()
                                ? QString()
                                : settings.settingValue(I::TimeZone).toString();
                        // The zone in use is added if the tables lack it, but under the same
                        // condition as the others, so "UTC" does not appear here.
                        if (current.contains(QLatin1Char('/')) && !list.contains(current))
                            list.append(current);
                        std::sort(list.begin(), list.end());
                        return list;
                    })
                    .defaultFrom([](const ISettings &settings) -> QVariant {
                        QString zone = settings.defaultValueForSetting(I::TimeZone).toString();
                        const QString country = zone.section(QLatin1Char('/'), 0, 0);
                        // "America/New York" becomes "New York", and a name of three parts such as
                        // "America/Argentina/Buenos Aires" keeps the last two. "UTC" has no slash
                        // to match and stays as it is.
                        return zone.remove(country + QLatin1Char('/'));
                    })
                    .role(S::SetDateAndTime).judged(SettingRule::Elsewhere).onWrite(WriteEffect::SetsZoneRegion));
        put(I::TopMeter, SettingRow("", nullptr).byDefault(QStringLiteral("LoadMeter")).role(S::SetUpGauge));
        put(I::UnitName, SettingRow("text", S_("Unit Name")).byDefault(QStringLiteral("Unit1"))
                    .role(S::EditUnitSettings));
        put(I::UnitVersion, SettingRow("text", S_("Unit Version")));
        put(I::WarrantyExpiration, SettingRow("date", S_("Warranty Exp. Date")));
        // From here on each row says whether the unit has the device named. Another device needs
        // its number in the enumeration and one such line; options, default and role come from the
        // helper.
        put(I::BackFeedBreaker, breaker(S_("BFB - Back feed breaker")));
        put(I::BackFeedDisconnect, breaker(S_("BFD - BackFeed Disconnect")));
        put(I::RectifierInputBreakerCB1, breaker(S_("CB1 - Rectifier input breaker")));
        put(I::InvertOutputBreaker, breaker(S_("CB2 - Inverter output breaker")));
        put(I::InternalBypassBreaker, breaker(S_("CB3 - Internal bypass breaker")));
        put(I::StaticSwitchDisconnectSwitch, breaker(S_("SW1 - Static switch disconnect switch")));
        put(I::ModuleBatteryDisconnect, breaker(S_("MBD - Module battery disconnect")));
        put(I::BypassInputBreaker, breaker(S_("BIB - Bypass input breaker")));
        put(I::RectifierInputBreaker, breaker(S_("RIB - Rectifier input breaker")));
        put(I::InverterOutputBreaker, breaker(S_("IOB - Inverter output breaker")));
        put(I::RectifierFeedBreaker, breaker(S_("RFB - Rectifier feed breaker")));
        put(I::UpsInputBreaker, breaker(S_("UIB - UPS input breaker")));
        put(I::MaintenanceBypassBreaker, breaker(S_("MBB - Maintenance bypass breaker")));
        put(I::MaintenanceIsolationBreaker, breaker(S_("MIB - Maintenance isolation breaker")));
        put(I::SystemBypassBreaker, breaker(S_("SBB - System bypass breaker")));
        put(I::UpsSystemOutputBreaker, breaker(S_("UOB - UPS system output breaker")));
        put(I::ModuleOutputBreaker, breaker(S_("MOB - Module output breaker")));
        put(I::LoadBankBreaker, breaker(S_("LBB - Load bank breaker")));
        put(I::BatteryIsolationSwitch, breaker(S_("QS90 - Battery isolation switch")));
        put(I::RemoteBackFeedBreaker, breaker(S_("RBB - Remote BackFeed Breaker")));
        put(I::InputIsolator, breaker(S_("QS1 - Input isolator")));
        put(I::BypassIsolator, breaker(S_("QS2 - Bypass isolator")));
        put(I::MaintenanceBypassIsolatorQ3, breaker(S_("QS3 - Maintenance bypass isolator")));
        put(I::OutputIsolator, breaker(S_("QS4 - Output isolator")));
        put(I::InputTransformerIsolator, breaker(S_("Q12 - Input transformer isolator ")));
        put(I::BypassTransformerIsolator, breaker(S_("Q21 - Bypass transformer isolator")));
        put(I::BypassIsolatorQ22, breaker(S_("Q22 - Bypass isolator")));
        put(I::OutputIsolatorQEN, breaker(S_("QEN - Output isolator")));
        put(I::MaintenanceBypassIsolatorQBP, breaker(S_("QBP - Maintenance bypass isolator")));
        put(I::OutputIsolationSwitch, breaker(S_("QOP - Output isolation switch")));
        put(I::StaticSwitchDisconnectSwitchQ33, breaker(S_("Q33 - Static switch disconnect switch")));
        put(I::BatteryCircuitBreaker, breaker(S_("BCB - Battery circuit breaker")));

        // Catches a number added to the enumeration without a row. In a build without assertions
        // such a setting keeps a default-constructed row, which the getters would answer from as
        // if it were a real one.
        Q_ASSERT_X(!declared.contains(false), "SettingRow", "a setting without its row");
        // Turns each follower's link to its leader round, so that TimeProtocol lists
        // NetworkTimeType among its followers. This has to wait until all rows are in, because
        // put() replaces a whole row and would discard followers already noted in it.
        for (int setting = 0; setting < made.size(); ++setting) {
            const int leader = made.at(setting).leader;
            if (leader >= 0)
                made[leader].followers.append(setting);
        }
        return made;
    }();
    return rows;
}

namespace {

const SettingRow *rowOf(int setting)
{
    return SettingRow::at(setting);
}

} // namespace

// The group under which getCustomLabel() is asked for a label that replaces the catalogue's.
const QString ISettings::CustomLabelsName = QStringLiteral("Settings");
const QString ISettings::DefaultContentConfig = QStringLiteral(
        "[{\"hgs\":\"1,1\",\"name\":\"Default View 1\",\"panels\":\"1,2\",\"wds\":\"0.5,0.5\"}]");

// A number without a row gives an empty type, which paramsOfType() takes as having no parameters.
QString ISettings::settingType(int setting) const
{
    const SettingRow *row = rowOf(setting);
    return row ? QString::fromLatin1(row->type) : QString();
}

// With useCustom a label of the user's own comes first, found under the setting's key. Without
// one, or when it is empty, the catalogue's label is translated at the time of the call. A setting
// that has neither gives an empty string.
QString ISettings::settingLabel(int setting, bool useCustom) const
{
    if (useCustom) {
        const QString custom = getCustomLabel(CustomLabelsName, keyForSetting(setting));
        if (!custom.isEmpty())
            return custom;
    }
    const SettingRow *row = rowOf(setting);
    return row && row->label ? tr(row->label) : QString();
}

// The name has to be the enumerator's exact spelling. An unknown one is turned into -1, which has
// no row, and so gives an empty label. Custom labels are left out of account here.
QString ISettings::settingLabelFromName(const QString &name) const
{
    bool ok = false;
    const int setting = m_settingEnum.keyToValue(name.toUtf8().constData(), &ok);
    return settingLabel(ok ? setting : -1, false);
}

QString ISettings::suffixForSetting(int setting) const
{
    const SettingRow *row = rowOf(setting);
    return row && row->suffix ? tr(row->suffix) : QString();
}

// -1 means that the setting's visibility depends on no other. Otherwise the setting is to be shown
// while the one returned has the value from visibilityValue().
int ISettings::visibilitySetting(int setting) const
{
    const SettingRow *row = rowOf(setting);
    return row ? row->visibleBy : -1;
}

// The value is untranslated and is to be compared with the stored value of the controlling
// setting, not with the text on screen. An invalid QVariant means there is no condition.
QVariant ISettings::visibilityValue(int setting) const
{
    const SettingRow *row = rowOf(setting);
    return row && row->visibleValue ? QVariant(QString::fromLatin1(row->visibleValue)) : QVariant();
}

// -1 is the answer without a row, here and in the next two getters. The real limits in the table
// are all positive, so it cannot be mistaken for one of them.
double ISettings::minimumValue(int setting) const
{
    const SettingRow *row = rowOf(setting);
    return row ? row->minimum : -1;
}

double ISettings::maximumValue(int setting) const
{
    const SettingRow *row = rowOf(setting);
    return row ? row->maximum : -1;
}

int ISettings::decimals(int setting) const
{
    const SettingRow *row = rowOf(setting);
    return row ? row->decimals : -1;
}

// The rows hold no pattern, so the answer is empty whatever the setting.
QString ISettings::regExValidator(int) const
{
    return {};
}

// What the editor needs beyond the type: a format for durations, times and dates, or the word
// "multiline". An invalid QVariant means there is nothing to pass on.
QVariant ISettings::params(int setting) const
{
    const SettingRow *row = rowOf(setting);
    // A derived store's setting takes what its type implies.
    switch (row ? row->params : paramsOfType(settingType(setting))) {
    case SettingParams::None:
        break;
    case SettingParams::Duration:
        // The quoted letters are printed as they are and the unquoted ones become numbers, so two
        // minutes show as "00hh : 02mm : 00ss". convertDuration() looks for these same unit
        // letters, so the two have to change together.
        return QStringLiteral("hh'hh' : mm'mm' : ss'ss'");
    case SettingParams::TimeFormat:
        // Read from the settings at each call, so a time editor opened after a change of format
        // gets the new one. Dates do the same with DateFormat below.
        return settingValue(TimeFormat);
    case SettingParams::DateFormat:
        return row ? settingValue(DateFormat) : QVariant();
    case SettingParams::Multiline:
        return QStringLiteral("multiline");
    }
    return {};
}

// The key is the enumerator's name, so renaming an enumerator changes the key under which custom
// labels are looked up. A number without an enumerator gives an empty key.
QString ISettings::keyForSetting(int setting) const
{
    return QString::fromLatin1(m_settingEnum.valueToKey(setting));
}

// Gives the untranslated values, from the row's function if it has one and otherwise from its
// fixed list. changedVals holds changes not saved yet, indexed by setting number, and matters just
// to functions that look at them.
QStringList ISettings::valuesForSetting(int setting, const QVariantList &changedVals) const
{
    const SettingRow *row = rowOf(setting);
    if (!row)
        return {};
    return row->valuesOf ? row->valuesOf(*this, changedVals) : row->values;
}

// Has the same length and order as valuesForSetting(), so an index picked from the shown list can
// go straight into valueForOption().
QStringList ISettings::optionsForSetting(int setting, const QVariantList &changedVals) const
{
    QStringList list = valuesForSetting(setting, changedVals);
    const SettingRow *row = rowOf(setting);
    if (row && !row->translated)
        return list;
    // The value itself is the source text for tr(), which returns it unchanged when there is no
    // translation. The conversion to Latin-1 is why values that get translated have to stay within
    // that set.
    for (QString &option : list)
        option = tr(option.toLatin1().constData());
    return list;
}

// The row says what an option stands for. Index 1 gives 120 for AutoLogoutTimer (seconds), 1 for
// AlarmWindowTimeout (position) and "Capacity" for BatteryTestDurationType (text). A position is
// returned as it comes, without a check against the list.
QVariant ISettings::valueForOption(int setting, int optionIndex, const QVariantList &changedVals) const
{
    const SettingRow *row = rowOf(setting);
    switch (row ? row->optionValue : OptionValue::Text) {
    case OptionValue::Seconds:
        return timeoutMinuteOptionToSeconds(optionIndex, setting);
    case OptionValue::Position:
        return optionIndex;
    case OptionValue::Text:
        break;
    }
    const QStringList values = valuesForSetting(setting, changedVals);
    if (values.isEmpty())
        return {};
    if (optionIndex < 0 || optionIndex >= values.size()) {
        qCWarning(lcPelmoraSettings) << "option" << optionIndex << "is out of range for setting"
                                     << keyForSetting(setting);
        // An empty but valid string, which tells a bad index apart from a setting without options,
        // where the QVariant is invalid.
        return QVariant(QString());
    }
    return values.at(optionIndex);
}

// The way back from a value to an option's index, or -1 when a text is not found. translated says
// whether the value is a text as shown or as stored, and it has no bearing on timeouts, which are
// compared as seconds.
int ISettings::optionForValue(int setting, const QVariant &value, bool translated,
                              const QVariantList &changedVals) const
{
    const SettingRow *row = rowOf(setting);
    if (row && row->optionValue == OptionValue::Seconds) {
        bool ok = false;
        const int seconds = value.toInt(&ok);
        // A failed conversion leaves seconds at 0. The timeout tables hold no 0, so after the
        // warning such a value ends up at the first option.
        if (!ok) {
            qCWarning(lcPelmoraSettings) << "timeout of setting" << keyForSetting(setting)
                                         << "is not a number:" << value;
        }
        return timeoutMinuteSecondsToOption(seconds, setting);
    }
    // A setting without options (a number, a date, a time) has none to find.
    const QStringList list = translated ? optionsForSetting(setting, changedVals)
                                        : valuesForSetting(setting, changedVals);
    if (list.isEmpty())
        return -1;
    // The text has to match exactly, including case.
    return list.indexOf(value.toString());
}

// Gives 0 for a setting without a timeout table, and the row's own fallback for an index outside
// it. Index 5 of AutoLogoutTimer gives 600.
int ISettings::timeoutMinuteOptionToSeconds(int option, int setting) const
{
    const SettingRow *row = rowOf(setting);
    if (!row || row->seconds.isEmpty())
        return 0;
    if (option < 0 || option >= row->seconds.size())
        return row->secondsOutOfRange;
    return row->seconds.at(option);
}

// The reverse lookup: 600 gives index 5 for AutoLogoutTimer. Seconds that are not in the table,
// such as 450, give 0, so an unlisted value shows as the first option and cannot be told from a
// true match there.
int ISettings::timeoutMinuteSecondsToOption(int seconds, int setting) const
{
    const SettingRow *row = rowOf(setting);
    if (!row || row->seconds.isEmpty())
        return 0;
    const int found = row->seconds.indexOf(seconds);
    return found < 0 ? 0 : found;
}

// Gives the protocol's position, 0 for "Manual" and 1 for "Network", or -1 when it is not known. A
// pending change counts before the stored value; the list may be shorter than the setting's
// number, and an invalid entry means the setting is unchanged. Both sources are looked up as
// untranslated text.
int ISettings::timeProtocolOption(const QVariantList &changedVals) const
{
    const QVariant protocol = changedVals.size() > TimeProtocol && changedVals.at(TimeProtocol).isValid()
            ? changedVals.at(TimeProtocol)
            : settingValue(TimeProtocol);
    // An empty list of changes is enough, because the protocol's own options are fixed and do not
    // depend on other settings.
    return optionForValue(TimeProtocol, protocol, false, QVariantList());
}

// True for the rows marked fromClock(): date, local time and UTC time. Their values can differ
// from one call to the next without anyone writing them.
bool ISettings::readsClock(int setting)
{
    const SettingRow *row = SettingRow::at(setting);
    return row && row->readsClock;
}

// Also true for the battery test's time of day, whose default moves with the clock although its
// value does not.
bool ISettings::defaultReadsClock(int setting)
{
    const SettingRow *row = SettingRow::at(setting);
    return row && row->defaultReadsClock;
}

bool ISettings::readOnly(int setting, const QVariantList &changedVals) const
{
    const SettingRow *row = rowOf(setting);
    switch (row ? row->readOnly : ReadOnlyRule::Never) {
    case ReadOnlyRule::Never:
        return false;
    case ReadOnlyRule::Always:
        return true;
    case ReadOnlyRule::UnderNetworkTime:
        // Any protocol but "Manual" makes the date and time read-only, and a change to it that is
        // still pending already counts. An unknown protocol gives -1 and leaves them open to the
        // user.
        return timeProtocolOption(changedVals) >= 1;
    }
    return false;
}

// Gives the direct followers, in ascending order of their numbers. To pass a change further along,
// a caller would ask again for each follower.
QList<int> ISettings::settingsToUpdate(int setting) const
{
    const SettingRow *row = rowOf(setting);
    return row ? row->followers : QList<int>();
}

// Works out what a follower becomes when its leader changes. With TimeProtocol going to "Network",
// NetworkTimeType becomes "IP Address"; with "Manual" it becomes "None". An invalid QVariant means
// that the two settings are not linked and there is nothing to change.
QVariant ISettings::settingValueUpdated(int settingToUpdate, int settingUpdated, const QVariant &settingValue,
                                        const QVariantList &changedVals) const
{
    const SettingRow *row = rowOf(settingToUpdate);
    // The check for the function also covers a row without a leader when settingUpdated is -1,
    // where the two numbers alone would seem to match.
    if (!row || row->leader != settingUpdated || !row->follow)
        return {};
    return row->follow(*this, settingValue, changedVals);
}

namespace {

// The first option that shows every sample as `format` does under `locale`;
// empty when none does.
template<typename Sample, size_t N>
QString optionShowingAlike(const QStringList &options, const QLocale &locale, const QString &format,
                           const Sample (&samples)[N])
{
    for (const QString &option : options) {
        // The formats are compared by what they print, as two different patterns can look the
        // same. "HH:mm" and "hh:mm" agree on every sample, while "H:mm" prints "9:05" where
        // "hh:mm" prints "09:05". The samples have to bring out each difference that counts, since
        // one they miss makes two formats pass as equal.
        const bool same = std::all_of(std::begin(samples), std::end(samples), [&](const Sample &sample) {
            return locale.toString(sample, option) == locale.toString(sample, format);
        });
        if (same)
            return option;
    }
    return {};
}

} // namespace

// Chooses in three steps: the locale's own short format if it is offered, then the first option
// that prints the same, then "hh:mm". For a locale with "HH:mm", which is not in the list, the
// second step finds "hh:mm".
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
    // The fallback is spelled out here, so it has to remain one of the options of TimeFormat for
    // the editor to find it.
    return alike.isEmpty() ? QStringLiteral("hh:mm") : alike;
}

// Works like timeFormatDefault(), with dates as samples. In the first of them day, month and year
// all differ, so a format that swaps two of them does not pass as the same.
QString ISettings::dateFormatDefault(const QLocale &locale) const
{
    const QString localeFormat = locale.dateFormat(QLocale::ShortFormat);
    const QStringList options = valuesForSetting(DateFormat);
    if (options.contains(localeFormat))
        return localeFormat;
    // Days and months below and above ten, years of two centuries.
    static const QDate samples[] = {QDate(2001, 2, 3), QDate(1999, 12, 31), QDate(2024, 10, 7), QDate(2015, 1, 25)};
    const QString alike = optionShowingAlike(options, locale, localeFormat, samples);
    // A locale format such as "d/M/yyyy" prints "3/2/2001" for the first sample, which no option
    // does, so the first option, "MM dd yy", is used. value(0) would give an empty string for an
    // empty list instead of failing.
    return alike.isEmpty() ? options.value(0) : alike;
}

QString ISettings::zoneDefault() const
{
    // Turns the ID into the readable form used for zone names: "America/New_York" becomes
    // "America/New York". The result is therefore a name and cannot be given to QTimeZone as an
    // ID.
    QString zone = QString::fromLatin1(QTimeZone::systemTimeZoneId()).replace(QLatin1Char('_'), QLatin1Char(' '));
    // Covers a host whose zone cannot be determined.
    if (zone.isEmpty())
        zone = QStringLiteral("America/New York");
    return zone;
}

// A setting without a row gives an invalid QVariant. The default is computed at each call when the
// row has a function for it.
QVariant ISettings::defaultValueForSetting(int setting) const
{
    const SettingRow *row = rowOf(setting);
    if (!row)
        return {};
    // A default function may ask for other settings, as TimeZoneCountry does for the default of
    // TimeZone. Two defaults that asked for each other would recurse without end.
    return row->defaultOf ? row->defaultOf(*this) : row->defaultValue;
}

// Returns midnight of the current day plus the duration, so the result is read by its time of day:
// "00hh : 02mm : 00ss" gives 00:02 today. A duration of a day or more moves the date on as well.
QDateTime ISettings::convertDuration(const QString &text) const
{
    QDateTime result(QDate::currentDate(), QTime(0, 0));
    // Each part carries its own unit, so the parts may come in any order and some may be missing.
    // The spaces around the colons are trimmed off when the number is read.
    const QStringList parts = text.split(QLatin1Char(':'));
    for (const QString &part : parts) {
        const QString lower = part.toLower();
        // Only the lower-case unit letters are cut off, so a part written
        // with upper-case letters does not read as a number.
        auto number = [&part](const char *unit) {
            bool ok = false;
            // Cuts the unit off and reads what is left: " 02mm " gives 2. Anything that is not a
            // whole number counts as 0, so such a part adds nothing and the others still count.
            const int n = QString(part).remove(QLatin1String(unit)).trimmed().toInt(&ok);
            return ok ? n : 0;
        };
        // Each part is used for the first unit found in it, and a part without a unit is passed
        // over. Hours and minutes are widened to 64 bits before they are multiplied, so a large
        // number does not overflow an int.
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

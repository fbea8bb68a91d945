#pragma once

// The catalogue's row of each numbered setting: every fact about it in one
// declaration (isettingscatalogue.cpp), which the getters, the rules, the
// role gate, the PIN rules and the write read. Internal to the library.

#include "isettings.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <initializer_list>

namespace Pelmora {

// How a value of the setting is judged.
enum class SettingRule {
    Catalogue, // by its type, options, limits, room and pattern
    Elsewhere, // by its own handling: the clock, the zone's parts, the skin, the PINs
    Timeout, // seconds, those of one of its options
    OptionPosition, // the position of one of its options
    Layout, // the view layouts
    LayoutView, // a view of the layouts
    Zone, // one of the zones offered, or the host's
};

// What a write of the setting does besides storing it.
enum class WriteEffect {
    None,
    SetsDate, // sets the clock's date (not with a network time protocol)
    SetsTime, // sets the clock's time (likewise)
    SetsProtocol, // the network time type follows
    SetsNetworkTime, // hands the network time server on
    SetsZone, // sets the host's zone, then its clock
    SetsZoneCountry, // sets the zone to the country's first region
    SetsZoneRegion, // sets the zone to the region of the zone's country
};

// What an option stands for in the store.
enum class OptionValue { Text, Position, Seconds };

enum class ReadOnlyRule { Never, Always, UnderNetworkTime };

// The editor's parameters: none, the duration's format, the time format or
// the date format as set, or a text of several lines.
enum class SettingParams { None, Duration, TimeFormat, DateFormat, Multiline };

// What a PIN setting's rules say of it.
struct PinFacts
{
    int role = -1; // the lowest IShellPresenter::UserRole that changes it; -1: not a PIN
    int opens = -1; // the IShellPresenter::UserRole it logs in
    bool mayBeEmpty = true;
    const char *roleRefusal = nullptr;
    const char *malformed = nullptr;
    const char *inUse = nullptr;
};

struct SettingRow
{
    using Values = QStringList (*)(const ISettings &settings, const QVariantList &changedVals);
    using Default = QVariant (*)(const ISettings &settings);
    using Follow = QVariant (*)(const ISettings &settings, const QVariant &leaderValue,
                                const QVariantList &changedVals);

    const char *type = "";
    const char *label = nullptr; // nullptr: no label
    const char *suffix = nullptr;
    int visibleBy = -1;
    const char *visibleValue = nullptr;
    double minimum = -1;
    double maximum = -1;
    int decimals = -1;
    SettingParams params = SettingParams::None;
    QStringList values;
    Values valuesOf = nullptr; // the options where they depend on the store
    bool translated = true; // whether the options shown are translated
    OptionValue optionValue = OptionValue::Text;
    QVector<int> seconds; // by option, of a timeout
    int secondsOutOfRange = 0;
    QVariant defaultValue;
    Default defaultOf = nullptr; // the default where it depends on the store
    ReadOnlyRule readOnly = ReadOnlyRule::Never;
    int operation = -1; // ISettings::writeOperation
    SettingRule rule = SettingRule::Catalogue;
    WriteEffect effect = WriteEffect::None;
    bool readsClock = false; // reads the clock's moment and holds no value
    bool defaultReadsClock = false; // while not held, reads the clock's moment
    int leader = -1; // the setting this one follows
    Follow follow = nullptr;
    QList<int> followers; // filled from the followers' leader
    PinFacts pin;

    SettingRow() = default;
    SettingRow(const char *type, const char *label);

    // The builders, each one fact.
    SettingRow &unit(const char *text);
    SettingRow &visibleWhen(int setting, const char *value);
    SettingRow &range(double low, double high, int places = -1);
    SettingRow &multiline();
    SettingRow &options(std::initializer_list<const char *> list);
    SettingRow &options(const QStringList &list);
    SettingRow &optionsOf(Values function);
    SettingRow &shownAsIs();
    SettingRow &optionPositions();
    SettingRow &timeout(std::initializer_list<int> optionSeconds, int outOfRange);
    SettingRow &byDefault(const QVariant &value);
    SettingRow &defaultFrom(Default function);
    // A default that reads the clock's moment.
    SettingRow &defaultFromClock(Default function);
    SettingRow &readOnlyWhen(ReadOnlyRule when);
    SettingRow &role(int writeOperation);
    SettingRow &judged(SettingRule how);
    SettingRow &onWrite(WriteEffect what);
    SettingRow &fromClock();
    SettingRow &follows(int setting, Follow function);
    SettingRow &pinRule(const PinFacts &facts);

    // The rows by identifier, built once; they read the store through the
    // functions above, which may reach what it keeps (a friend).
    static const SettingRow *at(int setting);
    // The PIN settings, in identifier order.
    static const QVector<int> &pinSettings();

private:
    static const QVector<SettingRow> &table();
};

} // namespace Pelmora

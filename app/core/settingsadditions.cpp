// The program's own settings (model numbers, module options, contacts and
// the System* proxies onto the unit configuration), the thresholds, the
// product texts and the configuration save of the proxies.
#include "settings.h"

#include "settingplaces_p.h"
#include "settingslogging.h"

#include <iconfigureunitpresenter.h>
#include <numberrule.h>
#include <unitcatalogue.h>

#include <QHash>
#include <QScopedValueRollback>
#include <QtMath>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace App {

namespace {

using Unit = UnitIndex;

// Marks a label for translation without translating it, so the const tables below keep the plain
// English text. settingLabel translates it at run time with tr, which finds it only while the
// context named here matches the class.
#define S_(text) QT_TRANSLATE_NOOP("App::Settings", text)

// The store group that fileValue, setSettingValue and the thresholds share; a value written under
// another group would not be read back here.
const QString allGroup = QStringLiteral("All");

using Shell = Pelmora::IShellPresenter;

// A number's limits and decimals (-1: none).
struct NumberRule
{
    double minimum;
    double maximum;
    int decimals;
    double fallback; // the default; NaN: the row's defaultText
};

// One row of the tables below. A row does not name its setting: its position does, so rows must
// stay in the order of the ids, and a new row belongs at the end of its table together with its
// id.
struct Addition
{
    int operation; // the write's operation (IShellPresenter)
    const char *type;
    const char *label;
    const char *defaultText; // nullptr: no default (or the number's below)
    std::initializer_list<const char *> options;
    bool readOnly = false;
    const NumberRule *number = nullptr; // nullptr: the interface's
};

// Seconds, in tenths, that an output contact holds; whole seconds that an
// input contact waits.
constexpr NumberRule holdDuration{0.1, 5, 1, 0.5};
// The NaN is never given out as a default: the rows that use this rule carry the text "5", and
// defaultValueForSetting looks at the text before it looks at the number.
constexpr NumberRule contactDelay{0, 255, -1, std::numeric_limits<double>::quiet_NaN()};

// An initializer_list only points at its array. These named lists live as long as the program, so
// the rows that copy them stay valid; a list local to a function would leave them dangling.
const std::initializer_list<const char *> contactSources = {
    "None", "Summary (Any active alarm)", "Transformer Overtemp Warning", "Transformer Overtemp Alarm",
    "Breaker Trip (Bell asserted)", "EPO"};
const std::initializer_list<const char *> internalContacts = {"Disabled", "TVSS Status", "Fan Fault", "Ground Fault"};
const std::initializer_list<const char *> formTypes = {"Form A", "Form B"};
const std::initializer_list<const char *> disabledEnabled = {"Disabled", "Enabled"};

// Ids 126 to 135.
const std::array<Addition, 10> modelAndModuleSettings = {{
    {Shell::ChangeUnitInformation, "text", S_("XFMR Model Number"), nullptr, {}},
    {Shell::ChangeUnitInformation, "text", S_("TOLVAR Left 1 Model Number"), nullptr, {}},
    {Shell::ChangeUnitInformation, "text", S_("TOLVAR Left 2 Model Number"), nullptr, {}},
    {Shell::ChangeUnitInformation, "text", S_("TOLVAR Right 1 Model Number"), nullptr, {}},
    {Shell::ChangeUnitInformation, "text", S_("TOLVAR Right 2 Model Number"), nullptr, {}},
    {Shell::EditUnitSettings, "combo", S_("Restart Procedure"), "Manual", {"Manual", "Auto"}, true},
    {Shell::EditUnitSettings, "combo", S_("Overtemperature Shutdown"), "Disabled", disabledEnabled, true},
    // Offered to the service user alone (ShellPresenter::adminUpsSettings).
    {Shell::ChangeServiceUnitSettings, "combo", S_("Voltage Measurement Module"), "480V", {"480V", "600V"}, true},
    {Shell::ChangeServiceUnitSettings, "combo", S_("Dual Input Synchronization Module"), "Disabled", disabledEnabled, true},
    {Shell::ChangeServiceUnitSettings, "combo", S_("No Monitoring"), "Disabled", disabledEnabled, true},
}};

// Ids 150 to 183.
const std::array<Addition, 34> contactSettings = {{
    {Shell::ChangeOutputContacts, "combo", S_("Output Contact 1"), "Summary (Any active alarm)", contactSources},
    {Shell::ChangeOutputContacts, "combo", S_("Output Contact 2"), "None", contactSources},
    {Shell::ChangeOutputContacts, "", S_("Output Contact Hold Duration 1"), nullptr, {}, false, &holdDuration},
    {Shell::ChangeOutputContacts, "", S_("Output Contact Hold Duration 2"), nullptr, {}, false, &holdDuration},
    {Shell::ChangeInputContacts, "text", S_("External Input Contact 1"), "Disabled", {"Disabled"}},
    {Shell::ChangeInputContacts, "text", S_("External Input Contact 2"), "Disabled", {"Disabled"}},
    {Shell::ChangeInternalInputContacts, "text", S_("Internal Input Contact 1"), "TVSS Status", internalContacts},
    {Shell::ChangeInternalInputContacts, "text", S_("Internal Input Contact 2"), "Fan Fault", internalContacts},
    {Shell::ChangeInternalInputContacts, "text", S_("Internal Input Contact 3"), "Ground Fault", internalContacts},
    {Shell::ChangeInternalInputContacts, "text", S_("Internal Input Contact 4"), "Disabled", internalContacts},
    {Shell::ChangeInternalInputContacts, "text", S_("Internal Input Contact 5"), "Disabled", internalContacts},
    {Shell::ChangeInternalInputContacts, "text", S_("Internal Input Contact 6"), "Disabled", internalContacts},
    {Shell::ChangeInternalInputContacts, "text", S_("Internal Input Contact 7"), "Disabled", internalContacts},
    {Shell::ChangeInternalInputContacts, "text", S_("Internal Input Contact 8"), "Disabled", internalContacts},
    {Shell::ChangeInputContacts, "combo", S_("Input Form Type"), "Form A", formTypes},
    {Shell::ChangeInputContacts, "combo", S_("Input Form Type"), "Form A", formTypes},
    {Shell::ChangeInternalInputContacts, "combo", S_("Input Form Type"), "Form A", formTypes},
    {Shell::ChangeInternalInputContacts, "combo", S_("Input Form Type"), "Form A", formTypes},
    {Shell::ChangeInternalInputContacts, "combo", S_("Input Form Type"), "Form A", formTypes},
    {Shell::ChangeInternalInputContacts, "combo", S_("Input Form Type"), "Form A", formTypes},
    {Shell::ChangeInternalInputContacts, "combo", S_("Input Form Type"), "Form A", formTypes},
    {Shell::ChangeInternalInputContacts, "combo", S_("Input Form Type"), "Form A", formTypes},
    {Shell::ChangeInternalInputContacts, "combo", S_("Input Form Type"), "Form A", formTypes},
    {Shell::ChangeInternalInputContacts, "combo", S_("Input Form Type"), "Form A", formTypes},
    {Shell::ChangeInputContacts, "int", S_("External Input Contact 1 Delay"), "5", {}, false, &contactDelay},
    {Shell::ChangeInputContacts, "int", S_("External Input Contact 2 Delay"), "5", {}, false, &contactDelay},
    {Shell::ChangeInternalInputContacts, "int", S_("Internal Input Contact 1 Delay"), "5", {}, false, &contactDelay},
    {Shell::ChangeInternalInputContacts, "int", S_("Internal Input Contact 2 Delay"), "5", {}, false, &contactDelay},
    {Shell::ChangeInternalInputContacts, "int", S_("Internal Input Contact 3 Delay"), "5", {}, false, &contactDelay},
    {Shell::ChangeInternalInputContacts, "int", S_("Internal Input Contact 4 Delay"), "5", {}, false, &contactDelay},
    {Shell::ChangeInternalInputContacts, "int", S_("Internal Input Contact 5 Delay"), "5", {}, false, &contactDelay},
    {Shell::ChangeInternalInputContacts, "int", S_("Internal Input Contact 6 Delay"), "5", {}, false, &contactDelay},
    {Shell::ChangeInternalInputContacts, "int", S_("Internal Input Contact 7 Delay"), "5", {}, false, &contactDelay},
    {Shell::ChangeInternalInputContacts, "int", S_("Internal Input Contact 8 Delay"), "5", {}, false, &contactDelay},
}};

// The table row of an addition setting other than a System* proxy.
const Addition *addition(int setting)
{
    // The distance from the first id is the row: 126 gives row 0 and 135 gives row 9. There is no
    // other bounds check, so an id added inside the range needs its row as well.
    if (setting >= Settings::XfmrModelNumber && setting <= Settings::HIBNoMonitoring)
        return &modelAndModuleSettings[size_t(setting - Settings::XfmrModelNumber)];
    // The same step with a base of 150: the first "Input Form Type" is row 14, id 164, and the
    // first delay is row 24, id 174.
    if (setting >= Settings::OutputContact1ContactSource && setting <= Settings::InputContactDelayEnd)
        return &contactSettings[size_t(setting - Settings::OutputContact1ContactSource)];
    // The ids from 136 to 149 and the library's own end here. Callers take nullptr as "no row" and
    // turn to ISettings, except writeOperation, which then answers -1.
    return nullptr;
}

// Gives nullptr both for a setting without a row and for a row without limits of its own; in
// either case the limits and decimals come from ISettings.
const NumberRule *numberRule(int setting)
{
    const Addition *row = addition(setting);
    return row ? row->number : nullptr;
}

// A unit setting, read on the board that holds it for the unit: SYSTEM but
// where its catalogue row names another.
struct Proxy
{
    // A UnitIndex number, while visibleBy below is a Settings id. The two count separately and
    // must not be mixed, although both are plain ints and some names occur in both.
    int unitSetting;
    int visibleBy = -1; // shown while that setting holds visibleValue
    const char *visibleValue = nullptr;
};

// Ids 136 to 149.
const std::array<Proxy, 14> proxies = {{
    {Unit::EventLatchingEnabled},
    {Unit::MainsInputVoltageRating, Settings::XfmrInstalled, "Yes"},
    {Unit::MainsVoltageRating},
    {Unit::OverVoltageAlarmThreshold, Settings::SystemOverVoltageEnable, "Yes"},
    {Unit::UnderVoltageAlarmThreshold, Settings::SystemUnderVoltageEnable, "Yes"},
    {Unit::OverVoltageAlarmEnabled},
    {Unit::UnderVoltageAlarmEnabled},
    {Unit::Frequency},
    {Unit::FrequencyDeviationThreshold, Settings::SystemFrequencyDeviationEnable, "Yes"},
    {Unit::FrequencyDeviationAlarmEnabled},
    {Unit::EPOInstalled},
    {Unit::LEPOEnabled, Settings::SystemEPOInstalled, "Yes"},
    {Unit::REPOEnabled, Settings::SystemEPOInstalled, "Yes"},
    {Unit::XfmrInstalled},
}};

// The checked way to a row: unlike proxyUnitSetting it accepts any id, so visibilitySetting and
// visibilityValue can call it without asking isSystemProxy first.
const Proxy *proxy(int setting)
{
    if (setting < Settings::StartSystemSettings || setting > Settings::EndSystemSettings)
        return nullptr;
    return &proxies[size_t(setting - Settings::StartSystemSettings)];
}

// The Threshold value is the index, so the order must follow that enum. The texts become numbers
// only in thresholdValue, when the store holds no usable number.
const std::array<const char *, Settings::NumThresholds> thresholdDefaults = {{
    "", "40.0", "40.0", "80.0", "90.0", "33.0", "5.0", "90.0", "90.0", "9000", "8000", "9000", "8000",
}};

// The options are left untranslated, because the defaults in the tables are written with the same
// texts and have to match an option.
QStringList texts(std::initializer_list<const char *> list)
{
    QStringList result;
    result.reserve(int(list.size()));
    for (const char *text : list)
        result.append(QString::fromLatin1(text));
    return result;
}

// Takes the two characters of a model number that stand for its power, in upper case, as the
// lookup is exact: "63" gives 625 and "M1" gives 1100. A code not in the list gives 0.
int kvaForCode(const QString &code)
{
    static const QHash<QString, int> codes = {
        {QStringLiteral("20"), 200}, {QStringLiteral("23"), 225}, {QStringLiteral("25"), 250},
        {QStringLiteral("30"), 300}, {QStringLiteral("40"), 400}, {QStringLiteral("50"), 500},
        {QStringLiteral("60"), 600}, {QStringLiteral("63"), 625}, {QStringLiteral("75"), 750},
        {QStringLiteral("80"), 800}, {QStringLiteral("M0"), 1000}, {QStringLiteral("M1"), 1100},
        {QStringLiteral("M2"), 1200}};
    return codes.value(code, 0);
}

} // namespace

int Settings::writeOperation(int setting) const
{
    if (setting < CUSTOM_SETTING)
        return ISettings::writeOperation(setting);
    // The unit configuration's own, as it declares them.
    if (isSystemProxy(setting))
        return UnitCatalogue::role(Unit::UnitBoards(proxyBoard(setting)), proxyUnitSetting(setting));
    const Addition *row = addition(setting);
    return row ? row->operation : -1;
}

// A place with a negative textRoom sets no limit of its own, and the library's answer applies. A
// room of 0 is a real limit and is returned as such.
int Settings::textBytes(int setting) const
{
    const int room = settingPlace(setting).textRoom;
    return room >= 0 ? room : ISettings::textBytes(setting);
}

int Settings::keyOperation(const QString &key) const
{
    // The status views' levels, kept under "All/Thresholds", are the gauge
    // setup's; a removal of "All" takes them too.
    const QLatin1String thresholds("Thresholds");
    // An empty key stands for the whole group. The slash is part of the test so that only entries
    // below "Thresholds" match, not another key that merely begins with the same letters.
    if (key.isEmpty() || key == thresholds || key.startsWith(thresholds + QLatin1Char('/')))
        return Pelmora::IShellPresenter::SetUpGauge;
    return -1;
}

int Settings::settingCount() const
{
    return NumAdditionalSettings;
}

bool Settings::isSystemProxy(int setting)
{
    return setting >= StartSystemSettings && setting <= EndSystemSettings;
}

int Settings::proxyBoard(int setting)
{
    return UnitCatalogue::holder(proxyUnitSetting(setting), Unit::SYSTEM);
}

// Indexes without a check, so the caller must know that the setting is a proxy. An id outside 136
// to 149 would read beyond the table; proxyBoard passes the same condition on.
int Settings::proxyUnitSetting(int setting)
{
    return proxies[size_t(setting - StartSystemSettings)].unitSetting;
}

// The way back from a stored "group/key" path to the proxy that shows it. Each path is built from
// the board and unit setting of its row and compared exactly; a path that no proxy stands for
// gives -1.
int Settings::proxyAt(const QString &path)
{
    for (size_t n = 0; n < proxies.size(); ++n) {
        const int setting = StartSystemSettings + int(n);
        const int unitSetting = proxies[n].unitSetting;
        const QString key = Unit::settingGroup(Unit::UnitBoards(proxyBoard(setting)), unitSetting)
                + QLatin1Char('/') + Unit::settingKey(unitSetting);
        if (key == path)
            return setting;
    }
    return -1;
}

bool Settings::isTransformerModel(const QString &modelNumber)
{
    return UnitCatalogue::isTransformerModel(modelNumber);
}

QString Settings::transformerUnitName(int rating)
{
    return tr("%1kVA Telsaro QUESSA").arg(rating);
}

// Renames the unit only while it still has the name generated for the previous rating. When the
// rating goes from 225 to 300, a name built from 225 is rebuilt with 300, but a name that somebody
// typed in stays as it is.
void Settings::followTransformerRating(Pelmora::ISettings &settings, int previous, int rating)
{
    if (rating == previous || settings.settingValue(UnitName).toString() != transformerUnitName(previous))
        return;
    const OwnWrites own(settings);
    settings.setSettingValue(UnitName, transformerUnitName(rating));
}

// The model number is put in upper case before the test, so its spelling in small letters gives
// the same product text.
QString Settings::productName(const QString &modelNumber) const
{
    return isTransformerModel(modelNumber.toUpper()) ? tr("Telsaro QUESSA") : tr("Telsaro VANDREL");
}

// The list is indexed by unit setting and has invalid entries in its gaps, so its size says
// nothing about waiting values; only a valid entry counts.
bool Settings::hasPendingSystemValues() const
{
    return std::any_of(m_pendingSystemValues.cbegin(), m_pendingSystemValues.cend(),
                       [](const QVariant &value) { return value.isValid(); });
}

// The value for readers: what fileValue finds, replaced by the default where it cannot be a value
// of this setting. Proxies and settings that read the clock are passed through unjudged.
QVariant Settings::settingValue(int setting) const
{
    const QVariant held = fileValue(setting);
    // Read as held, whatever its range or step: the rules judge writes.
    // Only a value that is no value of its kind (no number, an option not
    // in its list, a timeout none of its options) reads as the default, for
    // every reader alike; the program's start names it.
    if (!isSystemProxy(setting) && !readsClock(setting) && !isOfItsKind(setting, held))
        return canonicalValue(setting, defaultValueForSetting(setting));
    return held;
}

// Looks in a fixed order and stops at the first source that answers: for a proxy the waiting
// value, then the board; otherwise the library, the clock settings' default, and last the "All"
// group with the default as its fallback.
QVariant Settings::fileValue(int setting) const
{
    if (isSystemProxy(setting)) {
        const int unitSetting = proxyUnitSetting(setting);
        // A waiting value hides the board's until it is saved, so a reader sees what was just
        // written. value() gives an invalid QVariant for an index past the end, so the list may be
        // shorter than the unit setting.
        const QVariant pending = m_pendingSystemValues.value(unitSetting);
        if (pending.isValid())
            return pending;
        return m_unit.settingValue(proxyBoard(setting), unitSetting);
    }

    const QVariant base = ISettings::settingValue(setting);
    if (base.isValid())
        return base;
    if (readsClock(setting))
        return defaultValueForSetting(setting);
    const QString key = keyForSetting(setting);
    if (key.isEmpty())
        return {};
    const QVariant value = getValue(allGroup, key, defaultValueForSetting(setting));
    if (settingType(setting) == QLatin1String("duration")) {
        // An export holds the date-time that this gives.
        if (value.type() == QVariant::DateTime)
            return value;
        return convertDuration(value.toString());
    }
    // A number as its frames take it, however an older file spells it.
    return canonicalValue(setting, value);
}

// Judges, normalises and stores one value. True means taken, which for a proxy can mean only noted
// for the later configuration save; false means that the user may not write it or that a rule
// refused it, and nothing has changed.
bool Settings::setSettingValue(int setting, const QVariant &written)
{
    if (!m_pinsJudged && !writeAllowed(setting, written))
        return false;
    const QString refusal = writeRefusal(setting, written);
    if (!refusal.isEmpty()) {
        qCWarning(lcSettings).noquote() << keyForSetting(setting) << "not changed:" << refusalLine(setting, written, refusal);
        return false;
    }
    // Kept, cached and handed on in its one form, whatever its spelling: a
    // value of the unit configuration in the form of its board row.
    const QVariant value = isSystemProxy(setting) ? UnitCatalogue::canonical(proxyUnitSetting(setting), written)
                                                  : canonicalValue(setting, written);
    if (isSystemProxy(setting)) {
        // A value of the unit configuration, judged by its role above: now,
        // not only when the configuration save runs. One it holds already
        // leaves nothing to save.
        const QVariant current = settingValue(setting);
        // The types are compared as well because QVariant converts when it compares: the text
        // "480" and the number 480 would pass as equal, and a change of form would not be saved.
        if (current.userType() == value.userType() && current == value)
            return true;
        const int unitSetting = proxyUnitSetting(setting);
        // Grows just far enough for this index; the new entries in between are invalid and mean
        // "not changed". A first write to unit setting 12 gives a list of 13 with one valid entry.
        if (m_pendingSystemValues.size() <= unitSetting)
            m_pendingSystemValues.resize(unitSetting + 1);
        m_pendingSystemValues[unitSetting] = value;
        // The save is left to the timer, so that several writes in a row can go to the unit
        // configuration together. In a read-only store the timer does not start, and the value
        // stays in the list, where fileValue still finds it.
        if (access() == Access::ReadWrite)
            m_configSaveTimer.start();
        return true;
    }

    // Values that the library stores itself end here. What it does not take is written to the
    // "All" group below, followed by the signal and the followers.
    if (ISettings::setSettingValue(setting, value))
        return true;
    const QString key = keyForSetting(setting);
    if (key.isEmpty())
        return true; // the interface has warned about the unknown id
    // A duration is kept as its text; its date-time (what settingValue and
    // an export give) is written back as that text.
    if (settingType(setting) == QLatin1String("duration")
        && (value.type() == QVariant::DateTime || value.type() == QVariant::Time)) {
        // Only the time of day is kept, in the format that params gives for this setting;
        // fileValue turns the text back into a date-time with convertDuration.
        const QTime time = value.type() == QVariant::Time ? value.toTime() : value.toDateTime().time();
        setValue(allGroup, key, time.toString(params(setting).toString()));
    } else {
        setValue(allGroup, key, value);
    }
    // Sent after the value is stored, so a receiver that reads the setting gets the new one. The
    // followers come later and send their own signals through their own writes.
    Q_EMIT settingChanged(setting);
    if (setting == GettingStartedVisible)
        welcomePageWritten();
    applyFollowers(setting, value);
    return true;
}

// Writes each follower through setSettingValue, so it passes the same rules and may have followers
// in turn. A follower that is refused is logged there and does not undo the leader. The comparison
// by text ends the chain once nothing changes.
void Settings::applyFollowers(int setting, const QVariant &value)
{
    // Each setting that follows this one takes what its follow-up gives,
    // the value the screens propose (the network time's "None" once the
    // protocol is not Network, the model number's product texts); one it
    // leaves where it stands is not written again. A Save or an import
    // that holds a follower writes it after its leader.
    const QList<int> followers = settingsToUpdate(setting);
    for (int follower : followers) {
        const QVariant followed = settingValueUpdated(follower, setting, value);
        if (followed.isValid() && followed.toString() != settingValue(follower).toString())
            setSettingValue(follower, followed);
    }
}

// Works out what one follower becomes for a model number without writing anything. An invalid
// result means that nothing follows; settingValueUpdated then puts the held value in its place.
QVariant Settings::followModelNumber(int setting, const QVariant &modelNumber) const
{
    const QString model = modelNumber.toString();
    // Another product line names itself.
    if (!isTransformerModel(model))
        return setting == UnitName || setting == ModelType ? QVariant(productName(model)) : QVariant();
    // Too short for a kVA code: nothing follows it yet.
    if (model.size() <= 3)
        return {};
    switch (setting) {
    case ModelType:
        return tr("Telsaro QUESSA");
    case KvaCapacity:
    case KvaRating:
        // The code is the third and fourth character, which the length test above guarantees to
        // exist. With "6" and "3" there the result is 625. An unknown code gives 0, which is a
        // valid value here and not "nothing follows".
        return kvaForCode(model.mid(2, 2).toUpper());
    case UnitName: {
        // The name is the transformer's: after XFM 1's power, not the code's.
        // Until the unit configuration is there, its stored value stands in.
        const QVariant rating = m_unit.isValid()
                ? m_unit.settingValue(Unit::START_XFM, Unit::XfmrOutputPowerRating)
                : getValue(Unit::settingGroup(Unit::START_XFM, Unit::XfmrOutputPowerRating),
                           Unit::settingKey(Unit::XfmrOutputPowerRating), QVariant());
        return transformerUnitName(rating.toInt());
    }
    default:
        return {};
    }
}

QVariant Settings::defaultValueForSetting(int setting) const
{
    if (isSystemProxy(setting))
        return m_unit.defaultValue(proxyBoard(setting), proxyUnitSetting(setting));
    // These two defaults depend on the model number that is held now, so they change with it.
    // Reading it from here cannot loop, since its own default does not ask for either of them.
    if (setting == ModelType || setting == UnitName)
        return productName(settingValue(ModelNumber).toString());
    if (const Addition *row = addition(setting)) {
        // The text goes first, then the number's fallback. A contact delay therefore starts at
        // "5", a hold duration, which has no text, at 0.5, and a model number, which has neither,
        // gets an invalid value.
        if (row->defaultText)
            return QString::fromLatin1(row->defaultText);
        return row->number && !qIsNaN(row->number->fallback) ? QVariant(row->number->fallback) : QVariant();
    }
    return ISettings::defaultValueForSetting(setting);
}

QString Settings::settingType(int setting) const
{
    if (isSystemProxy(setting)) {
        // The unit configuration's presenter may not be there yet. The proxy methods that ask it
        // for descriptions check for this and answer with an empty text, an invalid value or -1.
        auto *presenter = m_unit.presenter();
        return presenter ? presenter->settingType(proxyUnitSetting(setting)) : QString();
    }
    if (const Addition *row = addition(setting))
        return QString::fromLatin1(row->type);
    return ISettings::settingType(setting);
}

// A custom label wins over every other source, but only when the caller asks for it. The library
// is then called with false, because the custom label has already been looked up here.
QString Settings::settingLabel(int setting, bool useCustom) const
{
    if (useCustom) {
        const QString custom = getCustomLabel(CustomLabelsName, keyForSetting(setting));
        if (!custom.isEmpty())
            return custom;
    }
    if (isSystemProxy(setting)) {
        auto *presenter = m_unit.presenter();
        return presenter ? presenter->settingLabel(proxyUnitSetting(setting)) : QString();
    }
    if (const Addition *row = addition(setting))
        return tr(row->label);
    return ISettings::settingLabel(setting, false);
}

QString Settings::suffixForSetting(int setting) const
{
    if (isSystemProxy(setting)) {
        auto *presenter = m_unit.presenter();
        return presenter ? presenter->suffixForSetting(proxyUnitSetting(setting)) : QString();
    }
    return ISettings::suffixForSetting(setting);
}

// A proxy names its own condition where its row has one: the over-voltage threshold shows only
// while the over-voltage enable reads "Yes". Rows without a condition, and all other settings, use
// the library's.
int Settings::visibilitySetting(int setting) const
{
    const Proxy *row = proxy(setting);
    return row && row->visibleBy >= 0 ? row->visibleBy : ISettings::visibilitySetting(setting);
}

QVariant Settings::visibilityValue(int setting) const
{
    const Proxy *row = proxy(setting);
    return row && row->visibleValue ? QVariant(QString::fromLatin1(row->visibleValue)) : ISettings::visibilityValue(setting);
}

double Settings::minimumValue(int setting) const
{
    if (isSystemProxy(setting)) {
        auto *presenter = m_unit.presenter();
        return presenter ? presenter->minimumValue(proxyUnitSetting(setting)) : -1;
    }
    if (const NumberRule *rule = numberRule(setting))
        return rule->minimum;
    return ISettings::minimumValue(setting);
}

double Settings::maximumValue(int setting) const
{
    if (isSystemProxy(setting)) {
        auto *presenter = m_unit.presenter();
        return presenter ? presenter->maximumValue(proxyUnitSetting(setting)) : -1;
    }
    if (const NumberRule *rule = numberRule(setting))
        return rule->maximum;
    return ISettings::maximumValue(setting);
}

QVariant Settings::valueForOption(int setting, int optionIndex, const QVariantList &changedVals) const
{
    if (isSystemProxy(setting))
        return m_unit.valueForOption(proxyUnitSetting(setting), optionIndex);
    return ISettings::valueForOption(setting, optionIndex, changedVals);
}

int Settings::optionForValue(int setting, const QVariant &value, const QVariantList &changedVals) const
{
    if (isSystemProxy(setting))
        return m_unit.optionForValue(proxyUnitSetting(setting), value);
    return ISettings::optionForValue(setting, value, true, changedVals);
}

int Settings::decimals(int setting) const
{
    if (isSystemProxy(setting)) {
        auto *presenter = m_unit.presenter();
        return presenter ? presenter->decimals(proxyUnitSetting(setting)) : -1;
    }
    if (const NumberRule *rule = numberRule(setting))
        return rule->decimals;
    return ISettings::decimals(setting);
}

bool Settings::readOnly(int setting, const QVariantList &changedVals) const
{
    if (isSystemProxy(setting))
        return m_unit.readOnly(proxyUnitSetting(setting));
    // The row can only add a restriction. One that is not marked read-only is still put to the
    // library, which may lock it.
    if (const Addition *row = addition(setting)) {
        if (row->readOnly)
            return true;
    }
    return ISettings::readOnly(setting, changedVals);
}

QVariant Settings::params(int setting) const
{
    if (isSystemProxy(setting)) {
        auto *presenter = m_unit.presenter();
        return presenter ? presenter->params(proxyUnitSetting(setting)) : QVariant();
    }
    return ISettings::params(setting);
}

bool Settings::isSupported(int setting) const
{
    // Pairs of first and last id, both included. The last two are the tables above, 126 to 135 and
    // 150 to 183; the proxies between them, 136 to 149, are not listed. A new id needs its place
    // here too.
    static const std::array<std::pair<int, int>, 14> ranges = {{
        {0, 3}, {25, 25}, {28, 31}, {39, 39}, {45, 49}, {54, 56}, {59, 61}, {63, 63}, {65, 69},
        {72, 80}, {82, 86}, {88, 91}, {126, 135}, {150, 183},
    }};
    return std::any_of(ranges.cbegin(), ranges.cend(), [setting](const std::pair<int, int> &range) {
        return setting >= range.first && setting <= range.second;
    });
}

QList<int> Settings::settingsToUpdate(int setting) const
{
    // The product texts and the ratings: what a model number gives them is
    // shown where they are, and what a save holds of them is written after
    // it.
    if (setting == ModelNumber)
        return {ModelType, UnitName, KvaCapacity, KvaRating};
    return ISettings::settingsToUpdate(setting);
}

QVariant Settings::settingValueUpdated(int settingToUpdate, int settingUpdated, const QVariant &settingValue,
                                       const QVariantList &changedVals) const
{
    if (settingUpdated != ModelNumber)
        return ISettings::settingValueUpdated(settingToUpdate, settingUpdated, settingValue, changedVals);
    // A setting that does not depend on the model number gets an invalid value, which
    // applyFollowers takes as nothing to write.
    if (!settingsToUpdate(ModelNumber).contains(settingToUpdate))
        return {};
    // What the write of the model number leaves: what follows it, else the
    // value held.
    const QVariant followed = followModelNumber(settingToUpdate, settingValue);
    // The parameter settingValue hides the method of the same name, so the call needs this->.
    // Returning the held value lets applyFollowers see that nothing has changed.
    return followed.isValid() ? followed : this->settingValue(settingToUpdate);
}

QStringList Settings::valuesForSetting(int setting, const QVariantList &changedVals) const
{
    if (isSystemProxy(setting))
        return m_unit.optionsForSelectedBoard(proxyUnitSetting(setting));
    // The library's protocols but its last, "Orsana", which this program
    // does not offer.
    if (setting == TimeProtocol)
        return ISettings::valuesForSetting(setting, changedVals).mid(0, 3);
    // A row without options gives an empty list; the library is not asked in its place.
    if (const Addition *row = addition(setting))
        return texts(row->options);
    return ISettings::valuesForSetting(setting, changedVals);
}

// For the program's own settings the enumerator's name is the key in the store, so renaming one
// loses the values already stored under the old name. An id without an enumerator gives an empty
// key, which the callers test for.
QString Settings::keyForSetting(int setting) const
{
    if (setting < CUSTOM_SETTING)
        return ISettings::keyForSetting(setting);
    return QString::fromLatin1(m_additionEnum.valueToKey(setting));
}

double Settings::decimalsRound(int setting) const
{
    const int digits = decimals(setting);
    return digits > 0 ? 0.5 * qPow(10.0, -digits) : 0.0;
}

// The prefix must stay the one that keyOperation looks for, or the levels would lose their write
// permission. A threshold without a name gives an empty key, which stops both reading and writing.
QString Settings::thresholdKey(Threshold threshold) const
{
    const char *name = m_thresholdEnum.valueToKey(threshold);
    return name ? QLatin1String("Thresholds/") + QLatin1String(name) : QString();
}

double Settings::thresholdValue(Threshold threshold) const
{
    const QString key = thresholdKey(threshold);
    if (key.isEmpty())
        return 0;
    // The key may exist for an enumerator that lies outside the table, so the index is checked
    // again before the default is taken.
    const QString defaultText = threshold >= 0 && threshold < NumThresholds
            ? QString::fromLatin1(thresholdDefaults[size_t(threshold)])
            : QString();
    // Read as held, whatever its range; one that is no number reads as its
    // default, as nothing stored does.
    double level = 0;
    if (Pelmora::NumberRule::read(getValue(allGroup, key, QVariant()), &level))
        return level;
    return defaultText.toDouble();
}

bool Settings::setThresholdValue(Threshold threshold, double value)
{
    if (thresholdKey(threshold).isEmpty())
        return false;
    return setThresholds({{threshold, value}}).isEmpty();
}

void Settings::saveConfPresenterSettings()
{
    // Stopped before anything else, so that a save called directly is not followed by a second one
    // from the timer.
    m_configSaveTimer.stop();
    // A read-only store writes nowhere, the unit configuration included.
    if (m_access == Access::ReadOnly || !hasPendingSystemValues())
        return;
    // The waiting values are left in the list here, so they still read back and a later call can
    // save them.
    if (!m_unit.isValid()) {
        qCWarning(lcSettings) << "System settings wait for the unit configuration presenter";
        return;
    }

    // The list is emptied before the save starts, so a value written while it runs goes into a
    // fresh list and is not lost or sent twice. After the save, reads come from the board again.
    const QVector<QVariant> pending = std::exchange(m_pendingSystemValues, {});
    // Marks the time in which the unit configuration is written through the proxies. The rollback
    // restores the earlier state on every way out of the function.
    const QScopedValueRollback<bool> throughProxies(m_savingProxies, true);
    if (!m_unit.saveSystemSettings(pending.toList())) {
        qCWarning(lcSettings).noquote() << "System settings not saved, the unit configuration refuses them:"
                                        << m_unit.lastValidationResults(Unit::SYSTEM).trimmed();
    }
}

// Saves a set of values keyed by setting id as text. Rules and permissions are judged for all of
// them first, then the unit configuration is saved, then the rest is written one by one. On false,
// m_lastSaveResults holds the reason.
bool Settings::saveSettings(const QVariantMap &values)
{
    m_lastSaveResults.clear();
    QList<int> settings;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        bool number = false;
        const int setting = it.key().toInt(&number);
        if (!number) {
            qCWarning(lcSettings) << "A save names no setting by" << it.key() << "- left out";
            continue;
        }
        settings.append(setting);
    }
    // The map sorts its keys as text, with "10" before "9", so the ids are sorted as numbers
    // before inWriteOrder arranges them.
    std::sort(settings.begin(), settings.end());
    settings = inWriteOrder(settings);
    const auto value = [&values](int setting) { return values.value(QString::number(setting)); };

    // Every value by its rule first, against the others as the Save leaves
    // them: a refused one keeps the whole Save out.
    QVariantList standing;
    // Builds a list indexed by setting id for the rules that compare settings with each other.
    // Saving ids 3 and 5 gives six entries, of which 0, 1, 2 and 4 are invalid because this save
    // does not touch them.
    for (int setting : qAsConst(settings)) {
        if (setting < 0)
            continue;
        while (standing.size() <= setting)
            standing.append(QVariant());
        standing[setting] = value(setting);
    }
    QStringList refused;
    // Goes through all the values instead of stopping at the first refusal, so that the message
    // names every one that has to be corrected.
    for (int setting : qAsConst(settings)) {
        const QString reason = writeRefusal(setting, value(setting), standing);
        if (!reason.isEmpty())
            refused << refusalLine(setting, value(setting), reason);
    }
    if (!refused.isEmpty()) {
        m_lastSaveResults = QLatin1String("\n\n") + refused.join(QLatin1Char('\n'));
        return false;
    }

    // A read-only store keeps the System* values waiting, as single writes do.
    if (m_access == Access::ReadOnly) {
        for (int setting : qAsConst(settings))
            setSettingValue(setting, value(setting));
        return true;
    }

    QVector<QVariant> system;
    for (int setting : qAsConst(settings)) {
        // The permissions are checked for the whole set before the first write, so a value this
        // user may not change does not leave the others half saved. Unlike the rules above, the
        // first one found ends the save.
        if (!m_pinsJudged && !writeAllowed(setting, value(setting))) {
            m_lastSaveResults = tr("\n\n%1 may not be changed by this user.").arg(settingLabel(setting, false));
            return false;
        }
        if (isSystemProxy(setting)) {
            const int unitSetting = proxyUnitSetting(setting);
            if (system.size() <= unitSetting)
                system.resize(unitSetting + 1);
            system[unitSetting] = value(setting);
        }
    }
    if (!system.isEmpty()) {
        // Values that single writes left waiting are saved first, on their own.
        savePendingConfiguration();
        if (!m_unit.isValid()) {
            m_lastSaveResults = tr("\n\nThe unit configuration is not available.");
            qCWarning(lcSettings) << "System settings not saved: no unit configuration presenter";
            return false;
        }
        const QScopedValueRollback<bool> throughProxies(m_savingProxies, true);
        // The unit configuration goes first because it can still refuse the values as a whole; the
        // settings below are then not written either.
        if (!m_unit.saveSystemSettings(system.toList())) {
            m_lastSaveResults = m_unit.lastValidationResults(Unit::SYSTEM);
            return false;
        }
    }
    // Written in the order found above, leaders before followers. A follower contained in this
    // save therefore replaces what applyFollowers has just derived for it.
    for (int setting : qAsConst(settings)) {
        if (!isSystemProxy(setting))
            setSettingValue(setting, value(setting));
    }
    return true;
}

// Carries out a waiting save at once instead of leaving it to the timer. With no timer running and
// nothing waiting it does nothing, so it can be called before any step that needs the unit
// configuration up to date.
void Settings::savePendingConfiguration()
{
    if (m_configSaveTimer.isActive() || hasPendingSystemValues())
        saveConfPresenterSettings();
}

} // namespace App

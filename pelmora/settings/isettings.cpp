/*
 * Holds the settings logic between callers and the stored values: a cache of pending writes,
 * custom labels, and the rules for date, time, zone and network time. Pending writes sit in
 * m_settingCache and m_valueCache, each beside the standing of whoever made it. flushCache replays
 * them in order under those standings; setUseSettingsCache drops them. Settings with a write
 * effect branch off through setDateTimeSetting, which caches them or carries out their step. init
 * has to run before a country or region is written, since it fills the zone tables these are
 * looked up in.
 */
#include "isettings.h"

#include "ishellpresenter.h"
#include "presentationmanager.h"
#include "rolegate.h"
#include "settingrows.h"
#include "settingslogging.h"
#include "translationmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QQmlEngine>
#include <QTimeZone>

#include <utility>

namespace Pelmora {

namespace {

const QString customLabelsKey = QStringLiteral("CustomLabels");

} // namespace

// Registers the type for QML by name only, so that its enums can be used there but no instance
// created. Skin names are the .rcc files of the skin folder without their four-character ending:
// "dark.rcc" becomes "dark".
ISettings::ISettings()
    : QObject(nullptr)
    , m_skinPath(QCoreApplication::applicationDirPath() + QStringLiteral("/data/skins/"))
{
    qmlRegisterUncreatableType<ISettings>("Pelmora", 1, 0, "ISettings",
                                          QStringLiteral("Cannot Instantiate Settings Object"));
    m_settingEnum = staticMetaObject.enumerator(staticMetaObject.indexOfEnumerator("Setting"));

    const QStringList skins = QDir(m_skinPath).entryList({QStringLiteral("*.rcc")}, QDir::Files,
                                                          QDir::Name | QDir::IgnoreCase);
    for (const QString &skin : skins)
        m_skinNames.append(skin.left(skin.size() - 4));
}

ISettings::~ISettings() = default;

void ISettings::init()
{
    // What the store sets up for itself is no user's write.
    const OwnWrites own(*this);
    buildZoneTables();
    syncSettingsCustomLabels();
    // The network time in use, as the configuration reads; nothing is
    // written, so a value the file holds stays there until a write.
    setNetworkTimeSetting(NetworkTimeType, settingValue(NetworkTimeType));
}

void ISettings::buildZoneTables()
{
    // The system's zones, read once for every store of the program: each
    // import and export opens one.
    struct ZoneTables
    {
        QList<QByteArray> ids;
        QMap<QByteArray, QString> names;
        QHash<QString, QStringList> countryRegions;
    };
    // Built on the first call and shared from then on. The members assigned below are implicitly
    // shared copies, so a further store costs no new reading of the zones.
    static const ZoneTables tables = [] {
        ZoneTables made;
        made.ids = QTimeZone::availableTimeZoneIds();
        for (const QByteArray &id : qAsConst(made.ids)) {
            // Names carry spaces where ids carry underscores; runZoneStep turns them back.
            // "America/New_York" is named "America/New York" and listed as region "New York" of
            // "America". The split is at the first slash, so a three-part id keeps its last two
            // parts as the region. "UTC" has no slash and gets no entry among the countries.
            const QString name = QString::fromLatin1(id).replace(QLatin1Char('_'), QLatin1Char(' '));
            made.names.insert(id, name);
            const int slash = name.indexOf(QLatin1Char('/'));
            if (slash >= 0)
                made.countryRegions[name.left(slash)].append(name.mid(slash + 1));
        }
        return made;
    }();
    m_zoneIds = tables.ids;
    m_zoneNames = tables.names;
    m_countryRegions = tables.countryRegions;
}

void ISettings::syncSettingsCustomLabels()
{
    // Read once before the loop. The check below is for the key and not its value, so a label that
    // is present but empty counts as known and is not overwritten.
    const QVariantMap labels = getCustomLabelList(CustomLabelsName);
    for (int setting = 0; setting < CUSTOM_SETTING; ++setting) {
        const QString key = keyForSetting(setting);
        const bool known = labels.contains(key);
        if (isSupported(setting) && !known)
            setCustomLabel(CustomLabelsName, qMakePair(key, QVariant()));
        else if (!isSupported(setting) && known)
            removeCustomLabel(CustomLabelsName, key);
    }
}

namespace {

// A setting without a row counts as an ordinary one, with no effect of its own.
WriteEffect effectOf(int setting)
{
    const SettingRow *row = SettingRow::at(setting);
    return row ? row->effect : WriteEffect::None;
}

} // namespace

// Answers from the cache, or for a country or region from the zone. An invalid result means that
// neither had a value.
QVariant ISettings::settingValue(int setting) const
{
    const WriteEffect effect = effectOf(setting);
    if (m_useSettingsCache) {
        const QVariant cached = m_settingCache.value(setting);
        if (cached.isValid()) {
            // A cached time runs on with the clock.
            if (effect != WriteEffect::SetsTime)
                return cached;
            // Seconds since setTime cached the value. A time of 14:30:00 cached at 10:00:00 UTC
            // and read at 10:00:05 comes back as 14:30:05, expressed as a UTC date-time and not in
            // the type that was written.
            qint64 elapsed = 0;
            if (m_timeCachingMoment.isValid())
                elapsed = m_timeCachingMoment.secsTo(currentDateTimeUtc().time());
            return m_cachedDateTime.addSecs(elapsed);
        }
    }

    // The zone's country and region are parts of the zone.
    if (effect == WriteEffect::SetsZoneCountry || effect == WriteEffect::SetsZoneRegion) {
        const bool country = effect == WriteEffect::SetsZoneCountry;
        // Read through settingValue, so a zone that is still pending in the cache already shows in
        // its country and region. "Europe/Berlin" gives "Europe" and "Berlin".
        const QString zone = settingValue(TimeZone).toString();
        if (zone.isEmpty())
            return defaultValueForSetting(setting);
        const int slash = zone.indexOf(QLatin1Char('/'));
        // A zone without a region (UTC) is its own country, with an empty
        // region: not the host's region that an unread value would default to.
        if (slash < 0)
            return country ? zone : QString();
        return country ? zone.left(slash) : zone.mid(slash + 1);
    }
    return {};
}

namespace {

// A cached value that a write leaves as it is: the write needed no role
// (it changes nothing), so the value keeps the standing it was cached with.
bool sameValue(const QVariant &cached, const QVariant &value)
{
    // The types are compared first because QVariant's == may convert: a text "1" and a number 1
    // could pass as equal, though the write did change the value.
    return cached.isValid() && cached.userType() == value.userType() && cached == value;
}

} // namespace

// Captures who is writing at this moment, so that flushCache can judge the write by it later, when
// someone else may be in charge.
ISettings::Standing ISettings::standingNow() const
{
    Standing standing;
    standing.own = m_ownWrites > 0;
    standing.role = userRole();
    standing.neverSetUp = RoleGate::unitNeverSetUp(m_pm);
    return standing;
}

// Runs a write under a standing taken earlier. The program's own writes run with OwnWrites held; a
// user's write runs with the role and set-up state it was made with.
void ISettings::writeAs(const Standing &standing, const std::function<void()> &write)
{
    if (standing.own) {
        const OwnWrites own(*this);
        write();
        return;
    }
    // A user's write stays the user's inside the program's own flush.
    const int outer = std::exchange(m_ownWrites, 0);
    {
        const RoleGate::Replay asMade(standing.role, standing.neverSetUp);
        write();
    }
    m_ownWrites = outer;
}

void ISettings::cacheSetting(int setting, const QVariant &value)
{
    // Compared before the insert, while the old value is still there. If one user caches 5 and
    // another writes 5 again, the first standing stays; writing 6 replaces it with the second
    // user's.
    if (!sameValue(m_settingCache.value(setting), value) || !m_settingStanding.contains(setting))
        m_settingStanding.insert(setting, standingNow());
    m_settingCache.insert(setting, value);
    Q_EMIT settingChanged(setting);
}

// Ordinary settings are only kept here while the cache is on; false means that this method stored
// nothing. An unknown setting is warned about but still cached.
bool ISettings::setSettingValue(int setting, const QVariant &value)
{
    if (effectOf(setting) != WriteEffect::None)
        return setDateTimeSetting(setting, value);

    if (keyForSetting(setting).isEmpty())
        qCWarning(lcPelmoraSettings) << "setting" << setting << "is not a known setting identifier";
    if (!m_useSettingsCache)
        return false;
    cacheSetting(setting, value);
    return true;
}

// With this answer for each setting, syncSettingsCustomLabels adds labels and removes none.
bool ISettings::isSupported(int) const
{
    return true;
}

// Puts the zone first, then moves a setting ahead of a dependent that stands before it. If 7 has 5
// as a dependent, [5, 7] becomes [7, 5]. Dependents that are not in the list are ignored.
QList<int> ISettings::inWriteOrder(const QList<int> &settings) const
{
    QList<int> order = settings;
    if (order.removeAll(TimeZone) > 0)
        order.prepend(TimeZone);
    for (int setting : settings) {
        const QList<int> dependents = settingsToUpdate(setting);
        for (int dependent : dependents) {
            const int at = order.indexOf(dependent);
            if (at >= 0 && at < order.indexOf(setting)) {
                // The setting stands behind the dependent, so taking it out does not shift the
                // position it is inserted at.
                order.removeOne(setting);
                order.insert(at, setting);
            }
        }
    }
    return order;
}

void ISettings::setPM(PresentationManager *pm)
{
    m_pm = pm;
}

QString ISettings::skinPath() const
{
    return m_skinPath;
}

void ISettings::setTranslationManager(const QSharedPointer<TranslationManager> &translations)
{
    m_translations = translations;
}

// The default stands in for a missing group or key only. A key cached with an invalid value
// returns that invalid value.
QVariant ISettings::getCachedValue(const QString &group, const QString &key, const QVariant &defaultValue) const
{
    const auto groupIt = m_valueCache.constFind(group);
    if (groupIt == m_valueCache.cend())
        return defaultValue;
    const auto keyIt = groupIt->constFind(key);
    return keyIt == groupIt->cend() ? defaultValue : keyIt.value();
}

void ISettings::setCachedValue(const QString &group, const QString &key, const QVariant &value)
{
    // A key that is not cached yet reads as invalid, which sameValue never takes as equal, so its
    // first write records a standing. No signal is sent here; flushCache and setUseSettingsCache
    // announce these values.
    QMap<QString, Standing> &standings = m_valueStanding[group];
    if (!sameValue(getCachedValue(group, key, QVariant()), value) || !standings.contains(key))
        standings.insert(key, standingNow());
    m_valueCache[group].insert(key, value);
}

// Flips the switch alone and leaves pending values in place, unlike setUseSettingsCache, which
// also empties the cache.
void ISettings::setUseSettingsCacheFlag(bool on)
{
    if (on == m_useSettingsCache)
        return;
    m_useSettingsCache = on;
    Q_EMIT useSettingsCacheChanged();
}

// Drops whatever is pending, whichever way the switch goes; to keep the values, call flushCache
// first. Rollbacks are announced only when switching off.
void ISettings::setUseSettingsCache(bool on)
{
    // Has to come before the signals: with the flag still on, settingValue would hand listeners
    // the cached values being dropped.
    setUseSettingsCacheFlag(on);
    if (!on) {
        // Listeners re-read on these signals and so see the stored values.
        for (auto it = m_settingCache.cbegin(); it != m_settingCache.cend(); ++it) {
            Q_EMIT settingChanged(it.key());
            Q_EMIT settingRolledBack(it.key());
        }
        for (auto group = m_valueCache.cbegin(); group != m_valueCache.cend(); ++group) {
            for (auto key = group->cbegin(); key != group->cend(); ++key) {
                Q_EMIT valueChanged(group.key(), key.key());
                Q_EMIT valueRolledBack(group.key(), key.key());
            }
        }
    }
    m_timeCachingMoment = QTime();
    m_timeFormatAtCaching.clear();
    m_cachedDateTime = QDateTime();
    m_valueCache.clear();
    m_valueStanding.clear();
    m_settingCache.clear();
    m_settingStanding.clear();
}

// Writes out the pending values, settings before group values, and leaves the cache empty with its
// switch as it was.
void ISettings::flushCache()
{
    const bool wasOn = m_useSettingsCache;
    // Off while writing, or setSettingValue would put the values straight back into the cache. The
    // flag is set directly, so useSettingsCacheChanged is not emitted here or at the end.
    m_useSettingsCache = false;

    // Moved out before the first write, so getCachedValue, which does not look at the flag, finds
    // none of the old entries meanwhile. The moment and format of a cached time stay behind,
    // because setTime needs them.
    const QMap<int, QVariant> settings = std::exchange(m_settingCache, {});
    const QMap<int, Standing> settingStanding = std::exchange(m_settingStanding, {});
    const QMap<QString, QMap<QString, QVariant>> values = std::exchange(m_valueCache, {});
    const QMap<QString, QMap<QString, Standing>> valueStanding = std::exchange(m_valueStanding, {});

    // In the one write order: the zone first, so that a cached date or
    // time is applied in it, and each setting before those that follow it.
    // Each write is judged as the one who made it, not as who flushes.
    const QList<int> order = inWriteOrder(settings.keys());
    for (int setting : order) {
        switch (effectOf(setting)) {
        // Written as the zone they are parts of.
        case WriteEffect::SetsZoneCountry:
        case WriteEffect::SetsZoneRegion:
            break;
        // Cached as a date, written as the text a screen gives.
        case WriteEffect::SetsDate:
            // With a two-digit year the text loses the century, and setDate restores it: 2024 is
            // written as "24", parsed as 1924 and moved on by 100 years.
            writeAs(settingStanding.value(setting), [&] {
                setSettingValue(setting,
                                QLocale().toString(settings.value(setting).toDate(), params(setting).toString()));
            });
            break;
        case WriteEffect::None:
        case WriteEffect::SetsTime:
        case WriteEffect::SetsProtocol:
        case WriteEffect::SetsNetworkTime:
        case WriteEffect::SetsZone:
            writeAs(settingStanding.value(setting), [&] { setSettingValue(setting, settings.value(setting)); });
            break;
        }
    }

    for (auto group = values.cbegin(); group != values.cend(); ++group) {
        const QMap<QString, Standing> standings = valueStanding.value(group.key());
        for (auto key = group->cbegin(); key != group->cend(); ++key) {
            // Parts of the zone again, this time by key name; they are not written as values of
            // their own.
            if (key.key() == QLatin1String("TimeZoneCountry") || key.key() == QLatin1String("TimeZoneRegion"))
                continue;
            writeAs(standings.value(key.key()), [&] { setValue(group.key(), key.key(), key.value()); });
            Q_EMIT valueChanged(group.key(), key.key());
        }
    }

    m_useSettingsCache = wasOn;
}

// A missing entry gives an empty map. One of the wrong type does too, after a warning, so the
// label setters then start from an empty map.
QVariantMap ISettings::getCustomLabelList(const QString &group) const
{
    const QVariant stored = getValue(group, customLabelsKey, QVariant());
    if (stored.isValid() && !stored.canConvert<QVariantMap>()) {
        qCWarning(lcPelmoraSettings) << "custom labels of group" << group << "are not a map:" << stored;
        return {};
    }
    return stored.toMap();
}

QString ISettings::getCustomLabel(const QString &group, const QString &key) const
{
    return getCustomLabelList(group).value(key).toString();
}

// A group's labels are stored as one map under a single key, so changing one label reads the whole
// map and writes it back.
void ISettings::setCustomLabel(const QString &group, const QPair<QString, QVariant> &label)
{
    QVariantMap labels = getCustomLabelList(group);
    labels.insert(label.first, label.second);
    setValue(group, customLabelsKey, labels);
    Q_EMIT customLabelChanged(group);
}

void ISettings::removeCustomLabel(const QString &group, const QString &key)
{
    QVariantMap labels = getCustomLabelList(group);
    labels.remove(key);
    setValue(group, customLabelsKey, labels);
    Q_EMIT customLabelChanged(group);
}

// Merges into the stored labels: keys absent from newLabels keep theirs. The group is written once
// and announced once, however many labels come in.
void ISettings::setCustomLabels(const QString &group, const QVariantMap &newLabels)
{
    QVariantMap labels = getCustomLabelList(group);
    for (auto it = newLabels.cbegin(); it != newLabels.cend(); ++it)
        labels.insert(it.key(), it.value());
    setValue(group, customLabelsKey, labels);
    Q_EMIT customLabelChanged(group);
}

// Does nothing here. setNetworkTimeSetting calls it with the server in use whenever that may have
// changed.
void ISettings::setNetworkTime(const QString &) const
{
}

// The one source of "now" for caching, reading and writing a time, so that elapsed seconds are
// measured on the same clock.
QDateTime ISettings::currentDateTimeUtc() const
{
    return QDateTime::currentDateTimeUtc();
}

// Date, time, zone and network time.

bool ISettings::setDateTimeSetting(int setting, const QVariant &value)
{
    switch (effectOf(setting)) {
    case WriteEffect::SetsDate:
        return setDate(value);
    case WriteEffect::SetsTime:
        return setTime(value);
    case WriteEffect::SetsProtocol:
        return setTimeProtocol(value);
    case WriteEffect::SetsNetworkTime:
        return setNetworkTimeSetting(setting, value);
    case WriteEffect::SetsZone:
        return setTimeZone(value);
    case WriteEffect::SetsZoneCountry: {
        const QString country = value.toString();
        // The zone in use stays while it lies in that country (its region
        // written after it, as an import and the screens write them).
        if (!m_useSettingsCache && country == settingValue(TimeZoneCountry).toString())
            return false;
        // A country alone does not name a zone, so its first listed region is taken until a region
        // is written. "UTC" has no regions, and zoneOf returns it unchanged.
        const QStringList regions = m_countryRegions.value(country);
        const QString region = regions.isEmpty() ? QString() : regions.first();
        // Only the zone is cached or applied, and the country is read back from it. A region
        // written next therefore joins the country just set: "Europe" followed by "Berlin" ends as
        // "Europe/Berlin". False says that the country itself was not kept.
        setSettingValue(TimeZone, zoneOf(country, region));
        return false;
    }
    case WriteEffect::SetsZoneRegion:
        setSettingValue(TimeZone, zoneOf(settingValue(TimeZoneCountry).toString(), value.toString()));
        return false;
    case WriteEffect::None:
        break;
    }
    // setSettingValue sends only settings with an effect here. Reaching this point with None is
    // undefined behaviour, so a new caller has to check effectOf first.
    Q_UNREACHABLE();
    return false;
}

// Joins the two parts into a zone name with spaces, the form m_zoneNames holds: "America" and "New
// York" give "America/New York".
QString ISettings::zoneOf(const QString &country, const QString &region) const
{
    // A zone without a region (UTC) is named by its country alone.
    if (region.isEmpty() && !country.contains(QLatin1Char('/'))) {
        for (const QString &name : m_zoneNames) {
            if (name == country)
                return country;
        }
    }
    return country + QLatin1Char('/') + region;
}

bool ISettings::setDate(const QVariant &value)
{
    // Under a protocol option other than 0 the date is not set by hand: nothing is cached or run,
    // yet the write counts as handled.
    if (timeProtocolOption(QVariantList()) != 0)
        return true;

    const QString format = params(Date).toString();
    QDate date;
    // A date value (the clock's own, as a full import passes it) is taken as
    // it is; a text is read in the date format.
    if (value.userType() == QMetaType::QDate || value.userType() == QMetaType::QDateTime) {
        date = value.userType() == QMetaType::QDate ? value.toDate() : value.toDateTime().toLocalTime().date();
    } else {
        // "24" for the year parses as 1924 and becomes 2024 below. With "yyyy" in the format, a
        // typed 1999 stays 1999.
        date = QLocale().toDate(value.toString(), format);
        // A two-digit year parses into the 1900s; a four-digit year stands.
        if (date.isValid() && date.year() < 2000 && !format.contains(QLatin1String("yyyy")))
            date = date.addYears(100);
    }
    if (!date.isValid())
        qCWarning(lcPelmoraSettings) << "date" << value << "does not match the date format" << format;

    if (m_useSettingsCache) {
        // Cached as a QDate and not as the text given, which is why flushCache formats it again.
        cacheSetting(Date, date);
        return true;
    }
    // Only the day changes; the time of day is the current local one.
    runClockStep(date, currentDateTimeUtc().toLocalTime().time());
    Q_EMIT settingChanged(Date);
    return true;
}

// A time value (the clock's own, as a full import passes it) is taken as it
// is, in local time; a text is read in the format.
QTime ISettings::timeOf(const QVariant &value, const QString &text, const QString &format)
{
    // A date-time is an instant and is converted to local time first; a plain time is taken as
    // local already.
    if (value.userType() == QMetaType::QDateTime)
        return value.toDateTime().toLocalTime().time();
    if (value.userType() == QMetaType::QTime)
        return value.toTime();
    return QTime::fromString(text, format);
}

bool ISettings::setTime(const QVariant &value)
{
    if (timeProtocolOption(QVariantList()) != 0)
        return true;

    const QLocale locale;
    QString text = value.toString();
    // The locale's own markers become plain AM and PM before parsing. The check for empty matters:
    // replacing an empty text would insert the marker around every character.
    if (!locale.amText().isEmpty())
        text.replace(locale.amText(), QStringLiteral("AM"));
    if (!locale.pmText().isEmpty())
        text.replace(locale.pmText(), QStringLiteral("PM"));

    const QDateTime nowUtc = currentDateTimeUtc();
    if (m_useSettingsCache) {
        m_timeCachingMoment = nowUtc.time();
        // The format is kept with the text, so that a later write still parses it correctly if
        // params(Time) has changed by then.
        m_timeFormatAtCaching = params(Time).toString();
        const QTime time = timeOf(value, text, m_timeFormatAtCaching);
        if (!time.isValid())
            qCWarning(lcPelmoraSettings) << "time" << value << "does not match the time format" << m_timeFormatAtCaching;
        m_cachedDateTime = QDateTime(nowUtc.date(), time, Qt::LocalTime).toUTC();
        // The value is cached as it was given; settingValue answers from m_cachedDateTime instead,
        // and flushCache passes this original back in.
        cacheSetting(Time, value);
        return true;
    }

    const QString format = m_timeFormatAtCaching.isEmpty() ? params(Time).toString() : m_timeFormatAtCaching;
    QTime time = timeOf(value, text, format);
    if (!time.isValid())
        qCWarning(lcPelmoraSettings) << "time" << value << "does not match the time format" << format;
    // Adds the time spent in the cache: 14:30:00 cached at 10:00:00 and written at 10:02:00
    // becomes 14:32:00. QTime wraps at midnight, so from 23:59:00 to 00:01:00 the difference of
    // -86280 seconds still moves the time on by two minutes.
    if (time.isValid() && m_timeCachingMoment.isValid())
        time = time.addSecs(m_timeCachingMoment.secsTo(nowUtc.time()));
    // Cleared once used, or the next direct write would be shifted and parsed as if it came from
    // the cache.
    m_timeFormatAtCaching.clear();
    m_timeCachingMoment = QTime();
    runClockStep(nowUtc.toLocalTime().date(), time);
    Q_EMIT settingChanged(Time);
    return true;
}

bool ISettings::setTimeProtocol(const QVariant &value)
{
    // With the cache off nothing is kept here, and the network time type is not adjusted either.
    if (!m_useSettingsCache)
        return false;
    cacheSetting(TimeProtocol, value);
    // The time configuration follows as its row has it.
    setSettingValue(NetworkTimeType, settingValueUpdated(NetworkTimeType, TimeProtocol, value, QVariantList()));
    return true;
}

// Passes on a server only if it is the one in use. Returns whether the value was cached.
bool ISettings::setNetworkTimeSetting(int setting, const QVariant &value)
{
    if (m_useSettingsCache)
        cacheSetting(setting, value);

    if (setting == NetworkTimeType) {
        // Option 0 takes the server from the IP setting and option 1 from the DNS setting; for
        // another option no server is passed on.
        const int option = optionForValue(NetworkTimeType, value, false, QVariantList());
        if (option == 0)
            setNetworkTime(settingValue(NetworkTimeIP).toString());
        else if (option == 1)
            setNetworkTime(settingValue(NetworkTimeDNS).toString());
    } else {
        // A DNS name written while the type is option 0 is not passed on, since 1 is wanted; it is
        // picked up when the type changes.
        const int wanted = setting == NetworkTimeDNS ? 1 : 0;
        if (optionForValue(NetworkTimeType, settingValue(NetworkTimeType), false, QVariantList()) == wanted)
            setNetworkTime(value.toString());
    }
    return m_useSettingsCache;
}

bool ISettings::setTimeZone(const QVariant &value)
{
    if (m_useSettingsCache) {
        cacheSetting(TimeZone, value);
        return true;
    }
    // The zone step comes first, then a clock step with the current time. Unlike the cached path
    // this returns false.
    runZoneStep(value.toString());
    const QDateTime now = currentDateTimeUtc().toLocalTime();
    runClockStep(now.date(), now.time());
    return false;
}

// Takes local time and composes the command in UTC, as -u expects. On a host one hour ahead, 5
// March 2024 00:30:07 gives "date -u -s 202403042330.07"; the day may change too, so both parts
// are taken from the converted value.
QByteArray ISettings::composeClockCommand(const QDate &date, const QTime &time)
{
    const QDateTime utc = QDateTime(date, time, Qt::LocalTime).toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    // Pads to two digits, 7 to "07", because the digits run together and are told apart by
    // position alone.
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("date -u -s %1%2%3%4%5.%6")
            .arg(QString::number(d.year()), two(d.month()), two(d.day()), two(t.hour()), two(t.minute()),
                 two(t.second()))
            .toLatin1();
}

void ISettings::runClockStep(const QDate &date, const QTime &time)
{
    // Composed only: the host's clock is not ours to set.
    m_lastClockCommand = composeClockCommand(date, time);
    qCDebug(lcPelmoraSettings) << "clock step:" << m_lastClockCommand;
}

void ISettings::runZoneStep(const QString &zoneName)
{
    // Composed only: the host's zone is not ours to change.
    const QString zone = QString(zoneName).replace(QLatin1Char(' '), QLatin1Char('_'));
    m_lastZoneFile = QStringLiteral("/usr/share/zoneinfo/") + zone;
    m_lastZoneLink = QStringLiteral("/etc/localtime");
    m_lastZoneEnvironment = QStringLiteral("TZ=") + zone;
    qCDebug(lcPelmoraSettings) << "zone step:" << m_lastZoneFile << m_lastZoneLink << m_lastZoneEnvironment;
}

} // namespace Pelmora

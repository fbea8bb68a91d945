/*
 * Tests how the settings base class handles zone, date, time and network-time settings, using an
 * in-memory store with a clock that can be fixed. A write either is dealt with by the base class,
 * which then returns true, or is left to the store; the tests read the outcome from the stored
 * values, the recorded writes, the composed command texts and the change signals. Calls qualified
 * with ISettings:: check the base class step alone and skip the recording. The expected clock
 * texts need the process to run in Etc/GMT-1, a zone one hour ahead of UTC.
 */
#include "memorysettings.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using Pelmora::ISettings;

namespace {

const QDateTime noonUtc(QDate(2024, 6, 1), QTime(12, 0, 0), Qt::UTC);

// Keeps the order and the duplicates, so a comparison checks how often and in which order the
// settings were written.
QList<int> ids(const QList<QPair<int, QVariant>> &written)
{
    QList<int> result;
    for (const auto &w : written)
        result << w.first;
    return result;
}

// The first signal argument is the setting's identifier; one entry per emission, in order.
QList<int> signalIds(const QSignalSpy &spy)
{
    QList<int> result;
    for (const QList<QVariant> &args : spy)
        result << args.at(0).toInt();
    return result;
}

} // namespace

// Qt Test runs the private slots as tests; a slot with a partner ending in _data runs once for
// each row of that table.
class tst_DateTimeSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // init lists the platform zones, split into countries and regions.
    void zoneTables();
    // Country and region are read from the zone, and written into it.
    void zoneParts_data();
    void zoneParts();
    void writeCountryAndRegion();
    // The zone in use is offered and read as it is: UTC as its own country
    // without a region, a zone the list lacks with its country and region.
    void zoneShownAsItIs_data();
    void zoneShownAsItIs();
    // With the cache on, the parts follow the cached zone, and a flush
    // stores the zone alone.
    void cachedZoneParts();
    // Writing a zone composes the zone file link and variable, and the
    // clock text; the host is left alone and the store keeps the zone.
    void zoneStep();
    // The clock text carries the UTC fields of a local moment.
    void clockCommand_data();
    void clockCommand();
    // A date is parsed in the date format; only two-digit years move into
    // the 2000s.
    void dateParsing_data();
    void dateParsing();
    void dateWithoutCacheSetsClock();
    // Date and time are refused silently unless the protocol is manual.
    void networkProtocolRefusesClock();
    // A cached time keeps running, also into the flush.
    void cachedTimeRuns();
    void amPmTimes();
    // A flush applies the zone first, then the date, then the time.
    void flushOrder();
    // A cached time protocol brings the network-time type along.
    void cachedProtocolSetsNetworkType_data();
    void cachedProtocolSetsNetworkType();
    void networkTimeSettings();
    // UTC time is the clock in the time format.
    void utcTimeDefault();
    // A date or time value, not a text, is taken as it is (a full import
    // passes the clock's own).
    void dateAndTimeValues();
    // An unreadable date or time is logged, composed and signalled.
    void badDateAndTime();
};

void tst_DateTimeSettings::initTestCase()
{
    // Guards the expected values below: the sign in Etc names is reversed, so GMT-1 means UTC plus
    // 3600 seconds. Qt Test runs this first and skips the tests when it fails.
    QCOMPARE(QDateTime(QDate(2024, 1, 15), QTime(12, 0)).offsetFromUtc(), 3600);
}

void tst_DateTimeSettings::zoneTables()
{
    MemorySettings s;
    // The zone list is filled by init, not by the constructor.
    QVERIFY(s.valuesForSetting(ISettings::TimeZone).isEmpty());
    s.init();
    // A listed zone in use: the tables as the zone database gives them.
    s.setSettingValue(ISettings::TimeZone, "Europe/Paris");

    const QList<QByteArray> zoneIds = QTimeZone::availableTimeZoneIds();
    QVERIFY(!zoneIds.isEmpty());
    const QStringList zones = s.optionsForSetting(ISettings::TimeZone);
    QCOMPARE(zones.size(), zoneIds.size());
    // The options keep the order of the database and differ only in showing spaces for
    // underscores, as in "America/New York".
    for (int i = 0; i < zones.size(); ++i)
        QCOMPARE(zones.at(i), QString::fromLatin1(zoneIds.at(i)).replace('_', ' '));
    QVERIFY(zones.contains("America/New York"));
    QVERIFY(zones.contains("UTC"));

    const QStringList countries = s.valuesForSetting(ISettings::TimeZoneCountry);
    const QStringList regions = s.valuesForSetting(ISettings::TimeZoneRegion);
    QVERIFY(countries.contains("Europe"));
    QVERIFY(countries.contains("America"));
    // UTC has no slash, so it is not listed as a country while another zone is in use.
    QVERIFY(!countries.contains("UTC"));
    // The region list holds full names with the country in front, whereas reading the region
    // setting gives only the part after the country.
    QVERIFY(regions.contains("America/Argentina/Buenos Aires"));
    QVERIFY(!regions.contains("UTC"));
    QVERIFY(std::is_sorted(countries.begin(), countries.end()));
    QVERIFY(std::is_sorted(regions.begin(), regions.end()));
    // A set drops duplicates, so equal sizes prove that each country is listed once although many
    // zones share it.
    QCOMPARE(QSet<QString>(countries.begin(), countries.end()).size(), countries.size());

    // Every region belongs to a listed country, and every zone with a "/"
    // is a region.
    int withSlash = 0;
    for (const QString &zone : zones)
        withSlash += zone.contains('/') ? 1 : 0;
    QCOMPARE(regions.size(), withSlash);
    for (const QString &region : regions)
        QVERIFY2(countries.contains(region.section('/', 0, 0)), qPrintable(region));
}

void tst_DateTimeSettings::zoneParts_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QVariant>("country");
    QTest::addColumn<QVariant>("region");
    // Only the first slash divides country from region; later ones stay in the region.
    QTest::newRow("three parts") << "America/Argentina/Buenos Aires" << QVariant("America") << QVariant("Argentina/Buenos Aires");
    QTest::newRow("two parts") << "Europe/Isle of Man" << QVariant("Europe") << QVariant("Isle of Man");
    // The region is an empty text in a valid variant, which differs from having no value at all.
    QTest::newRow("no slash: its own country") << "UTC" << QVariant("UTC") << QVariant(QString());
    QTest::newRow("empty: defaults") << "" << QVariant("Etc") << QVariant("GMT-1");
}

void tst_DateTimeSettings::zoneParts()
{
    QFETCH(QString, zone);
    QFETCH(QVariant, country);
    QFETCH(QVariant, region);
    MemorySettings s;
    // Put straight into the map, so neither the write path nor the zone list takes part in the
    // split.
    s.stored.insert("All/TimeZone", zone);
    QCOMPARE(s.ISettings::settingValue(ISettings::TimeZoneCountry), country);
    QCOMPARE(s.ISettings::settingValue(ISettings::TimeZoneRegion), region);
}

void tst_DateTimeSettings::zoneShownAsItIs_data()
{
    QTest::addColumn<QString>("zone"); // stored; empty: the host's Etc/GMT-1
    QTest::addColumn<QString>("country");
    QTest::addColumn<QVariant>("region");
    QTest::newRow("UTC, no region") << "UTC" << "UTC" << QVariant(QString());
    QTest::newRow("a zone the list lacks") << "Etc/UTC" << "Etc" << QVariant("UTC");
    // With nothing stored the zone falls back to the host's, Etc/GMT-1, which gives "Etc" and
    // "GMT-1".
    QTest::newRow("the host's zone, not listed") << "" << "Etc" << QVariant("GMT-1");
}

void tst_DateTimeSettings::zoneShownAsItIs()
{
    QFETCH(QString, zone);
    QFETCH(QString, country);
    QFETCH(QVariant, region);
    MemorySettings s;
    s.init();
    if (!zone.isEmpty())
        s.stored.insert("All/TimeZone", zone);

    QCOMPARE(s.settingValue(ISettings::TimeZoneCountry), QVariant(country));
    QCOMPARE(s.settingValue(ISettings::TimeZoneRegion), region);
    const QStringList countries = s.valuesForSetting(ISettings::TimeZoneCountry);
    // A country added for the zone in use has to be placed in order, not appended at the end.
    QVERIFY(std::is_sorted(countries.begin(), countries.end()));
    // The option index must be the position in the very list that is offered, including an entry
    // added for the current zone.
    QCOMPARE(s.optionForValue(ISettings::TimeZoneCountry, country, false), countries.indexOf(country));
    QVERIFY2(countries.contains(country), qPrintable(countries.join(',')));
    const QStringList regions = s.valuesForSetting(ISettings::TimeZoneRegion);
    QVERIFY(std::is_sorted(regions.begin(), regions.end()));
    // With a region the full name must be on offer, such as "Etc/UTC"; without one, as for UTC,
    // nothing beginning with "UTC/" may appear.
    if (!region.toString().isEmpty())
        QVERIFY(regions.contains(country + '/' + region.toString()));
    else
        QVERIFY(std::none_of(regions.begin(), regions.end(),
                             [&](const QString &listed) { return listed.startsWith(country + '/'); }));
}

void tst_DateTimeSettings::writeCountryAndRegion()
{
    MemorySettings s;
    s.init();
    s.setSettingValue(ISettings::TimeZoneCountry, "Europe");
    // A country alone does not make a zone, so a region is filled in: Amsterdam, the first of
    // Europe's names in sorted order.
    QCOMPARE(s.storedSetting(ISettings::TimeZone), QVariant("Europe/Amsterdam"));

    // Writing the region keeps the country of the stored zone and replaces the rest.
    s.setSettingValue(ISettings::TimeZoneRegion, "Paris");
    QCOMPARE(s.storedSetting(ISettings::TimeZone), QVariant("Europe/Paris"));
    QCOMPARE(s.settingValue(ISettings::TimeZoneCountry), QVariant("Europe"));
    QCOMPARE(s.settingValue(ISettings::TimeZoneRegion), QVariant("Paris"));

    s.setSettingValue(ISettings::TimeZoneCountry, "Atlantis");
    // A country without listed zones has no region to fill in, so the name ends with the slash.
    QCOMPARE(s.storedSetting(ISettings::TimeZone), QVariant("Atlantis/"));

    // A zone without a region is chosen by its name alone.
    s.setSettingValue(ISettings::TimeZoneCountry, "UTC");
    QCOMPARE(s.storedSetting(ISettings::TimeZone), QVariant("UTC"));
    // An empty region must leave "UTC" as it is; adding a slash would turn it into a different
    // name.
    s.setSettingValue(ISettings::TimeZoneRegion, QString());
    QCOMPARE(s.storedSetting(ISettings::TimeZone), QVariant("UTC"));
}

void tst_DateTimeSettings::cachedZoneParts()
{
    MemorySettings s;
    s.init();
    s.setSettingValue(ISettings::TimeZone, "Europe/Paris");
    s.setUseSettingsCache(true);
    // Attached after the setup, so the spy sees only what the cached writes emit.
    QSignalSpy changed(&s, &ISettings::settingChanged);

    s.setSettingValue(ISettings::TimeZoneCountry, "Asia");
    // The zone is announced before the part that was written, because the part is read out of the
    // zone.
    QCOMPARE(signalIds(changed), QList<int>({ISettings::TimeZone, ISettings::TimeZoneCountry}));
    const QString zone = s.settingValue(ISettings::TimeZone).toString();
    // Checks only the prefix, so the test does not depend on which Asian zone gets filled in.
    QVERIFY2(zone.startsWith("Asia/"), qPrintable(zone));
    QCOMPARE(s.settingValue(ISettings::TimeZoneCountry), QVariant("Asia"));
    s.setSettingValue(ISettings::TimeZoneRegion, "Tokyo");
    QCOMPARE(s.settingValue(ISettings::TimeZone), QVariant("Asia/Tokyo"));
    // Until the flush the store still holds the zone from before caching.
    QCOMPARE(s.storedSetting(ISettings::TimeZone), QVariant("Europe/Paris"));

    // Drops the writes made so far, so that the list then shows only those of the flush.
    s.written.clear();
    s.flushCache();
    QCOMPARE(ids(s.written), QList<int>{ISettings::TimeZone});
    QCOMPARE(s.storedSetting(ISettings::TimeZone), QVariant("Asia/Tokyo"));
    // The parts are derived from the zone; stored copies could come to disagree with it.
    QVERIFY(!s.stored.contains("All/TimeZoneCountry"));
    QVERIFY(!s.stored.contains("All/TimeZoneRegion"));
}

void tst_DateTimeSettings::zoneStep()
{
    MemorySettings s;
    s.now = noonUtc;
    QSignalSpy changed(&s, &ISettings::settingChanged);
    // The false result leaves storing and signalling to the subclass, which is why the spy stays
    // empty in this direct call.
    QVERIFY(!s.ISettings::setSettingValue(ISettings::TimeZone, "America/New York"));
    // The file path and the variable need the database's own spelling, so the space becomes an
    // underscore again.
    QCOMPARE(s.lastZoneFile(), QStringLiteral("/usr/share/zoneinfo/America/New_York"));
    QCOMPARE(s.lastZoneLink(), QStringLiteral("/etc/localtime"));
    QCOMPARE(s.lastZoneEnvironment(), QStringLiteral("TZ=America/New_York"));
    // The moment stays 12:00 UTC whatever the new zone is; the digits run year, month, day, hour,
    // minute, then seconds after the dot.
    QCOMPARE(s.lastClockCommand(), QByteArray("date -u -s 202406011200.00"));
    QVERIFY(changed.isEmpty());
    // The zone variable is only composed as text; the environment of the test process keeps its
    // value.
    QCOMPARE(qgetenv("TZ"), QByteArray("Etc/GMT-1"));

    s.setSettingValue(ISettings::TimeZone, "Europe/Isle of Man");
    QCOMPARE(s.storedSetting(ISettings::TimeZone), QVariant("Europe/Isle of Man"));
    QCOMPARE(s.lastZoneEnvironment(), QStringLiteral("TZ=Europe/Isle_of_Man"));
    // Going through the subclass, the same write is stored and announced exactly once.
    QCOMPARE(signalIds(changed), QList<int>{ISettings::TimeZone});
}

void tst_DateTimeSettings::clockCommand_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QByteArray>("command");
    // 09:08:07 local is 08:08:07 in UTC, and single digits are padded with zeros.
    QTest::newRow("hour back, padded fields") << QDate(2024, 3, 5) << QTime(9, 8, 7) << QByteArray("date -u -s 202403050808.07");
    // Going back one hour from 00:30 on 1 January crosses into the previous day, month and year:
    // 23:30 on 31 December 2023.
    QTest::newRow("after local midnight") << QDate(2024, 1, 1) << QTime(0, 30, 0) << QByteArray("date -u -s 202312312330.00");
    QTest::newRow("two-digit fields") << QDate(2031, 12, 25) << QTime(23, 59, 58) << QByteArray("date -u -s 203112252259.58");
}

void tst_DateTimeSettings::clockCommand()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QByteArray, command);
    QCOMPARE(ISettings::composeClockCommand(date, time), command);
}

void tst_DateTimeSettings::dateParsing_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    // Qt reads a two-digit year as 19xx, so "15" first gives 1915 and is then moved by 100 years
    // to 2015.
    QTest::newRow("two-digit year") << "dd/MM/yy" << "01/02/15" << QDate(2015, 2, 1);
    // Even 99 moves, from 1999 to 2099; there is no cut-off year.
    QTest::newRow("two-digit 99") << "dd/MM/yy" << "01/02/99" << QDate(2099, 2, 1);
    // The format has a four-digit year, so the same 1999 is meant literally and must not move.
    QTest::newRow("four-digit 1999 stands") << "dd/MM/yyyy" << "01/02/1999" << QDate(1999, 2, 1);
    QTest::newRow("four-digit 2024") << "yyyy-MM-dd" << "2024-07-04" << QDate(2024, 7, 4);
    QTest::newRow("month first") << "M/d/yy" << "7/4/24" << QDate(2024, 7, 4);
}

void tst_DateTimeSettings::dateParsing()
{
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    MemorySettings s;
    // The format is stored before the cache goes on and must be set before the date, since the
    // text is parsed with it.
    s.setSettingValue(ISettings::DateFormat, format);
    s.setUseSettingsCache(true);
    QSignalSpy changed(&s, &ISettings::settingChanged);
    QVERIFY(s.ISettings::setSettingValue(ISettings::Date, text));
    QCOMPARE(signalIds(changed), QList<int>{ISettings::Date});
    // The cached text comes back as a date value, already parsed.
    QCOMPARE(s.settingValue(ISettings::Date), QVariant(date));
}

void tst_DateTimeSettings::dateWithoutCacheSetsClock()
{
    MemorySettings s;
    s.now = noonUtc; // 13:00 local
    s.setSettingValue(ISettings::DateFormat, "dd/MM/yy");
    QSignalSpy changed(&s, &ISettings::settingChanged);
    QVERIFY(s.ISettings::setSettingValue(ISettings::Date, "01/02/15"));
    // Only the date is replaced: the fixed clock's 13:00 local is kept, which is 12:00 UTC on 1
    // February 2015.
    QCOMPARE(s.lastClockCommand(), QByteArray("date -u -s 201502011200.00"));
    QCOMPARE(signalIds(changed), QList<int>{ISettings::Date});
    // The clock itself holds the date, so no copy goes into the store.
    QVERIFY(!s.storedSetting(ISettings::Date).isValid());
}

void tst_DateTimeSettings::networkProtocolRefusesClock()
{
    MemorySettings s;
    s.setSettingValue(ISettings::TimeProtocol, "Network");
    s.setUseSettingsCache(true);
    QSignalSpy changed(&s, &ISettings::settingChanged);
    // True although nothing happens: a false result would make the subclass store and announce the
    // refused value.
    QVERIFY(s.ISettings::setSettingValue(ISettings::Date, "01/02/15"));
    QVERIFY(s.ISettings::setSettingValue(ISettings::Time, "10:00"));
    QVERIFY(changed.isEmpty());
    QVERIFY(s.lastClockCommand().isEmpty());
    s.setUseSettingsCache(false);
    QVERIFY(changed.isEmpty()); // nothing was cached, nothing rolls back
}

void tst_DateTimeSettings::cachedTimeRuns()
{
    MemorySettings s;
    s.now = QDateTime(QDate(2024, 6, 1), QTime(8, 0, 0), Qt::UTC); // 09:00 local
    s.setSettingValue(ISettings::TimeFormat, "hh:mm:ss");
    s.setUseSettingsCache(true);
    // Set to one hour ahead of the fixed clock; from here on the cached time must advance as that
    // clock does.
    s.setSettingValue(ISettings::Time, "10:00:00");

    QDateTime read = s.settingValue(ISettings::Time).toDateTime();
    // The value is a moment in UTC, so it is converted to local time before its hour is compared.
    QCOMPARE(read.timeSpec(), Qt::UTC);
    QCOMPARE(read.toLocalTime().time(), QTime(10, 0, 0));

    s.now = s.now.addSecs(30);
    read = s.settingValue(ISettings::Time).toDateTime();
    QCOMPARE(read.toLocalTime().time(), QTime(10, 0, 30));

    s.now = s.now.addSecs(60); // 90 s after caching
    s.flushCache();
    // 10:00:00 plus the 90 seconds is 10:01:30 local, hence 09:01:30 in UTC.
    QCOMPARE(s.lastClockCommand(), QByteArray("date -u -s 202406010901.30"));
    // Flushing writes the cached values out but leaves caching switched on.
    QVERIFY(s.useSettingsCache());
}

void tst_DateTimeSettings::amPmTimes()
{
    MemorySettings s;
    s.now = noonUtc;
    s.setSettingValue(ISettings::TimeFormat, "h:mm AP");
    s.setUseSettingsCache(true);
    s.setSettingValue(ISettings::Time, "1:30 PM");
    // "1:30 PM" must become 13:30; losing the marker would give 01:30.
    QCOMPARE(s.settingValue(ISettings::Time).toDateTime().toLocalTime().time(), QTime(13, 30));
    s.setUseSettingsCache(false);
    s.setSettingValue(ISettings::Time, "2:15 AM");
    // With the cache off the time goes straight into a command: 02:15 local is 01:15 in UTC.
    QCOMPARE(s.lastClockCommand(), QByteArray("date -u -s 202406010115.00"));
}

void tst_DateTimeSettings::flushOrder()
{
    MemorySettings s;
    s.now = noonUtc;
    s.setSettingValue(ISettings::DateFormat, "dd/MM/yyyy");
    s.setSettingValue(ISettings::TimeFormat, "hh:mm");
    s.setUseSettingsCache(true);
    // Written as time, date, zone, the reverse of the expected order, so a flush that merely
    // followed the order of writing would fail.
    s.setSettingValue(ISettings::Time, "07:45");
    s.setSettingValue(ISettings::Date, "24/12/2025");
    s.setSettingValue(ISettings::TimeZone, "Asia/Tokyo");
    s.written.clear();
    QSignalSpy changed(&s, &ISettings::settingChanged);

    s.flushCache();
    QCOMPARE(ids(s.written), QList<int>({ISettings::TimeZone, ISettings::Date, ISettings::Time}));
    // The flush passes the date on as text in the date format, not as a date value, so it is
    // parsed once more with that format.
    QCOMPARE(s.written.at(1).second, QVariant("24/12/2025"));
    QCOMPARE(signalIds(changed), QList<int>({ISettings::TimeZone, ISettings::Date, ISettings::Time}));
    QCOMPARE(s.storedSetting(ISettings::TimeZone), QVariant("Asia/Tokyo"));
    QCOMPARE(s.lastZoneEnvironment(), QStringLiteral("TZ=Asia/Tokyo"));
    // The time goes last, on today's date.
    QCOMPARE(s.lastClockCommand(), QByteArray("date -u -s 202406010645.00"));
    QVERIFY(s.useSettingsCache());
}

void tst_DateTimeSettings::cachedProtocolSetsNetworkType_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("networkType");
    QTest::newRow("Network") << "Network" << "IP Address";
    QTest::newRow("Manual") << "Manual" << "None";
    QTest::newRow("Sorvel") << "Sorvel" << "None";
}

void tst_DateTimeSettings::cachedProtocolSetsNetworkType()
{
    QFETCH(QString, protocol);
    QFETCH(QString, networkType);
    MemorySettings s;
    // Without the cache the protocol is left to the subclass, and this direct call stores nothing.
    QVERIFY(!s.ISettings::setSettingValue(ISettings::TimeProtocol, protocol));
    s.setUseSettingsCache(true);
    QSignalSpy changed(&s, &ISettings::settingChanged);
    QVERIFY(s.ISettings::setSettingValue(ISettings::TimeProtocol, protocol));
    // One cached write gives two signals, with the protocol itself first.
    QCOMPARE(signalIds(changed), QList<int>({ISettings::TimeProtocol, ISettings::NetworkTimeType}));
    QCOMPARE(s.settingValue(ISettings::NetworkTimeType), QVariant(networkType));
    QVERIFY(s.stored.isEmpty());
}

void tst_DateTimeSettings::networkTimeSettings()
{
    MemorySettings s;
    // Without the cache these settings need no special handling, so the base class declines each
    // of them.
    for (int id : {ISettings::NetworkTimeType, ISettings::NetworkTimeDNS, ISettings::NetworkTimeIP})
        QVERIFY(!s.ISettings::setSettingValue(id, "x"));
    s.setUseSettingsCache(true);
    QSignalSpy changed(&s, &ISettings::settingChanged);
    QVERIFY(s.ISettings::setSettingValue(ISettings::NetworkTimeIP, "192.0.2.1"));
    QVERIFY(s.ISettings::setSettingValue(ISettings::NetworkTimeType, "IP Address"));
    // Each write announces itself alone; unlike the protocol, the type brings no other setting
    // along.
    QCOMPARE(signalIds(changed), QList<int>({ISettings::NetworkTimeIP, ISettings::NetworkTimeType}));
    QCOMPARE(s.settingValue(ISettings::NetworkTimeIP), QVariant("192.0.2.1"));
}

void tst_DateTimeSettings::utcTimeDefault()
{
    MemorySettings s;
    s.now = noonUtc;
    s.setSettingValue(ISettings::TimeFormat, "hh:mm");
    // This default is a formatted text in UTC, 12:00, although the local clock shows 13:00.
    QCOMPARE(s.defaultValueForSetting(ISettings::UTCTime), QVariant("12:00"));
    QCOMPARE(s.settingValue(ISettings::UTCTime), QVariant("12:00"));
    QCOMPARE(s.settingValue(ISettings::Date), QVariant(QDate(2024, 6, 1)));
    // Comparing two QDateTime values compares moments, so it does not matter whether either is in
    // UTC or local time.
    QCOMPARE(s.settingValue(ISettings::Time).toDateTime(), noonUtc.toLocalTime());
}

void tst_DateTimeSettings::dateAndTimeValues()
{
    MemorySettings s;
    s.now = noonUtc; // 13:00 local
    s.setSettingValue(ISettings::DateFormat, "dd/MM/yy");
    s.setSettingValue(ISettings::TimeFormat, "hh:mm");
    QVERIFY(s.ISettings::setSettingValue(ISettings::Date, QDate(2015, 2, 1)));
    QCOMPARE(s.lastClockCommand(), QByteArray("date -u -s 201502011200.00"));
    // This value carries its own UTC marking, so 09:30 goes into the command without a shift.
    QVERIFY(s.ISettings::setSettingValue(ISettings::Time, QDateTime(QDate(2024, 6, 1), QTime(9, 30), Qt::UTC)));
    QCOMPARE(s.lastClockCommand(), QByteArray("date -u -s 202406010930.00"));
    // A bare time has no zone and counts as local, on the clock's date: 02:15 becomes 01:15 in
    // UTC.
    QVERIFY(s.ISettings::setSettingValue(ISettings::Time, QTime(2, 15)));
    QCOMPARE(s.lastClockCommand(), QByteArray("date -u -s 202406010115.00"));
}

void tst_DateTimeSettings::badDateAndTime()
{
    MemorySettings s;
    s.now = noonUtc;
    s.setSettingValue(ISettings::DateFormat, "dd/MM/yy");
    s.setSettingValue(ISettings::TimeFormat, "hh:mm");
    QSignalSpy changed(&s, &ISettings::settingChanged);

    // Has to come before the call that logs; Qt Test also fails the test if the expected warning
    // never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not match the date format"));
    QVERIFY(s.ISettings::setSettingValue(ISettings::Date, "next tuesday"));
    QVERIFY(!s.lastClockCommand().isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not match the time format"));
    QVERIFY(s.ISettings::setSettingValue(ISettings::Time, 42));
    // Both settings are still announced, once each and in the order of writing.
    QCOMPARE(signalIds(changed), QList<int>({ISettings::Date, ISettings::Time}));

    s.setUseSettingsCache(true);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not match the date format"));
    // It fits the pattern dd/MM/yy, but February has no 31st day.
    s.setSettingValue(ISettings::Date, "31/02/24");
    const QVariant cached = s.settingValue(ISettings::Date);
    // A variant holding an invalid date is itself valid, so the subclass returns it and does not
    // fall back to the clock's date.
    QCOMPARE(cached.userType(), int(QMetaType::QDate));
    QVERIFY(!cached.toDate().isValid());
}

// Runs the tests under a core application, so no display is needed.
QTEST_GUILESS_MAIN(tst_DateTimeSettings)
#include "tst_datetimesettings.moc"

/*
 * Checks the formats settings against a store held in memory. Before each test, init() presets a
 * date, a time and a measurement choice and builds an IFormatsSettings on that store, but leaves
 * its own init() to the test, which can first alter the presets or attach listeners. The
 * data-driven tests choose by position, then compare the announcement counts, the stored string,
 * the cached string and the text shown. Warnings are gathered through pointers shared by the whole
 * file, so calls of collectWarnings() must not be nested.
 */
#include "iformatssettings.h"

#include "memorysettings.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace Pelmora;

namespace {

// Month and day have one digit, the hour is past noon and the milliseconds are 42, so similar
// patterns give different texts: M gives 3 and MM 03, h with AP gives 2 and hh 14, zzz gives 042.
const QDateTime Moment(QDate(2024, 3, 7), QTime(14, 5, 9, 42)); // local time

// The seven announcements of the formats settings, counted.
struct Announcements
{
    // The spies count from here on. Tests that call m_formats->init() build this afterwards, which
    // keeps the announcements made by init() out of the counts.
    explicit Announcements(IFormatsSettings &formats)
        : dateFormat(&formats, &IFormatsSettings::dateFormatChanged),
          timeFormat(&formats, &IFormatsSettings::timeFormatChanged),
          measurement(&formats, &IFormatsSettings::measurementChanged),
          timeZone(&formats, &IFormatsSettings::timeZoneChanged),
          dateDisplay(&formats, &IFormatsSettings::dateFormatChangedDisplay),
          timeDisplay(&formats, &IFormatsSettings::timeFormatChangedDisplay),
          measurementDisplay(&formats, &IFormatsSettings::measurementChangedDisplay)
    {
    }
    // date, time, measurement, zone, date display, time display, measurement display
    QList<int> counts() const
    {
        // The expected lists rely on this order: {0, 0, 1, 0, 0, 0, 1} means one
        // measurementChanged() and one measurementChangedDisplay().
        return {dateFormat.count(), timeFormat.count(), measurement.count(), timeZone.count(),
                dateDisplay.count(), timeDisplay.count(), measurementDisplay.count()};
    }
    QSignalSpy dateFormat, timeFormat, measurement, timeZone, dateDisplay, timeDisplay,
        measurementDisplay;
};

// Shows one date format in another language's letters.
class DateFormatTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        // Both context and source text must match. For other texts the null string returned below
        // tells Qt that there is no translation here, and the source text is shown.
        if (qstrcmp(context, "Pelmora::ISettings") == 0 && qstrcmp(sourceText, "dd.MM.yyyy") == 0)
            return QStringLiteral("TT.MM.JJJJ");
        return {};
    }
    // No file is loaded, so the base class would report an empty translator, and
    // installTranslator() sends no language change event for one of those.
    bool isEmpty() const override { return false; }
};

// A message handler is a plain function and can carry no state, so it finds the list to fill and
// the handler to call next in these two variables.
QStringList *g_warnings = nullptr;
QtMessageHandler g_previousHandler = nullptr;

void collectWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_warnings && type != QtDebugMsg && type != QtInfoMsg)
        g_warnings->append(message);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// The warnings and worse that `run` causes; they still reach Qt Test.
template<typename Run>
QStringList collectWarnings(Run run)
{
    QStringList warnings;
    // Set before the handler is installed and cleared after it is removed, so the handler does not
    // write to a list that is gone.
    g_warnings = &warnings;
    g_previousHandler = qInstallMessageHandler(collectWarning);
    run();
    qInstallMessageHandler(g_previousHandler);
    g_warnings = nullptr;
    return warnings;
}

} // namespace

// Qt Test runs init() before and cleanup() after each data row, so a row never sees what another
// one stored.
class tst_IFormatsSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // init() takes the stored choices, readies the format strings and
    // announces date, time and measurement once each.
    void initReadsStoredChoices_data();
    void initReadsStoredChoices();
    // Every date format: stored by position, cached, used, announced once.
    void dateFormat_data();
    void dateFormat();
    // Every time format, and a position outside the list.
    void timeFormat_data();
    void timeFormat();
    // The measurement system by position; only setMeasurement() announces
    // measurementChanged().
    void measurement_data();
    void measurement();
    void measurementWrittenElsewhere();
    // Under a translation the shown options differ from the stored formats;
    // an unchanged format is still announced for display only.
    void translatedDateOptions();
    // A zone change is reported and re-reads nothing; other settings and
    // anything before init() are ignored.
    void timeZoneAndOtherSettings();
    void nothingFollowedBeforeInit();
    void labelsAndOptions();
    void conversions_data();
    void conversions();
    // Dates and times are shown in local time.
    void formatsInLocalTime();
    // Without stored formats, dates and times are shown in the default
    // ones, and nothing is reported.
    void freshSettingsShowDatesAndTimes();
    void qmlSurface();

private:
    // m_formats works on this store, so the store must live longer. Members are destroyed in
    // reverse order, which makes this order of declaration matter.
    std::unique_ptr<MemorySettings> m_settings;
    std::unique_ptr<IFormatsSettings> m_formats;
};

// Runs once before the first test. In a TZ string the sign is reversed: minus nine lies east of
// UTC. formatsInLocalTime() depends on this offset.
void tst_IFormatsSettings::initTestCase()
{
    // Nine hours ahead of UTC, no daylight saving; needs no zone database.
    qputenv("TZ", "JST-9");
}

void tst_IFormatsSettings::init()
{
    // The presets are positions 23, 2 and 1 of their lists. Tests that expect "no change" or an
    // untouched other format count on exactly these strings.
    m_settings = std::make_unique<MemorySettings>();
    m_settings->preset(ISettings::DateFormat, QStringLiteral("yyyy-MM-dd"));
    m_settings->preset(ISettings::TimeFormat, QStringLiteral("hh:mm"));
    m_settings->preset(ISettings::MeasurementSystem, QStringLiteral("Metric"));
    m_formats = std::make_unique<IFormatsSettings>(*m_settings);
}

void tst_IFormatsSettings::cleanup()
{
    // The reverse of the order in init(): the formats object goes before the store it refers to.
    m_formats.reset();
    m_settings.reset();
}

void tst_IFormatsSettings::initReadsStoredChoices_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("system");
    QTest::addColumn<int>("datePosition");
    QTest::addColumn<int>("timePosition");
    QTest::addColumn<int>("systemPosition");
    QTest::addColumn<QString>("dateString");
    QTest::addColumn<QString>("timeString");
    QTest::addColumn<QString>("systemString");

    // 15, 3 and 0 are the positions of the three strings in the lists of date formats, time
    // formats and systems.
    QTest::newRow("listed choices") << "dd.MM.yyyy" << "hh:mm:ss" << "Imperial" << 15 << 3 << 0
                                    << "dd.MM.yyyy" << "hh:mm:ss" << "Imperial";
    QTest::newRow("metric") << "MM dd yy" << "h:mm AP" << "Metric" << 0 << 0 << 1 << "MM dd yy"
                            << "h:mm AP" << "Metric";
    // These differ from listed choices in letter case alone, so the row also shows that the match
    // is case-sensitive: each position is -1 and each string empty.
    QTest::newRow("unlisted choices") << "dd/mm/yyyy" << "HH:MM" << "metric" << -1 << -1 << -1
                                      << "" << "" << "";
}

void tst_IFormatsSettings::initReadsStoredChoices()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, system);
    QFETCH(int, datePosition);
    QFETCH(int, timePosition);
    QFETCH(int, systemPosition);
    QFETCH(QString, dateString);
    QFETCH(QString, timeString);
    QFETCH(QString, systemString);

    m_settings->preset(ISettings::DateFormat, date);
    m_settings->preset(ISettings::TimeFormat, time);
    m_settings->preset(ISettings::MeasurementSystem, system);
    // Nothing may be cached yet. The stored choices are read by init() and not by the constructor,
    // which is why the presets written just above still count.
    QCOMPARE(m_formats->dateFormatString(), QString());
    QCOMPARE(m_formats->timeFormatString(), QString());
    // Records the sequence as well as the number, so a second announcement or another order fails
    // the comparison below.
    QStringList order;
    connect(m_formats.get(), &IFormatsSettings::dateFormatChanged, this, [&] { order << "date"; });
    connect(m_formats.get(), &IFormatsSettings::timeFormatChanged, this, [&] { order << "time"; });
    connect(m_formats.get(), &IFormatsSettings::measurementChanged, this,
            [&] { order << "measurement"; });

    // An unlisted stored format is no error to report.
    const QStringList warnings = collectWarnings([&] { m_formats->init(); });
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));

    QCOMPARE(order, (QStringList{"date", "time", "measurement"}));
    QCOMPARE(m_formats->dateFormat(), datePosition);
    QCOMPARE(m_formats->timeFormat(), timePosition);
    QCOMPARE(m_formats->measurement(), systemPosition);
    QCOMPARE(m_formats->dateFormatString(), dateString);
    QCOMPARE(m_formats->timeFormatString(), timeString);
    QCOMPARE(m_formats->measurementString(), systemString);
    // Applies to the unlisted row: without a usable format the text must be empty rather than fall
    // back to some default form.
    if (dateString.isEmpty()) {
        QCOMPARE(m_formats->formatDate(Moment), QString());
        QCOMPARE(m_formats->formatTime(Moment), QString());
    }
}

void tst_IFormatsSettings::dateFormat_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");

    const struct
    {
        const char *format;
        const char *shown;
    } rows[] = {
        {"MM dd yy", "03 07 24"},     {"MM dd yyyy", "03 07 2024"}, {"MM-dd-yy", "03-07-24"},
        {"MM-dd-yyyy", "03-07-2024"}, {"MM.dd.yy", "03.07.24"},     {"MM.dd.yyyy", "03.07.2024"},
        {"M/d/yy", "3/7/24"},         {"M/d/yyyy", "3/7/2024"},     {"MM/dd/yy", "03/07/24"},
        {"MM/dd/yyyy", "03/07/2024"}, {"dd MM yy", "07 03 24"},     {"dd MM yyyy", "07 03 2024"},
        {"dd-MM-yy", "07-03-24"},     {"dd-MM-yyyy", "07-03-2024"}, {"dd.MM.yy", "07.03.24"},
        {"dd.MM.yyyy", "07.03.2024"}, {"dd/MM/yy", "07/03/24"},     {"dd/MM/yyyy", "07/03/2024"},
        {"yy MM dd", "24 03 07"},     {"yy-MM-dd", "24-03-07"},     {"yy.MM.dd", "24.03.07"},
        {"yy/MM/dd", "24/03/07"},     {"yyyy MM dd", "2024 03 07"}, {"yyyy-MM-dd", "2024-03-07"},
        {"yyyy.MM.dd", "2024.03.07"}, {"yyyy/MM/dd", "2024/03/07"}, {"yy/M/d", "24/3/7"},
        {"yyyy/M/d", "2024/3/7"},
    };
    // The position is the row's place in the table, so the rows must keep the order of
    // dateFormats(): "MM dd yy" is 0, "yyyy-MM-dd" is 23 and "yyyy/M/d" is 27.
    int position = 0;
    for (const auto &row : rows) {
        QTest::addRow("%s", row.format) << position++ << QString::fromLatin1(row.format)
                                         << QString::fromLatin1(row.shown);
    }
    // The 28 formats have positions 0 to 27, so 28 is the first one past the end. This row and the
    // next expect an empty string to be stored and nothing to be shown.
    QTest::newRow("past the list") << 28 << "" << "";
    QTest::newRow("negative") << -1 << "" << "";
}

void tst_IFormatsSettings::dateFormat()
{
    QFETCH(int, position);
    QFETCH(QString, format);
    QFETCH(QString, shown);

    m_formats->init();
    const QString before = m_formats->dateFormatString();
    Announcements announced(*m_formats);

    m_formats->setDateFormat(position);

    // The row for "yyyy-MM-dd" chooses what is already preset, so dateFormatChanged() stays at 0
    // there. The rows outside the list count as a change, from the preset to an empty string.
    const int changed = format == before ? 0 : 1;
    QCOMPARE(announced.counts(), (QList<int>{changed, 0, 0, 0, 1, 0, 0}));
    QCOMPARE(m_settings->settingValue(ISettings::DateFormat).toString(), format);
    // The position is found again from the stored string, not remembered: after setDateFormat(28)
    // the answer is -1 and not 28.
    QCOMPARE(m_formats->dateFormat(), format.isEmpty() ? -1 : position);
    QCOMPARE(m_formats->dateFormatString(), format);
    QCOMPARE(m_formats->formatDate(Moment), shown);
    // Choosing a date format must leave the cached time format alone.
    QCOMPARE(m_formats->timeFormatString(), QStringLiteral("hh:mm"));

    // The same choice again is announced for display only.
    m_formats->setDateFormat(position);
    QCOMPARE(announced.counts(), (QList<int>{changed, 0, 0, 0, 2, 0, 0}));
}

void tst_IFormatsSettings::timeFormat_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");

    // AP or ap makes h count to twelve and sets the case of the marker, so 14:05 becomes 2:05 PM
    // or 2:05 pm. Without a marker the hours run to 23.
    QTest::newRow("h:mm AP") << 0 << "h:mm AP" << "2:05 PM";
    QTest::newRow("h:mm ap") << 1 << "h:mm ap" << "2:05 pm";
    QTest::newRow("hh:mm") << 2 << "hh:mm" << "14:05";
    QTest::newRow("hh:mm:ss") << 3 << "hh:mm:ss" << "14:05:09";
    QTest::newRow("hh:mm:ss.zzz") << 4 << "hh:mm:ss.zzz" << "14:05:09.042";
    QTest::newRow("hhmm") << 5 << "hhmm" << "1405";
    QTest::newRow("APh:mm") << 6 << "APh:mm" << "PM2:05";
    // The seven formats have positions 0 to 6, so 99 lies well outside.
    QTest::newRow("past the list") << 99 << "" << "";
}

void tst_IFormatsSettings::timeFormat()
{
    QFETCH(int, position);
    QFETCH(QString, format);
    QFETCH(QString, shown);

    m_formats->init();
    Announcements announced(*m_formats);

    m_formats->setTimeFormat(position);

    // "hh:mm" is the preset, so its row expects no timeFormatChanged(), only the announcement for
    // display.
    const int changed = format == QLatin1String("hh:mm") ? 0 : 1;
    QCOMPARE(announced.counts(), (QList<int>{0, changed, 0, 0, 0, 1, 0}));
    QCOMPARE(m_settings->settingValue(ISettings::TimeFormat).toString(), format);
    QCOMPARE(m_formats->timeFormat(), format.isEmpty() ? -1 : position);
    QCOMPARE(m_formats->timeFormatString(), format);
    QCOMPARE(m_formats->formatTime(Moment), shown);
    QCOMPARE(m_formats->dateFormatString(), QStringLiteral("yyyy-MM-dd"));

    // The counts are running totals: the same position again raises the display count from 1 to 2
    // and leaves the other as it was.
    m_formats->setTimeFormat(position);
    QCOMPARE(announced.counts(), (QList<int>{0, changed, 0, 0, 0, 2, 0}));
}

void tst_IFormatsSettings::measurement_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("shown");

    QTest::newRow("imperial") << 0 << "Imperial" << 0 << "Imperial";
    QTest::newRow("metric") << 1 << "Metric" << 1 << "Metric";
    // Only 0 and 1 name a system. Position 2 is stored as an empty string, which reads back as -1
    // without a name.
    QTest::newRow("past the list") << 2 << "" << -1 << "";
}

void tst_IFormatsSettings::measurement()
{
    QFETCH(int, position);
    QFETCH(QString, stored);
    QFETCH(int, current);
    QFETCH(QString, shown);

    m_formats->init();
    Announcements announced(*m_formats);

    m_formats->setMeasurement(position);

    // Unlike the date and time setters, setMeasurement() announces the change even when nothing
    // changes: the row "metric" chooses the preset again and still counts 1.
    QCOMPARE(announced.counts(), (QList<int>{0, 0, 1, 0, 0, 0, 1}));
    QCOMPARE(m_settings->settingValue(ISettings::MeasurementSystem).toString(), stored);
    QCOMPARE(m_formats->measurement(), current);
    QCOMPARE(m_formats->measurementString(), shown);
}

void tst_IFormatsSettings::measurementWrittenElsewhere()
{
    m_formats->init();
    Announcements announced(*m_formats);

    // Goes to the store directly instead of through setMeasurement(). The new system is in force
    // at once, but only the display signal tells of it, so a listener to measurementChanged()
    // alone does not hear of this write.
    m_settings->setSettingValue(ISettings::MeasurementSystem, QStringLiteral("Imperial"));

    QCOMPARE(announced.counts(), (QList<int>{0, 0, 0, 0, 0, 0, 1}));
    QCOMPARE(m_formats->measurement(), IFormatsSettings::Imperial);
}

void tst_IFormatsSettings::translatedDateOptions()
{
    DateFormatTranslator translator;
    QCoreApplication::installTranslator(&translator);
    m_settings->preset(ISettings::DateFormat, QStringLiteral("dd.MM.yyyy"));
    m_formats->init();
    // The option at position 15 is now shown in translation, while the store still holds
    // "dd.MM.yyyy".
    QCOMPARE(m_formats->dateFormats().at(15), QStringLiteral("TT.MM.JJJJ"));
    Announcements announced(*m_formats);

    // The choice has to be stored in its untranslated form. If the shown text were stored instead,
    // it would count as a change, and Qt would print the letters T and J as they are instead of a
    // day and a year.
    m_formats->setDateFormat(15);

    // Removed before the remaining checks, because a failing QCOMPARE returns from the test at
    // once.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(announced.counts(), (QList<int>{0, 0, 0, 0, 1, 0, 0}));
    QCOMPARE(m_formats->dateFormatString(), QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(m_formats->formatDate(Moment), QStringLiteral("07.03.2024"));
}

void tst_IFormatsSettings::freshSettingsShowDatesAndTimes()
{
    // A second store without presets, so what init() reads from it are the defaults and not the
    // choices made for the other tests.
    MemorySettings fresh;
    IFormatsSettings formats(fresh);
    const QStringList warnings = collectWarnings([&] { formats.init(); });
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    QVERIFY(formats.timeFormat() >= 0);
    // Compared with the list rather than with a fixed string, so the test holds for whichever
    // listed format is the default.
    QCOMPARE(formats.timeFormatString(), formats.timeFormats().at(formats.timeFormat()));
    QCOMPARE(formats.formatTime(Moment), Moment.time().toString(formats.timeFormatString()));
    // Two empty texts would pass the comparison above; this line rules them out. The date below is
    // checked in the same way.
    QVERIFY(!formats.formatTime(Moment).isEmpty());
    QVERIFY(formats.dateFormat() >= 0);
    QCOMPARE(formats.dateFormatString(), formats.dateFormats().at(formats.dateFormat()));
    QCOMPARE(formats.formatDate(Moment), Moment.date().toString(formats.dateFormatString()));
    QVERIFY(!formats.formatDate(Moment).isEmpty());
}

void tst_IFormatsSettings::timeZoneAndOtherSettings()
{
    m_formats->init();
    Announcements announced(*m_formats);

    // Emitted by hand with no value written, so the announcement of the zone must follow from the
    // signal alone, without a comparison of old and new values.
    Q_EMIT m_settings->settingChanged(ISettings::TimeZone);
    QCOMPARE(announced.counts(), (QList<int>{0, 0, 0, 1, 0, 0, 0}));
    QCOMPARE(m_formats->dateFormatString(), QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(m_formats->timeFormatString(), QStringLiteral("hh:mm"));

    m_settings->setSettingValue(ISettings::Language, QStringLiteral("English"));
    m_settings->setSettingValue(ISettings::UnitName, QStringLiteral("Unit2"));
    // The counts are totals since the start of the test: the 1 is left over from the zone change,
    // and the two writes above must add nothing.
    QCOMPARE(announced.counts(), (QList<int>{0, 0, 0, 1, 0, 0, 0}));
}

void tst_IFormatsSettings::nothingFollowedBeforeInit()
{
    Announcements announced(*m_formats);

    // Before init() a choice already reaches the store, but it is neither cached nor announced.
    // Position 10 is "dd MM yy", as the stored string below confirms.
    m_formats->setDateFormat(10);
    m_formats->setTimeFormat(3);
    Q_EMIT m_settings->settingChanged(ISettings::TimeZone);

    QCOMPARE(announced.counts(), (QList<int>{0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(m_settings->settingValue(ISettings::DateFormat).toString(),
             QStringLiteral("dd MM yy"));
    // The cached string stays empty although the store has a format by now.
    QCOMPARE(m_formats->dateFormatString(), QString());
}

void tst_IFormatsSettings::labelsAndOptions()
{
    QCOMPARE(m_formats->dateFormatLabel(), QStringLiteral("Date Format"));
    QCOMPARE(m_formats->timeFormatLabel(), QStringLiteral("Time Format"));
    QCOMPARE(m_formats->measurementLabel(), QStringLiteral("Measurement System"));
    // A format added to the list breaks this count and also the row "past the list" of
    // dateFormat_data(), which uses 28 as the first invalid position.
    QCOMPARE(m_formats->dateFormats().size(), 28);
    QCOMPARE(m_formats->dateFormats().at(15), QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(m_formats->timeFormats().size(), 7);
    QCOMPARE(m_formats->measurements(), (QStringList{"Imperial", "Metric"}));
}

void tst_IFormatsSettings::conversions_data()
{
    QTest::addColumn<bool>("toFahrenheit");
    QTest::addColumn<double>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("boiling to F") << true << 100.0 << "212.0";
    // Both scales meet at this point: -40 * 9 / 5 + 32 = -40.
    QTest::newRow("equal point to F") << true << -40.0 << "-40.0";
    QTest::newRow("freezing to F") << true << 0.0 << "32.0";
    QTest::newRow("body to F") << true << 37.0 << "98.6";
    QTest::newRow("boiling from F") << false << 212.0 << "100.0";
    // (90 - 32) * 5 / 9 = 32.22..., which is 32.2 with one decimal.
    QTest::newRow("90 from F") << false << 90.0 << "32.2";
    QTest::newRow("equal point from F") << false << -40.0 << "-40.0";
}

void tst_IFormatsSettings::conversions()
{
    QFETCH(bool, toFahrenheit);
    QFETCH(double, input);
    QFETCH(QString, expected);

    const double result =
        toFahrenheit ? m_formats->toFahrenheit(input) : m_formats->fromFahrenheit(input);
    // Compared as text with one decimal, so small errors of binary arithmetic do not matter: 37
    // degrees need only come close to 98.6.
    QCOMPARE(QString::number(result, 'f', 1), expected);
    // The two conversions undo each other.
    const double back =
        toFahrenheit ? m_formats->fromFahrenheit(result) : m_formats->toFahrenheit(result);
    // qFuzzyCompare() measures the difference relative to the smaller number, which fails near
    // zero, as in the row that starts at 0. Moving both sides up by 1000 turns this into an
    // allowed difference of about 1e-9.
    QVERIFY(qFuzzyCompare(back + 1000, input + 1000));
}

void tst_IFormatsSettings::formatsInLocalTime()
{
    m_settings->preset(ISettings::DateFormat, QStringLiteral("dd.MM.yyyy"));
    m_formats->init();
    // Nine hours ahead of UTC this is 08:30 on the next day, so the date and the time each prove
    // that the conversion took place.
    const QDateTime lateUtc(QDate(2024, 3, 7), QTime(23, 30), Qt::UTC);

    QCOMPARE(m_formats->formatDate(lateUtc), QStringLiteral("08.03.2024"));
    QCOMPARE(m_formats->formatTime(lateUtc), QStringLiteral("08:30"));
}

void tst_IFormatsSettings::qmlSurface()
{
    m_formats->init();
    QQmlEngine engine;
    // A context property does not pass ownership, so m_formats still belongs to the fixture. The
    // engine is local to this test and is gone before cleanup() deletes the object.
    engine.rootContext()->setContextProperty(QStringLiteral("formats"), m_formats.get());
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml 2.0
        import Pelmora 1.0
        QtObject {
            property string dateString: formats.dateFormatString
            property int date: formats.dateFormat
            property string system: formats.measurementString
            property real hot: formats.toFahrenheit(100)
            property int options: formats.dateFormats.length
            function choose(d, m) { formats.dateFormat = d; formats.measurement = m }
        }
    )", QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QCOMPARE(root->property("dateString").toString(), QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(root->property("date").toInt(), 23);
    QCOMPARE(root->property("hot").toDouble(), 212.0);
    QCOMPARE(root->property("options").toInt(), 28);

    // A QML function without declared types takes its arguments as QVariant, and invokeMethod()
    // finds it only if they are passed that way. 10 is "dd MM yy" and 0 is Imperial.
    QMetaObject::invokeMethod(root.get(), "choose", Q_ARG(QVariant, 10), Q_ARG(QVariant, 0));

    // Read through bindings, so the new values appear only if the properties also notify QML; a
    // silent change would leave the old text here.
    QCOMPARE(root->property("dateString").toString(), QStringLiteral("dd MM yy"));
    QCOMPARE(root->property("date").toInt(), 10);
    QCOMPARE(root->property("system").toString(), QStringLiteral("Imperial"));

    QQmlComponent create(&engine);
    // The name can be imported, but QML code must not create such an object. The component already
    // reports this as an error after loading, so create() is not called.
    create.setData("import Pelmora 1.0\nIFormatsSettings {}", QUrl());
    QVERIFY(create.isError());
    QVERIFY2(create.errorString().contains(QLatin1String("Cannot Instantiate Settings Object")),
             qPrintable(create.errorString()));
}

// A core application is enough, since the QML used here has no visual items.
QTEST_GUILESS_MAIN(tst_IFormatsSettings)
#include "tst_iformatssettings.moc"

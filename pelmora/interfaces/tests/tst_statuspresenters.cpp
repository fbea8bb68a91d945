/*
 * Checks the status gauge, status panel, status bar, status screen and one-line presenters, using
 * fake implementations fed with known readings and an in-memory settings object. Most cases seed
 * the settings first, then build a presenter, call its init() to load them, and only then attach
 * signal spies, so that emissions from loading are not counted. Calls are then made from C++ or as
 * QML expressions, and the results are read back through getters, spy counts and the list of
 * written settings. A fresh settings object is made for each row, so rows do not affect one
 * another. The order inside a test matters: the expected counts add up from one step to the next.
 */
#include "fakepresenters.h"
#include "fakesettings.h"

#include "tablemodel.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace Pelmora;
using Gauge = IStatusControlPresenter;
using Panel = IStatusPanelPresenter;

// QTest::addColumn and QFETCH pass values through the meta-type system, so the enum has to be
// declared to it. The macro specialises a global template, so it stays outside the namespaces and
// takes the qualified name.
Q_DECLARE_METATYPE(Pelmora::IStatusControlPresenter::GaugeMeter)

namespace {

// The settings written after a point, as "id value".
QStringList writes(const MemorySettings &settings, int from = 0)
{
    // Callers take written.size() before an action and pass it as from, so writes made during
    // loading drop out. Entries keep the order of writing, and comparisons rely on that order.
    QStringList texts;
    for (int i = from; i < settings.written.size(); ++i)
        texts << QStringLiteral("%1 %2").arg(settings.written.at(i).first).arg(settings.written.at(i).second.toString());
    return texts;
}

// Enum values become plain ints because parameterButtons() hands QML a list of variants holding
// ints, and QCOMPARE compares the two lists variant by variant.
QVariantList parameters(const QList<Panel::Parameter> &list)
{
    QVariantList values;
    for (Panel::Parameter p : list)
        values << int(p);
    return values;
}

// Runs a script in the root context, so it sees the context properties a test has set there. A
// script error gives an invalid variant, which reads as 0 or an empty text; the warning in the log
// tells such an error from a genuine empty result.
QVariant evaluate(QQmlEngine &engine, const QString &script)
{
    QQmlExpression expression(engine.rootContext(), nullptr, script);
    const QVariant result = expression.evaluate();
    if (expression.hasError())
        qWarning() << expression.error();
    return result;
}

// The item name follows the selected item, as the program's does.
class OneLinePresenter : public FakeOneLinePresenter
{
public:
    // Computed on each read and not stored. A null id converts to an empty text, which is what the
    // QML binding shows after the selection is cleared.
    QString itemName() const override { return selectedItemId().toString(); }
};

class StatusScreenPresenter : public FakeStatusScreenPresenter
{
public:
    // Tests change this list directly, which notifies nobody; they must emit panelsChanged()
    // themselves before a QML binding reads it again.
    QVariantList panels{int(IStatusScreenPresenter::StatusPanel)};
    QVariantList supportedPanels() const override { return panels; }
};

} // namespace

// Qt Test finds the tests by slot name: name_data() supplies the rows for name(), and init() and
// cleanup() run around each row. Renaming one of a pair separates the test from its data.
class tst_StatusPresenters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // --- status gauge ---
    void remainingTime_data();
    void remainingTime();
    // Each meter routes its readings and texts to the gauge showing it.
    void gaugeTexts_data();
    void gaugeTexts();
    // The battery fills its gauge the other way round; the lower gauge also
    // when it shows nothing.
    void meterDirections_data();
    void meterDirections();
    // Implementer signals reach only the gauge showing that meter, and
    // follow it when it changes.
    void readingSignalsFollowMeter();
    // A meter change writes its setting; the same meter writes nothing.
    void meterChoiceStored();
    void thresholdRanges_data();
    void thresholdRanges();
    // Centre readings loaded, changed and stored; one always stays.
    void centreReadings_data();
    void centreReadings();
    void nextTableWraps();
    // QML names a centre reading by its index, a meter by its value.
    void gaugeTextsFromQml();

    // --- status panel ---
    // The parameter button row as the status panel edits it.
    void parameterButtons_data();
    void parameterButtons();
    void availableButtons();
    // The row follows the components the shell supports.
    void supportedComponents_data();
    void supportedComponents();
    // QML passes Parameter values to the slots.
    void parameterButtonsFromQml();

    // --- status bar, status screen, one-line ---
    void statusBarMeters();
    void statusScreenPanels();
    // QML clears the selected item with undefined; the item name follows
    // the selection.
    void oneLineFromQml();

private:
    // Presenters are built on a reference to this object. They are locals of the test slots, so
    // they are gone before cleanup() frees it.
    std::unique_ptr<FakeSettings> m_settings;
};

void tst_StatusPresenters::init()
{
    // A new object brings back the default settings and an empty write log, whatever the previous
    // row stored.
    m_settings = std::make_unique<FakeSettings>();
}

void tst_StatusPresenters::cleanup()
{
    m_settings.reset();
}

// The text comes from the time in whole seconds, rounded from the hours. Zero has its own text,
// negative and undefined times give dashes, and the rest is hours, minutes and seconds with at
// least two digits each.
void tst_StatusPresenters::remainingTime_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "Battery: 0 Sec";
    QTest::newRow("negative") << -1.0 << "Battery: ---";
    // -0.0001 hours is -0.36 seconds, which would round to zero and read "0 Sec"; the sign must
    // therefore be judged before rounding.
    QTest::newRow("just below zero") << -0.0001 << "Battery: ---";
    QTest::newRow("an hour and a half") << 1.5 << "Battery: 01:30:00";
    // Hours do not wrap into days: 26 stays 26, and the next row lets the field grow to three
    // digits.
    QTest::newRow("a day and two hours") << 26.0 << "Battery: 26:00:00";
    QTest::newRow("three digits of hours") << 100.25 << "Battery: 100:15:00";
    // 0.4 seconds is positive but rounds to 0, so the zero text applies after rounding as well, in
    // place of 00:00:00.
    QTest::newRow("under half a second") << 0.4 / 3600 << "Battery: 0 Sec";
    // 2.5 seconds gives 3. Rounding half to even would give 2, and cutting off would too.
    QTest::newRow("half a second rounds up") << 2.5 / 3600 << "Battery: 00:00:03";
    QTest::newRow("59.5 minutes") << 59.5 / 60 << "Battery: 00:59:30";
    // NaN compares false with every number, so a test for hours below zero does not catch it; it
    // needs handling of its own before any conversion to an integer.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "Battery: ---";
}

void tst_StatusPresenters::remainingTime()
{
    QFETCH(double, hours);
    QFETCH(QString, text);
    // No init() here: the text depends on the argument alone, not on loaded settings.
    FakeStatusControlPresenter gauge(*m_settings);
    QCOMPARE(gauge.getRemainingTime(hours), text);
}

// percent is a fraction, 0.756 for 76%, while value is kW for the load and hours for the battery.
// title is the large percent text and subTitle the line with the reading or the unavailable
// message.
void tst_StatusPresenters::gaugeTexts_data()
{
    QTest::addColumn<Gauge::GaugeMeter>("meter");
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("asPercent");
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subTitle");

    QTest::newRow("load") << Gauge::LoadMeter << true << true << 0.756 << 12.6 << "76%" << "Load: 13 kW";
    // Without percent support only the title goes empty; the kW line still shows 12.6 rounded to
    // 13.
    QTest::newRow("load without percent") << Gauge::LoadMeter << true << false << 0.756 << 12.6 << ""
                                          << "Load: 13 kW";
    // The unavailable message replaces the reading text and the title goes empty, yet topPercent()
    // and topValue() still pass the raw numbers through, as the test compares them for this row
    // too.
    QTest::newRow("load unavailable") << Gauge::LoadMeter << false << true << 0.756 << 12.6 << ""
                                      << "LOAD\nUNAVAILABLE";
    QTest::newRow("battery") << Gauge::BatteryMeter << true << true << 0.5 << 1.5 << "50%" << "Battery: 01:30:00";
    QTest::newRow("battery unavailable") << Gauge::BatteryMeter << false << true << 0.5 << 1.5 << ""
                                         << "BATTERY\nUNAVAILABLE";
    QTest::newRow("none") << Gauge::None << true << true << 0.0 << 0.0 << "" << "";
    // 7 is outside the enum. It has to behave like None, with empty texts and zero readings, and
    // not fall through to one of the real meters.
    QTest::newRow("no meter at all") << Gauge::GaugeMeter(7) << true << true << 0.0 << 0.0 << "" << "";
}

void tst_StatusPresenters::gaugeTexts()
{
    QFETCH(Gauge::GaugeMeter, meter);
    QFETCH(bool, available);
    QFETCH(bool, asPercent);
    QFETCH(double, percent);
    QFETCH(double, value);
    QFETCH(QString, title);
    QFETCH(QString, subTitle);

    FakeStatusControlPresenter gauge(*m_settings);
    // The meter not under test gets numbers that no row uses, 0.33 or 0.44 and 5 or 6, so a
    // reading taken from the wrong source fails the comparison.
    gauge.load = meter == Gauge::LoadMeter ? percent : 0.33;
    gauge.battery = meter == Gauge::BatteryMeter ? percent : 0.44;
    gauge.power = meter == Gauge::LoadMeter ? value : 5;
    gauge.hours = meter == Gauge::BatteryMeter ? value : 6;
    gauge.loadAvailable = gauge.batteryAvailable = available;
    gauge.loadAsPercent = gauge.batteryAsPercent = asPercent;
    // init() loads the meters from the settings, so it must come before the setters or it would
    // replace the row's choice.
    gauge.init();
    // The top gauge shows the meter; the bottom one shows another.
    gauge.setTopMeter(meter);
    gauge.setBottomMeter(meter == Gauge::LoadMeter ? Gauge::BatteryMeter : Gauge::LoadMeter);

    QCOMPARE(gauge.topTitle(), title);
    QCOMPARE(gauge.topSubTitle(), subTitle);
    QCOMPARE(gauge.topPercent(), percent);
    QCOMPARE(gauge.topValue(), value);
    // For None and for 7 the implementer's flags are true, but no meter is shown, so the gauge
    // must still report neither availability nor percent support.
    const bool routed = meter == Gauge::LoadMeter || meter == Gauge::BatteryMeter;
    QCOMPARE(gauge.isTopAvailable(), routed && available);
    QCOMPARE(gauge.supportsTopAsPercent(), routed && asPercent);
    // In the load row the top reads 0.756 and the bottom 0.44 from the battery; equal numbers
    // would mean that both gauges read one source. Rows without a real meter are exempt.
    QVERIFY(gauge.bottomPercent() != percent || !routed);
}

void tst_StatusPresenters::meterDirections_data()
{
    QTest::addColumn<Gauge::GaugeMeter>("meter");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::newRow("load") << Gauge::LoadMeter << int(Gauge::FrowardDirection) << int(Gauge::FrowardDirection);
    QTest::newRow("battery") << Gauge::BatteryMeter << int(Gauge::ReverseDirection) << int(Gauge::ReverseDirection);
    QTest::newRow("none") << Gauge::None << int(Gauge::FrowardDirection) << int(Gauge::ReverseDirection);
}

void tst_StatusPresenters::meterDirections()
{
    QFETCH(Gauge::GaugeMeter, meter);
    QFETCH(int, top);
    QFETCH(int, bottom);
    // The settings hold a meter as its enum key, such as "BatteryMeter", so the value is turned
    // into that name. Going through the settings also tests loading, where gaugeTexts() uses the
    // setters.
    const QString name = QString::fromLatin1(QMetaEnum::fromType<Gauge::GaugeMeter>().valueToKey(meter));
    m_settings->setSettingValue(ISettings::TopMeter, name);
    m_settings->setSettingValue(ISettings::BottomMeter, name);
    FakeStatusControlPresenter gauge(*m_settings);
    gauge.init();
    QCOMPARE(int(gauge.topMeterDirection()), top);
    QCOMPARE(int(gauge.bottomMeterDirection()), bottom);
}

void tst_StatusPresenters::readingSignalsFollowMeter()
{
    FakeStatusControlPresenter gauge(*m_settings);
    gauge.init();
    gauge.init(); // a second load must not relay twice
    // The spies start after both loads, so only what follows is counted. With the default settings
    // the top gauge shows the load and the bottom one the battery.
    QSignalSpy topPercent(&gauge, &Gauge::topPercentChanged);
    QSignalSpy topTitle(&gauge, &Gauge::topTitleChanged);
    QSignalSpy topSubTitle(&gauge, &Gauge::topSubTitleChanged);
    QSignalSpy bottomPercent(&gauge, &Gauge::bottomPercentChanged);
    QSignalSpy bottomValue(&gauge, &Gauge::bottomValueChanged);
    QSignalSpy topDirection(&gauge, &Gauge::topMeterDirectionChanged);
    QSignalSpy topCritical(&gauge, &Gauge::topCriticalChanged);

    // The title is the percent text, so one percent reading signals both topPercent and topTitle,
    // and nothing at the bottom.
    Q_EMIT gauge.loadPercentChanged();
    QCOMPARE(topPercent.count(), 1);
    QCOMPARE(topTitle.count(), 1);
    QCOMPARE(bottomPercent.count(), 0);
    // The battery time is the bottom gauge's value; the top subtitle must stay silent because it
    // shows the load.
    Q_EMIT gauge.batteryTimeChanged();
    QCOMPARE(bottomValue.count(), 1);
    QCOMPARE(topSubTitle.count(), 0);
    // Availability decides both texts, so the title goes from 1 to 2 and the subtitle from 0 to 1.
    Q_EMIT gauge.loadAvailableChanged();
    QCOMPARE(topTitle.count(), 2);
    QCOMPARE(topSubTitle.count(), 1);

    // The new meter drives every gauge signal once; the old one no longer
    // reaches the gauge.
    gauge.setTopMeter(Gauge::BatteryMeter);
    // The meter change itself adds one to topPercent, from 1 to 2, since the gauge now shows
    // another number.
    QCOMPARE(topPercent.count(), 2);
    QCOMPARE(topDirection.count(), 1);
    QCOMPARE(topCritical.count(), 1);
    Q_EMIT gauge.loadPercentChanged();
    QCOMPARE(topPercent.count(), 2);
    // Both gauges now show the battery, so one reading reaches both: the top goes from 2 to 3 and
    // the bottom from 0 to 1.
    Q_EMIT gauge.batteryPercentChanged();
    QCOMPARE(topPercent.count(), 3);
    QCOMPARE(bottomPercent.count(), 1);

    gauge.setTopMeter(Gauge::None);
    Q_EMIT gauge.batteryPercentChanged();
    QCOMPARE(topPercent.count(), 4); // only the meter change itself
}

void tst_StatusPresenters::meterChoiceStored()
{
    FakeStatusControlPresenter gauge(*m_settings);
    gauge.init();
    // These are the defaults that apply when nothing is stored. Other tests in this class start
    // from the same meters.
    QCOMPARE(gauge.topMeter(), Gauge::LoadMeter);
    QCOMPARE(gauge.bottomMeter(), Gauge::BatteryMeter);
    QCOMPARE(gauge.currentTable(), Gauge::GaugeVoltage);
    const int before = m_settings->written.size();
    QSignalSpy top(&gauge, &Gauge::topMeterChanged);
    QSignalSpy bottom(&gauge, &Gauge::bottomMeterChanged);

    gauge.setTopMeter(Gauge::LoadMeter);
    QCOMPARE(top.count(), 0);
    QVERIFY(writes(*m_settings, before).isEmpty());

    // The bottom gauge takes the load only after the top one has let go of it. The two writes are
    // compared as a list, so their order counts as well.
    gauge.setTopMeter(Gauge::None);
    gauge.setBottomMeter(Gauge::LoadMeter);
    QCOMPARE(top.count(), 1);
    QCOMPARE(bottom.count(), 1);
    QCOMPARE(writes(*m_settings, before),
             QStringList({QStringLiteral("%1 None").arg(ISettings::TopMeter),
                          QStringLiteral("%1 LoadMeter").arg(ISettings::BottomMeter)}));

    // A second presenter on the same settings shows that the stored names can be read back, None
    // included.
    FakeStatusControlPresenter reloaded(*m_settings);
    reloaded.init();
    QCOMPARE(reloaded.topMeter(), Gauge::None);
    QCOMPARE(reloaded.bottomMeter(), Gauge::LoadMeter);
}

void tst_StatusPresenters::thresholdRanges_data()
{
    QTest::addColumn<Gauge::GaugeMeter>("meter");
    QTest::addColumn<QList<int>>("ranges"); // critical min, max, warning min, max
    // The load's critical range runs to 105, past full load, while its warning range ends at 100.
    QTest::newRow("load") << Gauge::LoadMeter << QList<int>{10, 105, 10, 100};
    QTest::newRow("battery") << Gauge::BatteryMeter << QList<int>{0, 90, 10, 90};
    QTest::newRow("none") << Gauge::None << QList<int>{0, 100, 0, 100};
}

void tst_StatusPresenters::thresholdRanges()
{
    QFETCH(Gauge::GaugeMeter, meter);
    QFETCH(QList<int>, ranges);
    // The ranges follow from the meter passed in, so neither init() nor a chosen meter is needed.
    FakeStatusControlPresenter gauge(*m_settings);
    QCOMPARE(QList<int>({gauge.criticalThresholdMin(meter), gauge.criticalThresholdMax(meter),
                         gauge.warningThresholdMin(meter), gauge.warningThresholdMax(meter)}),
             ranges);
}

// selected is a bit mask in which reading i is bit 1 << i, while the calls name readings by index.
// "off 2" thus clears GaugeKW, whose bit is 4. current is the single reading on display, one bit
// of the mask.
void tst_StatusPresenters::centreReadings_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("calls"); // "on i" or "off i"
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("written");

    const QString gt = QString::number(ISettings::GaugeTable);
    QTest::newRow("an unknown name loads GaugeVoltage alone")
        << "GaugeVoltage|x" << QStringList{} << int(Gauge::GaugeVoltage) << int(Gauge::GaugeVoltage) << QStringList{};
    QTest::newRow("an empty text loads GaugeVoltage alone")
        << "" << QStringList{} << int(Gauge::GaugeVoltage) << int(Gauge::GaugeVoltage) << QStringList{};
    // The order in the stored text does not decide what is shown: GaugeKW has the lower bit, so it
    // comes first although GaugeLoadVA is written first.
    QTest::newRow("the first selected is shown first")
        << "GaugeLoadVA|GaugeKW" << QStringList{} << int(Gauge::GaugeKW | Gauge::GaugeLoadVA) << int(Gauge::GaugeKW)
        << QStringList{};
    // The last selected reading cannot be switched off, so the mask never becomes empty and there
    // is always something to show. The refused call leaves no write and no signal.
    QTest::newRow("deselecting the only reading writes nothing")
        << "GaugeKW" << QStringList{"off 2"} << int(Gauge::GaugeKW) << int(Gauge::GaugeKW) << QStringList{};
    QTest::newRow("deselecting an unselected reading writes nothing")
        << "GaugeKW|GaugeVA" << QStringList{"off 0"} << int(Gauge::GaugeKW | Gauge::GaugeVA) << int(Gauge::GaugeKW)
        << QStringList{};
    // GaugeVoltage is on display when it is switched off. The display moves to GaugeVA before the
    // bit is cleared, so current never names a reading outside the selection.
    QTest::newRow("deselecting the shown reading moves on first")
        << "GaugeVoltage|GaugeVA" << QStringList{"off 0"} << int(Gauge::GaugeVA) << int(Gauge::GaugeVA)
        << QStringList{gt + " GaugeVA"};
    // Each accepted call writes the whole selection again, sorted by bit and not by the order of
    // the calls. The display stays on GaugeVA even once GaugeVoltage, with a lower bit, has
    // joined.
    QTest::newRow("selecting stores in declaration order")
        << "GaugeVA" << QStringList{"on 7", "on 0"} << int(Gauge::GaugeVoltage | Gauge::GaugeVA | Gauge::GaugeLoadPercentCurrent)
        << int(Gauge::GaugeVA)
        << QStringList{gt + " GaugeVA|GaugeLoadPercentCurrent", gt + " GaugeVoltage|GaugeVA|GaugeLoadPercentCurrent"};
    // Valid indexes are 0 to 7. The range has to be checked before shifting, since a shift by -1
    // is undefined in C++.
    QTest::newRow("indexes outside the eight are ignored")
        << "GaugeVA" << QStringList{"on 8", "on -1", "off 8"} << int(Gauge::GaugeVA) << int(Gauge::GaugeVA)
        << QStringList{};
}

void tst_StatusPresenters::centreReadings()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, calls);
    QFETCH(int, selected);
    QFETCH(int, current);
    QFETCH(QStringList, written);

    // The text must be in the settings before init(), which reads it. The spy is attached earlier
    // here, unlike in most tests, because the signal from loading is itself checked.
    m_settings->setSettingValue(ISettings::GaugeTable, stored);
    FakeStatusControlPresenter gauge(*m_settings);
    QSignalSpy loaded(&gauge, &Gauge::gaugeTableChanged);
    gauge.init();
    QCOMPARE(loaded.count(), 1);
    const int before = m_settings->written.size();
    // "on 7" splits at the space into the index 7 and the wish to select; "off" does not start
    // with "on", so it deselects.
    for (const QString &call : calls)
        gauge.selectCenterReading(call.section(QLatin1Char(' '), 1).toInt(), call.startsWith(QLatin1String("on")));

    QCOMPARE(gauge.selectedTables(), selected);
    QCOMPARE(int(gauge.currentTable()), current);
    QCOMPARE(writes(*m_settings, before), written);
    // One signal comes from loading and one from each stored change, so refused and ignored calls
    // must stay silent.
    QCOMPARE(loaded.count(), 1 + written.size());
    for (int i = 0; i < 8; ++i)
        QCOMPARE(gauge.isCenterReadingSelected(i), bool(selected & (1 << i)));
    // Index 8 lies just past the last reading and must answer false, not fail.
    QVERIFY(!gauge.isCenterReadingSelected(8));
}

void tst_StatusPresenters::nextTableWraps()
{
    m_settings->setSettingValue(ISettings::GaugeTable, QStringLiteral("GaugeVoltage|GaugeVA|GaugeLoadPercentCurrent"));
    FakeStatusControlPresenter gauge(*m_settings);
    gauge.init();
    QSignalSpy current(&gauge, &Gauge::currentTableChanged);
    // Two steps go from GaugeVoltage by way of GaugeVA to GaugeLoadPercentCurrent, passing over
    // the unselected readings in between; the third wraps to the start.
    gauge.nextTable();
    gauge.nextTable();
    QCOMPARE(gauge.currentTable(), Gauge::GaugeLoadPercentCurrent);
    gauge.nextTable();
    QCOMPARE(gauge.currentTable(), Gauge::GaugeVoltage);
    QCOMPARE(current.count(), 3);
    // The signal carries the new reading as its argument; the third emission, at index 2, must
    // name the one wrapped to.
    QCOMPARE(current.at(2).at(0).value<Gauge::GaugeTable>(), Gauge::GaugeVoltage);

    // Alone, the shown reading stays, and says so.
    m_settings->setSettingValue(ISettings::GaugeTable, QStringLiteral("GaugeKW"));
    // A new presenter is built because the changed setting is taken up by init().
    FakeStatusControlPresenter single(*m_settings);
    single.init();
    QSignalSpy same(&single, &Gauge::currentTableChanged);
    single.nextTable();
    QCOMPARE(single.currentTable(), Gauge::GaugeKW);
    QCOMPARE(same.count(), 1);

    // setGaugeTable stores the selection, only on a change.
    const int before = m_settings->written.size();
    QSignalSpy tables(&single, &Gauge::gaugeTableChanged);
    single.setGaugeTable(Gauge::GaugeVoltage);
    single.setGaugeTable(Gauge::GaugeKW);
    single.setGaugeTable(Gauge::GaugeKW);
    QCOMPARE(tables.count(), 1);
    QCOMPARE(writes(*m_settings, before), QStringList{QStringLiteral("%1 GaugeKW").arg(ISettings::GaugeTable)});
}

void tst_StatusPresenters::gaugeTextsFromQml()
{
    // Without init() the lookups still work, as the texts and ranges come from the arguments and
    // not from stored choices.
    FakeStatusControlPresenter gauge(*m_settings);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("gauge"), &gauge);
    auto text = [&](const char *script) { return evaluate(engine, QString::fromLatin1(script)).toString(); };

    // From QML 2 is an index, so it means bit 1 << 2, GaugeKW, and not the enum value 2.
    QCOMPARE(text("gauge.gaugeTableToString(2)"), QStringLiteral("kW(input, output, bypass)"));
    QCOMPARE(text("gauge.gaugeTableToString(7)"), QStringLiteral("Load(% Load, Voltage, Current)"));
    QCOMPARE(text("gauge.gaugeTableToString(8)"), QString());
    QCOMPARE(text("gauge.gaugeMeterToString(1)"), QStringLiteral("BATTERY"));
    // The order of the list is checked too: the battery, value 1, comes first.
    QCOMPARE(text("gauge.supportedBottomMeters.join(',')"), QStringLiteral("1,0,2"));
    QCOMPARE(evaluate(engine, QStringLiteral("gauge.warningThresholdMax(1)")).toInt(), 90);
    QCOMPARE(evaluate(engine, QStringLiteral("gauge.centerReadingsCount")).toInt(), 8);

    // C++ names a centre reading by its value as well.
    QCOMPARE(gauge.gaugeTableToString(Gauge::GaugeLoadVA), QStringLiteral("Load(kW, Current, kVA)"));
    // As an enum value 3 is two bits at once, so it names no single reading and gives an empty
    // text.
    QCOMPARE(gauge.gaugeTableToString(Gauge::GaugeTable(3)), QString());
    QCOMPARE(gauge.gaugeMeterToString(Gauge::GaugeMeter(3)), QString());
}

// The row has four places beside the status control and twelve without it. While places are left,
// one NoParameter is added at the end as the empty slot; that slot belongs to the shown row and is
// not saved with it.
void tst_StatusPresenters::parameterButtons_data()
{
    QTest::addColumn<QString>("stored");     // ParameterButtons; null for the default
    QTest::addColumn<bool>("controlVisible"); // StatusControlVisible
    QTest::addColumn<QStringList>("calls");   // "set index Parameter" or "remove"
    QTest::addColumn<QList<Panel::Parameter>>("shown");
    QTest::addColumn<QString>("saved");       // ParameterButtons after the calls
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("signalled");

    using L = QList<Panel::Parameter>;
    QTest::newRow("default row beside the status control")
        << QString() << true << QStringList{} << L{Panel::Load, Panel::InputVoltage, Panel::Bypass, Panel::BatteryCharge}
        << "Load,InputVoltage,Bypass,BatteryCharge" << true << 0;
    // Hiding the control raises the limit from four to twelve, so the four buttons gain an empty
    // slot. The saved buttons stay as they were; only the visibility setting changes.
    QTest::newRow("hiding the status control opens an empty slot")
        << QString() << true << QStringList{"remove"}
        << L{Panel::Load, Panel::InputVoltage, Panel::Bypass, Panel::BatteryCharge, Panel::NoParameter}
        << "Load,InputVoltage,Bypass,BatteryCharge" << false << 1;
    QTest::newRow("hiding it again does nothing")
        << "Load" << false << QStringList{"remove"} << L{Panel::Load, Panel::NoParameter} << "Load" << false << 0;
    // StatusControl is not placed in the row. It turns the control visible again, which cuts seven
    // buttons to four, and the three cut off are lost from the saved text as well.
    QTest::newRow("the status control again keeps the first four")
        << "Load,InputVoltage,Bypass,BatteryCharge,Energy,Frequency,Current" << false
        << QStringList{"set 6 StatusControl"}
        << L{Panel::Load, Panel::InputVoltage, Panel::Bypass, Panel::BatteryCharge}
        << "Load,InputVoltage,Bypass,BatteryCharge" << true << 1;
    // Choosing NoParameter for index 1 takes Bypass out and closes the gap, so Energy moves from 2
    // to 1.
    QTest::newRow("an empty slot removes the button")
        << "Load,Bypass,Energy" << false << QStringList{"set 1 NoParameter"}
        << L{Panel::Load, Panel::Energy, Panel::NoParameter} << "Load,Energy" << false << 1;
    QTest::newRow("replacing a button") << "Load,Bypass" << true << QStringList{"set 0 Energy"}
                                        << L{Panel::Energy, Panel::Bypass, Panel::NoParameter} << "Energy,Bypass"
                                        << true << 1;
    // With one button, index 1 is the empty slot; filling it appends the button and opens a new
    // slot behind it.
    QTest::newRow("appending at the end") << "Load" << false << QStringList{"set 1 Frequency"}
                                          << L{Panel::Load, Panel::Frequency, Panel::NoParameter} << "Load,Frequency"
                                          << false << 1;
    // With one button, 0 and 1 are the usable indexes. 2 and -1 leave the row as it is, but each
    // call still signals, which gives 2.
    QTest::newRow("past the end plus one still saves and signals")
        << "Load" << false << QStringList{"set 2 Energy", "set -1 Energy"} << L{Panel::Load, Panel::NoParameter}
        << "Load" << false << 2;
    // Parts that name no button are skipped when the text is read. The setting keeps its original
    // text because nothing here stores the row again.
    QTest::newRow("unknown and empty parts are dropped")
        << "Load,,Nonsense,Temperature,NoParameter" << true << QStringList{}
        << L{Panel::Load, Panel::Temperature, Panel::NoParameter} << "Load,,Nonsense,Temperature,NoParameter" << true
        << 0;
    // This text is empty but not null, so it is stored and yields an empty row. A null text would
    // leave the default of four buttons.
    QTest::newRow("an empty list shows one empty slot")
        << "" << false << QStringList{} << L{Panel::NoParameter} << "" << false << 0;
    // Thirteen names are stored for twelve places: Remaining is left out of the row but stays in
    // the setting. A full row has no empty slot.
    QTest::newRow("twelve places without the status control")
        << "ApparentPower,BatteryCharge,Bypass,Current,Efficiency,Frequency,InputVoltage,Load,OutputVoltage,"
           "PhaseBalance,PowerFactor,Temperature,Remaining"
        << false << QStringList{}
        << L{Panel::ApparentPower, Panel::BatteryCharge, Panel::Bypass,      Panel::Current,
             Panel::Efficiency,    Panel::Frequency,     Panel::InputVoltage, Panel::Load,
             Panel::OutputVoltage, Panel::PhaseBalance,  Panel::PowerFactor,  Panel::Temperature}
        << "ApparentPower,BatteryCharge,Bypass,Current,Efficiency,Frequency,InputVoltage,Load,OutputVoltage,"
           "PhaseBalance,PowerFactor,Temperature,Remaining"
        << false << 0;
}

void tst_StatusPresenters::parameterButtons()
{
    QFETCH(QString, stored);
    QFETCH(bool, controlVisible);
    QFETCH(QStringList, calls);
    QFETCH(QList<Panel::Parameter>, shown);
    QFETCH(QString, saved);
    QFETCH(bool, visible);
    QFETCH(int, signalled);

    // The test is for null and not for empty, so that the row with an empty list really stores it.
    if (!stored.isNull())
        m_settings->setSettingValue(ISettings::ParameterButtons, stored);
    m_settings->setSettingValue(ISettings::StatusControlVisible, controlVisible);
    FakeStatusPanelPresenter panel(*m_settings);
    panel.init();
    QSignalSpy changed(&panel, &Panel::parameterButtonsChanged);
    const QMetaEnum names = QMetaEnum::fromType<Panel::Parameter>();
    for (const QString &call : calls) {
        // "set 0 Energy" gives the words set, 0 and Energy; the last is an enum key that the
        // meta-object turns back into its value.
        const QStringList words = call.split(QLatin1Char(' '));
        if (words.at(0) == QLatin1String("remove"))
            panel.removeStatusControl();
        else
            panel.setParameterButton(words.at(1).toInt(),
                                     Panel::Parameter(names.keyToValue(words.at(2).toLatin1().constData())));
    }

    QCOMPARE(panel.parameterButtons(), parameters(shown));
    QCOMPARE(panel.isStatusControlVisible(), visible);
    // The settings are checked beside the presenter's own state, since the two differ on purpose
    // where the row is cut or filtered for display.
    QCOMPARE(m_settings->settingValue(ISettings::ParameterButtons).toString(), saved);
    QCOMPARE(m_settings->settingValue(ISettings::StatusControlVisible).toBool(), visible);
    QCOMPARE(changed.count(), signalled);
}

void tst_StatusPresenters::availableButtons()
{
    FakeStatusPanelPresenter panel(*m_settings);
    panel.init();
    QVariantList offered;
    // The loop relies on the enum values running without gaps from ApparentPower to Environmental.
    // The four buttons of the default row are left out because they are already placed.
    for (int p = Panel::ApparentPower; p <= Panel::Environmental; ++p) {
        if (p != Panel::Load && p != Panel::InputVoltage && p != Panel::Bypass && p != Panel::BatteryCharge)
            offered << p;
    }
    QCOMPARE(panel.availableParameterButtons(), offered);

    panel.removeStatusControl();
    // Once hidden, the status control can be chosen again and is offered first; the placed buttons
    // are still left out.
    offered.prepend(int(Panel::StatusControl));
    QCOMPARE(panel.availableParameterButtons(), offered);
}

void tst_StatusPresenters::supportedComponents_data()
{
    QTest::addColumn<QList<int>>("components");
    QTest::addColumn<QList<Panel::Parameter>>("supported");
    QTest::addColumn<bool>("visible");

    using S = IShellPresenter;
    QList<Panel::Parameter> all;
    // StatusControl comes first in this list, so all.mid(1) further down means the buttons without
    // the status control.
    for (int p = Panel::StatusControl; p <= Panel::Environmental; ++p)
        all << Panel::Parameter(p);
    QTest::newRow("gauge and buttons") << QList<int>{S::HealthGaugeComponent, S::ParameterButtonsComponent} << all
                                       << true;
    QTest::newRow("bar and buttons") << QList<int>{S::HealthBarComponent, S::ParameterButtonsComponent} << all << true;
    QTest::newRow("gauge without buttons") << QList<int>{S::HealthGaugeComponent}
                                           << QList<Panel::Parameter>{Panel::StatusControl} << true;
    QTest::newRow("buttons without gauge or bar")
        << QList<int>{S::ParameterButtonsComponent} << all.mid(1) << false;
    // HelpComponent has no part in the status panel. With nothing supported the list holds a
    // single NoParameter and is not empty.
    QTest::newRow("nothing at all") << QList<int>{S::HelpComponent} << QList<Panel::Parameter>{Panel::NoParameter}
                                    << false;
}

void tst_StatusPresenters::supportedComponents()
{
    QFETCH(QList<int>, components);
    QFETCH(QList<Panel::Parameter>, supported);
    QFETCH(bool, visible);

    FakeShellPresenter shell(*m_settings);
    FakeStatusPanelPresenter panel(*m_settings);
    panel.init();
    // The components are set before the signal is connected, so the panel sees the finished set in
    // one go through the emit below.
    for (int component : components)
        shell.setComponentSupported(IShellPresenter::Component(component), true);
    connect(&shell, &IShellPresenter::supportedComponentsChanged, &panel,
            &IStatusPanelPresenter::onSupportedComponentsChanged);
    QSignalSpy changed(&panel, &Panel::parameterButtonsChanged);
    Q_EMIT shell.supportedComponentsChanged();

    QCOMPARE(panel.supportedParameterButtons(), supported);
    QCOMPARE(panel.isStatusControlVisible(), visible);
    // A lower bound is enough: the row must be announced, but how often is left open.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(panel.availableParameterButtons().contains(int(Panel::StatusControl)), !visible);

    // A gauge reported later brings the status control back.
    if (supported == QList<Panel::Parameter>{Panel::NoParameter}) {
        // No emit by hand this time: setting the component has to signal by itself and reach the
        // panel through the connection made above.
        shell.setComponentSupported(IShellPresenter::HealthGaugeComponent, true);
        QVERIFY(panel.isStatusControlVisible());
        // The NoParameter from the earlier state stays in front and StatusControl follows it.
        QCOMPARE(panel.supportedParameterButtons(),
                 QList<Panel::Parameter>({Panel::NoParameter, Panel::StatusControl}));
    }
}

void tst_StatusPresenters::parameterButtonsFromQml()
{
    FakeStatusPanelPresenter panel(*m_settings);
    panel.init();
    QQmlEngine engine;
    // The name has to be set before the component is created, because the binding on
    // panel.parameterButtons is evaluated during creation.
    engine.rootContext()->setContextProperty(QStringLiteral("panel"), &panel);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.0\nimport Pelmora 1.0\n"
                      "QtObject { property var buttons: panel.parameterButtons\n"
                      "  function place() { panel.setParameterButton(1, IStatusPanelPresenter.Energy) } }\n",
                      QUrl());
    // Declared after the engine and the component, so the object is destroyed before them.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QMetaObject::invokeMethod(object.get(), "place");
    // Index 1 held InputVoltage in the default row. The property shows Energy only if the change
    // signal made the binding run again, so this checks the notification as well as the slot.
    QCOMPARE(object->property("buttons").toList().value(1).toInt(), int(Panel::Energy));
    QCOMPARE(m_settings->settingValue(ISettings::ParameterButtons).toString(),
             QStringLiteral("Load,Energy,Bypass,BatteryCharge"));
}

void tst_StatusPresenters::statusBarMeters()
{
    FakeStatusBarControlPresenter bar(*m_settings);
    QSignalSpy top(&bar, &IStatusBarControlPresenter::topMeterChanged);
    QSignalSpy phase(&bar, &IStatusBarControlPresenter::phaseMeterChanged);
    // Both meters start at 0, so setting 0 changes nothing and must not signal.
    bar.setTopMeter(0);
    bar.setPhaseMeter(0);
    QCOMPARE(top.count() + phase.count(), 0);

    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("bar"), &bar);
    evaluate(engine, QStringLiteral("bar.topMeter = 1"));
    evaluate(engine, QStringLiteral("bar.phaseMeter = 2"));
    // The same value again; the phase count must stay at 1.
    evaluate(engine, QStringLiteral("bar.phaseMeter = 2"));
    QCOMPARE(top.count(), 1);
    QCOMPARE(phase.count(), 1);
    QCOMPARE(bar.phaseMeter(), 2);
    // Joining the four numbers in QML checks them in one comparison and shows that each can be
    // called from there without arguments.
    QCOMPARE(evaluate(engine, QStringLiteral("[bar.criticalThresholdMin(), bar.criticalThresholdMax(), "
                                             "bar.warningThresholdMin(), bar.warningThresholdMax()].join(',')"))
                 .toString(),
             QStringLiteral("0,100,0,100"));
    QCOMPARE(evaluate(engine, QStringLiteral("[bar.phaseATitle, bar.phaseBTitle, bar.phaseCTitle].join(',')"))
                 .toString(),
             QStringLiteral("Phase A,Phase B,Phase C"));
    evaluate(engine, QStringLiteral("bar.topWarning = 70"));
    QCOMPARE(bar.topWarning(), 70.0);
}

void tst_StatusPresenters::statusScreenPanels()
{
    StatusScreenPresenter screen;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("screen"), &screen);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.0\nimport Pelmora 1.0\n"
                      "QtObject { property bool alarms: screen.supportedPanels.indexOf(IStatusScreenPresenter.AlarmsPanel) >= 0 }\n",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("alarms").toBool(), false);

    // Adding to the list alone leaves the binding at false; the emit is what makes QML ask for
    // supportedPanels again.
    screen.panels << int(IStatusScreenPresenter::AlarmsPanel);
    Q_EMIT screen.panelsChanged();
    QCOMPARE(object->property("alarms").toBool(), true);

    QSignalSpy panels(&screen, &IStatusScreenPresenter::panelsChanged);
    // A language change alters no panels, so it must not announce any. The spy was attached after
    // the emit above and starts at zero.
    screen.handleLanguageChanged();
    QCOMPARE(panels.count(), 0);
}

void tst_StatusPresenters::oneLineFromQml()
{
    OneLinePresenter oneLine;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("oneLine"), &oneLine);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.0\n"
                      "QtObject { property string item: oneLine.itemName }\n",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));

    QSignalSpy item(&oneLine, &IOneLinePresenter::selectedItemIdChanged);
    evaluate(engine, QStringLiteral("oneLine.selectedUnitId = 'PBM 1'"));
    // The unit was chosen just before without touching the item, so this is the first change of
    // the item that the spy counts.
    evaluate(engine, QStringLiteral("oneLine.selectedItemId = 'breaker 3'"));
    QCOMPARE(object->property("item").toString(), QStringLiteral("breaker 3"));
    // undefined arrives as a null variant, so itemName turns empty and the bound text follows.
    // This is the second change of the item.
    evaluate(engine, QStringLiteral("oneLine.selectedItemId = undefined"));
    QVERIFY(oneLine.selectedItemId().isNull());
    QCOMPARE(object->property("item").toString(), QString());
    QCOMPARE(item.count(), 2);
    evaluate(engine, QStringLiteral("oneLine.selectedUnitId = 'PBM 2'"));
    // lastSelectedUnitId is the unit chosen before the current one: after PBM 1 and then PBM 2 it
    // gives PBM 1. The item count stays at 2, as changing the unit signals no item change.
    QCOMPARE(evaluate(engine, QStringLiteral("oneLine.lastSelectedUnitId")), QVariant(QStringLiteral("PBM 1")));
    QCOMPARE(item.count(), 2);
}

// QTEST_MAIN creates the application object that the QML engines need. The class has Q_OBJECT in a
// .cpp file, so the moc output is included below, after the class is defined.
QTEST_MAIN(tst_StatusPresenters)
#include "tst_statuspresenters.moc"

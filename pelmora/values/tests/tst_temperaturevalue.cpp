/*
 * Qt Test cases for the single and the triple temperature value, run without a GUI. Two of the
 * tests are table driven: a slot ending in _data() fills rows, and Qt Test then calls the slot
 * without that ending once per row. These preset a measurement system in in-memory settings, wrap
 * them in the formats object and compare the text the value renders with it. The other two tests
 * look at signals, the stale flag and text requested without formats. Values are built inside each
 * test, so nothing carries over from row to row.
 */
#include "iformatssettings.h"
#include "temperaturevalue.h"
#include "tripletemperaturevalue.h"

#include "memorysettings.h"

#include <QSignalSpy>
#include <QTest>

using namespace Pelmora;

namespace {
// Taken from the class, so the rows follow if the marker's value ever changes.
constexpr double None = TemperatureValue::NoData;
}

class tst_TemperatureValue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Celsius as stored or converted to Fahrenheit, by the measurement
    // system of the formats settings; "---" for no reading.
    void single_data();
    void single();
    void triple_data();
    void triple();
    // changed() only on a real change; the stale flag cleared by every set.
    void changesOnlyWhenDifferent();
    // Without the formats settings there is no text, also for QML.
    void plainTextIsEmpty();
};

void tst_TemperatureValue::single_data()
{
    // QFETCH in single() finds these columns by name at run time, so names and types must agree
    // there, and each row must stream its data in this order.
    QTest::addColumn<QString>("system");
    QTest::addColumn<bool>("set");
    QTest::addColumn<double>("celsius");
    QTest::addColumn<QString>("expected");

    // With set false the 0.0 is only a filler: single() skips setValue().
    QTest::newRow("never set, metric") << "Metric" << false << 0.0 << "---";
    QTest::newRow("never set, imperial") << "Imperial" << false << 0.0 << "---";
    QTest::newRow("no reading, imperial") << "Imperial" << true << None << "---";
    QTest::newRow("boiling, metric") << "Metric" << true << 100.0 << "100\u00B0C";
    // 100 * 9 / 5 + 32 = 212.
    QTest::newRow("boiling, imperial") << "Imperial" << true << 100.0 << "212\u00B0F";
    QTest::newRow("freezing, imperial") << "Imperial" << true << 0.0 << "32\u00B0F";
    // Both scales meet at -40, so only the unit tells that the Fahrenheit branch ran.
    QTest::newRow("equal point, imperial") << "Imperial" << true << -40.0 << "-40\u00B0F";
    QTest::newRow("fraction, metric") << "Metric" << true << 21.5 << "21.5\u00B0C";
    QTest::newRow("six significant digits, metric") << "Metric" << true << 21.123456
                                                    << "21.1235\u00B0C";
    // Rounding has to come after the conversion: 37.123456 gives 98.8222208 and so 98.8222, while
    // rounding to 37.1235 first would give 98.8223.
    QTest::newRow("six significant digits, imperial") << "Imperial" << true << 37.123456
                                                      << "98.8222\u00B0F";
    QTest::newRow("unknown system shows Celsius") << "Kelvin" << true << 100.0 << "100\u00B0C";
}

void tst_TemperatureValue::single()
{
    QFETCH(QString, system);
    QFETCH(bool, set);
    QFETCH(double, celsius);
    QFETCH(QString, expected);

    MemorySettings settings;
    settings.preset(ISettings::MeasurementSystem, system);
    // The system is preset before this, so it is in place whenever formats reads it; settings is
    // declared first and therefore outlives formats.
    IFormatsSettings formats(settings);
    TemperatureValue value(nullptr, QStringLiteral("Ambient"), QStringLiteral("Amb"));
    QCOMPARE(value.type(), Value::Tp_Temperature);
    // A new value already holds the marker, which is why the "never set" rows expect "---".
    QCOMPARE(value.value(), None);
    if (set)
        value.setValue(celsius);
    QCOMPARE(value.valueStr(formats), expected);
}

void tst_TemperatureValue::triple_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("second");

    // A missing reading is replaced on its own and the others still show. The last column is the
    // middle reading alone, without a unit.
    QTest::newRow("metric, one missing") << "Metric" << 20.0 << 21.5 << None
                                         << "20 | 21.5 | --- \u00B0C" << "21.5";
    QTest::newRow("imperial") << "Imperial" << 0.0 << 100.0 << -40.0 << "32 | 212 | -40 \u00B0F"
                              << "212";
    // The unit stays even with no reading at all, unlike the single value, which then shows just
    // "---".
    QTest::newRow("imperial, all missing") << "Imperial" << None << None << None
                                           << "--- | --- | --- \u00B0F" << "---";
    QTest::newRow("unknown system shows Celsius") << "" << 1.5 << 2.0 << 3.0
                                                  << "1.5 | 2 | 3 \u00B0C" << "2";
}

void tst_TemperatureValue::triple()
{
    QFETCH(QString, system);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(QString, expected);
    QFETCH(QString, second);

    MemorySettings settings;
    settings.preset(ISettings::MeasurementSystem, system);
    IFormatsSettings formats(settings);
    TripleTemperatureValue value(nullptr, QStringLiteral("Windings"), QStringLiteral("W"),
                                 QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"));
    QCOMPARE(value.type(), Value::Tp_TripleTemperature);
    value.setValue(a, b, c);
    QCOMPARE(value.valueStr(formats), expected);
    QCOMPARE(value.value2Str(formats), second);
}

void tst_TemperatureValue::changesOnlyWhenDifferent()
{
    TemperatureValue single(nullptr, QStringLiteral("Ambient"), QStringLiteral("Amb"));
    TripleTemperatureValue triple(nullptr, QStringLiteral("Windings"), QStringLiteral("W"),
                                  QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"));
    QSignalSpy singleChanged(&single, &Value::changed);
    QSignalSpy tripleChanged(&triple, &Value::changed);
    QVERIFY(single.isStale() && triple.isStale());

    // The marker is what both values start with, so setting it is no change, yet it counts as an
    // update and ends the stale state.
    single.setValue(None);
    triple.setValue(None, None, None);
    QCOMPARE(singleChanged.count(), 0);
    QCOMPARE(tripleChanged.count(), 0);
    QVERIFY(!single.isStale() && !triple.isStale());

    single.setValue(25.0);
    single.setValue(25.0);
    // The missing first reading must compare equal to itself, or the repeated call would be
    // announced as a change.
    triple.setValue(None, 30.0, 31.0);
    triple.setValue(None, 30.0, 31.0);
    QCOMPARE(singleChanged.count(), 1);
    QCOMPARE(tripleChanged.count(), 1);

    // One differing reading out of three is enough. The spy keeps adding up, hence 2.
    triple.setValue(None, 30.0, 32.0);
    QCOMPARE(tripleChanged.count(), 2);
    QCOMPARE(triple.value3(), 32.0);
}

void tst_TemperatureValue::plainTextIsEmpty()
{
    TemperatureValue single(nullptr, QStringLiteral("Ambient"), QStringLiteral("Amb"));
    TripleTemperatureValue triple(nullptr, QStringLiteral("Windings"), QStringLiteral("W"),
                                  QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"));
    // Real readings are set first, so that the empty texts below cannot come from a missing
    // reading.
    single.setValue(20.0);
    triple.setValue(20.0, 21.0, 22.0);

    QCOMPARE(single.valueStr(), QString());
    QCOMPARE(triple.valueStr(), QString());
    // property() reads through the meta-object by name, the route a QML binding takes.
    QCOMPARE(single.property("valueStr").toString(), QString());
    QCOMPARE(triple.property("valueStr").toString(), QString());
}

// The class with Q_OBJECT lives in this source file, so its moc output has to be included after
// it.
QTEST_GUILESS_MAIN(tst_TemperatureValue)
#include "tst_temperaturevalue.moc"

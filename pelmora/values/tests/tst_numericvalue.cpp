/*
 * Checks the values that hold one real number or three: their texts, the range check, the
 * announcements and the use from QML. The tests build a value with a printf pattern and a range,
 * set readings, and compare the text, the number of changed() signals and, where the range
 * matters, the messages taken from a LogCapture. These messages are compared in full, so their
 * wording and number format belong to what is tested. Spies are often attached after a first
 * reading, so that they count later changes only.
 */
#include "doublevalue.h"
#include "tripledoublevalue.h"

#include "logcapture.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace Pelmora;

namespace {
constexpr double Huge = std::numeric_limits<double>::max();
// Spans the finite doubles, so clamping does not get in the way of tests about texts and changes.
// The lower bound is -Huge because min() of a double is the smallest positive normal number, not
// the lowest one.
const NumericRange<double> FullRange{-Huge, Huge};
} // namespace

// Qt Test pairs a slot with the slot of the same name plus "_data" and runs it once per row, so
// the two must be renamed together.
class tst_NumericValue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The printf pattern applied to the reading; "---" for no reading.
    void doubleFormats_data();
    void doubleFormats();
    void formatDigits();
    // Out of range is logged and clamped; changed() and doubleChanged()
    // once per real change only.
    void doubleRange_data();
    void doubleRange();
    void doubleRepeatedOutOfRange();
    void notANumberIsNoChangeTheSecondTime();
    // A view re-rendering on the first changed() already gets the fresh form.
    void firstReadingRendersFresh();
    // QML sees value, min, max, valueStr and type, and writes through the
    // range check.
    void qmlSurface();
    // The texts of the three readings, with own, given, empty formats.
    void tripleTexts_data();
    void tripleTexts();
    // One changed() per real change; largest and smallest follow.
    void tripleChanges();
    void tripleClampsEachPosition();
};

void tst_NumericValue::doubleFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<bool>("set");
    QTest::addColumn<double>("input");
    QTest::addColumn<QString>("expected");

    // Never set: the text comes from the initial 0, and the value has to be stale.
    QTest::newRow("new value") << "%.2f" << Huge << false << 0.0 << "0.00";
    QTest::newRow("one decimal") << "%.1f" << Huge << true << 12.34 << "12.3";
    QTest::newRow("no decimals, rounded") << "%.0f" << Huge << true << 2.6 << "3";
    QTest::newRow("negative") << "%.1f" << Huge << true << -4.26 << "-4.3";
    QTest::newRow("field width") << "%6.2f" << Huge << true << 3.14159 << "  3.14";
    QTest::newRow("exponent") << "%.2e" << Huge << true << 1234.5 << "1.23e+03";
    QTest::newRow("literal percent") << "%.1f%%" << Huge << true << 50.0 << "50.0%";
    // 65536 stands for a missing reading, but only if the range lets it through. Two rows further
    // down the maximum is 1000, so it is clamped first and shown as the number 1000.0.
    QTest::newRow("no reading") << "%.1f" << Huge << true << 65536.0 << "---";
    QTest::newRow("next to no reading") << "%.1f" << Huge << true << 65535.9 << "65535.9";
    QTest::newRow("no reading clamped by range") << "%.1f" << 1000.0 << true << 65536.0
                                                 << "1000.0";
    // NaN is not replaced by a bound and is shown like a missing reading.
    QTest::newRow("not a number") << "%.1f" << Huge << true << std::nan("") << "---";
}

void tst_NumericValue::doubleFormats()
{
    QFETCH(QString, format);
    QFETCH(double, maximum);
    QFETCH(bool, set);
    QFETCH(double, input);
    QFETCH(QString, expected);

    LogCapture log;
    DoubleValue value(nullptr, format, QStringLiteral("kW"), QStringLiteral("Power"),
                      QStringLiteral("P"), {-Huge, maximum});
    QCOMPARE(value.type(), Value::Tp_Double);
    if (set)
        value.setValue(input);
    QCOMPARE(value.valueStr(), expected);
    // The rows with 65536 and NaN are set too, so a missing reading still ends the stale state;
    // only the value that was never set keeps it.
    QCOMPARE(value.isStale(), !set);
}

void tst_NumericValue::formatDigits()
{
    DoubleValue value(nullptr, QStringLiteral("%.1f"), QString(), QStringLiteral("V"),
                      QStringLiteral("V"), FullRange);
    value.setValue(1.23456);
    // Changes the pattern from "%.1f" to "%.3f" and leaves the reading alone: 1.23456 was stored
    // in full, so it can now be shown as 1.235.
    value.setFormatDigits(3);
    QCOMPARE(value.format(), QStringLiteral("%.3f"));
    QCOMPARE(value.valueStr(), QStringLiteral("1.235"));
    value.setFormatDigits(0);
    QCOMPARE(value.valueStr(), QStringLiteral("1"));
}

void tst_NumericValue::doubleRange_data()
{
    QTest::addColumn<double>("input");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("message");

    QTest::newRow("inside") << 42.5 << 42.5 << "";
    // The bounds belong to the range, so exactly 100 is neither clamped nor logged.
    QTest::newRow("upper bound") << 100.0 << 100.0 << "";
    // The message has the reading as it was given, 150, while the value stores the bound, 100.
    QTest::newRow("above") << 150.0 << 100.0 << "Power: 150 is outside [0 100].";
    QTest::newRow("below") << -0.5 << 0.0 << "Power: -0.5 is outside [0 100].";
    // Six digits are what the message keeps: 123.456789 appears as 123.457.
    QTest::newRow("six significant digits") << 123.456789 << 100.0
                                            << "Power: 123.457 is outside [0 100].";
}

void tst_NumericValue::doubleRange()
{
    QFETCH(double, input);
    QFETCH(double, stored);
    QFETCH(QString, message);

    LogCapture log;
    DoubleValue value(nullptr, QStringLiteral("%.1f"), QStringLiteral("kW"),
                      QStringLiteral("Power"), QStringLiteral("P"), {0.0, 100.0});
    // A start value that no row stores, set before the spies exist. Each row therefore makes
    // exactly one real change, from 7 to 42.5, 100 or 0.
    value.setValue(7.0);
    QSignalSpy changed(&value, &Value::changed);
    QSignalSpy doubleChanged(&value, &DoubleValue::doubleChanged);

    value.setValue(input);

    QCOMPARE(value.value(), stored);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(doubleChanged.count(), 1);
    // A row without a message expects that nothing at all is logged.
    QCOMPARE(log.takeMessages(), message.isEmpty() ? QStringList() : QStringList{message});
}

void tst_NumericValue::doubleRepeatedOutOfRange()
{
    LogCapture log;
    DoubleValue value(nullptr, QStringLiteral("%.1f"), QString(), QStringLiteral("Power"),
                      QStringLiteral("P"), {0.0, 100.0});
    value.setValue(150.0);
    // Drops the message of the first 150, so that the check at the end sees only what the repeated
    // calls cause.
    log.takeMessages();
    QSignalSpy changed(&value, &Value::changed);
    QSignalSpy doubleChanged(&value, &DoubleValue::doubleChanged);

    // 150 is clamped to 100, which the value already holds: it is logged again but not announced.
    // The 100 that follows is inside the range and equal, so it causes neither.
    value.setValue(150.0);
    value.setValue(100.0);

    QCOMPARE(changed.count(), 0);
    QCOMPARE(doubleChanged.count(), 0);
    QCOMPARE(log.takeMessages(), QStringList{"Power: 150 is outside [0 100]."});
}

void tst_NumericValue::notANumberIsNoChangeTheSecondTime()
{
    LogCapture log;
    DoubleValue value(nullptr, QStringLiteral("%.1f"), QString(), QStringLiteral("Power"),
                      QStringLiteral("P"), {0.0, 100.0});
    QSignalSpy changed(&value, &Value::changed);

    value.setValue(std::nan(""));
    // NaN never equals itself under ==, so a plain comparison would announce this one as new. The
    // single changed() below requires that two NaN count as the same reading.
    value.setValue(std::nan(""));

    QVERIFY(std::isnan(value.value()));
    QCOMPARE(changed.count(), 1);
    // The message does not depend on a change, so both calls log one.
    QCOMPARE(log.takeMessages().size(), 2);
}

void tst_NumericValue::firstReadingRendersFresh()
{
    DoubleValue power(nullptr, QStringLiteral("%.1f"), QStringLiteral("kW"),
                      QStringLiteral("Power"), QStringLiteral("P"), FullRange);
    TripleDoubleValue voltage(nullptr, QStringLiteral("%.0f"), QStringLiteral("V"),
                              QStringLiteral("Voltage"), QStringLiteral("V"), QStringLiteral("a"),
                              QStringLiteral("b"), QStringLiteral("c"), FullRange);
    QStringList rendered;
    // The text is made inside the slot, so it shows the state at the moment of the signal. The
    // stale mark must therefore be cleared before the signal is emitted, not after.
    connect(&power, &DoubleValue::doubleChanged, this, [&] { rendered << power.formatUnitStr(); });
    connect(&voltage, &Value::changed, this, [&] { rendered << voltage.formatStr(); });

    power.setValue(3.0);
    // Sets the third reading alone. The other two keep their initial 0, which gives "0 | 0 | 230".
    voltage.setValue3Dbl(230.0);

    QCOMPARE(rendered, (QStringList{"<font color=\"black\">3.0 kW</font>",
                                    "<font color=\"black\">0 | 0 | 230</font>"}));
}

void tst_NumericValue::qmlSurface()
{
    DoubleValue power(nullptr, QStringLiteral("%.1f"), QStringLiteral("kW"),
                      QStringLiteral("Power"), QStringLiteral("P"), {0.0, 100.0});
    power.setValue(12.0);
    QQmlEngine engine;
    // The test keeps ownership of power, which is declared before the engine and so outlives the
    // bindings that read it.
    engine.rootContext()->setContextProperty(QStringLiteral("power"), &power);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml 2.0
        import Pelmora 1.0
        import Pelmo 1.0
        QtObject {
            property string shown: power.valueStr
            property bool isDouble: power.type === Value.Tp_Double
            property real low: power.min
            property real high: power.max
            property real current: power.value
            function write(v) { power.value = v }
        }
    )", QUrl());
    // Takes in the message that the write of 250 causes below.
    LogCapture log;
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));

    QCOMPARE(root->property("shown").toString(), QStringLiteral("12.0"));
    QCOMPARE(root->property("isDouble").toBool(), true);
    QCOMPARE(root->property("low").toDouble(), 0.0);
    QCOMPARE(root->property("high").toDouble(), 100.0);

    // 250 lies above the maximum of 100, so a write from QML has to pass the same clamping as a
    // call of setValue().
    QMetaObject::invokeMethod(root.get(), "write", Q_ARG(QVariant, 250));
    QCOMPARE(power.value(), 100.0);
    // This property and the next are bindings, so they follow only if the change was notified to
    // QML.
    QCOMPARE(root->property("shown").toString(), QStringLiteral("100.0"));
    QCOMPARE(root->property("current").toDouble(), 100.0);
}

// Selects the text that a row of tripleTexts_data() checks. The table holds it as an int, so the
// enum needs no metatype; a new entry also needs a case in the switch of tripleTexts().
enum Text { Joined, First, Max, Min, FirstWithUnit, ThirdWithUnit };

void tst_NumericValue::tripleTexts_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<int>("text");
    QTest::addColumn<bool>("ownFormat");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    const double none = TripleDoubleValue::NoData;
    QTest::newRow("joined") << 1.0 << 2.0 << 3.0 << int(Joined) << true << "" << "1.0 | 2.0 | 3.0";
    QTest::newRow("joined, one missing") << 1.0 << none << 3.0 << int(Joined) << true << ""
                                         << "1.0 | --- | 3.0";
    QTest::newRow("own format") << 1.0 << 2.0 << 3.0 << int(First) << true << "" << "1.0";
    QTest::newRow("given format") << 1.0 << 2.0 << 3.0 << int(First) << false << "%.3f"
                                  << "1.000";
    // The pattern is given here, though empty, so the value's own "%.1f" must not step in.
    QTest::newRow("empty format prints nothing") << 1.0 << 2.0 << 3.0 << int(First) << false << ""
                                                 << "";
    QTest::newRow("missing, given format") << none << 2.0 << 3.0 << int(First) << false << "%.3f"
                                           << "---";
    QTest::newRow("largest") << 1.0 << 2.5 << 0.5 << int(Max) << true << "" << "2.5";
    QTest::newRow("smallest, given format") << 1.0 << 2.5 << 0.5 << int(Min) << false << "%.2f"
                                            << "0.50";
    // The marker for a missing reading takes part in the comparison as an ordinary number. It is
    // greater than 1 and 3, so the largest shows as "---", while the smallest in the next row is
    // still 1.0.
    QTest::newRow("largest is the missing reading") << 1.0 << none << 3.0 << int(Max) << true
                                                    << "" << "---";
    QTest::newRow("smallest beside a missing reading") << 1.0 << none << 3.0 << int(Min) << true
                                                       << "" << "1.0";
    QTest::newRow("with unit") << 230.04 << 2.0 << 3.0 << int(FirstWithUnit) << true << ""
                               << "230.0 V";
    // A missing reading is shown without the unit, so "--- V" would be wrong.
    QTest::newRow("missing, without unit") << 1.0 << 2.0 << none << int(ThirdWithUnit) << true
                                           << "" << "---";
}

void tst_NumericValue::tripleTexts()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(int, text);
    QFETCH(bool, ownFormat);
    QFETCH(QString, format);
    QFETCH(QString, expected);

    TripleDoubleValue value(nullptr, QStringLiteral("%.1f"), QStringLiteral("V"),
                            QStringLiteral("Voltage"), QStringLiteral("V"), QStringLiteral("(a-b)"),
                            QStringLiteral("(b-c)"), QStringLiteral("(c-a)"), FullRange);
    value.setValue(a, b, c);
    // A null string asks for the value's own pattern, an empty one that is not null is a pattern
    // given by the caller. The check below makes sure that the two are still distinct when they
    // are passed on.
    const QString given = ownFormat ? QString() : (format.isEmpty() ? QString("") : format);
    QCOMPARE(given.isNull(), ownFormat);

    QString shown;
    switch (Text(text)) {
    case Joined: shown = value.valueStr(); break;
    case First: shown = value.value1Str(given); break;
    case Max: shown = value.maxValueStr(given); break;
    case Min: shown = value.minValueStr(given); break;
    case FirstWithUnit: shown = value.value1StrWithUnit(); break;
    case ThirdWithUnit: shown = value.value3StrWithUnit(); break;
    }
    QCOMPARE(shown, expected);
}

void tst_NumericValue::tripleChanges()
{
    TripleDoubleValue value(nullptr, QStringLiteral("%.1f"), QStringLiteral("A"),
                            QStringLiteral("Current"), QStringLiteral("I"), QStringLiteral("a"),
                            QStringLiteral("b"), QStringLiteral("c"), FullRange);
    QCOMPARE(value.type(), Value::Tp_TripleDouble);
    QCOMPARE(value.valueStr(), QStringLiteral("0.0 | 0.0 | 0.0"));
    QVERIFY(value.isStale());
    QSignalSpy changed(&value, &Value::changed);

    // A new value already holds three zeros, so this changes no number and is not announced, but
    // it does end the stale state.
    value.setValue(0.0, 0.0, 0.0);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!value.isStale());

    // All three readings differ from before, yet one call counts as one change.
    value.setValue(5.0, 7.0, 6.0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(value.largest(), 7.0);
    QCOMPARE(value.smallest(), 5.0);

    // Neither this call nor the next alters a reading, as the second one is already 7.
    value.setValue(5.0, 7.0, 6.0);
    value.setValue2Dbl(7.0);
    QCOMPARE(changed.count(), 1);

    // Exceeds the 7 in second place, so largest() has to move on to the third reading. Setting the
    // first to 1 below does the same for smallest().
    value.setValue3Dbl(9.0);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(value.largest(), 9.0);
    value.setValue1Dbl(1.0);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(value.smallest(), 1.0);
    QCOMPARE(value.valueStr(), QStringLiteral("1.0 | 7.0 | 9.0"));
}

void tst_NumericValue::tripleClampsEachPosition()
{
    LogCapture log;
    TripleDoubleValue value(nullptr, QStringLiteral("%.0f"), QStringLiteral("%"),
                            QStringLiteral("Load"), QStringLiteral("L"), QStringLiteral("a"),
                            QStringLiteral("b"), QStringLiteral("c"), {0.0, 100.0});
    QSignalSpy changed(&value, &Value::changed);

    // -5 becomes 0 and 150 becomes 100, each logged under its position counted from 1, in that
    // order. The 50 is inside the range and logs nothing.
    value.setValue(-5.0, 50.0, 150.0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(value.valueStr(), QStringLiteral("0 | 50 | 100"));
    QCOMPARE(log.takeMessages(), (QStringList{"Load/1: -5 is outside [0 100].",
                                              "Load/3: 150 is outside [0 100]."}));

    // The second reading goes from 50 to the bound 100, so this clamped value is a real change.
    value.setValue2Dbl(200.0);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(value.value2(), 100.0);
    QCOMPARE(log.takeMessages(), QStringList{"Load/2: 200 is outside [0 100]."});

    // -1 is clamped to the 0 already held, and the other two are 100 already: one message, but the
    // count stays at 2.
    value.setValue(-1.0, 100.0, 100.0);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(log.takeMessages(), QStringList{"Load/1: -1 is outside [0 100]."});
}

// A core application is enough, as the QML in these tests shows nothing on screen.
QTEST_GUILESS_MAIN(tst_NumericValue)
#include "tst_numericvalue.moc"

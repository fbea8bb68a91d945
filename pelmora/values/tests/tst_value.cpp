/*
 * Qt Test cases for the string, number, flag, message, date and state values, whose texts need no
 * formats settings. The usual path is to build a value, attach a spy to changed(), call a setter
 * and then compare text, signal count and stale flag. A spy counts from the moment it is attached,
 * so calls that only prepare a value must come before it. Several table-driven slots carry an enum
 * as an int column and cast it back in a switch, so that one body covers several setters or
 * classes.
 */
#include "booleanvalue.h"
#include "breakervalue.h"
#include "datevalue.h"
#include "doublevalue.h"
#include "iconvalue.h"
#include "integervalue.h"
#include "integervaluemsg.h"
#include "linevalue.h"
#include "stringvalue.h"
#include "tripledoublevalue.h"

#include "logcapture.h"

#include <QSignalSpy>
#include <QTest>

using namespace Pelmora;

class tst_Value : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Names and the datum emit changed() only when the stored text really
    // differs; unit and suffix never clear the stale flag, the rest always do.
    void setters_data();
    void setters();
    // The rich-text forms: dark grey while stale, valueStr() for an empty
    // text, the blank of an empty unit kept, no second substitution.
    void richText_data();
    void richText();
    // Out of range is logged with name, value and bounds and stored clamped;
    // only a change of the stored value is announced.
    void integerRange_data();
    void integerRange();
    void integerRepeatedOutOfRange();
    // A view re-rendering on the first changed() already gets the fresh form.
    void firstReadingRendersFresh();
    // The value is the list position; anything without a text is "<Unknown>".
    void integerMessages_data();
    void integerMessages();
    void booleanTexts();
    // A new format or new texts that change what is shown say so; texts
    // not shown now wait for the value that shows them.
    void shownTextSetters_data();
    void shownTextSetters();
    void dateValue();
    // The fixed texts of the state kinds, their start states and names.
    void stateTexts_data();
    void stateTexts();
    void stateSetters();
};

// Picks the setter under test. The enums here travel through the tables as int, which needs no
// meta-type declaration.
enum Op { SetName, SetShortName, SetTranslated, SetUnit, SetSuffix, Updated, SetText };

void tst_Value::setters_data()
{
    // "second" is used only by SetTranslated, which takes two names; "emitted" is the expected
    // number of changed() signals.
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<bool>("stale");

    // setters() builds every value as "Load" with the short name "Ld", so those two strings are
    // the unchanged case.
    QTest::newRow("name unchanged") << int(SetName) << "Load" << "" << 0 << false;
    // The comparison is case sensitive: "load" replaces "Load" and is announced.
    QTest::newRow("name differing in case") << int(SetName) << "load" << "" << 1 << false;
    QTest::newRow("short name unchanged") << int(SetShortName) << "Ld" << "" << 0 << false;
    QTest::newRow("short name new") << int(SetShortName) << "L" << "" << 1 << false;
    QTest::newRow("translated names unchanged") << int(SetTranslated) << "Load" << "Ld" << 0 << false;
    QTest::newRow("translated short name new") << int(SetTranslated) << "Load" << "Lo" << 1 << false;
    // Both names change in one call but give a single signal, so a view does not redraw with one
    // new and one old name.
    QTest::newRow("translated both new") << int(SetTranslated) << "Charge" << "Ch" << 1 << false;
    // The signal is sent because the display changes, but the value stays stale: a unit says
    // nothing about a new reading.
    QTest::newRow("unit new") << int(SetUnit) << "%" << "" << 1 << true;
    QTest::newRow("unit unchanged") << int(SetUnit) << "" << "" << 0 << true;
    QTest::newRow("suffix new") << int(SetSuffix) << "/s" << "" << 1 << true;
    // updated() marks the reading as fresh without touching the text, so there is nothing to
    // announce.
    QTest::newRow("updated") << int(Updated) << "" << "" << 0 << false;
    // "?" is the text a StringValue starts with, so setting it only clears the stale flag.
    QTest::newRow("text unchanged") << int(SetText) << "?" << "" << 0 << false;
    QTest::newRow("text new") << int(SetText) << "On" << "" << 1 << false;
}

void tst_Value::setters()
{
    QFETCH(int, op);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, emitted);
    QFETCH(bool, stale);

    StringValue value(nullptr, QStringLiteral("Load"), QStringLiteral("Ld"));
    QVERIFY(value.isStale());
    QSignalSpy changed(&value, &Value::changed);
    // Without a working connection the rows that expect 0 signals would pass for the wrong reason.
    QVERIFY(changed.isValid());

    switch (Op(op)) {
    case SetName: value.setName(first); break;
    case SetShortName: value.setShortName(first); break;
    case SetTranslated: value.setTranslatedNames(first, second); break;
    case SetUnit: value.setUnit(first); break;
    case SetSuffix: value.setSuffix(first); break;
    case Updated: value.updated(); break;
    case SetText: value.setValue(first); break;
    }

    QCOMPARE(changed.count(), emitted);
    QCOMPARE(value.isStale(), stale);
}

// Selects the overload: One takes just the text, Two a label and a text; the WithUnit forms append
// the unit after a blank.
enum Form { One, OneWithUnit, Two, TwoWithUnit };

void tst_Value::richText_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("stale");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The "?" in the expected text comes from the value itself, which formatStr() falls back to
    // when the given text is empty.
    QTest::newRow("stale, empty text") << int(One) << true << "" << "" << ""
                                       << "<font color=\"darkGray\">?</font>";
    QTest::newRow("fresh, empty text") << int(One) << false << "" << "" << ""
                                       << "<font color=\"black\">?</font>";
    QTest::newRow("given text") << int(One) << false << "" << "" << "12"
                                << "<font color=\"black\">12</font>";
    QTest::newRow("with unit") << int(OneWithUnit) << false << "kW" << "" << ""
                               << "<font color=\"black\">? kW</font>";
    QTest::newRow("empty unit keeps its blank") << int(OneWithUnit) << false << "" << "" << "5"
                                                << "<font color=\"black\">5 </font>";
    QTest::newRow("label and text") << int(Two) << true << "" << "Load:" << ""
                                    << "<font color=\"darkGray\">Load: ?</font>";
    QTest::newRow("label, text and unit") << int(TwoWithUnit) << false << "%" << "Load:" << "40"
                                          << "<font color=\"black\">Load: 40 %</font>";
    // Label, text and unit all contain place markers that must come out literally. With chained
    // arg() calls on "%1 %2 %3", inserting the label "%2 at" would give "%2 at %2 %3", and the
    // next call would replace both "%2".
    QTest::newRow("placeholders in label stay") << int(TwoWithUnit) << false << "%3" << "%2 at"
                                                << "%1"
                                                << "<font color=\"black\">%2 at %1 %3</font>";
}

void tst_Value::richText()
{
    QFETCH(int, form);
    QFETCH(bool, stale);
    QFETCH(QString, unit);
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    StringValue value(nullptr, QStringLiteral("Name"), QStringLiteral("N"));
    // Setting the unit leaves the value stale, so the stale rows need no further step. The others
    // set the text it already has, which clears the flag and keeps "?" as the fallback.
    value.setUnit(unit);
    if (!stale)
        value.setValue(QStringLiteral("?"));
    QCOMPARE(value.isStale(), stale);

    switch (Form(form)) {
    case One: QCOMPARE(value.formatStr(text), expected); break;
    case OneWithUnit: QCOMPARE(value.formatUnitStr(text), expected); break;
    case Two: QCOMPARE(value.formatStr(label, text), expected); break;
    case TwoWithUnit: QCOMPARE(value.formatUnitStr(label, text), expected); break;
    }
}

void tst_Value::integerRange_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("message");

    QTest::newRow("inside") << 5 << 5 << "";
    QTest::newRow("lower bound") << 0 << 0 << "";
    QTest::newRow("upper bound") << 10 << 10 << "";
    // 15 is stored as the upper bound 10, but the message names the value as it came in.
    QTest::newRow("above") << 15 << 10 << "Count: 15 is outside [0 10].";
    QTest::newRow("below") << -3 << 0 << "Count: -3 is outside [0 10].";
    // -1 is also what the value starts with. The range check must therefore come before any
    // shortcut for equal values, or -1 would stay stored and nothing would be logged.
    QTest::newRow("initial value, now checked") << -1 << 0 << "Count: -1 is outside [0 10].";
}

void tst_Value::integerRange()
{
    QFETCH(int, input);
    QFETCH(int, stored);
    QFETCH(QString, message);

    // Created before the value, so that messages from its construction would be captured too and
    // show up in the comparison below.
    LogCapture log;
    IntegerValue value(nullptr, QStringLiteral("Count"), QStringLiteral("C"), {0, 10},
                       QStringLiteral("/Min"));
    // The start value lies outside 0 to 10 and is kept as it is until the first setValue().
    QCOMPARE(value.value(), -1);
    QCOMPARE(value.valueStr(), QStringLiteral("-1"));
    QSignalSpy changed(&value, &Value::changed);

    value.setValue(input);

    QCOMPARE(value.value(), stored);
    // The plain number is expected: the "/Min" passed to the constructor is not part of
    // valueStr().
    QCOMPARE(value.valueStr(), QString::number(stored));
    // One signal in every row, because the stored result is never below 0 and so always differs
    // from the initial -1.
    QCOMPARE(changed.count(), 1);
    // The whole list is compared, so inputs within the range must log nothing at all.
    QCOMPARE(log.takeMessages(), message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(!value.isStale());
}

// Checks that logging follows the input while the signal follows the stored value.
void tst_Value::integerRepeatedOutOfRange()
{
    LogCapture log;
    IntegerValue value(nullptr, QStringLiteral("Count"), QStringLiteral("C"), {0, 10}, QString());
    value.setValue(15);
    // Drops the message of the first call, so that only the repeated ones are counted.
    log.takeMessages();
    QSignalSpy changed(&value, &Value::changed);

    // 15 is clamped to the 10 already stored: logged again, but no change. The 10 after it is in
    // range and equal, so it does neither.
    value.setValue(15);
    value.setValue(10);

    QCOMPARE(changed.count(), 0);
    QCOMPARE(log.takeMessages(), QStringList{"Count: 15 is outside [0 10]."});
}

void tst_Value::firstReadingRendersFresh()
{
    IntegerValue count(nullptr, QStringLiteral("Count"), QStringLiteral("C"), {0, 10}, QString());
    BooleanValue flag(nullptr, QStringLiteral("Beep"), QStringLiteral("B"));
    QStringList rendered;
    // Sender and receiver share a thread, so the lambda runs inside setValue() and records the
    // text at the moment of the signal. If the stale flag were cleared only after emitting, dark
    // grey would be captured here.
    connect(&count, &Value::changed, this, [&] { rendered << count.formatStr(); });
    connect(&flag, &Value::changed, this, [&] { rendered << flag.formatStr(); });

    count.setValue(4);
    flag.setValue(true);

    QCOMPARE(rendered, (QStringList{"<font color=\"black\">4</font>",
                                    "<font color=\"black\">Enabled</font>"}));
}

void tst_Value::integerMessages_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("set");
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("expected");

    // 0 is in range and has a text, but without a setValue() no text is chosen.
    QTest::newRow("never set") << 0 << 1 << false << 0 << "<Unknown>";
    QTest::newRow("first text") << 0 << 1 << true << 0 << "Off";
    QTest::newRow("second text") << 0 << 1 << true << 1 << "On";
    // 2 is within 0 to 3 and so not clamped, but the two texts only cover positions 0 and 1.
    QTest::newRow("past the list") << 0 << 3 << true << 2 << "<Unknown>";
    // With the range 1 to 3, input 1 picks position 1, "On"; counting from the minimum would give
    // position 0, "Off".
    QTest::newRow("position is the value, not its offset") << 1 << 3 << true << 1 << "On";
    // -1 passes the range check of -2 to 1, so the lookup itself has to reject negative positions.
    QTest::newRow("negative value in range") << -2 << 1 << true << -1 << "<Unknown>";
}

void tst_Value::integerMessages()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(bool, set);
    QFETCH(int, input);
    QFETCH(QString, expected);

    IntegerValueMsg value(nullptr, QStringLiteral("State"), QStringLiteral("S"),
                          {minimum, maximum});
    value.setTexts({"Off", "On"});
    if (set)
        value.setValue(input);
    QCOMPARE(value.valueStr(), expected);
}

void tst_Value::booleanTexts()
{
    BooleanValue value(nullptr, QStringLiteral("Beep"), QStringLiteral("B"));
    QCOMPARE(value.type(), Value::Tp_Bool);
    // The flag starts as false, which shows the default text for false.
    QCOMPARE(value.valueStr(), QStringLiteral("Disabled"));
    QSignalSpy changed(&value, &Value::changed);

    // Replacing the text on display is announced, but the value stays stale because no reading has
    // arrived.
    value.setTrueFalse(QStringLiteral("Yes"), QStringLiteral("No"));
    QCOMPARE(value.valueStr(), QStringLiteral("No"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(value.isStale());
    // Equal to the start value: the flag becomes fresh and the count stays at 1.
    value.setValue(false);
    QVERIFY(!value.isStale());
    QCOMPARE(changed.count(), 1);

    value.setValue(true);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(value.valueStr(), QStringLiteral("Yes"));

    // Texts can also be given at construction, the one for true first.
    BooleanValue own(nullptr, QStringLiteral("Door"), QStringLiteral("D"), QStringLiteral("Open"),
                     QStringLiteral("Shut"));
    own.setValue(true);
    QCOMPARE(own.valueStr(), QStringLiteral("Open"));
}

// The order must match the values array in shownTextSetters(), which is indexed with it.
enum TextSetter { DoubleDigits, TripleDigits, TrueFalse, MessageTexts };

void tst_Value::shownTextSetters_data()
{
    QTest::addColumn<int>("setter");
    QTest::addColumn<QStringList>("texts"); // the digits as the first entry for the formats
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("emitted");

    // 1.23456 is first shown with one digit as 1.2; three digits give 1.235, so the text changes.
    QTest::newRow("more digits") << int(DoubleDigits) << QStringList{"3"} << "1.235" << 1;
    QTest::newRow("the same digits") << int(DoubleDigits) << QStringList{"1"} << "1.2" << 0;
    // All three readings change their text, yet one signal is expected for the call.
    QTest::newRow("phase values' digits") << int(TripleDigits) << QStringList{"2"} << "1.23 | 2.35 | 3.46" << 1;
    QTest::newRow("the shown flag text") << int(TrueFalse) << QStringList{"Yes", "No"} << "No" << 1;
    // The flag is false, so only the second text is visible. "Yes" replaces the text for true,
    // which nobody sees yet, and no signal is sent.
    QTest::newRow("the other flag text") << int(TrueFalse) << QStringList{"Yes", "Disabled"} << "Disabled" << 0;
    QTest::newRow("the shown message") << int(MessageTexts) << QStringList{"Off", "Ein"} << "Ein" << 1;
    // The stored value is 1, so a new text at position 0 stays unseen.
    QTest::newRow("another message") << int(MessageTexts) << QStringList{"Aus", "On"} << "On" << 0;
}

void tst_Value::shownTextSetters()
{
    QFETCH(int, setter);
    QFETCH(QStringList, texts);
    QFETCH(QString, shown);
    QFETCH(int, emitted);

    const NumericRange<double> range{-1000, 1000};
    DoubleValue single(nullptr, QStringLiteral("%.1f"), QString(), QStringLiteral("V"), QStringLiteral("V"), range);
    single.setValue(1.23456);
    TripleDoubleValue triple(nullptr, QStringLiteral("%.1f"), QString(), QStringLiteral("V"), QStringLiteral("V"),
                             QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), range);
    triple.setValue(1.23456, 2.34567, 3.45678);
    BooleanValue flag(nullptr, QStringLiteral("Beep"), QStringLiteral("B"));
    flag.setValue(false);
    IntegerValueMsg message(nullptr, QStringLiteral("State"), QStringLiteral("S"), {0, 1});
    message.setTexts({"Off", "On"});
    message.setValue(1);

    // Indexed by TextSetter. The base pointer is enough for the spy and valueStr(), while the
    // setters exist only on the concrete classes and need the switch.
    Value *const values[] = {&single, &triple, &flag, &message};
    Value *value = values[setter];
    // Attached after the readings are set, so that only the setter under test is counted.
    QSignalSpy changed(value, &Value::changed);
    switch (TextSetter(setter)) {
    case DoubleDigits: single.setFormatDigits(texts.at(0).toInt()); break;
    case TripleDigits: triple.setFormatDigits(texts.at(0).toInt()); break;
    case TrueFalse: flag.setTrueFalse(texts.at(0), texts.at(1)); break;
    case MessageTexts: message.setTexts(texts); break;
    }
    QCOMPARE(value->valueStr(), shown);
    QCOMPARE(changed.count(), emitted);
}

void tst_Value::dateValue()
{
    DateValue value(nullptr, QStringLiteral("Installed"), QStringLiteral("I"));
    // A date value without a date shows an empty text, not a placeholder.
    QCOMPARE(value.valueStr(), QString());
    // The member is assigned directly, without a setter. Single digits are padded: 7 March 2024,
    // 9:05:01 becomes 07.03.24 09:05:01, day first.
    value.dateTime = QDateTime(QDate(2024, 3, 7), QTime(9, 5, 1));
    QCOMPARE(value.valueStr(), QStringLiteral("07.03.24 09:05:01"));
}

// Picks the class built in stateTexts().
enum Kind { Breaker, Line, Icon };

void tst_Value::stateTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("set");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("expected");

    // With set false the state column is ignored and the text comes from the constructor's start
    // state.
    QTest::newRow("breaker at start") << int(Breaker) << false << 0 << "OPEN";
    QTest::newRow("breaker closed") << int(Breaker) << true << 2 << "CLOSED";
    // 7 is cast to the enum unchecked, to reach the fallback text for states without a text of
    // their own.
    QTest::newRow("breaker other") << int(Breaker) << true << 7 << "Unknown";
    QTest::newRow("line at start") << int(Line) << false << 0 << "UNKNOWN";
    QTest::newRow("line off") << int(Line) << true << 0 << "OFF";
    QTest::newRow("line out of range") << int(Line) << true << 1 << "OUT OF RANGE";
    QTest::newRow("line normal") << int(Line) << true << 2 << "NORMAL";
    // The fallback "?" is distinct from "UNKNOWN", which is a state in its own right and the one a
    // line starts with.
    QTest::newRow("line other") << int(Line) << true << 5 << "?";
    QTest::newRow("icon at start") << int(Icon) << false << 0 << "DISABLED";
    QTest::newRow("icon normal") << int(Icon) << true << 2 << "NORMAL";
    QTest::newRow("icon warning") << int(Icon) << true << 3 << "WARNING";
    QTest::newRow("icon fault") << int(Icon) << true << 4 << "FAULT";
    // 0 is not the start state of an icon: it gives the fallback, while an untouched icon shows
    // "DISABLED".
    QTest::newRow("icon other") << int(Icon) << true << 0 << "?";
}

void tst_Value::stateTexts()
{
    QFETCH(int, kind);
    QFETCH(bool, set);
    QFETCH(int, state);
    QFETCH(QString, expected);

    const QString text = QStringLiteral("CB1");
    std::unique_ptr<Value> value;
    // Filled inside each case, while the concrete type is at hand: the setters differ and a line
    // gives its text through statusStr(). The object then moves to the base pointer for the checks
    // all kinds share.
    QString shown;
    switch (Kind(kind)) {
    case Breaker: {
        auto breaker = std::make_unique<BreakerValue>(nullptr, 3u, text);
        if (set)
            breaker->setValue(BreakerValue::BreakerStatus(state));
        shown = breaker->valueStr();
        value = std::move(breaker);
        break;
    }
    case Line: {
        auto line = std::make_unique<LineValue>(nullptr, 3u, text);
        if (set)
            line->setStatus(LineValue::LineStatus(state));
        shown = line->statusStr();
        // valueStr() stays empty for a line, whatever its status.
        QCOMPARE(line->valueStr(), QString());
        value = std::move(line);
        break;
    }
    case Icon: {
        auto icon = std::make_unique<IconValue>(nullptr, 3u, text);
        if (set)
            icon->setValue(IconValue::IconStatus(state));
        shown = icon->valueStr();
        value = std::move(icon);
        break;
    }
    }
    QCOMPARE(shown, expected);
    // The one text given to the constructor serves as both short name and unit; the full name
    // stays empty.
    QCOMPARE(value->name(), QString());
    QCOMPARE(value->shortName(), text);
    QCOMPARE(value->unit(), text);
    QCOMPARE(value->isStale(), !set);
}

void tst_Value::stateSetters()
{
    BreakerValue breaker(nullptr, 1, QStringLiteral("CB1"));
    LineValue line(nullptr, 2, QStringLiteral("L1"));
    IconValue icon(nullptr, 3, QStringLiteral("I1"));
    QSignalSpy breakerChanged(&breaker, &Value::changed);
    QSignalSpy lineChanged(&line, &Value::changed);
    QSignalSpy iconChanged(&icon, &Value::changed);

    // What they start with: no signal, but no longer stale.
    breaker.setValue(BreakerValue::BreakerOpen);
    breaker.setInstalled(BreakerValue::OptionUnknown);
    line.setStatus(LineValue::LineUnknown);
    line.setFlow(LineValue::FlowUnknown);
    line.setVisible(true);
    icon.setValue(IconValue::IconDisabled);
    icon.setVisible(true);
    // One sum suffices, since counts cannot be negative: 0 means that none of the three signalled.
    QCOMPARE(breakerChanged.count() + lineChanged.count() + iconChanged.count(), 0);
    QVERIFY(!breaker.isStale() && !line.isStale() && !icon.isStale());

    // Each call below is a real change and is announced on its own, which gives two signals for
    // the breaker, three for the line and two for the icon. Installation, flow and visibility
    // count just like the state itself.
    breaker.setValue(BreakerValue::BreakerClosed);
    breaker.setInstalled(BreakerValue::OptionInstalled);
    line.setStatus(LineValue::LineNormal);
    line.setFlow(LineValue::FlowForward);
    line.setVisible(false);
    icon.setValue(IconValue::IconFault);
    icon.setVisible(false);
    QCOMPARE(breakerChanged.count(), 2);
    QCOMPARE(lineChanged.count(), 3);
    QCOMPARE(iconChanged.count(), 2);
    QCOMPARE(breaker.installed(), BreakerValue::OptionInstalled);
    QCOMPARE(line.flow(), LineValue::FlowForward);
    QVERIFY(!line.isVisible() && !icon.isVisible());
}

// No GUI application is needed even for the rich-text tests, as they only compare strings.
QTEST_GUILESS_MAIN(tst_Value)
#include "tst_value.moc"

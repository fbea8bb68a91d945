/*
 * Runs Qt Test cases that send raw bus frames through a BusFixture and check what comes out:
 * scaled readings on boards and breakers, active alarm entries, timed mains flags and status
 * message references. init() builds a rated and started fixture for each test run, and the test
 * then sends words by node, service and multiplexer and reads the model objects. Table-driven
 * cases take their rows from the matching _data() slot. A few cases skip the bus and call the
 * alarm functions directly. Breaker tests depend on the ratings set by rateBoards(), because the
 * rating decides the divisor of a raw word.
 */
#include "alarmoperations.h"
#include "boardvaluedecoders.h"
#include "busfixture.h"
#include "statusmessage.h"

#include <breaker.h>
#include <doublevalue.h>
#include <fakepresenters.h>
#include <input.h>
#include <sfmbreaker.h>
#include <tripledoublevalue.h>
#include <xfm.h>

#include <QtTest>

using Doubles = QList<double>;

using Unit = App::ConfigureUnitPresenter;

namespace {

// Current ratings of the fixture and the scales they give: panel board 5
// 300 A (100, at peak 10), its breakers 20 A (1000), transformer 600 A
// (10), subfeed module 17 40 A (1000, at peak 100), its breaker 1 400 A
// (100, at peak 10).
void rateBoards(BusFixture &f)
{
    // Slot 0 carries the board's own rating. At 300 A a raw 12345 reads 123.45, while the neutral
    // current of the same board uses the peak scale, so 1234 reads 123.4.
    f.putBreaker(Unit::START_PBM, 0, Unit::BreakerRating, 300);
    f.putBreaker(Unit::START_PBM + 1, 0, Unit::BreakerRating, 300);
    // The cast gives both list elements the type int; an enumerator next to an int would leave the
    // element type of the braced list ambiguous.
    for (int board : {int(Unit::START_PBM), Unit::START_PBM + 1}) {
        for (int slot : {1, 3})
            f.putBreaker(board, slot, Unit::BreakerRating, 20);
    }
    // The transformer's rating is a setting of its own and not a breaker slot, so it goes through
    // put(). At 600 A a raw 12345 reads 1234.5.
    f.put(Unit::START_XFM, Unit::XfmrOutputCurrentRating, 600);
    // The module and its breaker 1 get different ratings on purpose of the rows below: raw 5000 is
    // 5.0 for the module, but raw 65536 is 655.36 for the breaker. A decoder that mixed up the two
    // scales would fail.
    f.putBreaker(Unit::START_SFM, 0, Unit::BreakerRating, 40);
    f.putBreaker(Unit::START_SFM, 1, Unit::BreakerRating, 400);
}

// The first value of that name an object lists.
Pelmora::Value *valueNamed(model::ModelObject &object, const QString &name)
{
    // qAsConst stops the loop from detaching the list, which a range-for over a non-const Qt
    // container may do.
    for (Pelmora::Value *value : qAsConst(object.values)) {
        if (value->name() == name)
            return value;
    }
    // Null means that no value has this name; callers check for it before they read the value.
    return nullptr;
}

// Flattens a value to a list, one number for a single and three for a triple, so that one
// comparison serves both kinds.
Doubles numbers(const Pelmora::Value *value)
{
    if (const auto *single = qobject_cast<const Pelmora::DoubleValue *>(value))
        return {single->value()};
    if (const auto *triple = qobject_cast<const Pelmora::TripleDoubleValue *>(value))
        return {triple->value1(), triple->value2(), triple->value3()};
    // Reached for another value type and for a null pointer, since qobject_cast passes null
    // through. The empty list then differs in size from an expected reading.
    return {};
}

// Gives the number format held by a single or triple value, which shows how many digits the
// decoder chose for the scale.
QString formatOf(const Pelmora::Value *value)
{
    if (const auto *single = qobject_cast<const Pelmora::DoubleValue *>(value))
        return single->format();
    if (const auto *triple = qobject_cast<const Pelmora::TripleDoubleValue *>(value))
        return triple->format();
    return {};
}

// The numbers of every double and triple value of an object.
QList<Doubles> snapshot(const model::ModelObject &object)
{
    // A value of another type adds an empty list, so positions still match between two snapshots
    // but a change to such a value does not show.
    QList<Doubles> all;
    for (const Pelmora::Value *value : object.values)
        all << numbers(value);
    return all;
}

// Compares with a tolerance, because dividing a raw word by its scale seldom gives an exact binary
// fraction.
bool sameNumbers(const Doubles &a, const Doubles &b)
{
    // The size check keeps at(i) within both lists, and makes a single value differ from a triple
    // one.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        // qFuzzyCompare is relative and breaks down at zero: 0 against 1e-15 would differ. With
        // 1.0 added to both sides the two count as equal, which matters for rows that expect 0.
        if (!qFuzzyCompare(1.0 + a.at(i), 1.0 + b.at(i)))
            return false;
    }
    return true;
}

// Writes the active alarms as "event@address/side/slot", for example 236@24/0/3 for event 236 of
// breaker 3 on side 0 of node 24. The order is that of activeAt(), so comparing the lists checks
// order as well as content.
QStringList activeEntries(const Model::AlarmEntries &entries)
{
    QStringList texts;
    for (int i = 0; i < entries.activeCount(); ++i) {
        const Model::AlarmEntry *entry = entries.activeAt(i);
        texts << QStringLiteral("%1@%2/%3/%4").arg(entry->eventCode).arg(entry->address).arg(entry->side).arg(
                entry->slot);
    }
    return texts;
}

// Decides whether mains events become alarm entries or timed flags on the board. The record is
// read first and written back whole, so its other fields keep their contents.
void setMainsEventMaster(bool on)
{
    SystemInfoRecord record;
    GblDataReadSystemInfoRecord(&record);
    record.mainsEventMaster = on ? 1 : 0;
    GblDataWriteSystemInfoRecord(&record);
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name ending in
// _data. init() and cleanup() run around each row of a table, not just around each slot, so rows
// do not share boards or alarms.
class tst_BoardDecoders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Numbers of each board type's frames, with their scales and digits.
    void values_data();
    void values();
    // Four frames carry the twelve harmonics, phase by phase.
    void harmonics_data();
    void harmonics();
    // Frames of a board that is not enabled, or with a multiplexer out of
    // range, change nothing.
    void ignoredFrames_data();
    void ignoredFrames();
    // The settings read per frame follow every kind of change to them.
    void settingChangesFollowed();
    // The configuration presenter, looked up once for each presenter, is the
    // one registered when the frame comes.
    void presenterChangesFollowed();
    // The breakers found by id follow the board's breaker set.
    void breakerSetFollowed();
    // Breaker ids the decoders must not take.
    void breakerIds();
    // The breaker's neutral setting decides between a scaled reading and the no-data value.
    void neutralCurrent();
    // Event bits: events, or the timed mains flags of a mains event master.
    void eventBits_data();
    void eventBits();
    // Open and closed states arrive as a two-bit code next to the event bits.
    void mainBreaker();
    void inputBreakerStates_data();
    void inputBreakerStates();
    // Input events land on their input only while it is enabled.
    void inputEvents();
    // The status message each alarm references, overrides included.
    void statusMessages_data();
    void statusMessages();
    // Raising an event twice counts it once; a known state is not redone.
    void secondApply();
    void breakerAlarm();
    // In service mode event bits raise no alarms, while readings in the same frames are still
    // taken.
    void serviceMode();
    void formatDigits();

private:
    // Made in init() and dropped in cleanup(), so it is valid only while a test row runs.
    std::unique_ptr<BusFixture> f;
};

// The ratings are in the store before the fixture starts, so the first frame of a test already
// decodes at the scales the rows expect.
void tst_BoardDecoders::init()
{
    f = std::make_unique<BusFixture>();
    rateBoards(*f);
    f->start();
    // Set explicitly for each row, since eventBits() turns the setting on for some of its rows.
    setMainsEventMaster(false);
}

void tst_BoardDecoders::cleanup()
{
    // Destroys the old fixture before the next init(). Without this, make_unique would build the
    // new one while the old one still exists.
    f.reset();
}

// One row is one frame and one value to look at afterwards. The same frame may appear in several
// rows when its words feed different values.
void tst_BoardDecoders::values_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("service");
    // Needs four entries: the multiplexer word followed by three data words. values() reads
    // indexes 0 to 3 without a check.
    QTest::addColumn<QList<int>>("words");
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("breaker"); // 0: the board itself
    QTest::addColumn<QString>("value");
    QTest::addColumn<Doubles>("expected");
    QTest::addColumn<QString>("format"); // empty: not checked

    // Plain ints, because the column is declared as int and the stream operator of a row wants
    // exactly the column's type. That is also the reason for the int() casts in the rows.
    const int pbm = Unit::START_PBM;
    const int sfm = Unit::START_SFM;
    using W = QList<int>;
    // Panel board 5 (node 24, side A) and 6 (side B).
    QTest::newRow("panel L-L") << 24 << 8 << W{0, 2301, 2302, 65535} << pbm << 0 << "Voltage (L-L)"
                               << Doubles{230.1, 230.2, 6553.5} << "";
    // Node 24 serves both sides and the service tells them apart: 8 for side A, 12 for side B.
    // Voltages are in tenths, so 1201 is 120.1.
    QTest::newRow("panel side B L-N") << 24 << 12 << W{1, 1201, 1202, 1203} << pbm + 1 << 0 << "Voltage (L-N)"
                                      << Doubles{120.1, 120.2, 120.3} << "";
    // The scale also sets the digits: a divisor of 100 gives two decimals, so 12345 shows as
    // 123.45 and the raw 1 as 0.01.
    QTest::newRow("panel current") << 24 << 8 << W{2, 12345, 1, 0} << pbm << 0 << "Current"
                                   << Doubles{123.45, 0.01, 0} << "%.2f";
    // The divisor here is the peak scale of 10, giving 123.4 with one decimal. The next row sends
    // the same frame and takes the ground current from its second word, in tenths: 55 is 5.5.
    QTest::newRow("panel neutral at peak scale") << 24 << 8 << W{3, 1234, 55, 9} << pbm << 0 << "Neutral Current"
                                                 << Doubles{123.4} << "%.1f";
    QTest::newRow("panel ground") << 24 << 8 << W{3, 1234, 55, 9} << pbm << 0 << "Ground Current"
                                  << Doubles{5.5} << "";
    // Real power is the second data word, 6000 / 100 = 60.0. The third word of this frame is the
    // total power factor in hundredths, 95 being 0.95.
    QTest::newRow("panel real power") << 24 << 8 << W{4, 5000, 6000, 95} << pbm << 0 << "Real Power"
                                      << Doubles{60.0} << "%.2f";
    QTest::newRow("panel power factor total") << 24 << 8 << W{4, 5000, 6000, 95} << pbm << 0
                                              << "Power Factor Total" << Doubles{0.95} << "";
    QTest::newRow("panel load") << 24 << 8 << W{5, 600, 455, 0} << pbm << 0 << "Load" << Doubles{45.5} << "";
    // Energy spans two words, low word first: 70000 is sent as 4464 and 1, since 65536 + 4464 =
    // 70000, and 70000 / 100 = 700.0. Reading one word alone would give 44.64.
    QTest::newRow("panel energy 70000") << 24 << 8 << W{19, 70000 & 0xFFFF, 70000 >> 16, 0} << pbm << 0
                                        << "Energy" << Doubles{700.0} << "%.2f";
    QTest::newRow("panel peak current") << 24 << 8 << W{20, 100, 200, 300} << pbm << 0 << "Peak Current"
                                        << Doubles{1.0, 2.0, 3.0} << "%.2f";
    QTest::newRow("panel peak demand") << 24 << 8 << W{21, 4321, 0, 0} << pbm << 0 << "Peak Demand"
                                       << Doubles{43.21} << "%.2f";
    // Transformer 3 and the inputs 1 and 2 (node 4).
    QTest::newRow("input 1 L-L") << 4 << 4 << W{0, 4800, 4810, 4820} << int(Unit::INPUT_1) << 0
                                 << "Voltage (L-L)" << Doubles{480.0, 481.0, 482.0} << "";
    // The second data word belongs to input 2, so 599 gives 59.9. The 600 before it must not end
    // up there.
    QTest::newRow("input 2 frequency") << 4 << 4 << W{1, 600, 599, 0} << int(Unit::INPUT_2) << 0 << "Frequency"
                                       << Doubles{59.9} << "";
    // Transformer and inputs share node and service; only the multiplexer separates the output
    // voltage (13) from the input voltage (0).
    QTest::newRow("transformer output L-L") << 4 << 4 << W{13, 2080, 2081, 2082} << int(Unit::START_XFM) << 0
                                            << "Output Voltage (L-L)" << Doubles{208.0, 208.1, 208.2} << "";
    QTest::newRow("transformer current") << 4 << 4 << W{15, 12345, 10, 0} << int(Unit::START_XFM) << 0
                                         << "Current" << Doubles{1234.5, 1.0, 0} << "%.1f";
    QTest::newRow("transformer frequency") << 4 << 4 << W{16, 1, 2, 601} << int(Unit::START_XFM) << 0
                                           << "Frequency" << Doubles{60.1} << "";
    // The words form 0x000186A0, which is 100000, and the transformer's scale of 10 makes that
    // 10000.0. The 88 is no part of the energy.
    QTest::newRow("transformer energy") << 4 << 4 << W{18, 0x86A0, 0x0001, 88} << int(Unit::START_XFM) << 0
                                        << "Energy" << Doubles{10000.0} << "%.1f";
    QTest::newRow("transformer K-factor") << 4 << 4 << W{33, 15, 25, 35} << int(Unit::START_XFM) << 0
                                          << "K-Factor" << Doubles{1.5, 2.5, 3.5} << "";
    QTest::newRow("transformer K-factor total") << 4 << 4 << W{34, 42, 7, 0} << int(Unit::START_XFM) << 0
                                                << "K-Factor Total" << Doubles{4.2} << "";
    // Subfeed module 17 (node 32).
    QTest::newRow("subfeed neutral at peak scale") << 32 << 16 << W{3, 1234, 5, 600} << sfm << 0
                                                   << "Neutral Current" << Doubles{12.34} << "%.2f";
    // At 40 A the divisor is 1000, so 5000 reads 5.0 with three decimals. The load follows in the
    // third word of the same frame, in tenths: 123 is 12.3.
    QTest::newRow("subfeed energy") << 32 << 16 << W{5, 5000, 0, 123} << sfm << 0 << "Energy" << Doubles{5.0}
                                    << "%.3f";
    QTest::newRow("subfeed load") << 32 << 16 << W{5, 5000, 0, 123} << sfm << 0 << "Load" << Doubles{12.3} << "";
    // Peak demand sits at multiplexer 20 here but at 21 on a panel board, so the two tables of
    // multiplexers are not interchangeable.
    QTest::newRow("subfeed peak demand") << 32 << 16 << W{20, 2500, 0, 0} << sfm << 0 << "Peak Demand"
                                         << Doubles{2.5} << "%.3f";
    // Branch breakers: multiplexer in byte 0, breaker id in byte 1.
    QTest::newRow("panel breaker current") << 24 << 9 << W{0x0100, 1234, 0, 65535} << pbm << 1 << "Current"
                                           << Doubles{1.234, 0, 65.535} << "%.3f";
    // 0x00013880 is 80000, and breaker 1 at 20 A divides by 1000, giving 80.0.
    QTest::newRow("panel breaker real power") << 24 << 9 << W{0x0101, 0x3880, 0x0001, 455} << pbm << 1
                                              << "Real Power" << Doubles{80.0} << "%.3f";
    // The load is the frame's third word, 455 in tenths. The frame carries one number for a value
    // that holds three, so the other two are 0.
    QTest::newRow("panel breaker load") << 24 << 9 << W{0x0101, 0x3880, 0x0001, 455} << pbm << 1
                                        << "Current Load" << Doubles{45.5, 0, 0} << "";
    QTest::newRow("panel breaker energy") << 24 << 9 << W{0x0102, 2000, 0, 87} << pbm << 1 << "Energy"
                                          << Doubles{2.0} << "%.3f";
    QTest::newRow("panel breaker power factor") << 24 << 9 << W{0x0102, 2000, 0, 87} << pbm << 1
                                                << "Power Factor" << Doubles{0.87} << "";
    // In 0x0303 the low byte is multiplexer 3 and the high byte breaker 3. Service 13 is the
    // breaker service of side B, as 9 is that of side A.
    QTest::newRow("panel side B breaker 3") << 24 << 13 << W{0x0303, 10, 20, 30} << pbm + 1 << 3
                                            << "Peak Current" << Doubles{0.01, 0.02, 0.03} << "%.3f";
    // Breaker 1 of the subfeed module is rated 400 A, so its neutral uses the peak scale of 10:
    // 1234 is 123.4.
    QTest::newRow("subfeed breaker neutral at peak scale") << 32 << 17 << W{0x0101, 1234, 77, 0} << sfm << 1
                                                           << "Neutral Current" << Doubles{123.4} << "%.1f";
    QTest::newRow("subfeed breaker ground") << 32 << 17 << W{0x0101, 1234, 77, 0} << sfm << 1
                                            << "Ground Current" << Doubles{7.7} << "";
    QTest::newRow("subfeed breaker phase power factors") << 32 << 17 << W{0x0104, 90, 91, 92} << sfm << 1
                                                         << "Power Factor" << Doubles{0.9, 0.91, 0.92} << "";
    // Low word 0 and high word 1 make 65536, which is 655.36 at scale 100. Swapped words would
    // read 0.01.
    QTest::newRow("subfeed breaker energy") << 32 << 17 << W{0x0105, 0, 1, 0} << sfm << 1 << "Energy"
                                            << Doubles{655.36} << "%.2f";
}

// Finds the target value first, then sends the single frame, so a missing object or a misspelt
// value name fails before anything is decoded. After the frame it checks numbers, freshness and,
// where the row gives one, the format.
void tst_BoardDecoders::values()
{
    QFETCH(int, node);
    QFETCH(int, service);
    QFETCH(QList<int>, words);
    QFETCH(int, board);
    QFETCH(int, breaker);
    QFETCH(QString, value);
    QFETCH(Doubles, expected);
    QFETCH(QString, format);

    model::Mains *boardObject = f->board(board);
    QVERIFY(boardObject);
    model::ModelObject *object = boardObject;
    // The raw pointer stays usable after the temporary shared pointer is gone, because the board
    // holds the breaker and nothing here changes its breaker set.
    if (breaker)
        object = boardObject->breaker(breaker).data();
    QVERIFY(object);
    Pelmora::Value *target = valueNamed(*object, value);
    QVERIFY(target);

    f->values(node, service, quint16(words.at(0)), quint16(words.at(1)), quint16(words.at(2)),
              quint16(words.at(3)));
    QVERIFY2(sameNumbers(numbers(target), expected),
             qPrintable(QStringLiteral("%1 != %2")
                                .arg(QVariant::fromValue(numbers(target)).toStringList().join(' '),
                                     QVariant::fromValue(expected).toStringList().join(' '))));
    // A decoded frame has to mark the value as fresh as well as store the right numbers.
    QVERIFY(!target->isStale());
    if (!format.isEmpty())
        QCOMPARE(formatOf(target), format);
}

// firstMux is the first of four multiplexers in a row, so the panel's voltage harmonics use 10 to
// 13 and its current harmonics 15 to 18. The prefix, v or i, picks the names of the values to
// check.
void tst_BoardDecoders::harmonics_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("service");
    QTest::addColumn<int>("firstMux");
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("breaker");
    QTest::addColumn<QString>("prefix");

    QTest::newRow("panel voltage") << 24 << 8 << 10 << int(Unit::START_PBM) << 0 << "v";
    QTest::newRow("panel current") << 24 << 8 << 15 << int(Unit::START_PBM) << 0 << "i";
    QTest::newRow("input 2 voltage") << 4 << 4 << 9 << int(Unit::INPUT_2) << 0 << "v";
    QTest::newRow("transformer current") << 4 << 4 << 28 << int(Unit::START_XFM) << 0 << "i";
    QTest::newRow("subfeed voltage") << 32 << 16 << 10 << int(Unit::START_SFM) << 0 << "v";
    QTest::newRow("subfeed breaker current") << 32 << 17 << 7 << int(Unit::START_SFM) << 1 << "i";
}

// Sends twelve different numbers, then checks that they are regrouped: the bus sends four orders
// for one phase after another, while a value holds one order for three phases.
void tst_BoardDecoders::harmonics()
{
    QFETCH(int, node);
    QFETCH(int, service);
    QFETCH(int, firstMux);
    QFETCH(int, board);
    QFETCH(int, breaker);
    QFETCH(QString, prefix);

    // Numbers 1..12, ten times over, three a frame.
    for (int frame = 0; frame < 4; ++frame) {
        // A breaker's frame needs its id in the high byte. The shift binds tighter than the or, so
        // frame 2 of breaker 1 from multiplexer 7 is 9 | 0x0100 = 0x0109.
        const int mux = breaker ? (firstMux + frame) | breaker << 8 : firstMux + frame;
        // Frame 1, for example, carries 40, 50 and 60, which are the numbers 4, 5 and 6 in tenths.
        // A phase therefore runs across frame borders: the first one takes three words of frame 0
        // and one of frame 1.
        f->values(node, service, quint16(mux), quint16(30 * frame + 10), quint16(30 * frame + 20),
                  quint16(30 * frame + 30));
    }
    model::ModelObject *object = f->board(board);
    if (breaker)
        object = f->board(board)->breaker(breaker).data();
    QVERIFY(object);
    const QStringList orders{"3rd", "5th", "7th", "9th"};
    for (int h = 0; h < 4; ++h) {
        const QString name = QStringLiteral("%1 %2 Harmonic").arg(prefix, orders.at(h));
        const Pelmora::Value *value = valueNamed(*object, name);
        QVERIFY2(value, qPrintable(name));
        // For the 5th harmonic h is 1 and the expected triple is 2, 6, 10: the second number of
        // each group of four.
        QVERIFY2(sameNumbers(numbers(value), Doubles{double(1 + h), double(5 + h), double(9 + h)}),
                 qPrintable(name));
    }
}

// A row names the board to disable, which may differ from the board to watch. That shows which
// other objects a disabled board takes down with it.
void tst_BoardDecoders::ignoredFrames_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("service");
    QTest::addColumn<int>("mux");
    QTest::addColumn<int>("disable"); // board whose Enabled becomes "No"; 0 none
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("breaker");
    // ignoredFrames() only asks whether this is empty. A name marks a frame that must change
    // nothing, and an empty string one that must still be decoded.
    QTest::addColumn<QString>("value");

    QTest::newRow("panel disabled") << 24 << 8 << 0 << int(Unit::START_PBM) << int(Unit::START_PBM) << 0
                                    << "Voltage (L-L)";
    // The two sides are enabled separately, so side A keeps decoding while side B is off.
    QTest::newRow("side B disabled, side A frame") << 24 << 8 << 0 << Unit::START_PBM + 1 << int(Unit::START_PBM)
                                                   << 0 << "";
    QTest::newRow("panel breaker, board disabled") << 24 << 9 << 0x0100 << int(Unit::START_PBM)
                                                   << int(Unit::START_PBM) << 1 << "Current";
    // The inputs are reported by the transformer's node, and disabling the transformer stops input
    // 1's readings too.
    QTest::newRow("transformer disabled") << 4 << 4 << 0 << int(Unit::START_XFM) << int(Unit::INPUT_1) << 0
                                          << "Voltage (L-L)";
    QTest::newRow("subfeed disabled") << 32 << 16 << 0 << int(Unit::START_SFM) << int(Unit::START_SFM) << 0
                                      << "Voltage (L-L)";
    QTest::newRow("subfeed breaker, board disabled") << 32 << 17 << 0x0100 << int(Unit::START_SFM)
                                                     << int(Unit::START_SFM) << 1 << "Current";
    // Multiplexer 22 is still decoded on this service, as the bus fault row of eventBits_data()
    // shows, so 23 is the first one past it.
    QTest::newRow("panel mux 23") << 24 << 8 << 23 << 0 << int(Unit::START_PBM) << 0 << "Voltage (L-L)";
    QTest::newRow("transformer mux 36") << 4 << 4 << 36 << 0 << int(Unit::START_XFM) << 0 << "Voltage (L-L)";
    QTest::newRow("subfeed mux 22") << 32 << 16 << 22 << 0 << int(Unit::START_SFM) << 0 << "Voltage (L-L)";
    // Multiplexer 5 still carries event bits for a panel breaker, so 6 lies just past the range;
    // for a subfeed breaker, 13 is decoded and 14 is not.
    QTest::newRow("panel breaker mux 6") << 24 << 9 << 0x0106 << 0 << int(Unit::START_PBM) << 1 << "Current";
    QTest::newRow("subfeed breaker mux 14") << 32 << 17 << 0x010E << 0 << int(Unit::START_SFM) << 1 << "Current";
    // The high byte asks for breaker 2, which the board does not hold. Breaker 1 is watched to see
    // that the frame does not land on a neighbour.
    QTest::newRow("breaker id of no breaker") << 24 << 9 << 0x0200 << 0 << int(Unit::START_PBM) << 1 << "Current";
}

// Compares the numeric values of the object before and after the frame, so a word stored in the
// wrong value fails the row as well.
void tst_BoardDecoders::ignoredFrames()
{
    QFETCH(int, node);
    QFETCH(int, service);
    QFETCH(int, mux);
    QFETCH(int, disable);
    QFETCH(int, board);
    QFETCH(int, breaker);
    QFETCH(QString, value);

    model::ModelObject *object = f->board(board);
    if (breaker)
        object = f->board(board)->breaker(breaker).data();
    QVERIFY(object);
    // Taken before the board is disabled, so a number altered by the setting change itself would
    // also show.
    const QList<Doubles> before = snapshot(*object);

    if (disable)
        f->put(disable, Unit::Enabled, QStringLiteral("No"));
    // Multiplexer 0 with these words would read 100.0, 200.0 and 300.0 as a line-to-line voltage,
    // which is what the row with the empty value name expects in its first phase.
    f->values(node, service, quint16(mux), 1000, 2000, 3000);

    if (value.isEmpty()) {
        // The other side of a panel board still takes its frames.
        QCOMPARE(f->board(board)->voltageLineToLine.value1(), 100.0);
        return;
    }
    QCOMPARE(snapshot(*object), before);
}

// Each voltage frame carries a new number, so a reading that stays at the previous one proves the
// frame was dropped: 2310 sent while disabled leaves 230.0.
void tst_BoardDecoders::settingChangesFollowed()
{
    model::Mains &panel = *f->board(Unit::START_PBM);
    const auto voltageFrame = [this](quint16 volts) { f->values(24, 8, 0, volts, volts, volts); };

    voltageFrame(2300);
    QCOMPARE(panel.voltageLineToLine.value1(), 230.0);

    // A plain store write.
    f->put(Unit::START_PBM, Unit::Enabled, QStringLiteral("No"));
    voltageFrame(2310);
    QCOMPARE(panel.voltageLineToLine.value1(), 230.0);
    f->put(Unit::START_PBM, Unit::Enabled, QStringLiteral("Yes"));
    voltageFrame(2320);
    QCOMPARE(panel.voltageLineToLine.value1(), 232.0);

    // Writes into the write cache are seen at once, and gone again when it
    // is rolled back.
    f->store.setUseSettingsCache(true);
    // This write stays in the cache, yet the very next frame must already be ignored.
    f->put(Unit::START_PBM, Unit::Enabled, QStringLiteral("No"));
    voltageFrame(2330);
    QCOMPARE(panel.voltageLineToLine.value1(), 232.0);
    // Leaving the cache without a flush throws the "No" away, so the stored "Yes" counts again and
    // 2340 is decoded.
    f->store.setUseSettingsCache(false);
    voltageFrame(2340);
    QCOMPARE(panel.voltageLineToLine.value1(), 234.0);

    // A flushed write cache: the program's own write lands with nobody
    // logged in.
    f->store.setUseSettingsCache(true);
    f->put(Unit::START_PBM, Unit::Enabled, QStringLiteral("No"));
    // The flush has to come before the cache is switched off, and the flag setter is used for
    // that; setUseSettingsCache(false), as called above, rolls pending writes back.
    f->store.flushCache();
    f->store.setUseSettingsCacheFlag(false);
    voltageFrame(2350);
    QCOMPARE(panel.voltageLineToLine.value1(), 234.0);
    // Frames for breakers of a disabled board are ignored too, so the board must be enabled again
    // before the scale checks.
    f->put(Unit::START_PBM, Unit::Enabled, QStringLiteral("Yes"));

    // A breaker's group cleared at once takes its rating along: the scale
    // follows.
    const auto breakerCurrent = [this](quint16 raw) { f->breakerValues(24, 9, 0, 1, raw, raw, raw); };
    const QSharedPointer<model::Breaker> breaker = panel.breaker(1);
    breakerCurrent(1000);
    QCOMPARE(breaker->current.value1(), 1.0);
    // Raising the rating from 20 to 600 changes the divisor from 1000 to 10, so the same raw 1000
    // goes from 1.0 to 100.0.
    f->putBreaker(Unit::START_PBM, 1, Unit::BreakerRating, 600);
    breakerCurrent(1000);
    QCOMPARE(breaker->current.value1(), 100.0);
    // A breaker's settings lie in a block of their own, and the block's offset plus the setting
    // gives the number from which the group is derived.
    const int ratingSetting = BusFixture::breakerOffset(Unit::START_PBM, 1) + Unit::BreakerRating;
    {
        // The inner braces end this object's life right after the clear, so it does not cover the
        // rest of the test.
        const Pelmora::ISettings::OwnWrites own(f->store);
        f->store.clearAllSettings(Unit::settingGroup(Unit::UnitBoards(Unit::START_PBM), ratingSetting));
    }
    // With the rating gone the scale comes from whatever the presenter falls back to, so the test
    // asks for the divisor and does not assume one.
    const double divisor = f->unit->currentScale(Unit::UnitBoards(Unit::START_PBM), 1, false);
    // A divisor of 10 would make the last comparison expect 100.0, the reading already there from
    // the 600 A rating, and a scale that was not refreshed would go unnoticed.
    QVERIFY(divisor != 10.0);
    breakerCurrent(1000);
    QCOMPARE(breaker->current.value1(), 1000 / divisor);
}

// Swaps the registered presenter between frames. As in the settings test, the voltage rises with
// each frame, so a dropped one leaves the earlier reading in place.
void tst_BoardDecoders::presenterChangesFollowed()
{
    model::Mains &panel = *f->board(Unit::START_PBM);
    const auto voltageFrame = [this](quint16 volts) { f->values(24, 8, 0, volts, volts, volts); };
    voltageFrame(2300);
    QCOMPARE(panel.voltageLineToLine.value1(), 230.0);

    // A presenter over another store, where the board is not enabled. The
    // presentation manager owns it, and it owns its store.
    auto *otherStore = new App::Settings(f->files.path(QStringLiteral("other.ini")), true);
    otherStore->setValue(Unit::settingGroup(Unit::UnitBoards(Unit::START_PBM), Unit::Enabled),
                         Unit::settingKey(Unit::Enabled), QStringLiteral("No"));
    auto *other = new Unit(f->model.get(), *otherStore);
    // As a child, the store is deleted by the presenter's QObject base, after the presenter's own
    // destructor has run, so the presenter's reference to it stays valid until then.
    otherStore->setParent(other);
    f->pm.registerConfigureUnitPresenter(other);
    voltageFrame(2310);
    QCOMPARE(panel.voltageLineToLine.value1(), 230.0);

    // With the fixture's own presenter back, its store decides again, and there the board was
    // enabled all along.
    f->pm.registerConfigureUnitPresenter(f->unit);
    voltageFrame(2320);
    QCOMPARE(panel.voltageLineToLine.value1(), 232.0);

    // Without the program's presenter (a stand-in has no unit configuration
    // to read) no frame is decoded.
    f->pm.registerConfigureUnitPresenter(new FakeConfigureUnitPresenter(f->store));
    // Nothing is decoded, so 232.0 from the frame before stays.
    voltageFrame(2330);
    QCOMPARE(panel.voltageLineToLine.value1(), 232.0);
    f->pm.registerConfigureUnitPresenter(f->unit);
    voltageFrame(2340);
    QCOMPARE(panel.voltageLineToLine.value1(), 234.0);
}

// Holds shared pointers to breakers already taken off the board and checks that later frames no
// longer change them. That would reveal a lookup that still points at the old object.
void tst_BoardDecoders::breakerSetFollowed()
{
    model::Mains &panel = *f->board(Unit::START_PBM);
    const auto current = [this](int id, quint16 raw) { f->breakerValues(24, 9, 0, id, raw, raw, raw); };
    // Kept alive here, so a frame that still reached it would show.
    QSharedPointer<model::Breaker> old = panel.breaker(3);
    QVERIFY(old);
    current(3, 1000);
    QCOMPARE(old->current.value1(), 1.0);

    // The frame of 2000 would make the removed breaker read 2.0; it has to stay at 1.0.
    panel.removeBreaker(3);
    current(3, 2000);
    QCOMPARE(old->current.value1(), 1.0);

    // Breaker 3 comes back as a new object, not the one removed above. Frames must reach the new
    // one and leave the old one alone.
    panel.setBreakers({1, 3});
    const QSharedPointer<model::Breaker> added = panel.breaker(3);
    QVERIFY(added && added != old);
    current(3, 3000);
    QCOMPARE(added->current.value1(), 3.0);
    QCOMPARE(old->current.value1(), 1.0);

    // From here the second object is the one to watch: after the set shrinks to breaker 1, the
    // frame of 4000 must leave it at 3.0.
    old = added;
    panel.setBreakers({1});
    current(3, 4000);
    QCOMPARE(old->current.value1(), 3.0);

    // Ids beyond a byte are found too, outside the index: a subfeed breaker
    // id is a signed byte, so 200 on the bus is -56.
    model::Mains &subfeed = *f->board(Unit::START_SFM);
    // 200 does not fit a signed byte, and 200 - 256 = -56 is the id the decoder looks up.
    subfeed.setBreakers({1, 2, -56});
    const QSharedPointer<model::Breaker> negative = subfeed.breaker(-56);
    QVERIFY(negative);
    const auto load = [this](quint16 raw) { f->breakerValues(32, 17, 2, 200, raw, raw, raw); };
    load(100);
    QCOMPARE(negative->currentLoad.value1(), 10.0);
    // The local pointer keeps the breaker alive, so a stale lookup would show here as 20.0.
    subfeed.setBreakers({1, 2});
    load(200);
    QCOMPARE(negative->currentLoad.value1(), 10.0);
}

// Gives the breakers a known reading of 1 before the frame, then checks whether it changed. The
// ids used here have no rating from rateBoards(), so the tests for accepted frames expect a change
// and no particular number.
void tst_BoardDecoders::breakerIds()
{
    // Side B takes no id above 84, even of a breaker the board holds.
    model::Mains &sideB = *f->board(Unit::START_PBM + 1);
    sideB.setBreakers({1, 3, 85});
    // Makes sure that the board does hold breaker 85, so an unchanged reading can only come from
    // the id limit.
    QVERIFY(sideB.breaker(85));
    sideB.breaker(85)->current.setValue(1, 1, 1);
    f->breakerValues(24, 13, 0, 85, 10, 20, 30);
    QCOMPARE(sideB.breaker(85)->current.value1(), 1.0);
    // Side A does.
    model::Mains &sideA = *f->board(Unit::START_PBM);
    sideA.setBreakers({1, 3, 85});
    sideA.breaker(85)->current.setValue(1, 1, 1);
    f->breakerValues(24, 9, 0, 85, 10, 20, 30);
    QVERIFY(sideA.breaker(85)->current.value1() != 1.0);

    // A subfeed breaker id is a signed byte: 200 is -56.
    model::Mains &subfeed = *f->board(Unit::START_SFM);
    // The board is given an id of 200, but the bus byte 200 is looked up as -56, which it does not
    // hold. 100 fits a signed byte and is found.
    subfeed.setBreakers({1, 2, 100, 200});
    QVERIFY(subfeed.breaker(200));
    subfeed.breaker(200)->current.setValue(1, 1, 1);
    subfeed.breaker(100)->current.setValue(1, 1, 1);
    f->breakerValues(32, 17, 0, 200, 10, 20, 30);
    QCOMPARE(subfeed.breaker(200)->current.value1(), 1.0);
    f->breakerValues(32, 17, 0, 100, 10, 20, 30);
    QVERIFY(subfeed.breaker(100)->current.value1() != 1.0);
}

// Sends one and the same frame with the neutral off and on, so only the breaker's setting can
// account for the difference.
void tst_BoardDecoders::neutralCurrent()
{
    const QSharedPointer<model::Breaker> breaker = f->board(Unit::START_PBM)->breaker(1);
    breaker->setHasNeutral(false);
    f->breakerValues(24, 9, 4, 1, 0, 0, 1234);
    // The raw 1234 is dropped in favour of the no-data value, and the format loses its decimals.
    QCOMPARE(breaker->neutralCurrent.value(), Pelmora::DoubleValue::NoData);
    QCOMPARE(breaker->neutralCurrent.format(), QStringLiteral("%.0f"));

    breaker->setHasNeutral(true);
    f->breakerValues(24, 9, 4, 1, 0, 0, 1234);
    // The scale of the 20 A breaker applies: 1234 / 1000 = 1.234, with three decimals.
    QCOMPARE(breaker->neutralCurrent.value(), 1.234);
    QCOMPARE(breaker->neutralCurrent.format(), QStringLiteral("%.3f"));
}

// A row sets a single bit in one word and names the outcome: an alarm entry, a timed flag, or
// neither.
void tst_BoardDecoders::eventBits_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("service");
    QTest::addColumn<int>("mux");
    QTest::addColumn<int>("wordIndex"); // the word of the frame holding the event bits
    QTest::addColumn<int>("bit");
    QTest::addColumn<bool>("master");
    QTest::addColumn<int>("board");
    // Has to match a key of the map in eventBits(). Empty means that none of the four flags may be
    // set.
    QTest::addColumn<QString>("flag"); // the timed mains flag set, if any
    QTest::addColumn<QStringList>("entries");

    const int pbm = Unit::START_PBM;
    const int xfm = Unit::START_XFM;
    const int sfm = Unit::START_SFM;
    QTest::newRow("panel overvoltage") << 24 << 8 << 21 << 2 << 0 << false << pbm << ""
                                       << QStringList{"200@24/0/0"};
    // Same bit as the row above, but a mains event master keeps it as a flag and raises no event
    // 200.
    QTest::newRow("panel overvoltage, master") << 24 << 8 << 21 << 2 << 0 << true << pbm << "overvoltage"
                                               << QStringList{};
    QTest::newRow("panel side B frequency, master") << 24 << 12 << 21 << 2 << 6 << true << pbm + 1 << "frequency"
                                                    << QStringList{};
    QTest::newRow("panel EPO") << 24 << 8 << 21 << 2 << 12 << false << pbm << "" << QStringList{"2@24/0/0"};
    QTest::newRow("panel EPO, master") << 24 << 8 << 21 << 2 << 12 << true << pbm << "epo" << QStringList{};
    // An unassigned bit: neither an event nor a flag may follow.
    QTest::newRow("panel bit 7") << 24 << 8 << 21 << 2 << 7 << false << pbm << "" << QStringList{};
    // Bit 8 raises its event even on a mains event master, so the setting diverts only some of the
    // bits. Side B shows as side 1 in the entry.
    QTest::newRow("panel side B bit 8") << 24 << 12 << 21 << 2 << 8 << true << pbm + 1 << ""
                                        << QStringList{"211@24/1/0"};
    QTest::newRow("panel bus fault") << 24 << 8 << 22 << 1 << 1 << false << pbm << "" << QStringList{"22@24/0/0"};
    QTest::newRow("transformer undervoltage") << 4 << 4 << 34 << 3 << 0 << false << xfm << ""
                                              << QStringList{"100@4/0/0"};
    QTest::newRow("transformer undervoltage, master") << 4 << 4 << 34 << 3 << 0 << true << xfm << "undervoltage"
                                                      << QStringList{};
    // The transformer's EPO bit sets the flag with and without the master setting, unlike that of
    // a panel board, which raises event 2 when there is no master.
    QTest::newRow("transformer EPO") << 4 << 4 << 34 << 3 << 13 << false << xfm << "epo" << QStringList{};
    QTest::newRow("transformer EPO, master") << 4 << 4 << 34 << 3 << 13 << true << xfm << "epo" << QStringList{};
    QTest::newRow("transformer bit 15") << 4 << 4 << 34 << 3 << 15 << false << xfm << "" << QStringList{"5@4/0/0"};
    QTest::newRow("subfeed overvoltage") << 32 << 16 << 20 << 2 << 0 << false << sfm << ""
                                         << QStringList{"300@32/0/0"};
    QTest::newRow("subfeed EPO") << 32 << 16 << 20 << 2 << 12 << false << sfm << "epo" << QStringList{};
    // Subfeed boards come in two kinds. Bit 9 is event 312 on a panelboard and nothing on a lone
    // breaker; the lone breaker uses bit 13 instead, and its entry carries slot 4.
    QTest::newRow("subfeed panelboard bit 9") << 32 << 16 << 20 << 2 << 9 << false << sfm << ""
                                              << QStringList{"312@32/0/0"};
    QTest::newRow("lone subfeed breaker bit 9") << 37 << 16 << 20 << 2 << 9 << false << int(BusFixture::LoneSubfeed)
                                                << "" << QStringList{};
    QTest::newRow("lone subfeed breaker bit 13") << 37 << 16 << 20 << 2 << 13 << false
                                                 << int(BusFixture::LoneSubfeed) << ""
                                                 << QStringList{"313@37/0/4"};
    QTest::newRow("input 1 breaker bus fault") << 4 << 4 << 35 << 2 << 15 << false << xfm << ""
                                               << QStringList{"20@4/0/0"};
}

// Sets one bit, checks entries and flags, then sends the same frame with the bit cleared and
// expects both to be gone.
void tst_BoardDecoders::eventBits()
{
    QFETCH(int, node);
    QFETCH(int, service);
    QFETCH(int, mux);
    QFETCH(int, wordIndex);
    QFETCH(int, bit);
    QFETCH(bool, master);
    QFETCH(int, board);
    QFETCH(QString, flag);
    QFETCH(QStringList, entries);

    // Must come before the frame, since the setting decides how the frame's bits are taken.
    setMainsEventMaster(master);
    quint16 words[4] = {quint16(mux), 0, 0, 0};
    words[wordIndex] = quint16(1u << bit);
    // Read before the frame is sent, so the lower limit for the expiry holds however long decoding
    // takes.
    const QDateTime before = QDateTime::currentDateTime();
    f->values(node, service, words[0], words[1], words[2], words[3]);

    QCOMPARE(activeEntries(f->model->alarmEntries()), entries);
    model::Mains &object = *f->board(board);
    const QMap<QString, std::pair<bool, QDateTime>> flags{
        {"overvoltage", {object.overvoltageFlag, object.overvoltageExpiry}},
        {"undervoltage", {object.undervoltageFlag, object.undervoltageExpiry}},
        {"frequency", {object.frequencyDeviationFlag, object.frequencyDeviationExpiry}},
        {"epo", {object.epoShutdownFlag, object.epoShutdownExpiry}}};
    for (auto it = flags.cbegin(); it != flags.cend(); ++it) {
        // Checks the unnamed flags as well: a flag is set exactly when the row names it.
        QVERIFY2(it.value().first == (it.key() == flag), qPrintable(it.key()));
        // The flag has to last at least two minutes from the frame.
        if (it.key() == flag)
            QVERIFY(it.value().second >= before.addSecs(120));
    }

    // The bit cleared again clears the flag or the event.
    words[wordIndex] = 0;
    f->values(node, service, words[0], words[1], words[2], words[3]);
    QCOMPARE(f->model->alarmEntries().activeCount(), 0);
    QVERIFY(!object.overvoltageFlag && !object.undervoltageFlag && !object.frequencyDeviationFlag
            && !object.epoShutdownFlag);
}

// The code is 1 for open and 2 for closed; 0 and 3 are neither. Open and closed have an event
// each, and a change of state must replace one with the other.
void tst_BoardDecoders::mainBreaker()
{
    model::Mains &panel = *f->board(Unit::START_PBM + 1);
    const auto state = [this](quint16 bits) { f->values(24, 12, 21, 0, 0, bits); };

    state(1);
    QCOMPARE(activeEntries(f->model->alarmEntries()), QStringList{"209@24/1/0"});
    QVERIFY(panel.mainBreakerOpen.value());
    // 0xFE has the two low bits at 2, closed, with the six bits above them set, which must not
    // matter. Event 210 takes the place of 209.
    state(2 | 0xFC);
    QCOMPARE(activeEntries(f->model->alarmEntries()), QStringList{"210@24/1/0"});
    QVERIFY(!panel.mainBreakerOpen.value());
    // Sets the breaker open first, so that the invalid code 3 has a state to preserve: the events
    // go, but the open value stays true.
    state(1);
    state(3);
    QCOMPARE(activeEntries(f->model->alarmEntries()), QStringList{});
    QVERIFY(panel.mainBreakerOpen.value()); // left as it was

    // A subfeed panelboard the same way with its own events; a lone
    // breaker's word 6 is not read.
    f->values(32, 16, 20, 0, 0, 1);
    QCOMPARE(activeEntries(f->model->alarmEntries()), QStringList{"309@32/0/0"});
    // The count stays at 1, which is the 309 raised by node 32 just before.
    f->values(37, 16, 20, 0, 0, 1);
    QCOMPARE(f->model->alarmEntries().activeCount(), 1);

    // A subfeed breaker's own open and closed events.
    const QSharedPointer<model::Breaker> breaker = f->board(Unit::START_SFM)->breaker(1);
    f->breakerValues(32, 17, 13, 1, 0, 0, 1);
    QVERIFY(breaker->open);
    // Looks for the entry in the list and does not compare the whole, because event 309 of the
    // module is still active.
    QVERIFY(activeEntries(f->model->alarmEntries()).contains("337@32/0/1"));
    f->breakerValues(32, 17, 13, 1, 0, 0, 2);
    QVERIFY(!breaker->open);
    QVERIFY(activeEntries(f->model->alarmEntries()).contains("338@32/0/1"));
    QVERIFY(!activeEntries(f->model->alarmEntries()).contains("337@32/0/1"));
}

// Both input breakers report in one word with codes of 1 for open and 2 for closed. The
// transformer counts as open only when both inputs are, as the first row shows.
void tst_BoardDecoders::inputBreakerStates_data()
{
    QTest::addColumn<int>("state1");
    QTest::addColumn<int>("state2");
    QTest::addColumn<bool>("transformerOpen");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("both open") << 1 << 1 << true << QStringList{"116@4/0/1", "121@4/0/2"};
    QTest::newRow("input 1 open") << 1 << 2 << false << QStringList{"116@4/0/1", "122@4/0/2"};
    QTest::newRow("input 2 open") << 2 << 1 << false << QStringList{"117@4/0/1", "121@4/0/2"};
    // Codes 0 and 3 stand for no known state, so no event is raised for either input.
    QTest::newRow("neither") << 0 << 3 << false << QStringList{};
}

void tst_BoardDecoders::inputBreakerStates()
{
    QFETCH(int, state1);
    QFETCH(int, state2);
    QFETCH(bool, transformerOpen);
    QFETCH(QStringList, entries);

    // Input 1 uses the two lowest bits and input 2 bits 4 and 5, so both open gives 0xCC11. The
    // 0xCC00 part sets bits that must not affect the result.
    f->values(4, 4, 35, 0, 0, quint16(state1 | state2 << 4 | 0xCC00));
    QCOMPARE(activeEntries(f->model->alarmEntries()), entries);
    QCOMPARE(f->model->inputBoard(0)->mainBreakerOpen.value(), state1 == 1);
    QCOMPARE(f->model->inputBoard(1)->mainBreakerOpen.value(), state2 == 1);
    QCOMPARE(f->model->transformerBoard(0)->mainBreakerOpen.value(), transformerOpen);
}

void tst_BoardDecoders::inputEvents()
{
    // Word 2 bit 0 is event 118 of input 1, bit 3 event 123 of input 2.
    f->values(4, 4, 35, 0b1001, 0, 0);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // An input's entries carry its number as both side and slot.
    QCOMPARE(activeEntries(f->model->alarmEntries()), (QStringList{"118@4/1/1", "123@4/2/2"}));
    // Alarms and faults are added, so the check holds whichever of the two the event counts as.
    QCOMPARE(f->model->inputBoard(0)->numberOfAlarms.value() + f->model->inputBoard(0)->numberOfFaults.value(), 1);
    f->values(4, 4, 35, 0, 0, 0);
    QCOMPARE(f->model->alarmEntries().activeCount(), 0);

    // Input 2 not enabled: its events go nowhere.
    f->put(Unit::INPUT_2, Unit::Enabled, QStringLiteral("No"));
    f->values(4, 4, 35, 0b1001, 0, 0);
    QCOMPARE(activeEntries(f->model->alarmEntries()), QStringList{"118@4/1/1"});

    // Events of neither input go to the transformer.
    f->values(4, 4, 35, 0x8000, 0, 0);
    // The entry has side 0 and slot 0, those of the transformer. Event 118 is gone because its bit
    // is no longer set in this frame.
    QCOMPARE(activeEntries(f->model->alarmEntries()), QStringList{"113@4/0/0"});
}

// The subunit can redirect an event to another message: event 22 uses bit 16 for subunit 16 and
// bit 17 for subunit 23, and its own table bit for subunit 0.
void tst_BoardDecoders::statusMessages_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("subunit");
    QTest::addColumn<int>("bit"); // -1: the event's own table bit

    QTest::newRow("bus error") << 22 << 0 << -1;
    QTest::newRow("bus error, subunit 16") << 22 << 16 << 16;
    QTest::newRow("bus error, subunit 23") << 22 << 23 << 17;
    QTest::newRow("communication failure") << 12 << 0 << -1;
    QTest::newRow("communication failure of a node") << 12 << 23 << 43;
    QTest::newRow("contact event") << 600 << 0 << -1;
    QTest::newRow("overcurrent") << 102 << 0 << -1;
}

// Calls applyBoardAlarm() without a bus frame, once to raise and once to clear, and follows the
// reference count of the messages and the board's counters.
void tst_BoardDecoders::statusMessages()
{
    QFETCH(int, event);
    QFETCH(int, subunit);
    QFETCH(int, bit);

    Model::DataModel &model = *f->model;
    if (bit < 0)
        bit = model.eventAlarmBit(event);
    const int category = model.eventCategory(event);
    // Category 1 goes with the yellow messages and the alarm counter, category 2 with the red
    // messages and the fault counter. The choices below have no branch for other categories.
    QVERIFY(category == 1 || category == 2);
    const QList<Model::StatusMessage *> &messages =
            category == 1 ? model.yellowStatusMessages() : model.redStatusMessages();
    QVERIFY(bit >= 0 && bit < messages.size());

    model::Mains *board = f->board(Unit::START_PBM);
    Model::AlarmEntry entry;
    entry.time = QDateTime::currentDateTime();
    entry.address = 24;
    entry.side = 0;
    entry.slot = 0;
    entry.eventCode = event;
    entry.subunit = subunit;
    QCOMPARE(Model::applyBoardAlarm(&model, entry, board, true), 1);
    // Gathers the referenced positions across the whole list, so a second message referenced by
    // mistake fails the comparison too.
    QList<int> referenced;
    for (int i = 0; i < messages.size(); ++i) {
        if (messages.at(i)->refCount() > 0)
            referenced << i;
    }
    QCOMPARE(referenced, QList<int>{bit});
    QCOMPARE(category == 1 ? board->numberOfAlarms.value() : board->numberOfFaults.value(), 1);

    // Clearing has to undo what raising did, down to a reference count and counters of 0.
    QCOMPARE(Model::applyBoardAlarm(&model, entry, board, false), 1);
    QCOMPARE(messages.at(bit)->refCount(), 0);
    QCOMPARE(board->numberOfAlarms.value() + board->numberOfFaults.value(), 0);
}

// The return value is the number of changes made, 1 for the first raise and 0 for a repeat.
// Counters and references may only move along with a change.
void tst_BoardDecoders::secondApply()
{
    Model::DataModel &model = *f->model;
    model::Mains *board = f->board(Unit::START_PBM);
    Model::AlarmEntry entry;
    entry.time = QDateTime::currentDateTime();
    entry.address = 24;
    entry.side = 0;
    entry.slot = 0;
    entry.eventCode = 102;
    const int bit = model.eventAlarmBit(102);
    Model::StatusMessage *message = model.redStatusMessages().at(bit);

    QCOMPARE(Model::applyBoardAlarm(&model, entry, board, true), 1);
    QCOMPARE(board->stateCode(), int(model::ModelObject::FaultState));

    // Not changed: no count, no reference, and a known state stays.
    board->setState(model::ModelObject::NoEvent);
    // The state was set to NoEvent by hand just before. It stays that way, which shows that a
    // repeat does not work out a known state again.
    QCOMPARE(Model::applyBoardAlarm(&model, entry, board, true), 0);
    QCOMPARE(board->numberOfFaults.value(), 1);
    QCOMPARE(message->refCount(), 1);
    QCOMPARE(board->stateCode(), int(model::ModelObject::NoEvent));
    // An unknown state is worked out again.
    board->setState(model::ModelObject::OpenOrUnknown);
    // Still no change to the entries, but the unknown state is worked out from the active fault
    // and becomes FaultState.
    QCOMPARE(Model::applyBoardAlarm(&model, entry, board, true), 0);
    QCOMPARE(board->stateCode(), int(model::ModelObject::FaultState));

    // A null board, model or input is accepted and reported as no change.
    QCOMPARE(Model::applyBoardAlarm(&model, entry, nullptr, true), 0);
    QCOMPARE(Model::applyBoardAlarm(nullptr, entry, board, true), 0);
    QCOMPARE(Model::applyInputBreakerState(&model, entry, nullptr, 1), 0);
}

// A breaker's event counts on the breaker and passes its state on to the board that holds it.
void tst_BoardDecoders::breakerAlarm()
{
    Model::DataModel &model = *f->model;
    model::Mains *board = f->board(Unit::START_PBM);
    const QSharedPointer<model::Breaker> breaker = board->breaker(3);
    // Word 2 bit 3 of multiplexer 5 is event 236.
    f->breakerValues(24, 9, 5, 3, 0b1000);
    QCOMPARE(activeEntries(model.alarmEntries()), QStringList{"236@24/0/3"});
    const int faults = breaker->numberOfFaults.value() + breaker->numberOfAlarms.value();
    QCOMPARE(faults, 1);
    QVERIFY(breaker->stateCode() != model::ModelObject::NoEvent);
    // Breaker 3 has the only active event, so board and breaker must show the same state.
    QCOMPARE(board->stateCode(), breaker->stateCode());

    // Copied, so the calls below use an entry that does not depend on the one in the model's list.
    Model::AlarmEntry entry = *model.alarmEntries().activeAt(0);
    QCOMPARE(Model::applyBreakerAlarm(&model, entry, board, 3, true), 0);
    // The board has no breaker 99, so the call changes nothing and the entry of breaker 3 stays
    // active.
    QCOMPARE(Model::applyBreakerAlarm(&model, entry, board, 99, false), 0);
    QCOMPARE(model.alarmEntries().activeCount(), 1);

    f->breakerValues(24, 9, 5, 3, 0);
    QCOMPARE(model.alarmEntries().activeCount(), 0);
    QCOMPARE(breaker->numberOfFaults.value() + breaker->numberOfAlarms.value(), 0);
}

// Sends frames full of event bits and breaker states from the panel, transformer, inputs, subfeed
// and a breaker, and expects no alarm from them.
void tst_BoardDecoders::serviceMode()
{
    f->model->setServiceMode(true);
    // The first data word is a reading and the other two are event bits and breaker state. That
    // mix lets the last check see 1234 / 100 = 12.34 while the alarms stay at 0.
    f->values(24, 8, 21, 1234, 0xFFFF, 1);
    f->values(24, 8, 22, 7);
    f->values(4, 4, 34, 0, 0, 0xFFFF);
    f->values(4, 4, 35, 0xFFFF, 0xFFFF, 0x11);
    f->values(32, 16, 20, 0, 0xFFFF, 1);
    f->breakerValues(24, 9, 5, 1, 0x1F);
    QCOMPARE(f->model->alarmEntries().activeCount(), 0);
    // The values still come through.
    QCOMPARE(f->board(Unit::START_PBM)->peakDemand.value(), 12.34);
}

// Only 10, 100 and 1000 give decimals, one for each zero. Other scales, among them 0, negative
// ones and 10000, fall back to none.
void tst_BoardDecoders::formatDigits()
{
    const QList<QPair<int, int>> cases{{10, 1}, {100, 2}, {1000, 3}, {1, 0}, {0, 0}, {10000, 0}, {-10, 0}};
    for (const auto &c : cases)
        QCOMPARE(Model::formatDigitsForScale(c.first), c.second);
}

// The moc output is included below because the Q_OBJECT class is defined in a .cpp file; without
// it the class's meta-object code would be missing at link time.
QTEST_MAIN(tst_BoardDecoders)
#include "tst_boarddecoders.moc"

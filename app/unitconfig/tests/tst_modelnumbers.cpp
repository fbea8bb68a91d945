/*
 * Checks how the characters of model numbers become board settings. The first tests pass single
 * characters to the decode functions; the later ones preset whole numbers in the store and call
 * the builders, createXfmDefaultConfig() for the transformer and its inputs, and
 * createDefaultConfigFromModelNumbers() for a whole unit or one requested board. A builder has two
 * results, the settings it writes and the flags it raises in a vector supplied by the caller, and
 * the tests compare both. Numbers and the mains voltage must be stored before the builder is
 * called.
 */
#include "unitconfigfixture.h"

#include <QTest>

namespace {

const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");

// A 19-character model number of '0's with the given characters.
QString number(std::initializer_list<std::pair<int, char>> positions, int length = 19)
{
    // Positions count from 0 and must lie below `length`. number({{3, '2'}, {4, '3'}}) gives
    // "00023" followed by fourteen zeros.
    QString text(length, QLatin1Char('0'));
    for (const auto &p : positions)
        text[p.first] = QLatin1Char(p.second);
    return text;
}

// A unit model number whose distribution type (position 11) is `type`.
QString unitModel(char type)
{
    // Eleven characters come first, so that `type` lands on position 11.
    return QStringLiteral("QS000000000") + QLatin1Char(type);
}

// Member `member` of a panel side's breaker in slot k, and of a subfeed
// module's (slot 0 is the mains breaker).
constexpr int pbm(int slot, int member)
{
    // Slot 1 lies 38 above the mains breaker and later slots 37 apart, so slot 42 gives member +
    // 1555.
    return member + (slot == 0 ? 0 : 37 * slot + 1);
}
constexpr int sfm(int slot, int member)
{
    // Subfeed breakers lie higher: slot 11 gives member + 4097.
    return member + (slot == 0 ? 3689 : 3690 + 37 * slot);
}

// One setting to compare after a build. An invalid `value` means that the build must not have
// written the setting; otherwise a text is compared as text and anything else as a whole number.
struct Check
{
    int board;
    int setting;
    QVariant value;
};
using Checks = QList<Check>;
using Extensions = QStringList;

} // namespace

// Test columns travel in a QVariant, so the type must be known to Qt, which then also covers
// QList<Check>. The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Check)

class tst_ModelNumbers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sensingCodes_data();
    // One character sets four switches: aux and bell sensing, for the subfeeds and for the panels.
    void sensingCodes();
    void subfeedExtensionCodes_data();
    // A code yields three parallel lists: how many subfeeds, their rating in amperes and their
    // trip level in percent.
    void subfeedExtensionCodes();
    void distributionCodes_data();
    // Gives the same three lists, but a digit and a letter mean different things, and a letter may
    // describe two unlike subfeeds.
    void distributionCodes();
    // The transformer's power and current from its model number and the
    // system's mains voltage.
    void transformer_data();
    void transformer();
    // Input boards and a transformer that is not installed.
    void transformerBoards();
    // The boards built for a request, their flags and some of what they get.
    void builds_data();
    void builds();
};

void tst_ModelNumbers::sensingCodes_data()
{
    QTest::addColumn<char>("code");
    QTest::addColumn<QList<bool>>("flags"); // subfeed aux, subfeed bell, panel aux, panel bell
    QTest::newRow("1") << '1' << QList<bool>{false, true, true, false};
    QTest::newRow("2") << '2' << QList<bool>{true, false, false, true};
    QTest::newRow("7") << '7' << QList<bool>{true, true, true, true};
    QTest::newRow("9") << '9' << QList<bool>{true, false, true, false};
    QTest::newRow("A") << 'A' << QList<bool>{true, false, false, false};
    QTest::newRow("C") << 'C' << QList<bool>{true, true, false, false};
    QTest::newRow("D") << 'D' << QList<bool>{false, false, false, false};
    QTest::newRow("E") << 'E' << QList<bool>{false, false, false, false};
    QTest::newRow("H") << 'H' << QList<bool>{false, false, true, true};
    // Zero stands for a missing character and must decode like a code without sensing.
    QTest::newRow("none") << char(0) << QList<bool>{false, false, false, false};
}

void tst_ModelNumbers::sensingCodes()
{
    QFETCH(char, code);
    QFETCH(QList<bool>, flags);
    // All flags start as true, so that one the decoder forgets to clear shows up.
    bool f[4] = {true, true, true, true};
    Presenter::decodeSensingCode(code, f[0], f[1], f[2], f[3]);
    QCOMPARE(QList<bool>({f[0], f[1], f[2], f[3]}), flags);
}

void tst_ModelNumbers::subfeedExtensionCodes_data()
{
    QTest::addColumn<char>("code");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<int>>("ratings");
    QTest::addColumn<QList<int>>("trips");
    QTest::newRow("A") << 'A' << QList<int>{1} << QList<int>{250} << QList<int>{80};
    QTest::newRow("D") << 'D' << QList<int>{2} << QList<int>{400} << QList<int>{80};
    // Two subfeeds of 600 A at 80 percent: the count is a single entry because both are alike.
    QTest::newRow("F") << 'F' << QList<int>{2} << QList<int>{600} << QList<int>{80};
    QTest::newRow("R") << 'R' << QList<int>{1} << QList<int>{250} << QList<int>{100};
    QTest::newRow("X") << 'X' << QList<int>{2} << QList<int>{400} << QList<int>{100};
    // An unknown code must leave the three lists empty.
    QTest::newRow("G") << 'G' << QList<int>{} << QList<int>{} << QList<int>{};
}

void tst_ModelNumbers::subfeedExtensionCodes()
{
    QFETCH(char, code);
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, ratings);
    QFETCH(QList<int>, trips);
    // Old contents, so that a decoder that appends would give {9, 1} for 'A', and one that does
    // nothing for 'G' would leave {9}.
    QList<int> c{9};
    QList<int> r{9};
    QList<int> t{9};
    Presenter::decodeSubfeedExtensionCode(code, c, r, t);
    QCOMPARE(c, counts);
    QCOMPARE(r, ratings);
    QCOMPARE(t, trips);
}

void tst_ModelNumbers::distributionCodes_data()
{
    QTest::addColumn<char>("code");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<int>>("ratings");
    QTest::addColumn<QList<int>>("trips");
    // A digit is one panel side: no count.
    QTest::newRow("1") << '1' << QList<int>{} << QList<int>{250} << QList<int>{80};
    QTest::newRow("4") << '4' << QList<int>{} << QList<int>{400} << QList<int>{80};
    QTest::newRow("7") << '7' << QList<int>{} << QList<int>{250} << QList<int>{100};
    QTest::newRow("8") << '8' << QList<int>{} << QList<int>{400} << QList<int>{100};
    QTest::newRow("A") << 'A' << QList<int>{1} << QList<int>{250} << QList<int>{80};
    QTest::newRow("E") << 'E' << QList<int>{5} << QList<int>{250} << QList<int>{80};
    QTest::newRow("F") << 'F' << QList<int>{1} << QList<int>{250} << QList<int>{100};
    QTest::newRow("J") << 'J' << QList<int>{5} << QList<int>{250} << QList<int>{100};
    QTest::newRow("L") << 'L' << QList<int>{1} << QList<int>{400} << QList<int>{100};
    QTest::newRow("M") << 'M' << QList<int>{1} << QList<int>{600} << QList<int>{80};
    // Two unlike subfeeds take one entry each: one of 250 A and one of 400 A, both at 80 percent.
    QTest::newRow("P") << 'P' << QList<int>{1, 1} << QList<int>{250, 400} << QList<int>{80, 80};
    QTest::newRow("R") << 'R' << QList<int>{1, 1} << QList<int>{400, 400} << QList<int>{80, 80};
    QTest::newRow("X") << 'X' << QList<int>{1, 1} << QList<int>{600, 250} << QList<int>{80, 80};
    QTest::newRow("Y") << 'Y' << QList<int>{1, 1} << QList<int>{600, 400} << QList<int>{80, 80};
    QTest::newRow("Z") << 'Z' << QList<int>{1, 1} << QList<int>{400, 250} << QList<int>{100, 100};
    // Characters without a meaning empty all three lists. The zero character needs its own row
    // name, as a string made from it would be empty.
    for (char code : {'9', 'N', 'O', '0', char(0)})
        QTest::newRow(code ? QByteArray(1, code).constData() : "none")
                << code << QList<int>{} << QList<int>{} << QList<int>{};
}

void tst_ModelNumbers::distributionCodes()
{
    QFETCH(char, code);
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, ratings);
    QFETCH(QList<int>, trips);
    // Filled beforehand for the same reason as in subfeedExtensionCodes(): the decoder has to
    // replace the contents.
    QList<int> c{9};
    QList<int> r{9};
    QList<int> t{9};
    Presenter::decodeDistributionCode(code, c, r, t);
    QCOMPARE(c, counts);
    QCOMPARE(r, ratings);
    QCOMPARE(t, trips);
}

void tst_ModelNumbers::transformer_data()
{
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<int>("kva");
    QTest::addColumn<QVariant>("current");
    QTest::addColumn<int>("phaseCt");
    // The current is the three-phase one, rounded to a whole ampere: 225000 / (1.732 * 208) is
    // about 624.5, so 625. The CT value is a step above the current, here 650; at 480 V the
    // current is 271 and the step 400.
    QTest::newRow("225 kVA at 208 V") << "23" << "208 V" << 225 << QVariant(625) << 650;
    QTest::newRow("225 kVA at 400 V") << "23" << "400 V" << 225 << QVariant(325) << 400;
    QTest::newRow("225 kVA at 415 V") << "23" << "415 V" << 225 << QVariant(313) << 400;
    QTest::newRow("225 kVA at 480 V") << "23" << "480 V" << 225 << QVariant(271) << 400;
    QTest::newRow("200 kVA at 208 V") << "20" << "208 V" << 200 << QVariant(555) << 650;
    QTest::newRow("250 kVA at 480 V") << "25" << "480 V" << 250 << QVariant(301) << 400;
    QTest::newRow("300 kVA at 480 V") << "30" << "480 V" << 300 << QVariant(361) << 400;
    // Digits without a power give 0 kVA and 0 A, and the CTs fall to 250, the lowest value in this
    // table.
    QTest::newRow("unknown power") << "99" << "208 V" << 0 << QVariant(0) << 250;
    // A voltage held as none of its options reads as its default, 208 V.
    QTest::newRow("a voltage of no option") << "23" << "12 V" << 225 << QVariant(625) << 650;
}

void tst_ModelNumbers::transformer()
{
    QFETCH(QString, power);
    QFETCH(QString, voltage);
    QFETCH(int, kva);
    QFETCH(QVariant, current);
    QFETCH(int, phaseCt);
    UnitConfigFixture fixture;
    // The two digits of the power go to positions 3 and 4.
    fixture.store.preset(UnitSettingsStore::XfmrModelNumber,
                         number({{3, power.at(0).toLatin1()}, {4, power.at(1).toLatin1()}}));
    // Stored before the build, because the current is worked out from this voltage.
    fixture.put(0, Presenter::MainsVoltageRating, voltage);
    // A wrong old current, to show that the build replaces it, even with 0 when the power is
    // unknown.
    fixture.put(3, Presenter::XfmrOutputCurrentRating, 42);
    // The builder raises flags by board number, so the vector needs one entry for each board.
    QVector<bool> flags(Presenter::NumBoards, false);
    fixture.presenter->createXfmDefaultConfig(flags);
    QCOMPARE(fixture.read(3, Presenter::XfmrOutputPowerRating).toInt(), kva);
    QCOMPARE(fixture.read(3, Presenter::XfmrOutputCurrentRating).toInt(), current.toInt());
    // The transformer's CTs follow the current written.
    QCOMPARE(fixture.read(3, 4635).toInt(), phaseCt);
}

void tst_ModelNumbers::transformerBoards()
{
    {
        // Too short: nothing at all.
        UnitConfigFixture fixture;
        // 18 characters, one short of the 19 that a transformer number needs.
        fixture.store.preset(UnitSettingsStore::XfmrModelNumber, number({{3, '2'}, {4, '3'}}, 18));
        const auto before = fixture.store.stored;
        QVector<bool> flags(Presenter::NumBoards, false);
        fixture.presenter->createXfmDefaultConfig(flags);
        // The whole store is compared, since a partly read number could have written settings of
        // several boards.
        QCOMPARE(fixture.store.stored, before);
        QCOMPARE(flags.count(true), 0);
    }
    {
        // Inputs '5': both flagged, ten settings each; transformer 'N'.
        UnitConfigFixture fixture;
        // Position 7 'N' says that there is no transformer, and position 8 holds the code for the
        // input boards.
        fixture.store.preset(UnitSettingsStore::XfmrModelNumber, number({{7, 'N'}, {8, '5'}}));
        QVector<bool> flags(Presenter::NumBoards, false);
        fixture.presenter->createXfmDefaultConfig(flags);
        QCOMPARE(flags.at(1), true);
        QCOMPARE(flags.at(2), true);
        QCOMPARE(flags.at(3), false); // the caller flags XFM 1
        for (int input : {1, 2}) {
            QCOMPARE(fixture.read(input, Presenter::BreakerAuxSensing).toString(), Yes);
            QCOMPARE(fixture.read(input, Presenter::BreakerBellSensing).toString(), No);
            QCOMPARE(fixture.read(input, Presenter::XfmrPhaseLossEnabled).toString(), Yes);
            QCOMPARE(fixture.read(input, Presenter::OverVoltageAlarmEnabled).toString(), Yes);
        }
        QCOMPARE(fixture.read(3, Presenter::XfmrInstalled).toString(), No);
    }
    {
        // Inputs '2': INPUT 1 only is flagged; INPUT 2 gets "No" throughout.
        UnitConfigFixture fixture;
        // Position 7 keeps its '0' here, so the transformer counts as installed, as the last check
        // of this block shows.
        fixture.store.preset(UnitSettingsStore::XfmrModelNumber, number({{8, '2'}}));
        QVector<bool> flags(Presenter::NumBoards, false);
        fixture.presenter->createXfmDefaultConfig(flags);
        QCOMPARE(flags.at(1), true);
        QCOMPARE(flags.at(2), false);
        QCOMPARE(fixture.read(1, Presenter::TripEnabled).toString(), Yes);
        // Code '2' turns on tripping but not the aux sensing that code '5' gives.
        QCOMPARE(fixture.read(1, Presenter::BreakerAuxSensing).toString(), No);
        // The second input is written although it is not flagged, so old "Yes" values cannot
        // survive on a board that is not built.
        QCOMPARE(fixture.read(2, Presenter::TripEnabled).toString(), No);
        QCOMPARE(fixture.read(2, Presenter::AccessoryFailAlarmEnabled).toString(), No);
        QCOMPARE(fixture.read(3, Presenter::XfmrInstalled).toString(), Yes);
    }
}

void tst_ModelNumbers::builds_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<QString>("transformer");
    QTest::addColumn<Extensions>("extensions");
    // 23, one more than the last board number, asks for the whole unit; a lower number asks for
    // that board.
    QTest::addColumn<int>("request");
    // The boards whose flag is raised, in ascending order. In a whole build, board 3 is among them
    // when the row has a transformer number and absent when that is empty.
    QTest::addColumn<QList<int>>("flagged");
    QTest::addColumn<Checks>("checks");

    const Extensions none;
    // A panel module of two sides (code 'A', 250 A) at 80 percent.
    const QString twoSides = number({{5, 'B'}, {6, '8'}, {14, 'A'}});

    // Position 9 builds the first panel side and position 16 subfeed slot 11. The side has 42
    // poles, so slot 42 is enabled and slot 43 is not written. Position 15 is not 'N', which
    // leaves the local EPO enabled.
    QTest::newRow("side and subfeed 11, sensing '7'")
            << '3' << number({{9, '1'}, {16, 'A'}, {18, '7'}}) << none << 23 << QList<int>{3, 5, 17}
            << Checks{{5, Presenter::LogicalPanelID, 1},
                      {5, Presenter::BoardName, QStringLiteral("Branch PB 1")},
                      {5, Presenter::NumPanelBoardPoles, 42},
                      {5, pbm(0, Presenter::BreakerRating), 250},
                      {5, pbm(0, Presenter::PhaseOverCurrentFaultThreshold), 80},
                      {5, pbm(0, Presenter::TripEnabled), Yes},
                      {5, Presenter::BreakerAuxSensing, Yes},
                      {5, pbm(42, Presenter::BreakerEnabled), Yes},
                      {5, pbm(43, Presenter::BreakerEnabled), {}},
                      {17, sfm(11, Presenter::BreakerEnabled), Yes},
                      {17, sfm(11, Presenter::LogicalBreakerID), 1},
                      {17, sfm(11, Presenter::BreakerRating), 250},
                      {17, Presenter::BreakerBellSensing, Yes},
                      {17, sfm(1, Presenter::BreakerEnabled), {}},
                      {0, Presenter::LEPOEnabled, Yes}};
    // The same sensing code '7' as in the row above, but distribution type '2' ignores it, so both
    // aux sensing and the mains trip are "No".
    QTest::newRow("sensing only with '3'")
            << '2' << number({{9, '1'}, {18, '7'}}) << none << 23 << QList<int>{3, 5}
            << Checks{{5, Presenter::BreakerAuxSensing, No}, {5, pbm(0, Presenter::TripEnabled), No}};
    // Breaker numbers run on across the groups while each group has a fixed first slot. Slot 11
    // takes number 1, 'B' puts 2 and 3 into slots 1 and 2, and 'C' puts 4 to 6 into slots 6 to 8.
    // Slots 3 and 9 stay unwritten.
    QTest::newRow("subfeed groups") << '2' << number({{9, 'B'}, {10, 'C'}, {13, 'E'}, {15, 'N'}, {16, 'R'}})
                                    << none << 23 << QList<int>{3, 17}
                                    << Checks{{17, sfm(11, Presenter::LogicalBreakerID), 1},
                                              {17, sfm(11, Presenter::PhaseOverCurrentFaultThreshold), 100},
                                              {17, sfm(1, Presenter::LogicalBreakerID), 2},
                                              {17, sfm(2, Presenter::LogicalBreakerID), 3},
                                              {17, sfm(6, Presenter::LogicalBreakerID), 4},
                                              {17, sfm(8, Presenter::LogicalBreakerID), 6},
                                              {17, sfm(8, Presenter::BreakerLabel), QStringLiteral("Subfeed 6")},
                                              {17, sfm(9, Presenter::BreakerEnabled), {}},
                                              {17, sfm(3, Presenter::BreakerEnabled), {}},
                                              {0, Presenter::LEPOEnabled, No}};
    // Three sides fill boards 5 to 7. The extension starts at board 9 and not at the free board 8,
    // yet its panel numbers continue with 4 and 5.
    QTest::newRow("sides then an extension panel")
            << '2' << number({{9, '1'}, {10, '2'}, {13, '5'}}) << Extensions{twoSides} << 23
            << QList<int>{3, 5, 6, 7, 9, 10}
            << Checks{{6, Presenter::LogicalPanelID, 2},  {6, pbm(0, Presenter::BreakerRating), 400},
                      {7, Presenter::LogicalPanelID, 3},  {7, pbm(0, Presenter::PhaseOverCurrentFaultThreshold), 100},
                      {9, Presenter::LogicalPanelID, 4},  {10, Presenter::LogicalPanelID, 5},
                      {10, pbm(0, Presenter::BreakerRating), 250}};
    // The first extension is left out entirely, so the second one gets boards 9 and 10.
    QTest::newRow("trip '5' takes no panel position")
            << '2' << QString() << Extensions{number({{5, 'B'}, {6, '5'}, {14, 'A'}}), twoSides} << 23
            << QList<int>{9, 10} << Checks{{9, Presenter::LogicalPanelID, 1}, {10, Presenter::LogicalPanelID, 2}};
    // Unlike a trip '5', an unusable number still uses up its pair of boards: the next extension
    // moves on to 11 and 12. The panel numbers do not skip and start at 1.
    QTest::newRow("short extension uses its positions")
            << '2' << QString() << Extensions{QStringLiteral("short"), twoSides} << 23 << QList<int>{11, 12}
            << Checks{{11, Presenter::LogicalPanelID, 1}};
    // The single side takes board 9, and board 10 is not given to the next extension, which starts
    // at 11 with panel number 2.
    QTest::newRow("one side leaves the B side free")
            << '4' << QString() << Extensions{number({{5, 'D'}, {6, '1'}, {14, '2'}}), twoSides} << 23
            << QList<int>{9, 11, 12}
            << Checks{{9, pbm(0, Presenter::BreakerRating), 400}, {11, Presenter::LogicalPanelID, 2}};
    // The pair at positions 12 and 13 describes one subfeed of 250 A and two of 600 A, numbered 1
    // to 3 in slot order. Lower-case letters are valid in this pair.
    QTest::newRow("mixed subfeeds, lower case")
            << '2' << QString() << Extensions{number({{5, 'A'}, {6, '1'}, {12, 'k'}, {13, 'b'}})} << 23
            << QList<int>{19}
            << Checks{{19, sfm(1, Presenter::BreakerRating), 250},
                      {19, sfm(2, Presenter::BreakerRating), 600},
                      {19, sfm(3, Presenter::BreakerRating), 600},
                      {19, sfm(3, Presenter::LogicalBreakerID), 3},
                      {19, sfm(3, Presenter::PhaseOverCurrentFaultThreshold), 100},
                      {19, sfm(4, Presenter::BreakerEnabled), {}}};
    // The empty first extension uses up board 19, so this one becomes board 20.
    QTest::newRow("pair aa is AA")
            << '2' << QString() << Extensions{QString(), number({{5, 'A'}, {12, 'a'}, {13, 'a'}})} << 23
            << QList<int>{20} << Checks{{20, sfm(1, Presenter::BreakerRating), 400}};
    // A pair without a meaning raises no flag and writes no breaker.
    QTest::newRow("pair II is no code")
            << '2' << QString() << Extensions{number({{5, 'A'}, {12, 'I'}, {13, 'I'}})} << 23 << QList<int>{}
            << Checks{{19, sfm(1, Presenter::BreakerEnabled), {}}};
    // Position 16 'A' counts on from 9 and means ten subfeeds, so slot 10 is the last one written.
    // Slot 0 is the mains breaker of the panelboard.
    QTest::newRow("uniform subfeeds")
            << '2' << QString() << Extensions{number({{5, 'E'}, {6, '1'}, {16, 'A'}, {17, 'B'}})} << 23
            << QList<int>{19}
            << Checks{{19, Presenter::NumPanelBoardPoles, 12},
                      {19, Presenter::BoardName, QStringLiteral("Subfeed PB 1")},
                      {19, sfm(0, Presenter::BreakerRating), 1000},
                      {19, sfm(0, Presenter::PhaseOverCurrentFaultThreshold), 100},
                      {19, sfm(10, Presenter::BreakerEnabled), Yes},
                      {19, sfm(10, Presenter::PhaseOverCurrentWarningThreshold), 90},
                      {19, sfm(11, Presenter::BreakerEnabled), {}}};
    // Type '1' builds only the transformer: the panel side, the subfeed and the extension are all
    // described but ignored.
    QTest::newRow("no distribution type")
            << '1' << number({{9, '1'}, {16, 'A'}}) << Extensions{twoSides} << 23 << QList<int>{3}
            << Checks{{5, Presenter::LogicalPanelID, {}}};
    // A single board: the counters run as in a full build.
    // A request for a panel side also rewrites the board after it.
    QTest::newRow("request 6") << '2' << number({{9, '1'}, {10, '2'}, {13, '5'}}) << none << 6 << QList<int>{6, 7}
                               << Checks{{6, Presenter::LogicalPanelID, 2}, {5, Presenter::LogicalPanelID, {}},
                                         {7, Presenter::LogicalPanelID, 3}};
    // Boards 5 and 6 are written and the work stops there, so the third side, board 7, keeps its
    // default.
    QTest::newRow("request 5") << '2' << number({{9, '1'}, {10, '2'}, {13, '5'}}) << none << 5
                               << QList<int>{5, 6} << Checks{{7, Presenter::LogicalPanelID, {}}};
    // The fourth extension covers boards 15 and 16. Board 16 gets panel number 2 because the side
    // before it is counted without being written; board 17 follows as the next board.
    QTest::newRow("request 16")
            << '2' << number({{16, 'A'}}) << Extensions{QString(), QString(), QString(), twoSides} << 16
            << QList<int>{16, 17}
            << Checks{{16, Presenter::LogicalPanelID, 2}, {15, Presenter::LogicalPanelID, {}},
                      {17, sfm(11, Presenter::BreakerEnabled), Yes}};
    // The transformer brings its input board 1 along. The panel side is left alone, and so is the
    // local EPO switch, despite the 'N' at position 15.
    QTest::newRow("request 3") << '2' << number({{8, '1'}, {9, '1'}, {15, 'N'}}) << none << 3
                               << QList<int>{1, 3}
                               << Checks{{5, Presenter::LogicalPanelID, {}}, {0, Presenter::LEPOEnabled, {}}};
}

void tst_ModelNumbers::builds()
{
    QFETCH(char, type);
    QFETCH(QString, transformer);
    QFETCH(Extensions, extensions);
    QFETCH(int, request);
    QFETCH(QList<int>, flagged);
    QFETCH(Checks, checks);

    UnitConfigFixture fixture;
    // Checks the offset helpers of this file against the presenter first, as a wrong offset would
    // make the rows below compare unrelated settings.
    QCOMPARE(fixture.presenter->getBreakerSettingOffset(Board(17), 3), sfm(3, 0));
    QCOMPARE(fixture.presenter->getBreakerSettingOffset(Board(5), 3), pbm(3, 0));
    fixture.store.preset(Pelmora::ISettings::ModelNumber, unitModel(type));
    fixture.store.preset(UnitSettingsStore::XfmrModelNumber, transformer);
    // Extension k goes to the k-th of the consecutive model number settings; the rest are not
    // preset.
    for (int k = 0; k < extensions.size(); ++k)
        fixture.store.preset(UnitSettingsStore::TolvarLeft1ModelNumber + k, extensions.at(k));

    QVector<bool> flags(Presenter::NumBoards, false);
    fixture.presenter->createDefaultConfigFromModelNumbers(Board(request), flags);
    // Collects the raised flags as board numbers, so that a failing comparison concerns a short
    // list and not the whole vector.
    QList<int> got;
    for (int b = 0; b < flags.size(); ++b) {
        if (flags.at(b))
            got << b;
    }
    QCOMPARE(got, flagged);
    for (const Check &check : checks) {
        // A setting that was not written reads as its default. A row that expects a write should
        // therefore choose a value other than the default, or the check proves little.
        const QVariant value = fixture.read(check.board, check.setting);
        // No value: the setting was not written.
        if (!check.value.isValid())
            QCOMPARE(value, fixture.presenter->defaultValue(Board(check.board), check.setting));
        else if (check.value.type() == QVariant::String)
            QCOMPARE(value.toString(), check.value.toString());
        else
            QCOMPARE(value.toInt(), check.value.toInt());
    }
}

QTEST_MAIN(tst_ModelNumbers)
#include "tst_modelnumbers.moc"

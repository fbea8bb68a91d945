/*
 * Checks how Presenter reads settings by board and flat setting number, and what it derives from
 * them: defaults, predicates, current scales, option lists and CT numbers. Tests put values into a
 * fixture's store and then ask the presenter, which falls back to a default where nothing usable
 * is stored. Many defaults depend on other settings, so rows carry a list of Stored entries that
 * is written before the read. The expected numbers rest on one layout of breaker and CT blocks,
 * which breaker() reproduces for the breakers.
 */
#include "markingtranslator.h"
#include "unitconfigfixture.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// A stored value: board, setting, value.
struct Stored
{
    // Rows fill this struct by position, so the field order must stay board, setting, value.
    int board;
    int setting;
    // A variant, since switches are stored as texts and pole counts as numbers.
    QVariant value;
};

// Flat number of a member of breaker `slot` of a board.
int breaker(int board, int slot, int member)
{
    // A breaker takes the 37 numbers 448 to 484. One marker, 485, follows those of the mains
    // breaker, hence the extra 1 for branches. The label of branch 7 is 37 * 7 + 1 + 451 = 711,
    // while slot 0 leaves the member number as it is.
    if (board >= 5 && board <= 16)
        return (slot == 0 ? 0 : 37 * slot + 1) + member;
    // The SFM breakers repeat that layout 3689 higher, and 3727 is 3689 + 37 + 1. The mains
    // breaker switch is 3689 + 449 = 4138. Boards outside 5 to 16 all take this path, whether or
    // not they have such breakers.
    return (slot == 0 ? 3689 : 3727 + 37 * (slot - 1)) + member;
}

// Switches are stored as these exact texts, not as booleans; "yes" in lower case is no option.
const QVariant Yes = QStringLiteral("Yes");
const QVariant No = QStringLiteral("No");

} // namespace

// Lets QTest hold the list in a data column and QFETCH take it out again. It has to stand at
// global scope, after Stored is complete.
Q_DECLARE_METATYPE(QList<Stored>)

class tst_UnitSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // What boards read from an empty store: the factory configuration.
    void factoryDefaults_data();
    void factoryDefaults();
    // Defaults that follow other settings: the pole count, a transformer
    // model number, neutral switches, CT interfaces and panel sizes.
    void dependentDefaults_data();
    void dependentDefaults();
    // A stored value wins over the default; a board outside 0..22 reads the
    // instance path alone and has no default.
    void storedValues();
    // The selected board's read; the transformer-installed switch is always
    // XFM 1's.
    void selectedBoardRead();
    // Predicates compare option indices, so a text that is no option counts
    // as -1.
    void predicates_data();
    void predicates();
    void breakerList();
    // Divisor of raw current readings by the breaker's (or XFM 1's) rating.
    void currentScale_data();
    void currentScale();
    void transformerModels_data();
    void transformerModels();
    // Option lists: switches, combos, CT lists per board, and none.
    void optionLists_data();
    void optionLists();
    // Index, stored text and CT number conversions.
    void optionMapping();
    void ctNumbers_data();
    void ctNumbers();
    void defaultCtModule_data();
    void defaultCtModule();
    // Options are shown translated and stored untranslated.
    void translatedOptions();
};

void tst_UnitSettings::factoryDefaults_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("system frequency") << 0 << 16 << QVariant(QStringLiteral("60 Hz"));
    QTest::newRow("system COV level") << 0 << 1 << QVariant(0.3);
    QTest::newRow("system sensing form") << 0 << 2 << QVariant(QStringLiteral("FORM C"));
    QTest::newRow("system mains event master") << 0 << 14 << QVariant(QStringLiteral("All Boards"));
    QTest::newRow("system input voltage") << 0 << 19 << QVariant(QStringLiteral("480 V"));
    QTest::newRow("system voltage") << 0 << 20 << QVariant(QStringLiteral("208 V"));
    QTest::newRow("system undervoltage") << 0 << 22 << QVariant(13); // a whole-number slider reads whole
    // An invalid QVariant as the expected value means that this board has no default for the
    // setting.
    QTest::newRow("system aux sensing") << 0 << 5 << QVariant();
    QTest::newRow("system cross config") << 0 << 25 << QVariant();
    QTest::newRow("input 2 frequency alarm") << 2 << 18 << No;
    QTest::newRow("input 1 name") << 1 << 27 << QVariant(QStringLiteral("Input 1"));
    QTest::newRow("input 2 trip") << 2 << 482 << Yes;
    QTest::newRow("input UV delay") << 1 << 4632 << QVariant(3);
    // An input has defaults for some breaker members, such as the trip switch 482 above, but not
    // for the whole block.
    QTest::newRow("input other breaker member") << 1 << 470 << QVariant();
    QTest::newRow("transformer name") << 4 << 27 << QVariant(QStringLiteral("Transformer"));
    QTest::newRow("transformer current rating") << 3 << 4623 << QVariant(833);
    QTest::newRow("transformer ground threshold") << 3 << 474 << QVariant(15);
    QTest::newRow("transformer neutral fault") << 3 << 472 << QVariant(95);
    QTest::newRow("transformer under-current") << 3 << 475 << QVariant();
    // A CT takes eight numbers: the label at +0, the ratio at +1, voltage at +3, signal path at
    // +4, hysteresis at +5, level at +6 and polarity at +7. CTs count from 0, so the ratio of CT 3
    // is 4634 + 3 * 8 + 1 = 4659.
    QTest::newRow("transformer CT 3 ratio") << 3 << 4659 << QVariant(1500);
    QTest::newRow("transformer CT 0 label") << 3 << 4634 << QVariant(QStringLiteral("Phase X"));
    QTest::newRow("transformer CT 4 level") << 4 << 4634 + 32 + 6 << QVariant(0.1);
    QTest::newRow("transformer CT marker") << 3 << 4633 << QVariant();
    QTest::newRow("PBM poles") << 5 << 30 << QVariant(42);
    QTest::newRow("PBM layout") << 6 << 29 << QVariant(QStringLiteral("SIDE-BY-SIDE"));
    QTest::newRow("PBM A name") << 5 << 27 << QVariant(QStringLiteral("Monitor 1 - PANEL A"));
    QTest::newRow("PBM 6 B name") << 16 << 27 << QVariant(QStringLiteral("Monitor 6 - PANEL B"));
    QTest::newRow("PBM B mains interface") << 6 << 32 << QVariant(QStringLiteral("DMIB_B"));
    // The PBM mains CTs start at 36: 36 + 3 * 8 + 1 = 61, and the label of CT 5 is 36 + 5 * 8 =
    // 76.
    QTest::newRow("PBM mains CT 3 ratio") << 5 << 61 << QVariant(400);
    QTest::newRow("PBM mains CT 5 label") << 6 << 76 << QVariant(QStringLiteral("Isolated G"));
    QTest::newRow("PBM mains CT 2 voltage, B") << 6 << 36 + 16 + 3 << QVariant(QStringLiteral("Phase Z / Panel B"));
    QTest::newRow("PBM branch CT ratio") << 5 << 86 << QVariant(2000);
    // The first branch interface starts at 85 with 21 CTs, and one more number closes the block,
    // so the second starts at 85 + 21 * 8 + 1 = 254. Its first CT is therefore module 22. The
    // spares follow 169 numbers later, at 423.
    QTest::newRow("PBM branch 2 first label, B") << 6 << 254 << QVariant(QStringLiteral("B Module - 22"));
    QTest::newRow("PBM spare label") << 5 << 423 << QVariant(QStringLiteral("A Spare - 1"));
    QTest::newRow("PBM spare path") << 5 << 423 + 4 << QVariant(QStringLiteral("SPARE"));
    QTest::newRow("PBM spare voltage") << 5 << 423 + 3 << QVariant(QStringLiteral("NONE"));
    QTest::newRow("PBM branch hysteresis") << 5 << 85 + 5 << QVariant(QStringLiteral("3 : 2"));
    QTest::newRow("PBM mains breaker enabled") << 5 << 449 << Yes;
    QTest::newRow("PBM B mains breaker CT 2") << 6 << 459 << QVariant(QStringLiteral("B Mains - Iy"));
    QTest::newRow("PBM mains breaker ground 2") << 5 << 464 << QVariant(QStringLiteral("A Mains - Iso Ground"));
    QTest::newRow("PBM mains breaker CT 4") << 5 << 461 << QVariant(QStringLiteral("NONE"));
    // Board 16 is the twelfth of the PBM boards 5 to 16.
    QTest::newRow("PBM mains BAM position") << 16 << 469 << QVariant(QStringLiteral("12"));
    QTest::newRow("PBM mains neutral fault") << 5 << 472 << QVariant(95);
    QTest::newRow("PBM mains neutral warning") << 5 << 480 << No;
    QTest::newRow("PBM mains logical id") << 5 << 450 << QVariant();
    QTest::newRow("PBM branch 7 label") << 5 << breaker(5, 7, 451) << QVariant(QStringLiteral("Branch 7"));
    QTest::newRow("PBM branch 7 slot") << 5 << breaker(5, 7, 453) << QVariant(7);
    QTest::newRow("PBM branch 7 rating") << 5 << breaker(5, 7, 452) << QVariant(20);
    // A branch breaker's phases are those of the rows its poles stand on
    // (side by side by default, odd slots on the left), continued past its
    // last pole.
    QTest::newRow("PBM branch 7 pole 1 phase") << 5 << breaker(5, 7, 465) << QVariant(0);
    // Slot 4 is the second even slot and stands in row 2, which has phase 1, as phases count from
    // 0.
    QTest::newRow("PBM branch 4 pole 1 phase") << 5 << breaker(5, 4, 465) << QVariant(1);
    // Slot 6 stands in row 3 with phase 2, so its next pole wraps round to phase 0.
    QTest::newRow("PBM branch 6 pole 2 phase") << 5 << breaker(5, 6, 466) << QVariant(0);
    QTest::newRow("PBM branch pole 3 phase") << 5 << breaker(5, 7, 467) << QVariant(1);
    // The last number of the last branch: 37 * 84 + 1 + 484 = 3593.
    QTest::newRow("PBM branch 84 hysteresis") << 5 << 3593 << QVariant(5);
    QTest::newRow("PBM branch placement") << 5 << breaker(5, 2, 455) << QVariant();
    QTest::newRow("PBM branch 1 CT 1, A") << 5 << breaker(5, 1, 458) << QVariant(QStringLiteral("A Module - 1"));
    // Side by side, even slots are wired to the second interface, so slot 2 gets its first module,
    // 22, and not module 2.
    QTest::newRow("PBM branch 2 CT 1, A") << 5 << breaker(5, 2, 458) << QVariant(QStringLiteral("A Module - 22"));
    QTest::newRow("PBM branch 1 CT 1, B") << 6 << breaker(6, 1, 458) << QVariant(QStringLiteral("B Module - 1"));
    QTest::newRow("PBM branch CT 2 of a 1-pole") << 5 << breaker(5, 1, 459) << QVariant(QStringLiteral("A Module - 1"));
    // SFM numbers have no default on a PBM, nor have PBM numbers on an SFM, as the row for setting
    // 40 below shows.
    QTest::newRow("PBM SFM range") << 5 << 3600 << QVariant();
    QTest::newRow("SFM name") << 20 << 27 << QVariant(QStringLiteral("SFM 4"));
    QTest::newRow("SFM layout") << 17 << 29 << QVariant(QStringLiteral("IN-LINE LEFT"));
    QTest::newRow("SFM mains CT 5 label") << 17 << 3596 + 40 << QVariant(QStringLiteral("Input Mains Isolated G"));
    // A subfeed has five CTs and a closing number, 5 * 8 + 1 = 41 in all, so CT 4 of subfeed 12 is
    // 3645 + 11 * 41 + 4 * 8 = 4128.
    QTest::newRow("SFM subfeed 12 CT 4 label") << 17 << 4128 << QVariant(QStringLiteral("Input 12 - Ground"));
    QTest::newRow("SFM subfeed CT path") << 17 << 3645 + 24 + 4 << QVariant(QStringLiteral("SFI NEUTRAL"));
    QTest::newRow("SFM mains breaker enabled") << 17 << 4138 << No;
    QTest::newRow("SFM mains breaker CT 1") << 17 << 4147 << QVariant(QStringLiteral("Input Mains - Ix"));
    // Board 19 is the third SFM, hence BAM 3.
    QTest::newRow("SFM mains BAM") << 19 << 4157 << QVariant(QStringLiteral("BAM 3"));
    QTest::newRow("SFM mains BAM position") << 17 << 4158 << QVariant(QStringLiteral("0"));
    QTest::newRow("SFM subfeed 3 label") << 17 << breaker(17, 3, 451) << QVariant(QStringLiteral("Subfeed 3"));
    QTest::newRow("SFM subfeed 3 BAM position") << 17 << breaker(17, 3, 469) << QVariant(QStringLiteral("3"));
    // An SFM is in-line left by default, which runs the phases backwards, so the first CT is Iz.
    // With in-line right it is Ix, as dependentDefaults shows.
    QTest::newRow("SFM subfeed 1 CT 1") << 17 << breaker(17, 1, 458) << QVariant(QStringLiteral("Input 1 - Iz"));
    QTest::newRow("SFM subfeed 2 neutral CT") << 17 << breaker(17, 2, 462) << QVariant(QStringLiteral("Input 2 - Neutral"));
    QTest::newRow("SFM subfeed ground 2") << 17 << breaker(17, 2, 464) << QVariant(QStringLiteral("NONE"));
    QTest::newRow("SFM subfeed neutral location") << 17 << breaker(17, 2, 457) << QVariant();
    QTest::newRow("SFM PBM range") << 17 << 40 << QVariant();
    QTest::newRow("no board") << -1 << 0 << QVariant();
    QTest::newRow("board 23") << 23 << 27 << QVariant();
}

void tst_UnitSettings::factoryDefaults()
{
    QFETCH(int, board);
    QFETCH(int, setting);
    QFETCH(QVariant, value);
    UnitConfigFixture fixture;
    const QVariant read = fixture.read(board, setting);
    // Compared by itself first, so that a missing or unexpected default shows up as such and not
    // as a difference in value.
    QCOMPARE(read.isValid(), value.isValid());
    QCOMPARE(read, value);
    // QVariant compares numbers across types, so 13 and 13.0 count as equal above. The type check
    // is what tells a whole-number default from a fractional one.
    QCOMPARE(read.userType(), value.userType());
}

void tst_UnitSettings::dependentDefaults_data()
{
    QTest::addColumn<QList<Stored>>("stored");
    QTest::addColumn<QString>("modelNumber");
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QVariant>("value");

    // Setting 15 of the system board is the 4-pole switch that is4Pole reads.
    const QList<Stored> fourPole{{0, 15, Yes}};
    const QList<Stored> none;
    // The contact defaults follow the model number: QS, QK and QW mark a unit with a transformer,
    // whatever the case of the letters.
    QTest::newRow("EPO without transformer") << none << "GX400" << 0 << 8 << No;
    QTest::newRow("EPO with transformer") << none << "QS400" << 0 << 8 << Yes;
    QTest::newRow("contact 2 with transformer") << none << "qk1" << 0 << 11 << No;
    // A 4-pole system lowers the default neutral fault level from 95 to 80 for PBM mains, SFM
    // mains and the transformer alike.
    QTest::newRow("PBM mains neutral fault, 4-pole") << fourPole << "" << 5 << 472 << QVariant(80);
    QTest::newRow("SFM mains neutral fault, 4-pole") << fourPole << "" << 17 << 4161 << QVariant(80);
    QTest::newRow("subfeed neutral fault, 3-pole") << none << "" << 17 << breaker(17, 4, 472) << QVariant(95);
    QTest::newRow("transformer neutral fault, 4-pole") << fourPole << "" << 3 << 472 << QVariant(80);
    // The warning defaults to "Yes" when the system is 4-pole and member 456 of the same breaker
    // is "Yes". The rows after this one take away one condition at a time.
    QTest::newRow("neutral warning, 4-pole, switched")
            << QList<Stored>{{0, 15, Yes}, {5, 456, Yes}} << "" << 5 << 480 << Yes;
    QTest::newRow("neutral warning, 3-pole, switched")
            << QList<Stored>{{5, 456, Yes}} << "" << 5 << 480 << No;
    QTest::newRow("subfeed neutral warning, 4-pole, switched")
            << QList<Stored>{{0, 15, Yes}, {18, breaker(18, 5, 456), Yes}} << "" << 18 << breaker(18, 5, 480) << Yes;
    QTest::newRow("subfeed neutral warning, other breaker switched")
            << QList<Stored>{{0, 15, Yes}, {18, breaker(18, 4, 456), Yes}} << "" << 18 << breaker(18, 5, 480) << No;
    // Branch breakers stay at "No" even with both conditions met.
    QTest::newRow("branch neutral warning, 4-pole")
            << QList<Stored>{{0, 15, Yes}, {5, breaker(5, 3, 456), Yes}} << "" << 5 << breaker(5, 3, 480) << No;
    // With a mains breaker the SFM's own position becomes 1 instead of 0, and each subfeed moves
    // up by one, so subfeed 3 goes from 3 to 4.
    QTest::newRow("SFM panelboard BAM position")
            << QList<Stored>{{17, 4138, Yes}} << "" << 17 << 4158 << QVariant(QStringLiteral("1"));
    QTest::newRow("SFM panelboard subfeed BAM position")
            << QList<Stored>{{17, 4138, Yes}} << "" << 17 << breaker(17, 3, 469) << QVariant(QStringLiteral("4"));
    // With 84 poles, panel A runs on over the B side board, so the B side's branch CTs take their
    // voltage from panel A. This default therefore reads a setting of the neighbouring board.
    QTest::newRow("B side voltage, A side 84 poles")
            << QList<Stored>{{5, 30, 84}} << "" << 6 << 85 + 3 << QVariant(QStringLiteral("Phase X / Panel A"));
    QTest::newRow("B side voltage, A side 42 poles")
            << QList<Stored>{{5, 30, 42}} << "" << 6 << 85 + 3 << QVariant(QStringLiteral("Phase X / Panel B"));
    // Inverting an interface reverses its 21 modules. The first CT then sits at index 20, and 20 %
    // 3 = 2 is phase Z.
    QTest::newRow("B side voltage, inverted interface")
            << QList<Stored>{{6, 33, QStringLiteral("MODULE 100A (INV)")}} << "" << 6 << 85 + 3
            << QVariant(QStringLiteral("Phase Z / Panel B"));
    // CT 2 of the inverted second interface moves to index 20 - 2 = 18, and 18 % 3 = 0 is phase X.
    QTest::newRow("voltage of CT 2, inverted branch 2")
            << QList<Stored>{{5, 34, QStringLiteral("MODULE 100A (INV)")}} << "" << 5 << 254 + 16 + 3
            << QVariant(QStringLiteral("Phase X / Panel A"));
    QTest::newRow("voltage of CT 1") << none << "" << 5 << 85 + 8 + 3 << QVariant(QStringLiteral("Phase Y / Panel A"));
    QTest::newRow("branch CT 1 of an inverted interface")
            << QList<Stored>{{5, 33, QStringLiteral("MODULE 100A (INV)")}} << "" << 5 << breaker(5, 1, 458)
            << QVariant(QStringLiteral("A Module - 21"));
    // Cross configuration widens the list of CTs to choose from but leaves the default on the
    // board's own side.
    QTest::newRow("B side branch CT, cross config")
            << QList<Stored>{{6, 25, Yes}} << "" << 6 << breaker(6, 1, 458) << QVariant(QStringLiteral("B Module - 1"));
    // In-line left counts the modules of a breaker from its far end: with 3 poles in slot 4, pole
    // 3 is on module 4 and pole 1 on module 6.
    QTest::newRow("3-pole branch CT 3, in-line left")
            << QList<Stored>{{5, 29, QStringLiteral("IN-LINE LEFT")}, {5, breaker(5, 4, 454), 3}} << "" << 5
            << breaker(5, 4, 460) << QVariant(QStringLiteral("A Module - 4"));
    QTest::newRow("3-pole branch CT 1, in-line left")
            << QList<Stored>{{5, 29, QStringLiteral("IN-LINE LEFT")}, {5, breaker(5, 4, 454), 3}} << "" << 5
            << breaker(5, 4, 458) << QVariant(QStringLiteral("A Module - 6"));
    QTest::newRow("subfeed CT 1, in-line right")
            << QList<Stored>{{17, 29, QStringLiteral("IN-LINE RIGHT")}} << "" << 17 << breaker(17, 1, 458)
            << QVariant(QStringLiteral("Input 1 - Ix"));
}

void tst_UnitSettings::dependentDefaults()
{
    QFETCH(QList<Stored>, stored);
    QFETCH(QString, modelNumber);
    QFETCH(int, board);
    QFETCH(int, setting);
    QFETCH(QVariant, value);

    UnitConfigFixture fixture;
    // Must be in place before the read, because the transformer defaults are worked out from it.
    fixture.store.preset(Pelmora::ISettings::ModelNumber, modelNumber);
    for (const Stored &entry : stored)
        fixture.put(entry.board, entry.setting, entry.value);
    QCOMPARE(fixture.read(board, setting), value);
}

void tst_UnitSettings::storedValues()
{
    UnitConfigFixture fixture;
    fixture.store.put(QStringLiteral("SYSTEM"), QStringLiteral("Frequency"), QStringLiteral("50 Hz"));
    // Instance paths count from 0, so folder 5 holds branch 6, which is why the reads below pass
    // slot 6.
    fixture.store.put(QStringLiteral("PBM 1 - Unit and A Side/PanelBranchBreakers/5"),
                      QStringLiteral("BreakerRating"), 40);
    // Board -1 contributes nothing to the path, so what remains is the instance part with its
    // leading slash.
    fixture.store.put(QStringLiteral("/PanelBranchBreakers/5"), QStringLiteral("BreakerRating"), 63);
    QCOMPARE(fixture.read(0, 16), QVariant(QStringLiteral("50 Hz")));
    QCOMPARE(fixture.read(5, breaker(5, 6, 452)), QVariant(40));
    // Nothing is stored for this board, so the value put for board 5 must not show and the default
    // of 20 applies.
    QCOMPARE(fixture.read(7, breaker(7, 6, 452)), QVariant(20));
    QCOMPARE(fixture.read(-1, breaker(5, 6, 452)), QVariant(63));
    QCOMPARE(fixture.read(23, breaker(5, 7, 452)), QVariant());

    // The store's write cache answers first.
    fixture.store.setUseSettingsCacheFlag(true);
    fixture.store.setValue(QStringLiteral("SYSTEM"), QStringLiteral("Frequency"), QStringLiteral("60 Hz"));
    QCOMPARE(fixture.read(0, 16), QVariant(QStringLiteral("60 Hz")));
}

void tst_UnitSettings::selectedBoardRead()
{
    UnitConfigFixture fixture;
    fixture.put(3, Presenter::XfmrInstalled, No);
    // A decoy: with board 5 selected, this value must not be returned for the transformer switch.
    fixture.put(5, Presenter::XfmrInstalled, QStringLiteral("own"));
    fixture.put(5, Presenter::NumPanelBoardPoles, 84);
    fixture.selectBoard(5);
    QCOMPARE(fixture.presenter->settingValue(Presenter::XfmrInstalled), No);
    QCOMPARE(fixture.presenter->settingValue(Presenter::NumPanelBoardPoles), QVariant(84));
    // The selection is followed on each read. Board 6 has no stored pole count and falls back to
    // 42, although board 5 holds 84.
    fixture.selectBoard(6);
    QCOMPARE(fixture.presenter->settingValue(Presenter::NumPanelBoardPoles), QVariant(42));
}

void tst_UnitSettings::predicates_data()
{
    QTest::addColumn<QList<Stored>>("stored");
    QTest::addColumn<QString>("predicate");
    QTest::addColumn<int>("board");
    QTest::addColumn<bool>("result");

    const QList<Stored> none;
    QTest::newRow("4-pole by default") << none << "is4Pole" << 0 << false;
    QTest::newRow("4-pole Yes") << QList<Stored>{{0, 15, Yes}} << "is4Pole" << 0 << true;
    // Held as none of its options: read as the default, "No".
    QTest::newRow("4-pole no option") << QList<Stored>{{0, 15, QStringLiteral("yes")}} << "is4Pole" << 0 << false;
    QTest::newRow("4-pole No") << QList<Stored>{{0, 15, No}} << "is4Pole" << 0 << false;
    QTest::newRow("system enabled") << none << "isBoardEnabled" << 0 << true;
    // A PBM needs both its own switch, setting 0, and its panel switch, setting 26. For an SFM the
    // panel switch has no say, as the row with it off shows.
    QTest::newRow("PBM without panel") << QList<Stored>{{5, 0, Yes}} << "isBoardEnabled" << 5 << false;
    QTest::newRow("PBM with panel") << QList<Stored>{{5, 0, Yes}, {5, 26, Yes}} << "isBoardEnabled" << 5 << true;
    QTest::newRow("SFM, panel off") << QList<Stored>{{17, 0, Yes}, {17, 26, No}} << "isBoardEnabled" << 17 << true;
    QTest::newRow("input off") << none << "isBoardEnabled" << 1 << false;
    QTest::newRow("panel board -1") << none << "isPanelBoard" << -1 << false;
    QTest::newRow("panel board 23") << none << "isPanelBoard" << 23 << false;
    QTest::newRow("panel board system") << none << "isPanelBoard" << 0 << false;
    QTest::newRow("panel board XFM 2") << none << "isPanelBoard" << 4 << false;
    QTest::newRow("panel board PBM") << none << "isPanelBoard" << 16 << true;
    // An SFM counts as a panel board when its mains breaker, setting 4138, is enabled. Component
    // names and BAM positions depend on the same switch.
    QTest::newRow("SFM without mains breaker") << none << "isPanelBoard" << 17 << false;
    QTest::newRow("SFM with mains breaker") << QList<Stored>{{22, 4138, Yes}} << "isPanelBoard" << 22 << true;
    QTest::newRow("panel board -2") << none << "isPanelBoard" << -2 << true;
    QTest::newRow("panel board 24") << none << "isPanelBoard" << 24 << true;
}

void tst_UnitSettings::predicates()
{
    QFETCH(QList<Stored>, stored);
    QFETCH(QString, predicate);
    QFETCH(int, board);
    QFETCH(bool, result);

    UnitConfigFixture fixture;
    for (const Stored &entry : stored)
        fixture.put(entry.board, entry.setting, entry.value);
    const Presenter &presenter = *fixture.presenter;
    if (predicate == QLatin1String("is4Pole"))
        QCOMPARE(presenter.is4Pole(), result);
    else if (predicate == QLatin1String("isBoardEnabled"))
        QCOMPARE(presenter.isBoardEnabled(Board(board)), result);
    else
        QCOMPARE(presenter.isPanelBoard(Board(board)), result);
}

void tst_UnitSettings::breakerList()
{
    UnitConfigFixture fixture;
    // Pairs of breaker number and slot. They differ on purpose, since the list must hold the
    // slots, member 453, and not the breaker numbers.
    const QList<QPair<int, int>> installed{{1, 1}, {2, 3}, {5, 9}};
    for (const auto &entry : installed) {
        fixture.put(5, breaker(5, entry.first, 449), Yes);
        fixture.put(5, breaker(5, entry.first, 453), entry.second);
    }
    fixture.put(5, breaker(5, 3, 449), No);
    // The slot isn't stored here and defaults to the breaker number, so 84 appears in the list. It
    // also checks that the search reaches the last branch.
    fixture.put(5, breaker(5, 84, 449), Yes);
    QCOMPARE(fixture.presenter->breakerList(Board(5)), (QList<int>{1, 3, 9, 84}));
    fixture.put(18, breaker(18, 12, 449), Yes);
    QCOMPARE(fixture.presenter->breakerList(Board(18)), QList<int>{12});
    // Boards without branch or subfeed breakers give an empty list.
    QCOMPARE(fixture.presenter->breakerList(Board(0)), QList<int>());
    QCOMPARE(fixture.presenter->breakerList(Board(3)), QList<int>());
}

void tst_UnitSettings::currentScale_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QVariant>("rating");
    QTest::addColumn<bool>("peak");
    QTest::addColumn<float>("scale");

    // A rating up to 50 gives 1000, up to 500 gives 100, and above that 10. The rows stand on both
    // sides of each limit.
    QTest::newRow("50") << 5 << 3 << QVariant(50) << false << 1000.0f;
    QTest::newRow("51") << 5 << 3 << QVariant(51) << false << 100.0f;
    QTest::newRow("500") << 17 << 0 << QVariant(500) << false << 100.0f;
    QTest::newRow("501") << 17 << 2 << QVariant(501) << false << 10.0f;
    // For peak values the rating is weighed higher before the limits apply: 28 still falls within
    // 50 and 29 no longer does, which fits a factor between 1.72 and 1.79.
    QTest::newRow("peak of 28") << 5 << 3 << QVariant(28) << true << 1000.0f;
    QTest::newRow("peak of 29") << 5 << 3 << QVariant(29) << true << 100.0f;
    // An invalid rating leaves the store empty, so the default counts: 20 for a branch gives 1000,
    // and 833 for XFM 1 gives 10.
    QTest::newRow("branch default") << 5 << 1 << QVariant() << false << 1000.0f;
    QTest::newRow("SFM mains default") << 18 << 0 << QVariant() << false << 100.0f;
    QTest::newRow("XFM 1 output rating") << 3 << 4 << QVariant() << false << 10.0f;
    QTest::newRow("XFM 1 rating 40") << 3 << 0 << QVariant(40) << false << 1000.0f;
    // The transformer rating is looked up for XFM 1 alone, so XFM 2 ends in the lowest range
    // although its sister board gives 10.
    QTest::newRow("XFM 2 reads no rating") << 4 << 0 << QVariant() << false << 1000.0f;
}

void tst_UnitSettings::currentScale()
{
    QFETCH(int, board);
    QFETCH(int, slot);
    QFETCH(QVariant, rating);
    QFETCH(bool, peak);
    QFETCH(float, scale);

    UnitConfigFixture fixture;
    if (rating.isValid()) {
        // The transformer rating is a setting of the board and not of a breaker, so the slot plays
        // no part for board 3.
        const int setting = board == 3 ? int(Presenter::XfmrOutputCurrentRating) : breaker(board, slot, 452);
        fixture.put(board, setting, rating);
    }
    QCOMPARE(fixture.presenter->currentScale(Board(board), slot, peak), scale);
}

void tst_UnitSettings::transformerModels_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("transformer");
    QTest::newRow("empty") << "" << false;
    // Shorter than the two-letter prefix, so it can't match.
    QTest::newRow("one character") << "Q" << false;
    QTest::newRow("QS") << "QS" << true;
    QTest::newRow("lower case qs") << "qs225" << true;
    QTest::newRow("QK") << "QK100" << true;
    QTest::newRow("QW") << "QW300A" << true;
    QTest::newRow("QX") << "QX300" << false;
    // The prefix must stand at the very start of the model number.
    QTest::newRow("late prefix") << "AQS" << false;
}

void tst_UnitSettings::transformerModels()
{
    QFETCH(QString, model);
    QFETCH(bool, transformer);
    QCOMPARE(Presenter::isTransformerModel(model), transformer);
    UnitConfigFixture fixture;
    fixture.store.preset(Pelmora::ISettings::ModelNumber, model);
    // The static check and the one that reads the stored model number must agree.
    QCOMPARE(fixture.presenter->hasTransformer(), transformer);
}

void tst_UnitSettings::optionLists_data()
{
    QTest::addColumn<QList<Stored>>("stored");
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    const QList<Stored> none;
    QTest::newRow("system switch") << none << 0 << 0 << 2 << "No" << "Yes";
    QTest::newRow("mains event master") << none << 0 << 14 << 14 << "All Boards" << "SFM 6";
    QTest::newRow("layout") << none << 9 << 29 << 3 << "IN-LINE LEFT" << "SIDE-BY-SIDE";
    QTest::newRow("transformer switch") << none << 3 << 4630 << 2 << "No" << "Yes";
    QTest::newRow("no options") << none << 0 << 1 << 0 << "" << "";
    QTest::newRow("PBM voltage index") << none << 5 << 39 << 7 << "Phase X / Panel A" << "NONE";
    QTest::newRow("SFM voltage index") << none << 17 << 3599 << 8 << "Phase X" << "NONE";
    QTest::newRow("PBM signal path") << none << 5 << 40 << 13 << "DMIB MAIN" << "NOT CONNECTED";
    QTest::newRow("subfeed signal path") << none << 17 << 3645 + 4 << 13 << "SMIB MAIN" << "NOT CONNECTED";
    QTest::newRow("XFM signal path") << none << 3 << 4638 << 13 << "DMIB MAIN" << "NOT CONNECTED";
    QTest::newRow("SFM marker") << none << 17 << 3595 << 0 << "" << "";
    QTest::newRow("CT polarity") << none << 3 << 4641 << 2 << "No" << "Yes";
    QTest::newRow("CT label") << none << 5 << 36 << 0 << "" << "";
    // One side has 6 mains CTs, 42 modules and 3 spares, and "NONE" closes the list: 6 + 42 + 3 +
    // 1 = 52.
    QTest::newRow("A side CTs") << none << 5 << breaker(5, 2, 458) << 52 << "A Mains - Ix" << "NONE";
    QTest::newRow("B side CTs") << none << 6 << breaker(6, 2, 464) << 52 << "B Mains - Ix" << "NONE";
    // Cross configuration offers both sides with a single "NONE": 2 * 51 + 1 = 103. The A side
    // comes first, also on a B board.
    QTest::newRow("B side CTs, cross config") << QList<Stored>{{6, 25, Yes}} << 6 << 461 << 103 << "A Mains - Ix" << "NONE";
    // A cross configuration held as none of its options reads as "No".
    QTest::newRow("A side CTs, cross config of no option") << QList<Stored>{{15, 25, QStringLiteral("bogus")}} << 15 << 461 << 52 << "A Mains - Ix" << "NONE";
    // The system board has no default for cross configuration. While nothing is stored it offers
    // both sides, but a stored "No" leaves it with "NONE", as it has no side of its own.
    QTest::newRow("system board CTs") << none << 0 << 458 << 103 << "A Mains - Ix" << "NONE";
    QTest::newRow("system board CTs, cross off") << QList<Stored>{{0, 25, No}} << 0 << 458 << 1 << "NONE" << "NONE";
    QTest::newRow("XFM 1 CTs") << none << 3 << 462 << 6 << "Mains - Ix" << "NONE";
    // 6 mains CTs, five for each of the 12 subfeeds, and "NONE": 6 + 60 + 1 = 67.
    QTest::newRow("subfeed CTs") << none << 17 << breaker(17, 3, 463) << 67 << "Input Mains - Ix" << "NONE";
    // Here the setting number decides and not the board: 4150 is 3689 + 461, a CT of the SFM mains
    // breaker.
    QTest::newRow("subfeed CTs on a PBM") << none << 5 << 4150 << 67 << "Input Mains - Ix" << "NONE";
    QTest::newRow("panel neutral location") << none << 5 << breaker(5, 9, 457) << 3 << "NONE" << "Right";
    QTest::newRow("subfeed neutral location") << none << 17 << breaker(17, 9, 457) << 0 << "" << "";
    QTest::newRow("BAM address") << none << 17 << 4157 << 7 << "BAM 1" << "BAM 7";
    QTest::newRow("BAM position") << none << 5 << 469 << 14 << "0" << "13";
    QTest::newRow("trip switch") << none << 17 << breaker(17, 12, 482) << 2 << "No" << "Yes";
    QTest::newRow("breaker header") << none << 5 << 448 << 0 << "" << "";
    QTest::newRow("breaker marker") << none << 5 << 485 << 0 << "" << "";
}

void tst_UnitSettings::optionLists()
{
    QFETCH(QList<Stored>, stored);
    QFETCH(int, board);
    QFETCH(int, setting);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);

    UnitConfigFixture fixture;
    for (const Stored &entry : stored)
        fixture.put(entry.board, entry.setting, entry.value);
    const QStringList options = fixture.presenter->optionList(Board(board), setting);
    QCOMPARE(options.size(), count);
    QCOMPARE(options.value(0), first);
    // For an empty list the index is -1, and QList::value then returns an empty string instead of
    // failing.
    QCOMPARE(options.value(count - 1), last);
}

void tst_UnitSettings::optionMapping()
{
    UnitConfigFixture fixture;
    Presenter &presenter = *fixture.presenter;
    QCOMPARE(presenter.valueForOption(Presenter::Frequency, 0), QVariant(QStringLiteral("50 Hz")));
    // An index outside the list gives a valid but empty string, whereas a setting without options,
    // such as COVLevel below, gives an invalid variant.
    QCOMPARE(presenter.valueForOption(Presenter::Frequency, 5), QVariant(QString()));
    QCOMPARE(presenter.valueForOption(Presenter::Frequency, -1), QVariant(QString()));
    QCOMPARE(presenter.valueForOption(Presenter::COVLevel, 0), QVariant());
    QCOMPARE(presenter.optionForValue(Presenter::MainsEventMaster, QStringLiteral("SFM 6")), 13);
    // The match is case-sensitive.
    QCOMPARE(presenter.optionForValue(Presenter::MainsEventMaster, QStringLiteral("sfm 6")), -1);
    QCOMPARE(presenter.optionForValue(Presenter::COVLevel, 0.3), -1);
    // The text is looked up in the board's own list. The A side doesn't offer B CTs, while on the
    // B side the same text comes first.
    QCOMPARE(presenter.optionForValueBoard(Board(5), breaker(5, 2, 458), QStringLiteral("B Mains - Ix")), -1);
    QCOMPARE(presenter.optionForValueBoard(Board(6), breaker(6, 2, 458), QStringLiteral("B Mains - Ix")), 0);
    QCOMPARE(presenter.valueForOption(Board(6), breaker(6, 2, 458), 51), QVariant(QStringLiteral("NONE")));
    QCOMPARE(presenter.ctIndexFromValue(Board(3), 460, QStringLiteral("Mains - Iz")), 2);
    // A PBM of the B side without cross configuration doesn't know the A side's CTs.
    QCOMPARE(presenter.ctIndexFromValue(Board(6), 460, QStringLiteral("A Mains - Iz")), -1);
}

void tst_UnitSettings::ctNumbers_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<bool>("cross");
    QTest::addColumn<int>("ct");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("backToCt");

    // CT numbers run through both sides: A mains from 0, A modules from 6, A spares from 48, and
    // the B side the same from 51. Module 5 is 6 + 4 = 10 on the A side and 51 + 10 = 61 on the B
    // side.
    QTest::newRow("A side module 5") << 5 << false << 10 << "A Module - 5" << 10;
    QTest::newRow("B side module 5") << 6 << false << 61 << "B Module - 5" << 61;
    // The number stays 61 with or without cross configuration, though the text's place in the
    // option list moves from 10 to 61. CT number and option index must not be mixed up.
    QTest::newRow("B side module 5, cross") << 6 << true << 61 << "B Module - 5" << 61;
    QTest::newRow("A side reaches B, cross") << 7 << true << 101 << "B Spare - 3" << 101;
    // "NONE" has the fixed number 127, wherever it stands in the list.
    QTest::newRow("unused CT, A side") << 5 << false << 127 << "NONE" << 127;
    QTest::newRow("unused CT, B side") << 16 << false << 127 << "NONE" << 127;
    // CT 60 belongs to the B side, which board 5 doesn't offer without cross configuration, so the
    // text is empty and leads back to -1.
    QTest::newRow("beyond the list") << 5 << false << 60 << "" << -1;
    QTest::newRow("beyond the list, B side") << 6 << false << 200 << "" << -1;
    // Boards other than PBMs give "NONE" here, so the way back ends at 127 and not at the number
    // put in.
    QTest::newRow("SFM board") << 17 << false << 3 << "NONE" << 127;
    QTest::newRow("XFM board") << 3 << false << 2 << "NONE" << 127;
}

void tst_UnitSettings::ctNumbers()
{
    QFETCH(int, board);
    QFETCH(bool, cross);
    QFETCH(int, ct);
    QFETCH(QString, text);
    QFETCH(int, backToCt);

    UnitConfigFixture fixture;
    fixture.put(board, Presenter::CTCrossConfig, cross ? Yes : No);
    // 38 is the step from a mains breaker member to the same member of branch 1, 37 * 1 + 1.
    const int setting = Presenter::BreakerCT1 + 38;
    QCOMPARE(fixture.presenter->ctValueFromIndex(Board(board), setting, ct), text);
    QCOMPARE(fixture.presenter->ctIndexFromValue(Board(board), setting, text), backToCt);
    const QVariant option = fixture.presenter->ctValueToOption(Board(board), setting, ct);
    if (App::BoardIndex::isPbm(board))
        QCOMPARE(option.toString(), text);
}

void tst_UnitSettings::defaultCtModule_data()
{
    QTest::addColumn<QList<Stored>>("stored");
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("breakerId");
    QTest::addColumn<int>("pole");
    QTest::addColumn<int>("numPoles");
    QTest::addColumn<int>("ct");

    const QVariant left = QStringLiteral("IN-LINE LEFT");
    const QVariant right = QStringLiteral("IN-LINE RIGHT");
    const QVariant inverted = QStringLiteral("MODULE 100A (INV)");
    const QList<Stored> inLineA{{5, 29, left}};
    const QList<Stored> inLineB{{6, 29, left}};
    const QList<Stored> none;
    // In-line, slot n is on module n, whose CT number is 5 + n: slot 1 gives 6, and slot 22, the
    // first on interface 2, gives 27.
    QTest::newRow("in-line, slot 1") << inLineA << 5 << 1 << 1 << 1 << 6;
    QTest::newRow("in-line, slot 22") << inLineA << 5 << 22 << 1 << 1 << 27;
    // Inversion swaps the ends of an interface, so module 1 becomes module 21, CT 6 + 20 = 26.
    QTest::newRow("in-line, inverted interface 1") << QList<Stored>{{5, 29, left}, {5, 33, inverted}} << 5 << 1 << 1 << 1 << 26;
    // In-line left, the module is slot + poles - pole: 4 + 3 - 1 = 6, CT 11. Pole 3 gives module
    // 4, CT 9. In-line right starts at the slot itself.
    QTest::newRow("in-line, 3 poles, pole 1") << inLineA << 5 << 4 << 1 << 3 << 11;
    QTest::newRow("in-line, 3 poles, pole 3") << inLineA << 5 << 4 << 3 << 3 << 9;
    QTest::newRow("in-line right, 3 poles") << QList<Stored>{{5, 29, right}} << 5 << 4 << 1 << 3 << 9;
    QTest::newRow("in-line, B side slot 1") << inLineB << 6 << 1 << 1 << 1 << 57;
    QTest::newRow("in-line, B side slot 22") << inLineB << 6 << 22 << 1 << 1 << 78;
    QTest::newRow("side-by-side, slot 1") << none << 5 << 1 << 1 << 1 << 6;
    // Even slots go to interface 2, so slot 2 is on module 22, CT 27. Odd slots fill interface 1.
    QTest::newRow("side-by-side, slot 2") << none << 5 << 2 << 1 << 1 << 27;
    QTest::newRow("side-by-side, B slot 1") << none << 6 << 1 << 1 << 1 << 57;
    QTest::newRow("side-by-side, B slot 2") << none << 6 << 2 << 1 << 1 << 78;
    QTest::newRow("side-by-side, inverted interface 2") << QList<Stored>{{5, 34, inverted}} << 5 << 2 << 1 << 1 << 47;
    // Slots above 42 continue on the B side board: slot 43 becomes its slot 1, CT 57.
    QTest::newRow("84 poles, slot 43 on the next board")
            << QList<Stored>{{5, 29, left}, {5, 30, 84}} << 5 << 43 << 1 << 1 << 57;
    // The interface type is then taken from board 6 and not from board 5: inverted, module 1
    // becomes 21, CT 57 + 20 = 77.
    QTest::newRow("84 poles, next board's interface")
            << QList<Stored>{{5, 29, left}, {5, 30, 84}, {6, 33, inverted}, {5, 33, QStringLiteral("RETROFIT")}}
            << 5 << 43 << 1 << 1 << 77;
    QTest::newRow("84 poles, slot 64 on the next interface 2")
            << QList<Stored>{{5, 29, left}, {5, 30, 84}} << 5 << 64 << 1 << 1 << 78;
    // 45 - 42 = 3 is the second odd slot, so it is on B module 2.
    QTest::newRow("84 poles side-by-side, slot 45")
            << QList<Stored>{{5, 30, 84}} << 5 << 45 << 1 << 1 << 57 + 1;
    // For an SFM the poles count from 0, unlike the PBM rows above. In-line left reverses the
    // three phases to 2, 1, 0, but neutral at 3 and ground at 4 keep their places.
    QTest::newRow("SFM mains, pole 0") << none << 17 << 0 << 0 << 3 << 2;
    QTest::newRow("SFM mains, pole 1") << none << 17 << 0 << 1 << 3 << 1;
    QTest::newRow("SFM mains, pole 2") << none << 17 << 0 << 2 << 3 << 0;
    QTest::newRow("SFM mains, neutral") << none << 17 << 0 << 3 << 3 << 3;
    // Subfeed CTs follow the 6 of the mains in groups of five: 6 + 5 * (2 - 1) + 4 = 15.
    QTest::newRow("SFM subfeed 2, ground") << none << 17 << 2 << 4 << 3 << 15;
    QTest::newRow("SFM in-line right") << QList<Stored>{{17, 29, right}} << 17 << 2 << 0 << 3 << 11;
    // Boards without such CT modules give -1, not the unused CT number 127.
    QTest::newRow("transformer") << none << 3 << 1 << 1 << 1 << -1;
    QTest::newRow("no board") << none << 23 << 1 << 1 << 1 << -1;
}

void tst_UnitSettings::defaultCtModule()
{
    QFETCH(QList<Stored>, stored);
    QFETCH(int, board);
    QFETCH(int, breakerId);
    QFETCH(int, pole);
    QFETCH(int, numPoles);
    QFETCH(int, ct);

    UnitConfigFixture fixture;
    for (const Stored &entry : stored)
        fixture.put(entry.board, entry.setting, entry.value);
    QCOMPARE(fixture.presenter->getDefaultCTModuleForBreaker(Board(board), breakerId, pole, numPoles), ct);
}

void tst_UnitSettings::translatedOptions()
{
    UnitConfigFixture fixture;
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    Presenter &presenter = *fixture.presenter;
    QCOMPARE(presenter.optionsForSetting(Board(0), Presenter::Frequency),
             (QStringList{QStringLiteral("DE:50 Hz"), QStringLiteral("DE:60 Hz")}));
    QCOMPARE(presenter.optionsForSetting(Presenter::Frequency),
             (QStringList{QStringLiteral("DE:50 Hz"), QStringLiteral("DE:60 Hz")}));
    // The stored text stays untranslated, so a configuration doesn't change with the language. The
    // marked texts of optionsForSetting are for display and wouldn't be found by optionForValue.
    QCOMPARE(presenter.valueForOption(Presenter::Frequency, 1), QVariant(QStringLiteral("60 Hz")));
    QCOMPARE(presenter.optionForValue(Presenter::Frequency, QStringLiteral("60 Hz")), 1);
    QCOMPARE(fixture.read(0, Presenter::Frequency), QVariant(QStringLiteral("60 Hz")));
    // A default that is one of the options stays untranslated, or it could not be matched against
    // the list. Default names, such as the two below, are free text and come translated.
    QCOMPARE(fixture.read(5, breaker(5, 1, 458)), QVariant(QStringLiteral("A Module - 1")));
    QCOMPARE(fixture.read(5, breaker(5, 7, 451)), QVariant(QStringLiteral("DE:Branch 7")));
    QCOMPARE(fixture.read(17, 3596), QVariant(QStringLiteral("DE:Input Mains X")));
    QCoreApplication::removeTranslator(&translator);
}

QTEST_GUILESS_MAIN(tst_UnitSettings)
#include "tst_unitsettings.moc"

/*
 * Checks the translation between stored settings and device records in both directions, using a
 * real presenter over the fixture's settings store. Towards the records, a test stores values,
 * validates one board with or without pending changes and compares the image, often byte by byte,
 * with a record filled by hand. Towards the settings, it applies a record and checks which keys
 * are written. Boards go by number: 0 is the system, 1 and 2 the inputs, 3 and 4 the transformers,
 * 5 upwards the panel sides in pairs and 17 upwards the subfeed modules. Each test builds its own
 * fixture, so no state passes between them.
 */
#include "recordhelpers.h"
#include "unitconfigfixture.h"

#include <recordtext.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// The stored form of a yes/no setting, which the tests put and read back as text.
const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");

// Setting number of a branch breaker's member. The base is the mains breaker's number for that
// member, and each slot adds 37. Mains members run from 448 to 484; branch(1, 448) is 486, so
// number 485 lies between the two groups, and branch(84, 484) is 3593.
constexpr int branch(int slot, int base)
{
    return 37 * slot + 1 + base;
}
// The same for a subfeed, counted from slot 1: subfeed(1, 448) is 4175, which is 37 past the
// module's own mains at 4138, and subfeed(12, 484) is 4618.
constexpr int subfeed(int slot, int base)
{
    return 3727 + 37 * (slot - 1) + base;
}

// Counts the settings store's writes.
struct WriteCounter
{
    // Counting starts at construction, so tests create the counter after their own puts; otherwise
    // those would be in the list too.
    explicit WriteCounter(Pelmora::ISettings &store)
    {
        QObject::connect(&store, &Pelmora::ISettings::valueChanged, &context,
                         [this](const QString &group, const QString &key) {
                             keys << group + QLatin1Char('/') + key;
                         });
    }
    // Context of the connection above: when the counter goes out of scope this object goes with
    // it, and the store no longer calls the lambda.
    QObject context;
    // Written keys as "group/key" in the order of the writes. Tests compare the whole list, so the
    // order matters as well as the content.
    QStringList keys;
};

// Changes the enable in the data store's record, which is separate from the Enabled setting; the
// tests of the unit-wide limits set both. The record is read first so that its other fields
// survive the write.
void enableModule(int board, bool on = true)
{
    BoardEnableRecord record;
    GblDataReadBoardEnableRecord(&record, unsigned(board));
    record.boardEnabled = on ? 1 : 0;
    GblDataWriteBoardEnableRecord(&record, unsigned(board));
}

// The record fields that record-bound numbers land in, read from the
// presenter's images.
enum Field {
    // These travel through the test tables as plain ints, and fieldOf() turns them back into the
    // enum.
    XfmCurrent, XfmPower, InputThd, InputUvLevel, InputUvDelay, XfmPhaseOc, XfmHysteresis,
    PbmCtPrimary, PbmCtSecondary, XfmCtPrimary, SfmCtPrimary, PanelPoles, PanelOv, PanelCov,
    MainsRating, MainsPoles, MainsPlacement, BranchRating, BranchSlot, BranchPoles, BranchThreshold,
    BranchHysteresis, SubfeedRating, SubfeedGround, SubfeedPlacement
};

// Looks at fixed places: transformer unit 0, side A of panel module 0 with its first breaker
// entry, and subfeed module 0 with its first entry. A row must therefore aim at boards whose
// settings land there. Narrower fields are widened to quint32, so one column can hold the expected
// value of each.
quint32 fieldOf(const Presenter &p, int field)
{
    const XfmUnitConfig xfm = p.xfmImage().unit(0);
    // A local copy of the panel, which the reference to its first breaker on the next line relies
    // on for its lifetime.
    const PbmPanelConfig panel = p.pbmImage().panel(0, 0);
    const PbmBreakerConfig &branch1 = panel.breakers[0];
    const SfmPanelConfig sfm = p.sfmImage().panel(0);
    switch (Field(field)) {
    case XfmCurrent: return xfm.mainCurrentRating;
    case XfmPower: return xfm.mainPowerRating;
    case InputThd: return xfm.input1VOverThdThreshold;
    case InputUvLevel: return xfm.input1UvShutdownLevel;
    case InputUvDelay: return xfm.input1UvShutdownDelay;
    case XfmPhaseOc: return xfm.phaseOcAlarmSetpoint;
    case XfmHysteresis: return xfm.hysteresisInterval;
    case PbmCtPrimary: return p.pbmImage().ctTable(0).cts[0].primaryRatio;
    case PbmCtSecondary: return p.pbmImage().ctTable(0).cts[0].secondaryRatio;
    case XfmCtPrimary: return p.xfmImage().ctTable(0).cts[0].primaryRatio;
    case SfmCtPrimary: return p.sfmImage().ctTable(0).cts[0].primaryRatio;
    case PanelPoles: return panel.panelSize;
    case PanelOv: return panel.overVoltageSetpoint;
    case PanelCov: return p.pbmImage().unit(0).meteringUpdatePercent;
    case MainsRating: return panel.mainBreaker.breakerRatings;
    // Poles and placement share one byte, so each is taken out before it is compared.
    case MainsPoles: return panel.mainBreaker.poles & BreakerPoles::PoleCountMask;
    case MainsPlacement: return panel.mainBreaker.poles >> BreakerPoles::PlacementShift;
    case BranchRating: return branch1.breakerRating;
    case BranchSlot: return branch1.slotNumber;
    case BranchPoles: return branch1.poleCount;
    case BranchThreshold: return branch1.ocAlarmSetpoint;
    case BranchHysteresis: return branch1.hysteresisInterval;
    case SubfeedRating: return sfm.subfeeds[0].breakerRating;
    case SubfeedGround: return sfm.subfeeds[0].groundOcSetpoint;
    case SubfeedPlacement: return sfm.subfeeds[0].poles >> BreakerPoles::PlacementShift;
    }
    // Reached only with a number that is not in the enum.
    return 0;
}

// Compares raw bytes, padding and check word included. A size of 0 counts as zero.
bool isZero(const void *data, std::size_t size)
{
    const auto *bytes = static_cast<const unsigned char *>(data);
    return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
}
// Used as the sign that a record was not rebuilt: a new fixture's image is all zero, and building
// a record puts non-zero bytes into it.
template<typename Record>
bool isZero(const Record &record)
{
    return isZero(&record, sizeof(Record));
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// rows for the test of the same name, and that test then runs once for each row.
class tst_ConfigRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A CT's settings fill its entry, pending values first; the voltage path
    // is always the CT's factory one and reserved bits stay.
    void ctEntryFromSettings();
    // Filling an entry from the stored settings and reading it back stores
    // nothing; differing fields are stored, the voltage path never.
    void ctEntryRoundTrip_data();
    void ctEntryRoundTrip();
    void ctEntryToSettings();

    // The transformer unit record, field by field.
    void transformerUnitRecord();
    void transformerMultipliers_data();
    void transformerMultipliers();
    // Which pending values reach which record fields.
    void transformerPendingValues_data();
    void transformerPendingValues();
    // Only the records a change touches are rebuilt.
    void transformerChangeScan_data();
    void transformerChangeScan();
    // Input 2 needs input 1, on an import too; a failed validation leaves
    // the image as it found it.
    void inputRule();
    // A record equal to the settings writes nothing; the dual input bit
    // rewrites the input enables; changed fields are stored.
    void applyTransformerRecord_data();
    void applyTransformerRecord();
    void applyTransformerCtRecord();

    // The panel-board unit and panel records, field by field.
    void panelUnitRecord();
    void panelRecord();
    // Branch CTs follow the slot unless the user picked one now.
    void branchCtBytes();
    // A layout change outside an import leaves no branch entries.
    void panelLayoutChange_data();
    void panelLayoutChange();
    void panelChangeScan_data();
    void panelChangeScan();
    // The mains alarms go to the panels of the master's module only.
    void panelMainsEventEnables_data();
    void panelMainsEventEnables();
    // Voltage and frequency held as none of their options read as their
    // defaults, in the records as on the screens.
    void panelRatingsWithoutOptions();
    // Names are cut to the field, never inside a character.
    void panelNameCut_data();
    void panelNameCut();
    // Every clash of logical panel numbers is reported; only a change of the
    // number, the enable or the installation is checked.
    void panelDuplicateIds();
    void largePanelRule();

    // The subfeed module's panel record, field by field.
    void subfeedPanelRecord();
    void subfeedChangeScan_data();
    void subfeedChangeScan();
    void subfeedMainsEventEnables_data();
    void subfeedMainsEventEnables();
    // Logical numbers of subfeeds and subfeed panelboards; the first clash
    // is reported.
    void subfeedDuplicateIds();
    void subfeedPanelboardDuplicateIds();
    // The unit-wide limits of subfeed panelboards and subfeeds.
    void tooManySubfeedPanelboards();
    void tooManySubfeeds_data();
    void tooManySubfeeds();

    // Every number that lands in a record field has a range the field
    // holds: the editor shows it, a validation refuses a value beyond it
    // with the range, and a stored value beyond it is read as held and
    // saturates in the record.
    void numbersBeyondTheirField_data();
    void numbersBeyondTheirField();
    // The same over every number each board shows: a range the record's
    // 16 bits hold, and a value past it refused with the range.
    void everyShownNumberHasItsRange_data();
    void everyShownNumberHasItsRange();
};

// Shows the order of precedence for one CT: pending value, then stored value, then default. The
// entry starts with odd contents so that it is visible which bytes the filling replaces and which
// bits it keeps.
void tst_ConfigRecords::ctEntryFromSettings()
{
    UnitConfigFixture fixture;
    // CTs count from 0 and take eight numbers each, so the base is 49 + 16 = 65. Members such as
    // PrimaryCtRatio are added to that base.
    const int offset = 49 + 8 * 2; // branch group 1, CT 2
    fixture.put(5, offset + Presenter::SignalPath, QStringLiteral("BOGUS"));
    fixture.put(5, offset + Presenter::AutoZeroLevel, 0.25);
    fixture.put(5, offset + Presenter::PrimaryCtRatio, 300);
    // The pending ratio competes with the stored 300 and must win. The pending voltage path of
    // "NONE" must have no effect.
    const QVariantList pending = changes({{offset + Presenter::PrimaryCtRatio, 70000},
                                          {offset + Presenter::VoltageIndex, QStringLiteral("NONE")},
                                          {offset + Presenter::PolarityInvert, Yes}});
    CtConfig entry;
    // 0xA6 has bit 0, the polarity, clear and several other bits set. The expected 0xA7 shows that
    // the pending inversion sets bit 0 and leaves the rest.
    entry.flags = 0xA6;
    // A wrong index on purpose; the filling has to replace it with the CT's factory path.
    entry.voltageIndex = 9;

    fixture.presenter->ctConfigFromSettings(Board(5), offset, pending, entry);

    CtConfig expected;
    expected.primaryRatio = 65535; // 70000 saturates
    expected.secondaryRatio = 1;
    expected.voltageIndex = 2; // "Phase Z / Panel A"
    // A signal path that is none of its options reads as its default,
    // "MODULE (100A)".
    expected.signalPathId = 7;
    expected.autoZeroHysteresis = 1; // "3 : 2"
    expected.flags = 0xA7;
    expected.autoZeroLevel = 0.25f;
    const QString diff = byteDiff(entry, expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // A list that ends before the CT's numbers holds nothing for it.
    CtConfig stored;
    // This list has eleven entries, numbers 0 to 10, while the CT's numbers start far beyond.
    // Reading it must not run past its end but fall back to the stored 300.
    fixture.presenter->ctConfigFromSettings(Board(5), offset, changes({{10, Yes}}), stored);
    QCOMPARE(stored.primaryRatio, quint16(300));
    QCOMPARE(stored.flags, quint8(0));
}

// One row for each kind of CT block. An offset is the block's base plus 8 for each CT counted from
// 0, as in the test above.
void tst_ConfigRecords::ctEntryRoundTrip_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("offset");

    QTest::newRow("panel mains CT 3") << 5 << 8 * 3;
    QTest::newRow("B side branch group 2, CT 20") << 6 << 218 + 8 * 20;
    QTest::newRow("panel spare CT 2") << 9 << 387 + 8 * 2;
    QTest::newRow("subfeed mains CT 5") << 17 << 3560 + 8 * 5;
    // Subfeeds are 41 numbers apart: five CTs of eight numbers and one more. Subfeed 12 is eleven
    // steps on, which makes 3609 + 451 + 32 = 4092.
    QTest::newRow("subfeed 12, CT 4") << 22 << 3609 + 41 * 11 + 8 * 4;
    QTest::newRow("transformer CT 1") << 3 << 4598 + 8;
}

// Guards against a read-back that stores values which only look different after conversion, since
// that would turn each refresh into a series of writes.
void tst_ConfigRecords::ctEntryRoundTrip()
{
    QFETCH(int, board);
    QFETCH(int, offset);

    UnitConfigFixture fixture;
    fixture.put(board, offset + Presenter::PrimaryCtRatio, 1200);
    // 0.3 has no exact float form, and the record holds a float. The read-back must still
    // recognise it as the stored value.
    fixture.put(board, offset + Presenter::AutoZeroLevel, 0.3);
    fixture.put(board, offset + Presenter::PolarityInvert, Yes);
    CtConfig entry;
    fixture.presenter->ctConfigFromSettings(Board(board), offset, {}, entry);
    QCOMPARE(entry.primaryRatio, quint16(1200));
    QCOMPARE(entry.flags, quint8(1));

    // Created after the puts and the filling, so it sees nothing but the writes of the read-back.
    WriteCounter writes(fixture.store);
    fixture.presenter->ctConfigToSettings(entry, offset, Board(board));
    QVERIFY2(writes.keys.isEmpty(), qPrintable(writes.keys.join(QLatin1Char(' '))));
}

// Starts from an entry equal to the settings and alters five fields. Four of them are stored; the
// voltage path is not.
void tst_ConfigRecords::ctEntryToSettings()
{
    UnitConfigFixture fixture;
    const int offset = 4598 + 8 * 2; // XFM 1, CT 2
    CtConfig entry;
    fixture.presenter->ctConfigFromSettings(Board(3), offset, {}, entry);
    entry.primaryRatio = 800;
    // Differs from the factory path but must not turn up among the written keys.
    entry.voltageIndex = 7;
    entry.signalPathId = 3;
    entry.autoZeroLevel = 0.5f;
    // Sets the other bits too; of the flags, only the inverted polarity leads to a write.
    entry.flags = 0xFF;

    WriteCounter writes(fixture.store);
    fixture.presenter->ctConfigToSettings(entry, offset, Board(3));

    const QString group = QStringLiteral("XFM 1/SubfeedMainsCt/2/");
    QCOMPARE(writes.keys, QStringList({group + QStringLiteral("PrimaryCtRatio"), group + QStringLiteral("SignalPath"),
                                       group + QStringLiteral("AutoZeroLevel"), group + QStringLiteral("PolarityInvert")}));
    QCOMPARE(fixture.read(3, offset + Presenter::PrimaryCtRatio), QVariant(800));
    QCOMPARE(fixture.read(3, offset + Presenter::SignalPath), QVariant(QStringLiteral("RIB MAIN")));
    // Compared as a float, the precision the record carries.
    QCOMPARE(fixture.read(3, offset + Presenter::AutoZeroLevel).toFloat(), 0.5f);
    QCOMPARE(fixture.read(3, offset + Presenter::PolarityInvert), QVariant(Yes));
}

// Forces a full rebuild of XFM 1 and compares the whole record. Output values come from the system
// and the transformer, input values from boards 1 and 2, so the puts are spread over boards 0, 1
// and 3.
void tst_ConfigRecords::transformerUnitRecord()
{
    UnitConfigFixture fixture;
    // Held outside the editor's range or step (an older file, the unit's
    // own read-back): read as held, converted as the records take them.
    fixture.put(0, Presenter::COVLevel, 2.5);
    fixture.put(0, Presenter::BreakerSensingForm, QStringLiteral("FORM B"));
    // Together with 0.54 on input 1 this tests the rounding to tenths: 0.55 becomes 6 in the
    // output field and 0.54 becomes 5 in the field of input 1.
    fixture.put(0, Presenter::FrequencyDeviationThreshold, 0.55);
    fixture.put(0, Presenter::MainsEventMaster, QStringLiteral("XFM 1"));
    fixture.put(1, Presenter::FrequencyDeviationThreshold, 0.54);
    // Differs from the default of 833, which XFM 2 still shows at the end of the test.
    fixture.put(3, Presenter::XfmrOutputCurrentRating, 50);
    fixture.put(3, Presenter::XfmrVoltageOverTHDThreshhold, 12);

    QVERIFY(fixture.presenter->validate(Board(3), {}, false, true));
    const XfmUnitConfig record = fixture.presenter->xfmImage().unit(0);

    XfmUnitConfig expected;
    // A fixed text whose trailing space belongs to the name and is compared with the rest of the
    // bytes.
    setRecordText(expected.unitName, QByteArrayLiteral("MORVAST XFM "));
    expected.flags = XfmUnitConfig::EventLatchingEnable | XfmUnitConfig::AutoZeroEnable | XfmUnitConfig::XfmrInstalled;
    expected.meteringUpdatePercent = 25;
    // "FORM B" is held as 2 and appears twice, at bit 2 and at bit 6: 8 + 128 = 136. The sensing
    // bits around it stay clear.
    expected.breakerBits = 2 << 2 | 2 << 6;
    expected.input1UvShutdownLevel = 65;
    expected.input1UvShutdownDelay = 3;
    expected.input2UvShutdownLevel = 65;
    expected.input2UvShutdownDelay = 3;
    expected.mainInputVoltageRating = 480;
    expected.mainOutputVoltageRating = 208;
    expected.mainPowerRating = 300;
    expected.mainCurrentRating = 50;
    expected.nominalFrequency = 600;
    expected.input1OvSetpoint = 6;
    expected.input1UvSetpoint = 13;
    // Taken from input 1's own setting, while input 2 below keeps its default of 0.5 and so also
    // holds 5.
    expected.input1FreqDeviationSetpoint = 5; // 0.54
    expected.input1VOverThdThreshold = 10;
    expected.input2OvSetpoint = 6;
    expected.input2UvSetpoint = 13;
    expected.input2FreqDeviationSetpoint = 5;
    expected.input2VOverThdThreshold = 10;
    expected.outputOvSetpoint = 6;
    expected.outputUvSetpoint = 13;
    expected.outputFreqDeviationSetpoint = 6; // 0.55
    expected.phaseOcAlarmSetpoint = 80;
    expected.phaseOcWarningSetpoint = 70;
    expected.neutralOcAlarmSetpoint = 95;
    expected.neutralOcWarningSetpoint = 70;
    expected.groundOcSetpoint = 15;
    // The 12 stored for XFM 1 goes to the output alone; the THD fields of the two inputs keep 10.
    expected.outputVOverThdThreshold = 12;
    expected.hysteresisInterval = 5;
    expected.epoInstalled = 0;
    expected.phaseCurrentMultiplier = 1000;
    expected.neutralCurrentMultiplier = 100; // from 88
    // Output alarms (the master's), transformer alarms, input 1's six.
    expected.eventEnables[0] = 0xFF;
    expected.eventEnables[1] = 0xF3;
    expected.eventEnables[2] = 0x03;
    expected.inputEnables = 0x0F;
    const QString diff = byteDiff(record, expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // XFM 2 is not the master: its output alarms are masked.
    QVERIFY(fixture.presenter->validate(Board(4), {}, false, true));
    const XfmUnitConfig second = fixture.presenter->xfmImage().unit(1);
    // Differs from XFM 1's 0xFF in the lowest three bits, which are the masked alarms.
    QCOMPARE(second.eventEnables[0], quint8(0xF8));
    // The 12 was stored on board 3, so XFM 2 shows the default here and the default rating on the
    // next line.
    QCOMPARE(second.outputVOverThdThreshold, quint16(10));
    QCOMPARE(second.mainCurrentRating, quint16(833));
}

// Rows sit near the steps of the multipliers: 1000 for ratings up to 50, 100 up to 500 and 10
// beyond. The neutral values fit a rating of 1.75 times the output: 28 A gives 49 and still 1000,
// 29 A gives 50.75 and 100, and 286 A gives 500.5 and 10.
void tst_ConfigRecords::transformerMultipliers_data()
{
    QTest::addColumn<int>("rating");
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("neutral");

    QTest::newRow("50 A") << 50 << 1000 << 100;
    QTest::newRow("28 A") << 28 << 1000 << 1000;
    QTest::newRow("29 A") << 29 << 1000 << 100;
    QTest::newRow("286 A") << 286 << 100 << 10;
    QTest::newRow("501 A") << 501 << 10 << 10;
}

// The rating is stored rather than pending, and the full rebuild derives both multipliers from it.
void tst_ConfigRecords::transformerMultipliers()
{
    QFETCH(int, rating);
    QFETCH(int, phase);
    QFETCH(int, neutral);

    UnitConfigFixture fixture;
    fixture.put(3, Presenter::XfmrOutputCurrentRating, rating);
    QVERIFY(fixture.presenter->validate(Board(3), {}, false, true));
    const XfmUnitConfig record = fixture.presenter->xfmImage().unit(0);
    QCOMPARE(int(record.phaseCurrentMultiplier), phase);
    QCOMPARE(int(record.neutralCurrentMultiplier), neutral);
}

// Expected values of 6 and 10 are the defaults, so they mean that the pending value did not reach
// that field.
void tst_ConfigRecords::transformerPendingValues_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("input1Ov");
    QTest::addColumn<int>("outputOv");
    QTest::addColumn<int>("outputThd");

    QTest::newRow("input 1 takes its own") << 1 << 15 << 6 << 10;
    QTest::newRow("XFM 1 takes the output") << 3 << 6 << 15 << 30;
    QTest::newRow("XFM 2 takes neither") << 4 << 6 << 6 << 30;
    QTest::newRow("input 2 takes neither") << 2 << 6 << 6 << 10;
}

// The same two pending values go to each board, because setting numbers are shared: number 21 is
// input 1's own limit on board 1, but the output's on board 3.
void tst_ConfigRecords::transformerPendingValues()
{
    QFETCH(int, board);
    QFETCH(int, input1Ov);
    QFETCH(int, outputOv);
    QFETCH(int, outputThd);

    UnitConfigFixture fixture;
    const QVariantList pending = changes({{Presenter::OverVoltageAlarmThreshold, 15},
                                          {Presenter::XfmrVoltageOverTHDThreshhold, 30}});
    QVERIFY(fixture.presenter->validate(Board(board), pending, false, false));
    // Boards 1, 2 and 3 all feed transformer unit 0; only board 4 fills unit 1.
    const XfmUnitConfig record = fixture.presenter->xfmImage().unit(board == 4 ? 1 : 0);
    QCOMPARE(int(record.input1OvSetpoint), input1Ov);
    QCOMPARE(int(record.outputOvSetpoint), outputOv);
    QCOMPARE(int(record.outputVOverThdThreshold), outputThd);
}

// Setting numbers decide which record is rebuilt. For a transformer 4632 is a unit setting, 4633 a
// group marker that counts for nothing, and 4634 to 4673 are the five CTs with eight numbers each.
void tst_ConfigRecords::transformerChangeScan_data()
{
    QTest::addColumn<QVariantList>("pending");
    QTest::addColumn<bool>("forceAll");
    QTest::addColumn<bool>("unit");
    QTest::addColumn<bool>("ct");

    // forceAll rebuilds both records although the list names no change.
    QTest::newRow("everything forced") << QVariantList{} << true << true << true;
    QTest::newRow("empty list") << QVariantList{} << false << false << false;
    QTest::newRow("CT group marker") << changes({{4633, 1}}) << false << false << false;
    QTest::newRow("past the setting space") << changes({{4700, 1}}) << false << false << false;
    QTest::newRow("a CT member") << changes({{4640, 1}}) << false << false << true;
    QTest::newRow("a unit setting") << changes({{4632, 1}}) << false << true << false;
    // The first unit setting and the last CT number in one list, so the scan must not stop at its
    // first hit.
    QTest::newRow("both") << changes({{0, Yes}, {4673, No}}) << false << true << true;
}

// Follows a change through both stages: validation fills the image, saving writes the data store.
void tst_ConfigRecords::transformerChangeScan()
{
    QFETCH(QVariantList, pending);
    QFETCH(bool, forceAll);
    QFETCH(bool, unit);
    QFETCH(bool, ct);

    UnitConfigFixture fixture;
    QVERIFY(fixture.presenter->validate(Board(3), pending, false, forceAll));
    // The image of a new fixture is all zero, so any other content shows that this validation
    // rebuilt the record.
    QCOMPARE(!isZero(fixture.presenter->xfmImage().unit(0)), unit);
    QCOMPARE(!isZero(fixture.presenter->xfmImage().ctTable(0)), ct);
    // The save commits exactly what was rebuilt.
    QSignalSpy updated(fixture.presenter.get(), &Presenter::panelConfigUpdateComplete);
    fixture.presenter->saveComplete(Board(3), false);
    XfmUnitConfig storedUnit;
    XfmCtConfig storedCts;
    GblDataReadXfmUnitConfig(&storedUnit, 0);
    GblDataReadXfmCtConfig(&storedCts, 0);
    // The data store writes the check word, so a non-zero one shows that the record was committed.
    QCOMPARE(storedUnit.fcs != 0, unit);
    QCOMPARE(storedCts.fcs != 0, ct);
    // One signal for the save, also when both records were written, and none when there was
    // nothing to commit.
    QCOMPARE(updated.count(), unit || ct ? 1 : 0);
}

// Input 2 alone is enabled in the store. The inputs are common to both transformers, so validating
// any of the boards 1 to 4 has to fail, with the same message for an import as for an edit.
void tst_ConfigRecords::inputRule()
{
    const QString message = QStringLiteral("\n\n1.  Input 1 must be enabled if Input 2 is enabled");
    UnitConfigFixture fixture;
    fixture.put(2, Presenter::Enabled, Yes);

    for (int board : {1, 2, 3, 4}) {
        const int module = board == 4 ? 1 : 0;
        // Taken before each attempt, so the comparisons below show that a refused validation puts
        // the image back.
        const XfmUnitConfig before = fixture.presenter->xfmImage().unit(module);
        QVERIFY(!fixture.presenter->validate(Board(board), {}, false, true));
        QCOMPARE(fixture.presenter->lastValidationResults(Board(board)), message);
        QCOMPARE(byteDiff(fixture.presenter->xfmImage().unit(module), before), QString());

        QVERIFY(!fixture.presenter->validate(Board(board), {}, true, true));
        QCOMPARE(fixture.presenter->lastValidationResults(Board(board)), message);
        QCOMPARE(byteDiff(fixture.presenter->xfmImage().unit(module), before), QString());
    }
    // Input 2's own pending value counts; a CT-only change checks nothing.
    QVERIFY(fixture.presenter->validate(Board(2), changes({{0, No}}), false, false));
    // Number 4640 belongs to a CT, so the unit record is not rebuilt and the rule is not applied,
    // although input 2 is still enabled without input 1.
    QVERIFY(fixture.presenter->validate(Board(3), changes({{4640, 5}}), false, false));
    fixture.put(1, Presenter::Enabled, Yes);
    QVERIFY(fixture.presenter->validate(Board(1), {}, false, true));
    // The record shows two enabled inputs as one bit, the same bit that the next test reads back.
    QVERIFY(fixture.presenter->xfmImage().unit(0).flags & XfmUnitConfig::DualInputEnable);
    // The pending value of input 1 overrides the stored "Yes", which leaves input 2 without it.
    QVERIFY(!fixture.presenter->validate(Board(1), changes({{0, No}}), false, false));
}

// The record has a single dual input bit for two enables. Where the bit contradicts the stored
// pair both enables are written; where it agrees neither is.
void tst_ConfigRecords::applyTransformerRecord_data()
{
    QTest::addColumn<QString>("input1");
    QTest::addColumn<QString>("input2");
    QTest::addColumn<bool>("dualInput");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("input1After");
    QTest::addColumn<QString>("input2After");

    const QStringList enables{QStringLiteral("INPUT 1/Enabled"), QStringLiteral("INPUT 2/Enabled")};
    QTest::newRow("equal record") << Yes << Yes << true << QStringList{} << Yes << Yes;
    // Input 1 is written as well, although its value stays "Yes".
    QTest::newRow("bit clear, both enabled") << Yes << Yes << false << enables << Yes << No;
    QTest::newRow("bit set, input 2 disabled") << Yes << No << true << enables << Yes << Yes;
    QTest::newRow("bit set, both disabled") << No << No << true << enables << Yes << Yes;
    // A clear bit says no more than that the inputs are not both in use, which already fits, so
    // input 1 is not switched on.
    QTest::newRow("bit clear, input 2 disabled") << No << No << false << QStringList{} << No << No;
}

// First applies a record that differs from the settings in the dual input bit at most, then one
// with several changed fields.
void tst_ConfigRecords::applyTransformerRecord()
{
    QFETCH(QString, input1);
    QFETCH(QString, input2);
    QFETCH(bool, dualInput);
    QFETCH(QStringList, written);
    QFETCH(QString, input1After);
    QFETCH(QString, input2After);

    UnitConfigFixture fixture;
    // Values away from the defaults in several groups, so that an empty write list also covers
    // their conversion to the record and back.
    fixture.put(0, Presenter::MainsEventMaster, QStringLiteral("PBM 3"));
    fixture.put(1, Presenter::FrequencyDeviationThreshold, 0.7);
    fixture.put(2, Presenter::BreakerBellSensing, Yes);
    fixture.put(3, Presenter::XfmrVoltageOverTHDThreshhold, 12);
    fixture.put(3, Presenter::NeutralSwitched, Yes);
    fixture.put(3, Presenter::OverCurrentWarningEnabled, No);
    fixture.put(1, Presenter::Enabled, input1);
    fixture.put(2, Presenter::Enabled, input2);
    QVERIFY(fixture.presenter->validate(Board(3), {}, true, true));
    XfmUnitConfig record = fixture.presenter->xfmImage().unit(0);
    // Sets or clears the bit regardless of what the validation made of the two enables; this is
    // the only difference to the settings that the first application may meet.
    record.flags = dualInput ? record.flags | XfmUnitConfig::DualInputEnable
                             : record.flags & ~XfmUnitConfig::DualInputEnable;

    WriteCounter writes(fixture.store);
    fixture.presenter->applyXfmUnitRecord(record, 0);
    QCOMPARE(writes.keys, written);
    QCOMPARE(fixture.read(1, Presenter::Enabled), QVariant(input1After));
    QCOMPARE(fixture.read(2, Presenter::Enabled), QVariant(input2After));

    // Fields of the record that differ are stored, as numbers or options.
    record.outputVOverThdThreshold = 15;
    // Held in tenths, so 3 is read back as 0.3.
    record.input1FreqDeviationSetpoint = 3;
    record.setEventEnabled(XfmUnitConfig::PhaseOcWarningEnable, true);
    // The complement of the flag is an int, hence the cast back to the field's byte.
    record.breakerBits &= quint8(~XfmUnitConfig::Input2BreakerBell);
    record.outputOvSetpoint = 99; // compared with the system elsewhere, never written
    // Drops the writes of the first application; the inputs agree with the record by now, so their
    // enables must not show up again.
    writes.keys.clear();
    fixture.presenter->applyXfmUnitRecord(record, 0);
    // Four writes for five changed fields. Their order is the one in which the record is read
    // back, not the one in which the fields were changed above.
    QCOMPARE(writes.keys, QStringList({QStringLiteral("INPUT 2/BreakerBellSensing"),
                                       QStringLiteral("INPUT 1/FrequencyDeviationThreshold"),
                                       QStringLiteral("XFM 1/XfmrVoltageOverTHDThreshhold"),
                                       QStringLiteral("XFM 1/PanelMainsBreaker/OverCurrentWarningEnabled")}));
    QCOMPARE(fixture.read(3, Presenter::XfmrVoltageOverTHDThreshhold), QVariant(15));
    QCOMPARE(fixture.read(1, Presenter::FrequencyDeviationThreshold), QVariant(0.3));
    QCOMPARE(fixture.read(3, Presenter::OverCurrentWarningEnabled), QVariant(Yes));
    QCOMPARE(fixture.read(2, Presenter::BreakerBellSensing), QVariant(No));
}

// Reading back a CT table: equal entries store nothing, and a changed field is the only one
// written.
void tst_ConfigRecords::applyTransformerCtRecord()
{
    UnitConfigFixture fixture;
    // One pending number within the CT range is enough to have the whole table of XFM 2 built.
    // 4650 is the first number of CT 2.
    QVERIFY(fixture.presenter->validate(Board(4), changes({{4650, 1}}), false, false));
    XfmCtConfig table = fixture.presenter->xfmImage().ctTable(1);
    WriteCounter writes(fixture.store);
    fixture.presenter->applyXfmCtRecord(table, 1);
    QVERIFY(writes.keys.isEmpty());

    // CT 4 is the last of the five, so the loop over the table has to reach its end.
    table.cts[4].primaryRatio = 250;
    fixture.presenter->applyXfmCtRecord(table, 1);
    QCOMPARE(writes.keys, QStringList{QStringLiteral("XFM 2/SubfeedMainsCt/4/PrimaryCtRatio")});
}

// System settings and the panel board's own settings meet in the unit record. The name stored on
// the board must not appear there, as the unit's name is a fixed text.
void tst_ConfigRecords::panelUnitRecord()
{
    UnitConfigFixture fixture;
    fixture.put(0, Presenter::COVLevel, 2.5);
    fixture.put(0, Presenter::BreakerSensingForm, QStringLiteral("FORM B"));
    fixture.put(0, Presenter::LEPOEnabled, Yes);
    fixture.put(0, Presenter::EPOInstalled, Yes);
    fixture.put(5, Presenter::CTCrossConfig, Yes);
    fixture.put(5, Presenter::BreakerAuxSensing, Yes);
    fixture.put(5, Presenter::BoardName, QStringLiteral("Whatever"));

    QVERIFY(fixture.presenter->validate(Board(5), {}, false, true));

    PbmUnitConfig expected;
    setRecordText(expected.unitName, QByteArrayLiteral("MORVAST PBM "));
    expected.flags = PbmUnitConfig::CrossConfigEnable | PbmUnitConfig::EventLatchingEnable
            | PbmUnitConfig::AutoZeroEnable | PbmUnitConfig::LepoEnable;
    expected.meteringUpdatePercent = 25;
    // Auxiliary sensing is bit 0 and "FORM B" is 2 at bit 2, together 1 + 8 = 9.
    expected.breakerSensing = 1 | 2 << 2;
    expected.epoInstalled = 1;
    const QString diff = byteDiff(fixture.presenter->pbmImage().unit(0), expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // A B side's own enables and cross configuration go into the module's
    // record.
    QVERIFY(fixture.presenter->validate(Board(6), changes({{Presenter::BreakerBellSensing, Yes}}), false, false));
    const PbmUnitConfig sideB = fixture.presenter->pbmImage().unit(0);
    // 2 + 8 = 10. Side A's auxiliary bit is gone, because the record now holds the enables of the
    // side validated last.
    QCOMPARE(sideB.breakerSensing, quint16(2 | 2 << 2));
    // Side A has the cross configuration set and side B has not, so the flag is cleared along with
    // it.
    QCOMPARE(sideB.flags & PbmUnitConfig::CrossConfigEnable, 0);
}

// Covers a whole panel with a 1-pole and a 3-pole branch breaker. Both have their neutral on the
// right, which the record encodes differently for the two pole counts.
void tst_ConfigRecords::panelRecord()
{
    UnitConfigFixture fixture;
    fixture.put(5, Presenter::Enabled, Yes);
    fixture.put(5, Presenter::PanelInstalled, Yes);
    fixture.put(5, Presenter::BoardName, QStringLiteral("Main Panel"));
    fixture.put(5, Presenter::LogicalPanelID, 1);
    fixture.put(5, branch(3, Presenter::BreakerEnabled), Yes);
    fixture.put(5, branch(3, Presenter::NeutralLocation), QStringLiteral("Right"));
    fixture.put(5, branch(7, Presenter::BreakerEnabled), Yes);
    fixture.put(5, branch(7, Presenter::BreakerNumPoles), 3);
    fixture.put(5, branch(7, Presenter::NeutralLocation), QStringLiteral("Right"));
    fixture.put(5, branch(7, Presenter::BreakerLabel), QStringLiteral("Feeder 7"));
    fixture.put(5, branch(7, Presenter::BreakerRating), 100);
    // Stored, not picked in this edit, so the entry must ignore it and hold the slot's default CT.
    fixture.put(5, branch(7, Presenter::BreakerCT1), QStringLiteral("A Module - 40"));

    QVERIFY(fixture.presenter->validate(Board(5), {}, false, true));
    const PbmPanelConfig panel = fixture.presenter->pbmImage().panel(0, 0);

    PbmPanelConfig expected;
    setRecordText(expected.panelName, QByteArrayLiteral("Main Panel"));
    expected.panelIsInstalled = 1;
    expected.panelLayout = 2;
    expected.panelSize = 42;
    // Just the enabled breakers get an entry, packed from index 0; slots 3 and 7 end up in entries
    // 0 and 1.
    expected.breakerCount = 2;
    expected.mainVoltageRating = 208;
    expected.overVoltageSetpoint = 6;
    expected.underVoltageSetpoint = 13;
    expected.nominalFrequency = 600;
    expected.freqDeviationSetpoint = 5;
    // One bit each for overvoltage, undervoltage and frequency deviation.
    expected.panelEventEnables = 7;
    MainBreakerConfig &mains = expected.mainBreaker;
    setRecordText(mains.name, QByteArrayLiteral("MAIN PANEL FEED"));
    mains.breakerRatings = 250;
    mains.position = 1;
    // Three poles in the low half of the byte and placement 1 in the high half.
    mains.poles = 0x13;
    // The mains take CT indexes 0 to 5, which is why the branch CTs start at 6.
    mains.xPhaseCtIndex = 0;
    mains.yPhaseCtIndex = 1;
    mains.zPhaseCtIndex = 2;
    mains.nPhaseCtIndex = 3;
    mains.g1PhaseCtIndex = 4;
    mains.g2PhaseCtIndex = 5;
    mains.phaseOcAlarmSetpoint = 80;
    mains.phaseOcWarnSetpoint = 70;
    mains.neutOcAlarmSetpoint = 95;
    mains.neutOcWarningSetpoint = 70;
    mains.groundOcSetpoint = 5;
    mains.hysteresisInterval = 5;
    mains.phaseCurrentMultiplier = 100;
    mains.neutralCurrentMultiplier = 100;
    mains.mainEventEnables = 0x3F;
    // The digit as a character, not the number 6.
    mains.bamLocation = '6';
    mains.bamPosition = 1;
    // The slot's default CT modules, whatever is stored for the poles.
    const auto defaultCts = [&](PbmBreakerConfig &entry) {
        quint8 *cts[4] = {&entry.position1CtIndex, &entry.position2CtIndex, &entry.position3CtIndex,
                          &entry.position4CtIndex};
        // All four positions are compared, also those beyond the breaker's pole count, with
        // whatever the presenter gives as the default there.
        for (int pole = 1; pole <= 4; ++pole)
            *cts[pole - 1] = quint8(fixture.presenter->getDefaultCTModuleForBreaker(Board(5), entry.slotNumber, pole,
                                                                                    entry.poleCount));
    };
    PbmBreakerConfig &first = expected.breakers[0];
    setRecordText(first.name, QByteArrayLiteral("Branch 3"));
    first.breakerRating = 20;
    first.slotNumber = 3;
    first.poleCount = 1;
    defaultCts(first);
    first.ocAlarmSetpoint = 80;
    first.ocWarningSetpoint = 70;
    first.neutOcAlarmSetpoint = 80;
    first.neutOcWarningSetpoint = 70;
    first.neutralPosition = 1; // a 1-pole breaker's right neutral
    first.hysteresisInterval = 5;
    // 20 A gets the finer multiplier of 1000; the 100 A breaker below gets 100.
    first.phaseCurrentMultiplier = 1000;
    first.breakerEventEnables = 0x03;
    PbmBreakerConfig &second = expected.breakers[1];
    setRecordText(second.name, QByteArrayLiteral("Feeder 7"));
    second.breakerRating = 100;
    second.slotNumber = 7;
    second.poleCount = 3;
    defaultCts(second);
    second.ocAlarmSetpoint = 80;
    second.ocWarningSetpoint = 70;
    second.neutOcAlarmSetpoint = 80;
    second.neutOcWarningSetpoint = 70;
    // The same "Right" that gave 1 for the 1-pole breaker gives 3 for three poles.
    second.neutralPosition = 3;
    second.hysteresisInterval = 5;
    second.phaseCurrentMultiplier = 100;
    second.breakerEventEnables = 0x03;

    const QString diff = byteDiff(panel, expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // Slot 7 of a side-by-side panel: its poles run down the left modules.
    QCOMPARE(second.position1CtIndex, quint8(6 + 5));
    // The expected CTs came from the presenter's own function, so fixed numbers are needed too: 11
    // for pole 1 and 9 for pole 3.
    QCOMPARE(second.position3CtIndex, quint8(6 + 3));
}

// CT 2 is picked in the store and CT 1 in the pending list. Only the second pick may reach the
// record.
void tst_ConfigRecords::branchCtBytes()
{
    UnitConfigFixture fixture;
    fixture.put(5, branch(4, Presenter::BreakerEnabled), Yes);
    fixture.put(5, branch(4, Presenter::BreakerNumPoles), 2);
    fixture.put(5, branch(4, Presenter::BreakerCT2), QStringLiteral("A Module - 30"));

    const QVariantList pending = changes({{branch(4, Presenter::BreakerCT1), QStringLiteral("A Module - 12")},
                                          {branch(4, Presenter::BreakerHysteresis), 9}});
    QVERIFY(fixture.presenter->validate(Board(5), pending, false, false));
    // Slot 4 is the one enabled breaker, so its entry is the first.
    const PbmBreakerConfig entry = fixture.presenter->pbmImage().panel(0, 0).breakers[0];
    QCOMPARE(entry.slotNumber, quint8(4));
    QCOMPARE(entry.hysteresisInterval, quint16(9));
    // CT numbers in the texts start at 1 and the branch CTs follow the six of the mains, so "A
    // Module - 12" is 6 + 11 = 17.
    QCOMPARE(entry.position1CtIndex, quint8(6 + 11));
    QCOMPARE(entry.position2CtIndex, quint8(fixture.presenter->getDefaultCTModuleForBreaker(Board(5), 4, 2, 2)));
    // Makes sure the check above proves something: the default must not happen to be 35, the index
    // of the stored "A Module - 30".
    QVERIFY(entry.position2CtIndex != 6 + 29);

    // On a B side the CT numbers count from the B side's first CT.
    fixture.put(6, branch(4, Presenter::BreakerEnabled), Yes);
    QVERIFY(fixture.presenter->validate(Board(6), changes({{branch(4, Presenter::BreakerCT1), QStringLiteral("B Module - 12")}}),
                                        false, false));
    // Side B's CTs begin at 51 in the module's table, and its mains come first there as well: 51 +
    // 6 + 11 = 68.
    QCOMPARE(fixture.presenter->pbmImage().panel(0, 1).breakers[0].position1CtIndex, quint8(51 + 6 + 11));
}

// Layout, pole count and CT interfaces all count as a change of layout, which drops the branch
// entries. The last two rows are the counterparts: an import keeps the entries, and so does a
// change of the name.
void tst_ConfigRecords::panelLayoutChange_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("import");
    QTest::addColumn<int>("count");

    QTest::newRow("layout") << int(Presenter::PanelBoardLayout) << QVariant(QStringLiteral("IN-LINE LEFT")) << false << 0;
    QTest::newRow("pole count") << int(Presenter::NumPanelBoardPoles) << QVariant(30) << false << 0;
    QTest::newRow("mains CT interface") << int(Presenter::MainsCtInterface) << QVariant(QStringLiteral("RETROFIT"))
                                        << false << 0;
    QTest::newRow("branch CT interface 2") << int(Presenter::Branch2CtInterface) << QVariant(QStringLiteral("RETROFIT"))
                                           << false << 0;
    QTest::newRow("layout on import") << int(Presenter::PanelBoardLayout) << QVariant(QStringLiteral("IN-LINE LEFT"))
                                      << true << 2;
    QTest::newRow("panel name") << int(Presenter::BoardName) << QVariant(QStringLiteral("X")) << false << 2;
}

// Two branch breakers are enabled, so a count of 2 means that the entries were built as usual.
void tst_ConfigRecords::panelLayoutChange()
{
    QFETCH(int, setting);
    QFETCH(QVariant, value);
    QFETCH(bool, import);
    QFETCH(int, count);

    UnitConfigFixture fixture;
    fixture.put(5, branch(3, Presenter::BreakerEnabled), Yes);
    fixture.put(5, branch(7, Presenter::BreakerEnabled), Yes);
    QVERIFY(fixture.presenter->validate(Board(5), changes({{setting, value}}), import, false));
    const PbmPanelConfig panel = fixture.presenter->pbmImage().panel(0, 0);
    QCOMPARE(int(panel.breakerCount), count);
    // A count of 0 is not enough; the entries themselves have to be blank. The size given is that
    // of the whole array.
    QCOMPARE(isZero(&panel.breakers[0], sizeof panel.breakers), count == 0);
}

// As for the transformer, the setting number decides which of the three records is rebuilt. A
// panel's CT numbers run from 36 to 446, and its breakers take 448 to 3593.
void tst_ConfigRecords::panelChangeScan_data()
{
    QTest::addColumn<QVariantList>("pending");
    QTest::addColumn<bool>("forceAll");
    QTest::addColumn<bool>("unit");
    QTest::addColumn<bool>("ct");
    QTest::addColumn<bool>("panel");

    QTest::newRow("everything forced") << QVariantList{} << true << true << true << true;
    QTest::newRow("empty list") << QVariantList{} << false << false << false << false;
    // The enable is the one number in these rows that alone touches two records.
    QTest::newRow("enabled") << changes({{0, Yes}}) << false << true << false << true;
    QTest::newRow("a system unit setting") << changes({{13, Yes}}) << false << true << false << false;
    QTest::newRow("cross configuration") << changes({{25, Yes}}) << false << true << false << false;
    QTest::newRow("a system mains setting") << changes({{16, QStringLiteral("50 Hz")}}) << false << false << false << true;
    // The first and the last CT number, so both ends of the range are covered.
    QTest::newRow("CT settings only") << changes({{36, QStringLiteral("x")}, {446, Yes}}) << false << false << true << false;
    QTest::newRow("CT group markers") << changes({{35, 1}, {447, 1}, {3594, 1}}) << false << false << false << false;
    // 37 * 84 + 1 + 484 = 3593, directly below the marker 3594 in the row above.
    QTest::newRow("branch breaker 84's last member") << changes({{3593, 9}}) << false << false << false << true;
    QTest::newRow("the mains breaker") << changes({{448, 1}}) << false << false << false << true;
}

// Each row starts from a blank image, so a non-zero record is one that the scan chose to rebuild.
void tst_ConfigRecords::panelChangeScan()
{
    QFETCH(QVariantList, pending);
    QFETCH(bool, forceAll);
    QFETCH(bool, unit);
    QFETCH(bool, ct);
    QFETCH(bool, panel);

    UnitConfigFixture fixture;
    QVERIFY(fixture.presenter->validate(Board(5), pending, false, forceAll));
    QCOMPARE(!isZero(fixture.presenter->pbmImage().unit(0)), unit);
    QCOMPARE(!isZero(fixture.presenter->pbmImage().ctTable(0)), ct);
    QCOMPARE(!isZero(fixture.presenter->pbmImage().panel(0, 0)), panel);
}

// Lists the boards whose panel records carry the alarms: 5 is side A of PBM 1, while 7 and 8 are
// the two sides of PBM 2, so a single master can still mean two panels.
void tst_ConfigRecords::panelMainsEventEnables_data()
{
    QTest::addColumn<QString>("master");
    QTest::addColumn<QList<int>>("carrying");

    QTest::newRow("all boards") << QStringLiteral("All Boards") << QList<int>{5, 7, 8};
    QTest::newRow("PBM 2") << QStringLiteral("PBM 2") << QList<int>{7, 8};
    QTest::newRow("XFM 1") << QStringLiteral("XFM 1") << QList<int>{};
    QTest::newRow("SFM 1") << QStringLiteral("SFM 1") << QList<int>{};
    // Read as the default, "All Boards", by every reader.
    QTest::newRow("not an option") << QStringLiteral("?") << QList<int>{5, 7, 8};
}

void tst_ConfigRecords::panelMainsEventEnables()
{
    QFETCH(QString, master);
    QFETCH(QList<int>, carrying);

    UnitConfigFixture fixture;
    fixture.put(0, Presenter::MainsEventMaster, master);
    // One alarm is off so that the result shows the real enables and not a fixed pattern: bits 0
    // and 2 remain, which is 0x5.
    fixture.put(0, Presenter::UnderVoltageAlarmEnabled, No);
    for (int board : {5, 7, 8}) {
        QVERIFY(fixture.presenter->validate(Board(board), {}, false, true));
        // Panel boards come in pairs starting at 5. For board 8 the division gives module 1 and
        // the remainder side 1, the B side.
        const PbmPanelConfig panel = fixture.presenter->pbmImage().panel((board - 5) / 2, (board - 5) % 2);
        QCOMPARE(panel.panelEventEnables, quint16(carrying.contains(board) ? 0x5 : 0));
    }
}

// Stores texts that are no options of the two settings and checks that the screens' value and both
// kinds of panel record agree on the default.
void tst_ConfigRecords::panelRatingsWithoutOptions()
{
    UnitConfigFixture fixture;
    fixture.put(0, Presenter::Frequency, QStringLiteral("70 Hz"));
    fixture.put(0, Presenter::MainsVoltageRating, QStringLiteral("999 V"));
    QVERIFY(fixture.presenter->validate(Board(5), {}, false, true));
    QVERIFY(fixture.presenter->validate(Board(17), {}, false, true));
    QCOMPARE(fixture.presenter->settingValue(Board(0), Presenter::Frequency), QVariant(QStringLiteral("60 Hz")));
    QCOMPARE(fixture.presenter->settingValue(Board(0), Presenter::MainsVoltageRating),
             QVariant(QStringLiteral("208 V")));
    const PbmPanelConfig panel = fixture.presenter->pbmImage().panel(0, 0);
    // The default of 60 Hz in tenths.
    QCOMPARE(panel.nominalFrequency, quint16(600));
    QCOMPARE(panel.mainVoltageRating, quint16(208));
    const SfmPanelConfig sfm = fixture.presenter->sfmImage().panel(0);
    QCOMPARE(sfm.nominalFrequency, quint16(600));
    QCOMPARE(sfm.mainVoltageRating, quint16(208));
}

// The name field takes 33 bytes of text. The cut counts bytes, but must fall between characters.
void tst_ConfigRecords::panelNameCut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("stored");

    // Forty letters, so the cut is needed; one byte each makes it fall after the 33rd.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn");
    QTest::newRow("ASCII") << letters << letters.left(33).toUtf8();
    QTest::newRow("fits exactly") << letters.left(33) << letters.left(33).toUtf8();
    // Sixteen characters take 32 bytes and a seventeenth would need 34, so one byte of the field
    // stays unused.
    const QString accents = QString(20, QChar(0x00E9)); // two bytes each
    QTest::newRow("two-byte characters") << accents << accents.left(16).toUtf8();
    // The leading letter shifts the boundaries: 1 + 10 * 3 = 31 bytes fit and another character
    // would make 34, which leaves eleven characters.
    const QString mixed = QStringLiteral("A") + QString(20, QChar(0x20AC)); // three bytes each
    QTest::newRow("three-byte characters") << mixed << mixed.left(11).toUtf8();
}

// The same name goes to a panel and a subfeed module, as both records have to cut it alike.
void tst_ConfigRecords::panelNameCut()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, stored);

    UnitConfigFixture fixture;
    fixture.put(5, Presenter::BoardName, name);
    fixture.put(17, Presenter::BoardName, name);
    QVERIFY(fixture.presenter->validate(Board(5), {}, false, true));
    QVERIFY(fixture.presenter->validate(Board(17), {}, false, true));
    for (const QByteArray &field : {recordText(fixture.presenter->pbmImage().panel(0, 0).panelName),
                                    recordText(fixture.presenter->sfmImage().panel(0).panelName)}) {
        QCOMPARE(field, stored);
        // A character cut in half would decode to a replacement character and would not give the
        // same bytes again.
        QCOMPARE(QString::fromUtf8(field).toUtf8(), field);
    }
    const PbmPanelConfig panel = fixture.presenter->pbmImage().panel(0, 0);
    // Bytes behind the name have to be zero up to the end of the field.
    QVERIFY(isZero(panel.panelName + stored.size(), sizeof panel.panelName - std::size_t(stored.size())));
}

// Boards 7 and 9 share number 4 in the store from the start. That makes it visible when the rule
// is applied and when a change passes without it.
void tst_ConfigRecords::panelDuplicateIds()
{
    UnitConfigFixture fixture;
    for (int board : {5, 7, 9, 11}) {
        fixture.put(board, Presenter::Enabled, Yes);
        fixture.put(board, Presenter::PanelInstalled, Yes);
        fixture.put(board, Presenter::BoardName, QStringLiteral("Panel %1").arg(board));
        // Board 11 gets number 4 as well, and is then taken out of the comparison as not
        // installed.
        fixture.put(board, Presenter::LogicalPanelID, board == 5 ? 1 : 4);
    }
    fixture.put(11, Presenter::PanelInstalled, No); // not installed: no clash

    // Two boards hold the number already, and both clashes are reported, each naming the other
    // panel first and the edited one second.
    QVERIFY(!fixture.presenter->validate(Board(5), changes({{Presenter::LogicalPanelID, 4}}), false, false));
    QCOMPARE(fixture.presenter->lastValidationResults(Board(5)),
             QStringLiteral("\n\nDuplicate Logical ID Found: 4\n\tPanel 7\n\tPanel 5"
                            "\n\nDuplicate Logical ID Found: 4\n\tPanel 9\n\tPanel 5"));
    // A refused number leaves the panel record unbuilt.
    QVERIFY(isZero(fixture.presenter->pbmImage().panel(0, 0)));

    QVERIFY(fixture.presenter->validate(Board(5), changes({{Presenter::BoardName, QStringLiteral("Renamed")}}), false, false));
    // Board 7 still clashes with board 9, but a new name is no reason to check.
    QVERIFY(fixture.presenter->validate(Board(7), changes({{Presenter::BoardName, QStringLiteral("Renamed")}}), false, false));
    QCOMPARE(fixture.presenter->lastValidationResults(Board(7)), QString());
    // Uninstalling is no clash either.
    QVERIFY(fixture.presenter->validate(Board(7), changes({{Presenter::PanelInstalled, No}}), false, false));
    // Sending the enable again counts as a change even though the board is already enabled, so the
    // existing clash is now reported.
    QVERIFY(!fixture.presenter->validate(Board(7), changes({{Presenter::Enabled, Yes}}), false, false));
    QCOMPARE(fixture.presenter->lastValidationResults(Board(7)),
             QStringLiteral("\n\nDuplicate Logical ID Found: 4\n\tPanel 9\n\tPanel 7"));
}

// The rule for side B depends on the size of side A, which an edit takes from the data store's
// record and an import from the image.
void tst_ConfigRecords::largePanelRule()
{
    UnitConfigFixture fixture;
    PbmPanelConfig sideA;
    sideA.panelSize = 48;
    // Panel records are counted by side, two to a module, so index 2 is side A of module 1, the
    // partner of board 8.
    GblDataWritePbmPanelConfig(&sideA, 2);

    QVERIFY(!fixture.presenter->validate(Board(8), changes({{Presenter::PanelInstalled, Yes}}), false, false));
    QCOMPARE(fixture.presenter->lastValidationResults(Board(8)),
             QStringLiteral("\n\n1.  Panel B cannot be installed as panel A is a large panel."));
    QVERIFY(isZero(fixture.presenter->pbmImage().panel(1, 1)));
    // An import looks at the image's side A instead.
    QVERIFY(fixture.presenter->validate(Board(8), changes({{Presenter::PanelInstalled, Yes}}), true, false));
    // Taking side B out is allowed next to a large panel; the rule concerns installing it.
    QVERIFY(fixture.presenter->validate(Board(8), changes({{Presenter::PanelInstalled, No}}), false, false));
}

// Subfeeds 2 and 5 are enabled while the module itself is no panelboard. The unit record built by
// the same validation is checked at the end.
void tst_ConfigRecords::subfeedPanelRecord()
{
    UnitConfigFixture fixture;
    fixture.put(17, Presenter::Enabled, Yes);
    for (int slot : {2, 5})
        fixture.put(17, subfeed(slot, Presenter::BreakerEnabled), Yes);

    QVERIFY(fixture.presenter->validate(Board(17), {}, false, true));
    const SfmPanelConfig panel = fixture.presenter->sfmImage().panel(0);

    SfmPanelConfig expected;
    setRecordText(expected.panelName, QByteArrayLiteral("SFM 1"));
    expected.panelSize = 12;
    // The entries are packed, so subfeeds 2 and 5 become entries 0 and 1 and are told apart by
    // their slot numbers.
    expected.subfeedCount = 2;
    expected.mainVoltageRating = 208;
    expected.ovSetpoint = 6;
    expected.uvSetpoint = 13;
    expected.nominalFrequency = 600;
    expected.frequencyDeviation = 5;
    expected.panelEventEnables = 7;
    MainBreakerConfig &mains = expected.mainBreaker;
    setRecordText(mains.name, QByteArrayLiteral("MAIN PANEL FEED"));
    mains.breakerRatings = 250;
    // Zero says that the module is no subfeed panelboard; the other mains fields are filled all
    // the same.
    mains.position = 0;
    mains.poles = 0x13;
    mains.xPhaseCtIndex = 0;
    mains.yPhaseCtIndex = 1;
    mains.zPhaseCtIndex = 2;
    mains.nPhaseCtIndex = 3;
    mains.g1PhaseCtIndex = 4;
    mains.g2PhaseCtIndex = 5;
    mains.phaseOcAlarmSetpoint = 80;
    mains.phaseOcWarnSetpoint = 70;
    mains.neutOcAlarmSetpoint = 95;
    mains.neutOcWarningSetpoint = 70;
    mains.groundOcSetpoint = 5;
    mains.hysteresisInterval = 5;
    mains.phaseCurrentMultiplier = 100;
    mains.neutralCurrentMultiplier = 100;
    // The four overcurrent enables in bits 0 to 3. Trip and accessory failure, bits 4 and 5, are
    // off here, unlike in the subfeed entries.
    mains.mainEventEnables = 0x0F;
    mains.bamLocation = '0';
    mains.bamPosition = 0;
    for (int n = 0; n < 2; ++n) {
        const int slot = n == 0 ? 2 : 5;
        // Six mains CTs come first, then five for each subfeed: slot 2 starts at 11 and slot 5 at
        // 26.
        const int first = 6 + 5 * (slot - 1); // the subfeed's first CT
        SfmSubfeedConfig &entry = expected.subfeeds[n];
        setRecordText(entry.name, QStringLiteral("Subfeed %1").arg(slot).toUtf8());
        entry.breakerRating = 250;
        entry.slotNumber = quint8(slot);
        entry.poles = 0x23;
        // The phases use their CTs in reverse order. Slot 2 has 13, 12 and 11 for positions 1 to
        // 3, then 14 for the neutral and 15 for the ground.
        entry.position1CtIndex = quint8(first + 2);
        entry.position2CtIndex = quint8(first + 1);
        entry.position3CtIndex = quint8(first);
        entry.nPhaseCtIndex = quint8(first + 3);
        entry.gPhaseCtIndex = quint8(first + 4);
        entry.ocAlarmSetpoint = 80;
        entry.ocWarningSetpoint = 70;
        entry.neutralOcAlarmSetpoint = 95;
        entry.neutralOcWarningSetpoint = 70;
        entry.groundOcSetpoint = 5;
        entry.hysteresisInterval = 5;
        entry.phaseCurrentMultiplier = 100;
        entry.neutralCurrentMultiplier = 100;
        entry.breakerEventEnables = 0x3F;
        entry.bamLocation = '0';
        // The default position equals the slot number.
        entry.bamPosition = quint8(slot);
    }
    const QString diff = byteDiff(panel, expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    SfmUnitConfig unit;
    setRecordText(unit.unitName, QByteArrayLiteral("MORVAST SFM "));
    unit.flags = SfmUnitConfig::EventLatchingEnable | SfmUnitConfig::AutoZeroEnable;
    unit.meteringUpdatePercent = 3; // 0.3
    // The default sensing form is 3, held from bit 2 up, with both sensing bits clear.
    unit.breakerSensing = 3 << 2;
    const QString unitDiff = byteDiff(fixture.presenter->sfmImage().unit(0), unit);
    QVERIFY2(unitDiff.isEmpty(), qPrintable(unitDiff));
}

// The subfeed module shares the numbers of the panel but not their effect. Its CTs take 3596 to
// 4135 and its breakers 4138 to 4618.
void tst_ConfigRecords::subfeedChangeScan_data()
{
    QTest::addColumn<QVariantList>("pending");
    QTest::addColumn<bool>("unit");
    QTest::addColumn<bool>("ct");
    QTest::addColumn<bool>("panel");

    QTest::newRow("empty list") << QVariantList{} << false << false << false;
    QTest::newRow("CT settings only") << changes({{3596, QStringLiteral("x")}, {4135, Yes}}) << false << true << false;
    // On a panel board this setting rebuilds the unit record; here it rebuilds nothing.
    QTest::newRow("cross configuration") << changes({{25, Yes}}) << false << false << false;
    QTest::newRow("group markers") << changes({{35, 1}, {4136, 1}, {4619, 1}}) << false << false << false;
    // The same number does nothing on a panel board, where it is one of the group markers, but for
    // a subfeed module it causes the unit record to be rebuilt.
    QTest::newRow("the unit marker") << changes({{3594, 1}}) << true << false << false;
    QTest::newRow("a subfeed") << changes({{4618, 1}}) << false << false << true;
    QTest::newRow("enabled") << changes({{0, Yes}}) << true << false << true;
}

// Board 18 is module 1, so this also checks that the rebuilt records go to that module's place in
// the image.
void tst_ConfigRecords::subfeedChangeScan()
{
    QFETCH(QVariantList, pending);
    QFETCH(bool, unit);
    QFETCH(bool, ct);
    QFETCH(bool, panel);

    UnitConfigFixture fixture;
    QVERIFY(fixture.presenter->validate(Board(18), pending, false, false));
    QCOMPARE(!isZero(fixture.presenter->sfmImage().unit(1)), unit);
    QCOMPARE(!isZero(fixture.presenter->sfmImage().ctTable(1)), ct);
    QCOMPARE(!isZero(fixture.presenter->sfmImage().panel(1)), panel);
}

// Unlike a panel board, a subfeed module is a single board, so naming one as master leaves just
// that one with the alarms.
void tst_ConfigRecords::subfeedMainsEventEnables_data()
{
    QTest::addColumn<QString>("master");
    QTest::addColumn<QList<int>>("carrying");

    QTest::newRow("all boards") << QStringLiteral("All Boards") << QList<int>{17, 18};
    QTest::newRow("SFM 2") << QStringLiteral("SFM 2") << QList<int>{18};
    QTest::newRow("XFM 1") << QStringLiteral("XFM 1") << QList<int>{};
    QTest::newRow("PBM 1") << QStringLiteral("PBM 1") << QList<int>{};
}

// The three alarms are on by default, hence 7 for a board that carries them and 0 for a masked
// one.
void tst_ConfigRecords::subfeedMainsEventEnables()
{
    QFETCH(QString, master);
    QFETCH(QList<int>, carrying);

    UnitConfigFixture fixture;
    fixture.put(0, Presenter::MainsEventMaster, master);
    for (int board : {17, 18}) {
        QVERIFY(fixture.presenter->validate(Board(board), {}, false, true));
        QCOMPARE(fixture.presenter->sfmImage().panel(board - 17).panelEventEnables,
                 quint16(carrying.contains(board) ? 7 : 0));
    }
}

// Subfeeds of plain modules share one numbering, while those of a subfeed panelboard are numbered
// on their own. Board 19 is made a panelboard to show the difference.
void tst_ConfigRecords::subfeedDuplicateIds()
{
    UnitConfigFixture fixture;
    for (int board : {17, 18, 19}) {
        fixture.put(board, Presenter::Enabled, Yes);
        for (int slot : {1, 2}) {
            fixture.put(board, subfeed(slot, Presenter::BreakerEnabled), Yes);
            // Board 17 gets numbers 1 and 2; the others get numbers such as 181 and 192 that
            // cannot clash by chance.
            fixture.put(board, subfeed(slot, Presenter::LogicalBreakerID), board == 17 ? slot : 10 * board + slot);
            fixture.put(board, subfeed(slot, Presenter::BreakerLabel), QStringLiteral("Feed %1.%2").arg(board).arg(slot));
        }
    }
    fixture.put(19, 4138, Yes); // a subfeed panelboard: its subfeeds are numbered apart
    fixture.put(19, subfeed(1, Presenter::LogicalBreakerID), 3);

    // No clash with the panelboard's subfeed 3.
    QVERIFY(fixture.presenter->validate(Board(17), changes({{subfeed(1, Presenter::LogicalBreakerID), 3}}), false, false));

    // The first clash is reported: here with its own subfeed 2. The panel
    // record is not placed.
    fixture.put(17, Presenter::BoardName, QStringLiteral("Changed"));
    // The name was changed in the store just before, so a newly placed record would differ from
    // this copy.
    const SfmPanelConfig placed = fixture.presenter->sfmImage().panel(0);
    QVERIFY(!fixture.presenter->validate(Board(17), changes({{subfeed(1, Presenter::LogicalBreakerID), 2}}), false, false));
    QCOMPARE(fixture.presenter->lastValidationResults(Board(17)),
             QStringLiteral("\n\nDuplicate Logical ID Found: 2\n\tFeed 17.2\n\tFeed 17.1"));
    QCOMPARE(byteDiff(fixture.presenter->sfmImage().panel(0), placed), QString());

    // Another plain module's subfeeds share the numbering; without a change
    // of an enable or a number nothing is checked.
    fixture.put(18, subfeed(1, Presenter::LogicalBreakerID), 2);
    // Subfeed 1 of board 18 holds the same number as one of board 17, but a rating is not among
    // the changes that are checked.
    QVERIFY(fixture.presenter->validate(Board(18), changes({{subfeed(1, Presenter::BreakerRating), 100}}), false, false));
    // The enable is sent with the value it already has; its presence in the list is what starts
    // the check.
    QVERIFY(!fixture.presenter->validate(Board(18), changes({{subfeed(1, Presenter::BreakerEnabled), Yes}}), false, false));
    QCOMPARE(fixture.presenter->lastValidationResults(Board(18)),
             QStringLiteral("\n\nDuplicate Logical ID Found: 2\n\tFeed 17.2\n\tFeed 18.1"));
}

// Numbers 4138 and 4139 are the enable and the logical number of the module's own mains, the
// settings that make it a panelboard and number it.
void tst_ConfigRecords::subfeedPanelboardDuplicateIds()
{
    UnitConfigFixture fixture;
    for (int board : {17, 18}) {
        fixture.put(board, Presenter::Enabled, Yes);
        fixture.put(board, 4138, Yes);
        fixture.put(board, 4139, 2);
        fixture.put(board, Presenter::BoardName, QStringLiteral("Subfeed PB %1").arg(board));
    }
    // The pending 2 equals the stored value and is checked nevertheless. Below, a new name passes
    // with the same clash in the store, and number 1 passes because nobody holds it.
    QVERIFY(!fixture.presenter->validate(Board(17), changes({{4139, 2}}), false, false));
    QCOMPARE(fixture.presenter->lastValidationResults(Board(17)),
             QStringLiteral("\n\nDuplicate Logical ID Found: 2\n\tSubfeed PB 18\n\tSubfeed PB 17"));
    QVERIFY(fixture.presenter->validate(Board(17), changes({{Presenter::BoardName, QStringLiteral("Other")}}), false, false));
    QVERIFY(fixture.presenter->validate(Board(17), changes({{4139, 1}}), false, false));
}

// Two panelboards are allowed and a third is not. The module under validation counts by its
// settings, the others by what the data store holds.
void tst_ConfigRecords::tooManySubfeedPanelboards()
{
    UnitConfigFixture fixture;
    for (int board : {17, 18, 19}) {
        enableModule(board);
        fixture.put(board, Presenter::Enabled, Yes);
        fixture.put(board, 4138, Yes);
    }
    SfmPanelConfig other;
    // A non-zero position is how a stored record says that its module is a panelboard.
    other.mainBreaker.position = 1;
    GblDataWriteSfmPanelConfig(&other, 1);

    QVERIFY(fixture.presenter->validate(Board(17), {}, false, true));
    // The store now has two further panelboards besides the module being validated, which makes
    // three.
    GblDataWriteSfmPanelConfig(&other, 2);
    QVERIFY(!fixture.presenter->validate(Board(17), {}, false, true));
    QCOMPARE(fixture.presenter->lastValidationResults(Board(17)),
             QStringLiteral("\n\n1.  Too many subfeed panelboards."));
    // A module switched off in the store's enable record no longer counts, although its panel
    // record is still there.
    enableModule(19, false);
    QVERIFY(fixture.presenter->validate(Board(17), {}, false, true));
}

// The limit covers the whole unit, so it has to hold whichever module is validated, be it one with
// twelve subfeeds or the one with a single subfeed.
void tst_ConfigRecords::tooManySubfeeds_data()
{
    QTest::addColumn<int>("board");
    QTest::newRow("SFM 1") << 17;
    QTest::newRow("SFM 3") << 19;
    QTest::newRow("SFM 4") << 20;
}

void tst_ConfigRecords::tooManySubfeeds()
{
    QFETCH(int, board);

    UnitConfigFixture fixture;
    // 12 + 12 + 12 + 1 = 37, one above the limit.
    const int subfeeds[] = {12, 12, 12, 1};
    for (int module = 0; module < 4; ++module) {
        enableModule(17 + module);
        fixture.put(17 + module, Presenter::Enabled, Yes);
        for (int slot = 1; slot <= subfeeds[module]; ++slot)
            fixture.put(17 + module, subfeed(slot, Presenter::BreakerEnabled), Yes);
        SfmPanelConfig stored;
        // The same counts go into the data store, from which the modules not being validated are
        // counted.
        stored.subfeedCount = quint16(subfeeds[module]);
        GblDataWriteSfmPanelConfig(&stored, unsigned(module));
    }
    QVERIFY(!fixture.presenter->validate(Board(board), {}, false, true));
    QCOMPARE(fixture.presenter->lastValidationResults(Board(board)), QStringLiteral("\n\n1.  Too many subfeeds."));

    // 36 is allowed.
    fixture.put(board, subfeed(1, Presenter::BreakerEnabled), No);
    // Only a setting of the validated board was changed, not its stored record, so its own
    // subfeeds must be counted from the settings: 37 - 1 = 36.
    QVERIFY(fixture.presenter->validate(Board(board), {}, false, true));
}

// A row names a setting, a value beyond its range, the range the editor shows and the value the
// record must hold once the excess is stored. The board that is edited can differ from the one
// whose record takes the value, as with system settings that are read back from board 5.
void tst_ConfigRecords::numbersBeyondTheirField_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QVariant>("beyond");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("recordBoard");
    QTest::addColumn<int>("field");
    QTest::addColumn<quint32>("saturated");

    // The ceiling of the 16-bit fields. Rows with 255 or 15 belong to fields of one byte or half a
    // byte.
    const quint32 u16 = 65535;
    QTest::newRow("output current") << 3 << 4623 << QVariant(99999) << 0.0 << 65535.0 << 3 << int(XfmCurrent) << u16;
    QTest::newRow("output power") << 3 << 4622 << QVariant(70000) << 0.0 << 1200.0 << 3 << int(XfmPower) << u16;
    QTest::newRow("input THD") << 1 << 4624 << QVariant(70000) << 3.0 << 99.0 << 1 << int(InputThd) << u16;
    QTest::newRow("input shutdown level") << 1 << 4631 << QVariant(70000) << 50.0 << 85.0 << 1 << int(InputUvLevel) << u16;
    QTest::newRow("input shutdown delay") << 1 << 4632 << QVariant(70000) << 1.0 << 10.0 << 1 << int(InputUvDelay) << u16;
    QTest::newRow("transformer overcurrent") << 3 << 470 << QVariant(70000) << 0.0 << 100.0 << 3 << int(XfmPhaseOc) << u16;
    QTest::newRow("transformer event delay") << 3 << 484 << QVariant(70000) << 0.0 << 65535.0 << 3 << int(XfmHysteresis) << u16;
    QTest::newRow("panel CT primary") << 5 << 37 << QVariant(70000) << 0.0 << 65535.0 << 5 << int(PbmCtPrimary) << u16;
    QTest::newRow("panel CT secondary") << 5 << 38 << QVariant(70000) << 0.0 << 65535.0 << 5 << int(PbmCtSecondary) << u16;
    QTest::newRow("transformer CT primary") << 3 << 4635 << QVariant(70000) << 0.0 << 65535.0 << 3 << int(XfmCtPrimary) << u16;
    // The one negative value: it has to stop at 0 and not wrap to a large ratio.
    QTest::newRow("subfeed module CT primary") << 17 << 3597 << QVariant(-5) << 0.0 << 65535.0 << 17 << int(SfmCtPrimary) << 0u;
    QTest::newRow("number of poles") << 5 << 30 << QVariant(70000) << 0.0 << 84.0 << 5 << int(PanelPoles) << u16;
    QTest::newRow("overvoltage threshold") << 0 << 21 << QVariant(70000) << 0.0 << 100.0 << 5 << int(PanelOv) << u16;
    // The field holds tenths, so 7000.5 would be 70005 and exceeds 16 bits only after the
    // conversion.
    QTest::newRow("COV level") << 0 << 1 << QVariant(7000.5) << 0.1 << 2.0 << 5 << int(PanelCov) << u16;
    QTest::newRow("panel mains rating") << 5 << 452 << QVariant(70000) << 0.0 << 65535.0 << 5 << int(MainsRating) << u16;
    // Poles and placement have four bits each. Without the limit a 16 would spill into the other
    // half of the byte.
    QTest::newRow("panel mains poles") << 5 << 454 << QVariant(16) << 1.0 << 4.0 << 5 << int(MainsPoles) << 15u;
    QTest::newRow("panel mains placement") << 5 << 455 << QVariant(16) << 0.0 << 15.0 << 5 << int(MainsPlacement) << 15u;
    QTest::newRow("branch rating") << 5 << branch(1, 452) << QVariant(70000) << 0.0 << 65535.0 << 5 << int(BranchRating) << u16;
    QTest::newRow("branch starting slot") << 5 << branch(1, 453) << QVariant(300) << 0.0 << 84.0 << 5 << int(BranchSlot) << 255u;
    QTest::newRow("branch poles") << 5 << branch(1, 454) << QVariant(300) << 1.0 << 4.0 << 5 << int(BranchPoles) << 255u;
    // A branch entry holds its thresholds in one byte, while the transformer and subfeed rows use
    // 16-bit fields for theirs.
    QTest::newRow("branch overcurrent") << 5 << branch(1, 470) << QVariant(300) << 0.0 << 100.0 << 5 << int(BranchThreshold) << 255u;
    QTest::newRow("branch event delay") << 5 << branch(1, 484) << QVariant(70000) << 0.0 << 65535.0 << 5 << int(BranchHysteresis) << u16;
    QTest::newRow("subfeed rating") << 17 << subfeed(1, 452) << QVariant(70000) << 0.0 << 65535.0 << 17 << int(SubfeedRating) << u16;
    QTest::newRow("subfeed ground threshold") << 17 << subfeed(1, 474) << QVariant(70000) << 0.0 << 100.0 << 17 << int(SubfeedGround) << u16;
    QTest::newRow("subfeed placement") << 17 << subfeed(1, 455) << QVariant(16) << 0.0 << 15.0 << 17 << int(SubfeedPlacement) << 15u;
}

// Takes one number through its whole life: the range in the editor, the refusal of a typed value
// beyond it, acceptance at both ends, and the saturation of a stored value.
void tst_ConfigRecords::numbersBeyondTheirField()
{
    QFETCH(int, board);
    QFETCH(int, setting);
    QFETCH(QVariant, beyond);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, recordBoard);
    QFETCH(int, field);
    QFETCH(quint32, saturated);

    UnitConfigFixture fixture;
    // Breaker 1 of the panel, and below it subfeed 1, must be enabled, because fieldOf() reads the
    // first entry of each record.
    fixture.put(5, branch(1, Presenter::BreakerEnabled), Yes);
    // Every slot of the field is on the panel.
    if (field == BranchSlot)
        fixture.put(5, Presenter::NumPanelBoardPoles, 84);
    fixture.put(17, subfeed(1, Presenter::BreakerEnabled), Yes);
    // minimumValue() and maximumValue() take no board; they answer for the selected one.
    fixture.selectBoard(board);
    QCOMPARE(int(fixture.presenter->selectedBoard()), board);

    // The editor's range.
    QCOMPARE(fixture.presenter->minimumValue(setting), minimum);
    QCOMPARE(fixture.presenter->maximumValue(setting), maximum);

    // A typed value beyond it is refused, with the range.
    QVERIFY(!fixture.presenter->validate(Board(board), changes({{setting, beyond}}), false, false));
    const QString message = fixture.presenter->lastValidationResults(Board(board));
    QVERIFY2(message.contains(QStringLiteral("%1 to %2").arg(minimum).arg(maximum)), qPrintable(message));
    // The message has to name the setting by its label and repeat the value as it was typed.
    QVERIFY2(message.contains(QStringLiteral("%1: %2 ").arg(fixture.presenter->settingLabel(setting), beyond.toString())),
             qPrintable(message));
    // A refused value must leave nothing waiting to be saved.
    QVERIFY(!fixture.presenter->savePending());
    // The range's own ends pass.
    for (double end : {minimum, maximum})
        QVERIFY2(fixture.presenter->validate(Board(board), changes({{setting, end}}), false, false),
                 qPrintable(fixture.presenter->lastValidationResults(Board(board))));

    // A stored value beyond the range (an older file, one edited by hand)
    // is read as held, by the screens too; it saturates in the record,
    // never wraps, and a branch breaker it puts beyond the panel's slots
    // does not fit the panel.
    fixture.put(board, setting, beyond);
    // The store's value is shown unchanged; the limit applies to the record, not to the reading.
    QCOMPARE(fixture.presenter->settingValue(Board(board), setting).toDouble(), beyond.toDouble());
    // A breaker at slot 300 or with 300 poles lies beyond the panel, so validation fails before
    // there is a record to compare. These two rows end here, and their last column is not used.
    if (field == BranchSlot || field == BranchPoles) {
        QVERIFY(!fixture.presenter->validate(Board(recordBoard), {}, false, true));
        QVERIFY(fixture.presenter->lastValidationResults(Board(recordBoard)).contains(QStringLiteral("does not fit")));
        return;
    }
    // Nothing is pending now, so the value comes from the store and passes the validation that
    // refused it as a typed one.
    QVERIFY(fixture.presenter->validate(Board(recordBoard), {}, false, true));
    QCOMPARE(fieldOf(*fixture.presenter, field), saturated);
}

// One board of each kind, and both sides of a panel: system, input, transformer, side A, side B
// and subfeed module.
void tst_ConfigRecords::everyShownNumberHasItsRange_data()
{
    QTest::addColumn<int>("board");
    for (int board : {0, 1, 3, 5, 6, 17})
        QTest::newRow(qPrintable(QStringLiteral("board %1").arg(board))) << board;
}

// Picks up whatever numbers the presenter lists for the board, so a setting added later is tested
// without a new row.
void tst_ConfigRecords::everyShownNumberHasItsRange()
{
    QFETCH(int, board);

    UnitConfigFixture fixture;
    fixture.selectBoard(board);
    // The numbers that stay out of the records. The auto-zero level, a
    // float in its record, is bounded as the ratings are.
    const QStringList unrecorded{"Logical Panel ID", "Logical Breaker ID", "Pole 1 Phase", "Pole 2 Phase",
                                 "Pole 3 Phase"};
    // Counts the numbers tested, because the loop would pass without testing anything if the list
    // came back empty or the type names changed.
    int checked = 0;
    for (const QVariant &entry : fixture.presenter->boardSettingsList(Board(board), true)) {
        const int setting = entry.toInt();
        const QString type = fixture.presenter->settingType(setting);
        // Options, texts and flags have no numeric range and are passed over.
        if (type != QLatin1String("int") && type != QLatin1String("slider") && type != QLatin1String("double"))
            continue;
        if (unrecorded.contains(fixture.presenter->settingLabel(setting)))
            continue;
        const double minimum = fixture.presenter->minimumValue(setting);
        const double maximum = fixture.presenter->maximumValue(setting);
        const QString name = QStringLiteral("setting %1").arg(setting);
        // Zero and 65535 are the ends of an unsigned 16-bit field, so a range within them can be
        // stored without saturating.
        QVERIFY2(minimum >= 0 && maximum >= minimum && maximum <= 65535, qPrintable(name));
        // One above the maximum is the smallest whole step that must be refused, whatever the
        // setting's range is.
        QVERIFY2(!fixture.presenter->validate(Board(board), changes({{setting, maximum + 1}}), false, false),
                 qPrintable(name));
        QVERIFY2(fixture.presenter->lastValidationResults(Board(board))
                         .contains(QStringLiteral("%1 to %2").arg(minimum).arg(maximum)),
                 qPrintable(name));
        ++checked;
    }
    QVERIFY(checked > 0);
}

// Provides a main() without a GUI application. The moc output is included below because the class
// with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(tst_ConfigRecords)
#include "tst_configrecords.moc"

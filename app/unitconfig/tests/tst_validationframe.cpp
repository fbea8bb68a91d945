#include "recordhelpers.h"
#include "unitconfigfixture.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");

constexpr int branch(int slot, int base)
{
    return 37 * slot + 1 + base;
}

// Every configuration record of the data store, one after the other.
QByteArray configurationRecords()
{
    QByteArray all;
    for (unsigned type : {0u, 3u, 4u, 9u, 10u, 11u, 13u, 14u}) {
        for (unsigned index = 0; index < GblDataRecordCount(type); ++index) {
            QByteArray record(int(GblDataRecordSize(type)), 0);
            GblDataRead(type, index, record.data());
            all += record;
        }
    }
    return all;
}

PbmUnitConfig storedPbmUnit(int module)
{
    PbmUnitConfig record;
    GblDataReadPbmUnitConfig(&record, unsigned(module));
    return record;
}

PbmCtConfig storedPbmCts(int module)
{
    PbmCtConfig record;
    GblDataReadPbmCtConfig(&record, unsigned(module));
    return record;
}

PbmPanelConfig storedPbmPanel(int index)
{
    PbmPanelConfig record;
    GblDataReadPbmPanelConfig(&record, unsigned(index));
    return record;
}

XfmUnitConfig storedXfmUnit(int index)
{
    XfmUnitConfig record;
    GblDataReadXfmUnitConfig(&record, unsigned(index));
    return record;
}

// Commits every record of the board as its settings stand.
void commitFromStore(UnitConfigFixture &fixture, int board)
{
    QVERIFY(fixture.presenter->validate(Board(board), {}, false, true));
    fixture.presenter->saveComplete(Board(board), false);
}

QList<int> boardsOf(const QSignalSpy &spy)
{
    QList<int> boards;
    for (const QList<QVariant> &signal : spy)
        boards << signal.at(0).toInt();
    return boards;
}

// Enabled and installed panel boards, numbered `panelId` unless it is 0.
void installPanels(UnitConfigFixture &fixture, std::initializer_list<int> boards, int panelId = 0)
{
    for (int b : boards) {
        fixture.put(b, Presenter::Enabled, Yes);
        fixture.put(b, Presenter::PanelInstalled, Yes);
        if (panelId != 0)
            fixture.put(b, Presenter::LogicalPanelID, panelId);
    }
}

// What the configuration screen does on Save: validate, store the pending
// values, complete the save.
bool save(UnitConfigFixture &fixture, int board, const QVariantList &pending)
{
    if (!fixture.presenter->validate(Board(board), pending, false, false))
        return false;
    fixture.presenter->storeSavedValues(Board(board), pending);
    fixture.presenter->saveComplete(Board(board), false);
    return true;
}

// Where the committed panel record of a panel board or subfeed module
// differs from the one its stored settings build; empty when they agree.
QString panelRecordAgainstStore(UnitConfigFixture &fixture, int board)
{
    if (!fixture.presenter->validate(Board(board), {}, false, true))
        return QStringLiteral("the stored settings fail: ") + fixture.presenter->lastValidationResults(Board(board));
    if (App::BoardIndex::isSfm(board)) {
        const int module = App::BoardIndex::sfmModule(board);
        SfmPanelConfig committed;
        GblDataReadSfmPanelConfig(&committed, unsigned(module));
        return recordDiff(committed, fixture.presenter->sfmImage().panel(module));
    }
    const int module = App::BoardIndex::pbmModule(board);
    const int side = App::BoardIndex::pbmSide(board);
    return recordDiff(storedPbmPanel(2 * module + side), fixture.presenter->pbmImage().panel(module, side));
}

} // namespace

class tst_ValidationFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // SYSTEM validates every enabled board and stops at the first failure,
    // whose messages stay with that board and go to the system's too.
    void systemStopsAtFirstFailure();
    // Every pole of an enabled breaker lies on a slot of its panel, side by
    // side every other slot; a save that changes the pole count clears the
    // breakers instead.
    void breakersWithinThePanel_data();
    void breakersWithinThePanel();
    void systemWithNothingEnabled();
    // Saving SYSTEM commits the unit and panel records of enabled boards
    // only, emits nothing and leaves the CT tables for their boards' saves.
    void systemSave();
    // A large A side becomes cross-configured and takes its B side out.
    void largeSideA();
    // A pole count across 42 or a new branch interface rebuilds the CT table
    // of both sides on save.
    void ctRemap_data();
    void ctRemap();
    // A save clears the pending flag; an import's save drops the queued
    // rating changes, any other save asks about them later.
    void savePendingAndRatingQuestion();
    // After a failed validation a save commits nothing.
    void failedValidationCommitsNothing_data();
    void failedValidationCommitsNothing();
    // Nor does a failed validation leave a record for a later save: the
    // large-panel save copies the unit record the store holds, adding only
    // the cross bit.
    void failedValidationLeavesNoRecord();
    // A failed system validation leaves the pending-save flag as it was,
    // also when an earlier board passed.
    void failedSystemValidationKeepsSavePending();
    // A system save commits what it stores: the transformer's record, which
    // the new voltage rebuilds, carries the save's other values too.
    void systemSaveRecordsMatchTheStore_data();
    void systemSaveRecordsMatchTheStore();
    // A new mains event master gets its mains alarms in the same save.
    void masterMoveUnmasksTheNewMaster_data();
    void masterMoveUnmasksTheNewMaster();
    // Which breakers a save would clear, asked before the save.
    void saveQuestion_data();
    void saveQuestion();
    // A save stores the values it validated: a follow-up of a switch in
    // the same save (a panel installed, a subfeed module's mains breaker
    // switched on) derives only what the save leaves open, from the save's
    // values, and the committed records are the ones the store builds.
    void saveStoresWhatItValidated_data();
    void saveStoresWhatItValidated();
    // No enabled breaker takes a slot that another enabled one holds: a
    // change that would place one there is refused, naming both; a clash
    // the change does not make is left to the save that does.
    void breakersDoNotShareSlots_data();
    void breakersDoNotShareSlots();
    // Fewer poles clear every breaker of the panel, those beyond the new
    // count included, and the question counts what goes.
    void fewerPolesClearTheWholePanel();
    // A panel record the store's own check refuses is logged and announced
    // to nobody.
    void refusedPanel();
    // Boards outside the unit are refused.
    void boardsOutsideTheUnit();
    // The interface forms act on the selected board.
    void selectedBoardForms();
};

void tst_ValidationFrame::systemStopsAtFirstFailure()
{
    UnitConfigFixture fixture;
    for (int board : {5, 7, 9}) {
        fixture.put(board, Presenter::Enabled, Yes);
        fixture.put(board, Presenter::PanelInstalled, Yes);
        fixture.put(board, Presenter::BoardName, QStringLiteral("Panel %1").arg(board));
        fixture.put(board, Presenter::LogicalPanelID, board == 9 ? 1 : board);
    }

    QVERIFY(!fixture.presenter->validate(Board(0), changes({{0, Yes}, {28, 1}}), false, false));

    const QString duplicate = QStringLiteral("\n\nDuplicate Logical ID Found: 1\n\tPanel 9\n\tPanel 5");
    QCOMPARE(fixture.presenter->lastValidationResults(Board(0)), duplicate);
    QCOMPARE(fixture.presenter->lastValidationResults(Board(5)), duplicate);
    QVERIFY(!fixture.presenter->savePending());
    // Board 7 was not validated: its module's records were never built.
    PbmUnitConfig empty;
    QCOMPARE(byteDiff(fixture.presenter->pbmImage().unit(1), empty), QString());
    QCOMPARE(fixture.presenter->lastValidationResults(Board(7)), QString());
}

void tst_ValidationFrame::breakersWithinThePanel_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("poles");
    QTest::addColumn<QVariantList>("pending");
    QTest::addColumn<bool>("valid");

    const QString inLine = QStringLiteral("IN-LINE LEFT");
    const QString sideBySide = QStringLiteral("SIDE-BY-SIDE");
    // The panel has 36 poles.
    QTest::newRow("in line, last slot") << inLine << 36 << 1 << QVariantList() << true;
    QTest::newRow("in line, beyond the last slot") << inLine << 37 << 1 << QVariantList() << false;
    QTest::newRow("in line, three poles to the last slot") << inLine << 34 << 3 << QVariantList() << true;
    QTest::newRow("in line, three poles past it") << inLine << 35 << 3 << QVariantList() << false;
    QTest::newRow("side by side, three poles to the last slot") << sideBySide << 32 << 3 << QVariantList() << true;
    QTest::newRow("side by side, three poles past it") << sideBySide << 33 << 3 << QVariantList() << false;
    QTest::newRow("fewer poles, breakers cleared on save")
            << inLine << 30 << 1 << changes({{Presenter::NumPanelBoardPoles, 12}}) << true;
}

void tst_ValidationFrame::breakersWithinThePanel()
{
    QFETCH(QString, layout);
    QFETCH(int, slot);
    QFETCH(int, poles);
    QFETCH(QVariantList, pending);
    QFETCH(bool, valid);

    UnitConfigFixture fixture;
    installPanels(fixture, {5});
    fixture.put(5, Presenter::PanelBoardLayout, layout);
    fixture.put(5, Presenter::NumPanelBoardPoles, 36);
    fixture.put(5, Presenter::BoardName, QStringLiteral("Panel 5"));
    fixture.put(5, branch(3, Presenter::BreakerEnabled), Yes);
    fixture.put(5, branch(3, Presenter::BreakerLabel), QStringLiteral("Pumps"));
    fixture.put(5, branch(3, Presenter::BreakerSlot), slot);
    fixture.put(5, branch(3, Presenter::BreakerNumPoles), poles);

    QCOMPARE(fixture.presenter->validate(Board(5), pending, false, pending.isEmpty()), valid);
    const QString refusal = QStringLiteral("\n\nPanel 5 - Pumps on slot %1 does not fit the 36 poles of the panel.");
    QCOMPARE(fixture.presenter->lastValidationResults(Board(5)), valid ? QString() : refusal.arg(slot));
}

void tst_ValidationFrame::systemWithNothingEnabled()
{
    UnitConfigFixture fixture;
    QVERIFY(fixture.presenter->validate(Board(0), changes({{16, QStringLiteral("50 Hz")}}), false, false));
    QVERIFY(fixture.presenter->savePending());
    fixture.presenter->saveComplete(Board(0), false);
    QVERIFY(!fixture.presenter->savePending());
    QCOMPARE(configurationRecords(), QByteArray(configurationRecords().size(), 0));
}

void tst_ValidationFrame::systemSave()
{
    UnitConfigFixture fixture;
    for (int board : {5, 17})
        fixture.put(board, Presenter::Enabled, Yes);
    // Board 9's module is built but the board is off.
    QVERIFY(fixture.presenter->validate(Board(9), {}, false, true));
    QSignalSpy updated(fixture.presenter.get(), &Presenter::panelConfigUpdateComplete);

    const QVariantList pending = changes({{1, 1.0}, {16, QStringLiteral("50 Hz")}, {40, QStringLiteral("SPARE")}});
    QVERIFY(fixture.presenter->validate(Board(0), pending, false, false));
    fixture.presenter->saveComplete(Board(0), false);

    QVERIFY(storedPbmUnit(0).fcs != 0);
    QCOMPARE(storedPbmPanel(0).nominalFrequency, quint16(500));
    QCOMPARE(storedPbmUnit(2).fcs, quint16(0));
    QCOMPARE(storedPbmPanel(4).fcs, quint16(0));
    SfmUnitConfig sfmUnit;
    GblDataReadSfmUnitConfig(&sfmUnit, 0);
    QCOMPARE(sfmUnit.meteringUpdatePercent, quint16(10));
    QCOMPARE(storedPbmCts(0).fcs, quint16(0));
    QVERIFY(updated.isEmpty());

    // The CT table waits for its own board's save.
    fixture.presenter->saveComplete(Board(5), false);
    QVERIFY(storedPbmCts(0).fcs != 0);
    QCOMPARE(fixture.presenter->settingValue(Board(5), 40).toString(), QStringLiteral("DMIB MAIN"));
}

void tst_ValidationFrame::largeSideA()
{
    UnitConfigFixture fixture;
    fixture.put(5, Presenter::Enabled, Yes);
    fixture.put(5, Presenter::PanelInstalled, Yes);
    fixture.put(5, Presenter::NumPanelBoardPoles, 48);
    fixture.put(6, Presenter::Enabled, Yes);
    fixture.put(6, Presenter::PanelInstalled, Yes);
    for (int slot : {1, 2}) {
        fixture.put(6, branch(slot, Presenter::BreakerEnabled), Yes);
        fixture.put(6, branch(slot, Presenter::BreakerRating), 40);
    }
    QSignalSpy updated(fixture.presenter.get(), &Presenter::panelConfigUpdateComplete);

    QVERIFY(fixture.presenter->validate(Board(5), {}, false, true));
    QCOMPARE(fixture.presenter->pbmImage().unit(0).flags & PbmUnitConfig::CrossConfigEnable, 0);
    fixture.presenter->saveComplete(Board(5), false);

    QCOMPARE(fixture.read(5, Presenter::CTCrossConfig), QVariant(Yes));
    const PbmUnitConfig unit = storedPbmUnit(0);
    QVERIFY(unit.flags & PbmUnitConfig::CrossConfigEnable);
    QVERIFY(unit.fcs != 0);
    QCOMPARE(fixture.read(6, Presenter::PanelInstalled), QVariant(No));
    for (int slot : {1, 2}) {
        QCOMPARE(fixture.read(6, branch(slot, Presenter::BreakerEnabled)), QVariant(No));
        QCOMPARE(fixture.read(6, branch(slot, Presenter::BreakerRating)), QVariant(20));
    }
    const PbmPanelConfig sideB = storedPbmPanel(1);
    QVERIFY(sideB.fcs != 0);
    QCOMPARE(sideB.panelIsInstalled, quint16(0));
    QCOMPARE(sideB.breakerCount, quint16(0));
    QCOMPARE(storedPbmPanel(0).panelSize, quint16(48));
    QCOMPARE(boardsOf(updated), QList<int>({5, 6}));
    QVERIFY(!fixture.presenter->savePending());
}

void tst_ValidationFrame::ctRemap_data()
{
    QTest::addColumn<int>("storedPoles");
    QTest::addColumn<QVariantList>("pending");
    QTest::addColumn<bool>("remapped");

    QTest::newRow("42 to 43 poles") << 42 << changes({{30, 43}}) << true;
    QTest::newRow("48 to 30 poles") << 48 << changes({{30, 30}}) << true;
    QTest::newRow("30 to 42 poles") << 30 << changes({{30, 42}}) << false;
    QTest::newRow("branch interface 1") << 42 << changes({{33, QStringLiteral("MODULE 100A (INV)")}}) << true;
    // The list is in setting order, so an enable (which touches the unit
    // and panel records) always comes first: a scan that stopped once those
    // records were known to change would miss the CT table.
    QTest::newRow("pole count after an enable") << 42 << changes({{0, Yes}, {30, 43}}) << true;
    QTest::newRow("branch interface 2 after an enable")
            << 42 << changes({{0, Yes}, {34, QStringLiteral("MODULE 100A (INV)")}}) << true;
    QTest::newRow("a CT change") << 42 << changes({{37, 500}}) << false;
}

void tst_ValidationFrame::ctRemap()
{
    QFETCH(int, storedPoles);
    QFETCH(QVariantList, pending);
    QFETCH(bool, remapped);

    UnitConfigFixture fixture;
    fixture.put(5, Presenter::NumPanelBoardPoles, storedPoles);
    fixture.put(6, Presenter::PrimaryCtRatio, 777); // B side mains CT 0
    fixture.put(6, 49 + 8 * 20 + Presenter::AutoZeroLevel, 0.75); // B side branch CT 20

    QVERIFY(save(fixture, 5, pending));

    const PbmCtConfig cts = storedPbmCts(0);
    QCOMPARE(cts.cts[51].primaryRatio, quint16(remapped ? 777 : 0));
    QCOMPARE(cts.cts[51 + 6 + 20].autoZeroLevel, remapped ? 0.75f : 0.0f);
    if (remapped || pending.value(37).isValid())
        QCOMPARE(cts.cts[0].primaryRatio, quint16(pending.value(37).isValid() ? 500 : 250));
}

void tst_ValidationFrame::savePendingAndRatingQuestion()
{
    UnitConfigFixture fixture;
    QVERIFY(save(fixture, 5, changes({{452, 300}})));
    QCOMPARE(fixture.presenter->ratingChanges(), QVariantList{5});
    QVERIFY(fixture.presenter->isRatingUpdateScheduled());
    QVERIFY(!fixture.presenter->savePending());

    // The question comes a second after the last save.
    fixture.presenter->saveComplete(Board(5), false);
    QVERIFY(fixture.presenter->isRatingUpdateScheduled());

    UnitConfigFixture import;
    QVERIFY(import.presenter->validate(Board(17), changes({{4141, 300}}), true, false));
    QVERIFY(import.presenter->savePending());
    import.presenter->setSettingValue(Board(17), 4141, 300);
    QCOMPARE(import.presenter->ratingChanges(), QVariantList({17, true, 0}));
    import.presenter->saveComplete(Board(17), true);
    QVERIFY(import.presenter->ratingChanges().isEmpty());
    QVERIFY(!import.presenter->isRatingUpdateScheduled());
    QVERIFY(!import.presenter->savePending());
}

void tst_ValidationFrame::failedValidationCommitsNothing_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<QVariantList>("pending");

    QTest::newRow("duplicate panel number")
            << 5 << changes({{0, Yes}, {28, 4}, {33, QStringLiteral("RETROFIT")}, {40, QStringLiteral("SPARE")}});
    QTest::newRow("duplicate subfeed panelboard number") << 17 << changes({{0, Yes}, {1, 2.0}, {3600, 1}, {4139, 4}});
    QTest::newRow("input 2 without input 1") << 2 << changes({{0, Yes}, {4640, 1}});
}

void tst_ValidationFrame::failedValidationCommitsNothing()
{
    QFETCH(int, board);
    QFETCH(QVariantList, pending);

    UnitConfigFixture fixture;
    installPanels(fixture, {5, 7}, 4);
    for (int b : {17, 18}) {
        fixture.put(b, Presenter::Enabled, Yes);
        fixture.put(b, 4138, Yes);
        fixture.put(b, 4139, 4);
    }
    const QByteArray records = configurationRecords();
    const QMap<QString, QVariant> stored = fixture.store.stored;
    QSignalSpy updated(fixture.presenter.get(), &Presenter::panelConfigUpdateComplete);

    QVERIFY(!fixture.presenter->validate(Board(board), pending, false, false));
    fixture.presenter->saveComplete(Board(board), false);

    QVERIFY(configurationRecords() == records);
    QCOMPARE(fixture.store.stored, stored);
    QVERIFY(updated.isEmpty());
}

void tst_ValidationFrame::failedValidationLeavesNoRecord()
{
    UnitConfigFixture fixture;
    installPanels(fixture, {5, 7}, 4);
    QVERIFY(fixture.presenter->validate(Board(5), {}, false, true));
    fixture.presenter->saveComplete(Board(5), false);
    const PbmUnitConfig committed = storedPbmUnit(0);
    QVERIFY(committed.fcs != 0);

    // Refused: the panel number is board 7's. Its unit record had the
    // other aux sensing.
    const QString aux = fixture.read(5, Presenter::BreakerAuxSensing) == Yes ? No : Yes;
    QVERIFY(!fixture.presenter->validate(Board(5), changes({{Presenter::BreakerAuxSensing, aux}, {28, 4}}), false,
                                         false));

    // A CT label saved on the A side, now large.
    fixture.put(5, Presenter::NumPanelBoardPoles, 48);
    QVERIFY(save(fixture, 5, changes({{36, QStringLiteral("Label")}})));

    PbmUnitConfig expected = committed;
    expected.flags |= PbmUnitConfig::CrossConfigEnable;
    QCOMPARE(recordDiff(storedPbmUnit(0), expected), QString());
    QCOMPARE(fixture.read(5, Presenter::BreakerAuxSensing), QVariant(aux == Yes ? No : Yes));
}

void tst_ValidationFrame::failedSystemValidationKeepsSavePending()
{
    UnitConfigFixture fixture;
    fixture.put(3, Presenter::Enabled, Yes);
    installPanels(fixture, {5, 7}, 4);

    // XFM 1 passes, PBM 1 clashes with PBM 2.
    QVERIFY(!fixture.presenter->validate(Board(0), changes({{26, Yes}}), false, false));
    QVERIFY(fixture.presenter->lastValidationResults(Board(3)).isEmpty());
    QVERIFY(fixture.presenter->lastValidationResults(Board(5)).contains(QStringLiteral("Duplicate Logical ID")));
    QVERIFY(!fixture.presenter->savePending());
}

void tst_ValidationFrame::systemSaveRecordsMatchTheStore_data()
{
    QTest::addColumn<QVariantList>("pending");

    const QString volts = QStringLiteral("480 V");
    QTest::newRow("voltage and over-voltage threshold")
            << changes({{Presenter::MainsVoltageRating, volts}, {Presenter::OverVoltageAlarmThreshold, 10}});
    QTest::newRow("voltage and under-voltage alarm enable")
            << changes({{Presenter::MainsVoltageRating, volts}, {Presenter::UnderVoltageAlarmEnabled, Yes}});
    QTest::newRow("voltage, thresholds and enables")
            << changes({{Presenter::MainsVoltageRating, volts}, {Presenter::OverVoltageAlarmThreshold, 9},
                        {Presenter::UnderVoltageAlarmThreshold, 11}, {Presenter::OverVoltageAlarmEnabled, Yes},
                        {Presenter::UnderVoltageAlarmEnabled, Yes}});
}

void tst_ValidationFrame::systemSaveRecordsMatchTheStore()
{
    QFETCH(QVariantList, pending);

    UnitConfigFixture fixture;
    for (int board : {3, 4})
        fixture.put(board, Presenter::Enabled, Yes);
    fixture.put(3, Presenter::XfmrOutputPowerRating, 150);
    fixture.put(0, Presenter::OverVoltageAlarmEnabled, No);
    fixture.put(0, Presenter::UnderVoltageAlarmEnabled, No);
    commitFromStore(fixture, 3);

    // What the system screen does on Save.
    QVERIFY(save(fixture, 0, pending));

    const XfmUnitConfig committed = storedXfmUnit(0);
    QCOMPARE(committed.mainOutputVoltageRating, quint16(480));
    QCOMPARE(committed.mainCurrentRating, quint16(180));
    const auto pendingOr = [&](int setting, const QVariant &stored) {
        return pending.value(setting).isValid() ? pending.value(setting) : stored;
    };
    QCOMPARE(int(committed.outputOvSetpoint), pendingOr(Presenter::OverVoltageAlarmThreshold, 6).toInt());
    QCOMPARE(int(committed.outputUvSetpoint), pendingOr(Presenter::UnderVoltageAlarmThreshold, 13).toInt());
    QCOMPARE(committed.eventEnabled(XfmUnitConfig::OutputOvEnable),
             pendingOr(Presenter::OverVoltageAlarmEnabled, No) == Yes);
    QCOMPARE(committed.eventEnabled(XfmUnitConfig::OutputUvEnable),
             pendingOr(Presenter::UnderVoltageAlarmEnabled, No) == Yes);
    QVERIFY(!fixture.presenter->savePending());
    // The record is the one the finished store yields.
    QVERIFY(fixture.presenter->validate(Board(3), {}, false, true));
    QCOMPARE(recordDiff(committed, fixture.presenter->xfmImage().unit(0)), QString());
}

void tst_ValidationFrame::masterMoveUnmasksTheNewMaster_data()
{
    QTest::addColumn<QList<int>>("enabled");
    QTest::addColumn<QString>("newMaster");

    QTest::newRow("to the next panel board") << QList<int>{7, 8, 11, 12} << QStringLiteral("PBM 4");
    QTest::newRow("to XFM 1") << QList<int>{3, 7, 8} << QStringLiteral("XFM 1");
    QTest::newRow("to a subfeed module") << QList<int>{7, 8, 19} << QStringLiteral("SFM 3");
}

void tst_ValidationFrame::masterMoveUnmasksTheNewMaster()
{
    QFETCH(QList<int>, enabled);
    QFETCH(QString, newMaster);

    UnitConfigFixture fixture;
    fixture.put(0, Presenter::MainsEventMaster, QStringLiteral("PBM 2"));
    for (int setting : {Presenter::FrequencyDeviationAlarmEnabled, Presenter::OverVoltageAlarmEnabled,
                        Presenter::UnderVoltageAlarmEnabled})
        fixture.put(0, setting, Yes);
    int panelId = 0;
    for (int board : enabled) {
        fixture.put(board, Presenter::Enabled, Yes);
        if (board >= 5 && board <= 16) {
            fixture.put(board, Presenter::PanelInstalled, Yes);
            fixture.put(board, Presenter::LogicalPanelID, ++panelId);
        }
    }
    // The unit holds every board's records, the alarms masked off all but
    // the master's.
    for (int board : enabled)
        commitFromStore(fixture, board);

    // The master board goes off, saved as the configuration screen does.
    QVERIFY(save(fixture, 7, changes({{Presenter::Enabled, No}})));
    QCOMPARE(fixture.read(0, Presenter::MainsEventMaster), QVariant(newMaster));

    const quint16 allMainsAlarms = 7;
    if (newMaster == QLatin1String("XFM 1")) {
        const XfmUnitConfig xfm = storedXfmUnit(0);
        QVERIFY(xfm.eventEnabled(XfmUnitConfig::OutputOvEnable));
        QVERIFY(xfm.eventEnabled(XfmUnitConfig::OutputUvEnable));
        QVERIFY(xfm.eventEnabled(XfmUnitConfig::OutputFreqDevEnable));
        QVERIFY(fixture.presenter->validate(Board(3), {}, false, true));
        QCOMPARE(recordDiff(xfm, fixture.presenter->xfmImage().unit(0)), QString());
    } else if (newMaster == QLatin1String("PBM 4")) {
        for (int side : {0, 1}) {
            const PbmPanelConfig panel = storedPbmPanel(6 + side);
            QCOMPARE(panel.panelEventEnables, allMainsAlarms);
            QVERIFY(fixture.presenter->validate(Board(11 + side), {}, false, true));
            QCOMPARE(recordDiff(panel, fixture.presenter->pbmImage().panel(3, side)), QString());
        }
    } else {
        SfmPanelConfig panel;
        GblDataReadSfmPanelConfig(&panel, 2);
        QCOMPARE(panel.panelEventEnables, allMainsAlarms);
        QVERIFY(fixture.presenter->validate(Board(19), {}, false, true));
        QCOMPARE(recordDiff(panel, fixture.presenter->sfmImage().panel(2)), QString());
    }
}

void tst_ValidationFrame::saveQuestion_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("sideAPoles");
    QTest::addColumn<QVariantList>("pending");
    QTest::addColumn<QString>("question");

    const QString a = QStringLiteral("PBM 1 - Unit and A Side");
    const QString b = QStringLiteral("PBM 1 - B Side");
    QTest::newRow("layout") << 5 << 42 << changes({{29, QStringLiteral("IN-LINE RIGHT")}})
                            << QStringLiteral("Changing this clears all 3 breakers of %1. Continue?").arg(a);
    QTest::newRow("fewer poles") << 5 << 42 << changes({{30, 10}})
                                 << QStringLiteral("Changing this clears all 3 breakers of %1. Continue?").arg(a);
    QTest::newRow("mains CT interface") << 6 << 42 << changes({{32, QStringLiteral("RETROFIT")}})
                                        << QStringLiteral("Changing this clears the breaker of %1. Continue?").arg(b);
    QTest::newRow("large A side") << 5 << 42 << changes({{30, 60}})
                                  << QStringLiteral("Changing this clears all 3 breakers of %1 and the breaker of %2. "
                                                    "%2 will no longer be installed. Continue?").arg(a, b);
    QTest::newRow("B side of a large A side")
            << 6 << 48 << changes({{29, QStringLiteral("IN-LINE RIGHT")}})
            << QStringLiteral("Changing this clears the breaker of %1 and all 3 breakers of %2. Continue?").arg(b, a);
    const QString leaves = QStringLiteral("will no longer be enabled: it leaves Initialize Boards, the update wizard "
                                          "and the one-line, and stays here as \"Not enabled\". Continue?");
    const QString leave = QStringLiteral("will no longer be enabled: they leave Initialize Boards, the update wizard "
                                         "and the one-line, and stay here as \"Not enabled\". Continue?");
    QTest::newRow("B side switched off") << 6 << 42 << changes({{0, No}}) << b + QLatin1Char(' ') + leaves;
    QTest::newRow("A side switched off, with its B side")
            << 5 << 42 << changes({{0, No}}) << a + QStringLiteral(" and ") + b + QLatin1Char(' ') + leave;
    QTest::newRow("XFM 1 switched off, with input 1")
            << 3 << 42 << changes({{0, No}}) << QStringLiteral("XFM 1 and INPUT 1 ") + leave;
    QTest::newRow("a new layout on a board switched off")
            << 6 << 42 << changes({{0, No}, {29, QStringLiteral("IN-LINE RIGHT")}})
            << QStringLiteral("Changing this clears the breaker of %1. %1 ").arg(b) + leaves;
    QTest::newRow("a board that is off switched off") << 7 << 42 << changes({{0, No}}) << QString();
    QTest::newRow("a board switched on") << 7 << 42 << changes({{0, Yes}}) << QString();
    QTest::newRow("breaker change") << 5 << 42 << changes({{branch(3, 452), 60}}) << QString();
    QTest::newRow("no breakers to clear") << 7 << 42 << changes({{30, 10}}) << QString();
    QTest::newRow("subfeed module") << 17 << 42 << changes({{30, 4}}) << QString();
}

void tst_ValidationFrame::saveQuestion()
{
    QFETCH(int, board);
    QFETCH(int, sideAPoles);
    QFETCH(QVariantList, pending);
    QFETCH(QString, question);

    UnitConfigFixture fixture;
    installPanels(fixture, {5, 6});
    fixture.put(5, Presenter::NumPanelBoardPoles, sideAPoles);
    for (int slot : {1, 3, 20})
        fixture.put(5, branch(slot, Presenter::BreakerEnabled), Yes);
    fixture.put(6, branch(2, Presenter::BreakerEnabled), Yes);
    fixture.put(17, 4176, Yes); // subfeed 1
    fixture.put(3, Presenter::Enabled, Yes);
    fixture.put(1, Presenter::Enabled, Yes);

    QCOMPARE(fixture.presenter->saveQuestion(Board(board), pending), question);
    // What the question names is what the save clears.
    if (question.startsWith(QLatin1String("Changing")) && board == 5) {
        QVERIFY(save(fixture, board, pending));
        QVERIFY(fixture.presenter->breakerList(Board(5)).isEmpty());
    }
}

void tst_ValidationFrame::saveStoresWhatItValidated_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<QVariantList>("pending");
    QTest::addColumn<QVariantList>("stored"); // setting, value: what the store then holds

    const int mainsOn = 3689 + Presenter::BreakerEnabled;
    const int mainsId = 3689 + Presenter::LogicalBreakerID;
    const int firstSubfeedOn = 3727 + Presenter::BreakerEnabled;
    const QString east = QStringLiteral("East Wing");
    // As the screen sends it: the switch, with the number and name it
    // proposed and the user then typed over.
    QTest::newRow("subfeed panelboard switched on and named")
            << 18 << changes({{mainsOn, Yes}, {mainsId, 2}, {Presenter::BoardName, east}})
            << QVariantList{Presenter::BoardName, east, Presenter::LogicalPanelID, 2, mainsId, 2};
    QTest::newRow("subfeed panelboard switched on with its number")
            << 18 << changes({{mainsOn, Yes}, {mainsId, 2}})
            << QVariantList{Presenter::BoardName, QStringLiteral("Pumps"), Presenter::LogicalPanelID, 2, mainsId, 2};
    QTest::newRow("subfeed panelboard switched on alone")
            << 18 << changes({{mainsOn, Yes}})
            << QVariantList{Presenter::BoardName, QStringLiteral("Subfeed PB 2"), Presenter::LogicalPanelID, 2,
                            mainsId, 2};
    QTest::newRow("panel installed alone")
            << 7 << changes({{Presenter::PanelInstalled, Yes}})
            << QVariantList{Presenter::BoardName, QStringLiteral("Branch PB 1"), Presenter::LogicalPanelID, 1};
    // A number of 0 that the save holds is the one the board keeps: no
    // number is handed out beside it, nor a name made from one.
    QTest::newRow("subfeed panelboard switched on, numbered 0")
            << 18 << changes({{mainsOn, Yes}, {mainsId, 0}})
            << QVariantList{Presenter::BoardName, QStringLiteral("Pumps"), Presenter::LogicalPanelID, 0, mainsId, 0};
    QTest::newRow("panel installed, numbered 0")
            << 7 << changes({{Presenter::PanelInstalled, Yes}, {Presenter::LogicalPanelID, 0}})
            << QVariantList{Presenter::BoardName, QStringLiteral("Pumps"), Presenter::LogicalPanelID, 0};
    QTest::newRow("subfeed switched on, numbered 0")
            << 18 << changes({{firstSubfeedOn, Yes}, {firstSubfeedOn + 1, 0}})
            << QVariantList{firstSubfeedOn + 1, 0, firstSubfeedOn + 2, QStringLiteral("Chiller")};
}

void tst_ValidationFrame::saveStoresWhatItValidated()
{
    QFETCH(int, board);
    QFETCH(QVariantList, pending);
    QFETCH(QVariantList, stored);

    UnitConfigFixture fixture;
    // Another subfeed panelboard holds panel number 1.
    fixture.put(17, Presenter::Enabled, Yes);
    fixture.put(17, 3689 + Presenter::BreakerEnabled, Yes);
    fixture.put(17, 3689 + Presenter::LogicalBreakerID, 1);
    fixture.put(board, Presenter::Enabled, Yes);
    fixture.put(board, Presenter::BoardName, QStringLiteral("Pumps"));
    if (App::BoardIndex::isSfm(board))
        fixture.put(board, 3727 + Presenter::BreakerLabel, QStringLiteral("Chiller"));
    commitFromStore(fixture, board);

    QVERIFY2(save(fixture, board, pending), qPrintable(fixture.presenter->lastValidationResults(Board(board))));
    for (int i = 0; i + 1 < stored.size(); i += 2)
        QCOMPARE(fixture.read(board, stored.at(i).toInt()).toString(), stored.at(i + 1).toString());
    QCOMPARE(panelRecordAgainstStore(fixture, board), QString());
}

void tst_ValidationFrame::breakersDoNotShareSlots_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QVariantList>("breakers"); // enabled: slot, poles
    QTest::addColumn<QVariantList>("pending");
    QTest::addColumn<bool>("import");
    QTest::addColumn<QStringList>("clashes"); // empty: taken

    const QString inLine = QStringLiteral("IN-LINE LEFT");
    const QString sideBySide = QStringLiteral("SIDE-BY-SIDE");
    const QString clash = QStringLiteral("Panel 5 - Branch %1 on slot %1 takes slot %2, which Branch %3 on slot %3 holds.");
    // The add-breaker wizard's three poles from slot 6, side by side.
    const QVariantList newThreePoles = changes({{branch(6, Presenter::BreakerEnabled), Yes},
                                                {branch(6, Presenter::BreakerNumPoles), 3}});
    QTest::newRow("three poles over two breakers, side by side")
            << sideBySide << QVariantList{8, 1, 10, 1} << newThreePoles << false
            << QStringList{clash.arg(6).arg(8).arg(8), clash.arg(6).arg(10).arg(10)};
    QTest::newRow("three poles beside them, in line")
            << inLine << QVariantList{9, 1, 10, 1} << newThreePoles << false << QStringList();
    QTest::newRow("three poles over the second pole of a breaker, in line")
            << inLine << QVariantList{4, 3} << newThreePoles << false
            << QStringList{QStringLiteral("Panel 5 - Branch 6 on slot 6 takes slot 6, which Branch 4 on slot 4 holds.")};
    QTest::newRow("a breaker grown over its neighbour")
            << inLine << QVariantList{5, 1, 6, 1} << changes({{branch(5, Presenter::BreakerNumPoles), 2}}) << false
            << QStringList{clash.arg(5).arg(6).arg(6)};
    QTest::newRow("the neighbour switched off in the same save")
            << inLine << QVariantList{5, 1, 6, 1}
            << changes({{branch(5, Presenter::BreakerNumPoles), 2}, {branch(6, Presenter::BreakerEnabled), No}})
            << false << QStringList();
    QTest::newRow("an import's layout that brings breakers together")
            << sideBySide << QVariantList{1, 3, 2, 1} << changes({{Presenter::PanelBoardLayout, inLine}}) << true
            << QStringList{QStringLiteral("Panel 5 - Branch 1 on slot 1 takes slot 2, which Branch 2 on slot 2 holds.")};
    // A clash stored before is the one save's that makes it.
    QTest::newRow("a save that moves no breaker")
            << inLine << QVariantList{5, 2, 6, 1} << changes({{Presenter::BoardName, QStringLiteral("Panel 5")}})
            << false << QStringList();
}

void tst_ValidationFrame::breakersDoNotShareSlots()
{
    QFETCH(QString, layout);
    QFETCH(QVariantList, breakers);
    QFETCH(QVariantList, pending);
    QFETCH(bool, import);
    QFETCH(QStringList, clashes);

    UnitConfigFixture fixture;
    installPanels(fixture, {5});
    fixture.put(5, Presenter::PanelBoardLayout, layout);
    fixture.put(5, Presenter::BoardName, QStringLiteral("Panel 5"));
    for (int i = 0; i + 1 < breakers.size(); i += 2) {
        const int slot = breakers.at(i).toInt();
        fixture.put(5, branch(slot, Presenter::BreakerEnabled), Yes);
        fixture.put(5, branch(slot, Presenter::BreakerNumPoles), breakers.at(i + 1));
    }
    const QByteArray records = configurationRecords();

    QCOMPARE(fixture.presenter->validate(Board(5), pending, import, false), clashes.isEmpty());
    QStringList messages = fixture.presenter->lastValidationResults(Board(5)).split(QStringLiteral("\n\n"),
                                                                                      Qt::SkipEmptyParts);
    QCOMPARE(messages, clashes);
    QCOMPARE(fixture.presenter->slotClashes(Board(5), pending).isEmpty(), clashes.isEmpty());
    if (!clashes.isEmpty()) {
        fixture.presenter->saveComplete(Board(5), import);
        QCOMPARE(configurationRecords(), records);
    }
}

void tst_ValidationFrame::fewerPolesClearTheWholePanel()
{
    UnitConfigFixture fixture;
    installPanels(fixture, {5});
    fixture.put(5, Presenter::NumPanelBoardPoles, 42);
    for (int slot = 1; slot <= 40; ++slot)
        fixture.put(5, branch(slot, Presenter::BreakerEnabled), Yes);
    commitFromStore(fixture, 5);
    const QVariantList pending = changes({{Presenter::NumPanelBoardPoles, 36}});

    QCOMPARE(fixture.presenter->saveQuestion(Board(5), pending),
             QStringLiteral("Changing this clears all 40 breakers of PBM 1 - Unit and A Side. Continue?"));
    QVERIFY(save(fixture, 5, pending));

    // Nothing stays enabled, beyond the new count least of all.
    for (int slot = 1; slot <= 84; ++slot)
        QCOMPARE(fixture.read(5, branch(slot, Presenter::BreakerEnabled)), QVariant(No));
    const PbmPanelConfig panel = storedPbmPanel(0);
    QCOMPARE(panel.panelSize, quint16(36));
    QCOMPARE(panel.breakerCount, quint16(0));
    // A later save rebuilds the same record, and back to 42 poles there is
    // nothing left to clear.
    QVERIFY(fixture.presenter->validate(Board(5), {}, false, true));
    QCOMPARE(fixture.presenter->pbmImage().panel(0, 0).breakerCount, quint16(0));
    QCOMPARE(fixture.presenter->saveQuestion(Board(5), changes({{Presenter::NumPanelBoardPoles, 42}})), QString());
}

void tst_ValidationFrame::refusedPanel()
{
    UnitConfigFixture fixture;
    PbmPanelConfig sideA;
    sideA.panelSize = 48;
    GblDataWritePbmPanelConfig(&sideA, 0);
    QSignalSpy updated(fixture.presenter.get(), &Presenter::panelConfigUpdateComplete);

    // An import checks against its own side A, which the store then refuses.
    QVERIFY(fixture.presenter->validate(Board(6), changes({{26, Yes}}), true, false));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("PBM panel record of module 0 was not written")));
    fixture.presenter->saveComplete(Board(6), true);

    QVERIFY(updated.isEmpty());
    QCOMPARE(storedPbmPanel(1).fcs, quint16(0));
    QVERIFY(!fixture.presenter->savePending());
}

void tst_ValidationFrame::boardsOutsideTheUnit()
{
    UnitConfigFixture fixture;
    QVERIFY(fixture.presenter->validate(Board(5), {}, false, true));
    QVERIFY(fixture.presenter->savePending());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot validate board 23")));
    QVERIFY(!fixture.presenter->validate(Board(23), {}, false, true));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot save board -1")));
    fixture.presenter->saveComplete(Board(-1), false);
    QVERIFY(fixture.presenter->savePending());
    QCOMPARE(fixture.presenter->lastValidationResults(Board(23)), QString());

    fixture.presenter->clearPanel(Board(40));
    fixture.presenter->deleteBreaker(Board(40), 1);
    QCOMPARE(configurationRecords(), QByteArray(configurationRecords().size(), 0));
    QVERIFY(fixture.store.stored.isEmpty());
}

void tst_ValidationFrame::selectedBoardForms()
{
    UnitConfigFixture fixture;
    fixture.selectBoard(17);
    QSignalSpy updated(fixture.presenter.get(), &Presenter::panelConfigUpdateComplete);

    QVERIFY(fixture.presenter->validate(changes({{0, Yes}})));
    fixture.presenter->setSettingValue(0, Yes);
    fixture.presenter->saveComplete();

    QCOMPARE(fixture.read(17, 0), QVariant(Yes));
    QCOMPARE(boardsOf(updated), QList<int>{17});
    SfmUnitConfig unit;
    GblDataReadSfmUnitConfig(&unit, 0);
    QVERIFY(unit.fcs != 0);
}

QTEST_GUILESS_MAIN(tst_ValidationFrame)
#include "tst_validationframe.moc"

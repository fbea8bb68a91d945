/*
 * Checks how records changed in the global data reach the board settings through
 * refreshFromDevice(). The usual path is to read a record, change some fields, write it back,
 * refresh, and compare the settings and the signals caught by Signals. The refresh reacts to
 * differences from what the presenter has already seen, so an unchanged record causes neither
 * writes nor signals. Record indexes start at 0 and are not board numbers: transformer record 0 is
 * board 3, panel records 0 and 1 are boards 5 and 6, and subfeed record 1 is board 18.
 */
#include "recordhelpers.h"
#include "unitconfigfixture.h"

#include <QSignalSpy>
#include <QTest>

#include <cstring>

namespace {

const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");

// Setting number of a breaker member on a panel side, where slot 0 is the mains breaker. Slot 1
// lies 38 above it and later slots 37 apart, hence the separate case: slot 4 gives member + 149,
// slot 84 member + 3109.
constexpr int pbm(int slot, int member)
{
    return member + (slot == 0 ? 0 : 37 * slot + 1);
}
// The same for a subfeed module, whose breakers lie higher: slot 0 gives member + 3689, slot 4
// member + 3838 and slot 12 member + 4134.
constexpr int sfm(int slot, int member)
{
    return member + (slot == 0 ? 3689 : 3690 + 37 * slot);
}

// Returns a copy of the record. A change reaches the global data only when the copy is written
// back with the matching GblDataWrite function.
XfmUnitConfig storedXfmUnit(int x)
{
    XfmUnitConfig record;
    GblDataReadXfmUnitConfig(&record, unsigned(x));
    return record;
}

PbmPanelConfig storedPbmPanel(int index)
{
    PbmPanelConfig record;
    GblDataReadPbmPanelConfig(&record, unsigned(index));
    return record;
}

SfmPanelConfig storedSfmPanel(int x)
{
    SfmPanelConfig record;
    GblDataReadSfmPanelConfig(&record, unsigned(x));
    return record;
}

// Fills a fixed text field of a record. Taking the array by reference lets the compiler deduce N,
// so a plain pointer is refused.
template<std::size_t N>
void setText(char (&field)[N], const char *text)
{
    // Clearing the whole field removes the rest of a longer old text and, as at most N - 1
    // characters are copied, keeps a terminating zero.
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

// The signals a refresh may send.
struct Signals
{
    // The spies count from here on, so signals of an earlier init() or selectBoard() are not
    // included.
    explicit Signals(Presenter *presenter)
        : updates(presenter, &Presenter::panelConfigUpdateComplete)
        , reloads(presenter, &Pelmora::IConfigureUnitPresenter::selectedItemChanged)
    {
    }
    // Lists the announced boards in the order of the signals and keeps repeats: {3, 3} means that
    // board 3 was announced twice.
    QList<int> updated() const
    {
        QList<int> boards;
        for (const QList<QVariant> &signal : updates)
            boards << signal.at(0).toInt();
        return boards;
    }
    QSignalSpy updates;
    QSignalSpy reloads;
};

} // namespace

class tst_DeviceRefresh : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // No record changed since the presenter loaded them: nothing.
    void nothingChanged();
    // A transformer CT record alone: its CT settings, one announcement.
    void transformerCtOnly();
    // A record's copy of a system setting is put right from the system.
    void transformerSystemCopy();
    // The branch entries name their slots; the others are switched off.
    void panelBreakerSlots();
    // Counts and slots outside the record or the board are bounded.
    void panelRecordBounds();
    // A neutral position is compared as the record encodes it.
    void neutralPosition_data();
    void neutralPosition();
    // The panel's reload follows either of its sides.
    void panelSelection_data();
    void panelSelection();
    // A subfeed module's mains position and its subfeed entries.
    void subfeedPanel();
};

void tst_DeviceRefresh::nothingChanged()
{
    UnitConfigFixture fixture;
    // Loads the records before the spies exist, so its own signals do not disturb the zero counts
    // below.
    fixture.presenter->init();
    Signals spies(fixture.presenter.get());
    const auto before = fixture.store.stored;
    fixture.presenter->refreshFromDevice();
    QCOMPARE(fixture.store.stored, before);
    QCOMPARE(spies.updates.count(), 0);
    QCOMPARE(spies.reloads.count(), 0);
}

void tst_DeviceRefresh::transformerCtOnly()
{
    UnitConfigFixture fixture;
    Signals spies(fixture.presenter.get());
    XfmCtConfig cts;
    GblDataReadXfmCtConfig(&cts, 0);
    // One field of one record differs; the transformer's unit record stays as it was.
    cts.cts[1].primaryRatio = 1500;
    GblDataWriteXfmCtConfig(&cts, 0);

    fixture.presenter->refreshFromDevice();
    QCOMPARE(fixture.read(3, 4643).toInt(), 1500);
    QCOMPARE(spies.updated(), QList<int>({3}));

    // Seen: a second refresh does nothing.
    fixture.presenter->refreshFromDevice();
    // The list keeps growing, so the same single entry means that the second refresh sent nothing.
    QCOMPARE(spies.updated(), QList<int>({3}));
}

void tst_DeviceRefresh::transformerSystemCopy()
{
    UnitConfigFixture fixture;
    // Held beyond the editor's 2: the record carries it all the same.
    fixture.put(0, Presenter::COVLevel, 2.5);
    fixture.put(3, Presenter::Enabled, Yes);
    Signals spies(fixture.presenter.get());
    XfmUnitConfig unit = storedXfmUnit(0);
    // The record holds tenths of a percent: 30 is 3.0, while the system's 2.5 corresponds to 25.
    unit.meteringUpdatePercent = 30;
    GblDataWriteXfmUnitConfig(&unit, 0);

    fixture.presenter->refreshFromDevice();
    // The system setting wins: the record is rewritten to match it, and the setting itself is not
    // touched.
    QCOMPARE(storedXfmUnit(0).meteringUpdatePercent, quint16(25));
    QCOMPARE(fixture.read(0, Presenter::COVLevel).toDouble(), 2.5);
    // This one refresh announces board 3 twice, whereas the CT change above gives a single
    // announcement.
    QCOMPARE(spies.updated(), QList<int>({3, 3}));
}

void tst_DeviceRefresh::panelBreakerSlots()
{
    UnitConfigFixture fixture;
    // All slots start enabled except slot 4, so the refresh has to switch in both directions: slot
    // 4 on, and the slots without an entry off.
    for (int slot = 1; slot <= 84; ++slot)
        fixture.put(5, pbm(slot, Presenter::BreakerEnabled), Yes);
    fixture.put(5, pbm(4, Presenter::BreakerEnabled), No);
    PbmPanelConfig panel = storedPbmPanel(0);
    panel.breakerCount = 2;
    // An entry's place in the array is not its slot: entry 0 describes slot 4 and entry 1 slot 9.
    panel.breakers[0].slotNumber = 4;
    panel.breakers[0].breakerRating = 20;
    panel.breakers[0].poleCount = 1;
    setText(panel.breakers[0].name, "Pump");
    panel.breakers[1].slotNumber = 9;
    panel.breakers[1].breakerRating = 30;
    panel.breakers[1].poleCount = 2;
    setText(panel.breakers[1].name, "Lights");
    GblDataWritePbmPanelConfig(&panel, 0);

    fixture.presenter->refreshFromDevice();
    QCOMPARE(fixture.read(5, pbm(4, Presenter::BreakerEnabled)).toString(), Yes);
    QCOMPARE(fixture.read(5, pbm(4, Presenter::BreakerLabel)).toString(), QStringLiteral("Pump"));
    QCOMPARE(fixture.read(5, pbm(4, Presenter::BreakerRating)).toInt(), 20);
    QCOMPARE(fixture.read(5, pbm(9, Presenter::BreakerEnabled)).toString(), Yes);
    QCOMPARE(fixture.read(5, pbm(9, Presenter::BreakerLabel)).toString(), QStringLiteral("Lights"));
    QCOMPARE(fixture.read(5, pbm(9, Presenter::BreakerNumPoles)).toInt(), 2);
    int off = 0;
    for (int slot = 1; slot <= 84; ++slot) {
        if (fixture.read(5, pbm(slot, Presenter::BreakerEnabled)).toString() == No)
            ++off;
    }
    // 84 slots less the two named by entries.
    QCOMPARE(off, 82);
    // The mains breaker is enabled by its record.
    QCOMPARE(fixture.read(5, Presenter::BreakerEnabled).toString(), Yes);
}

void tst_DeviceRefresh::panelRecordBounds()
{
    UnitConfigFixture fixture;
    fixture.put(5, Presenter::NumPanelBoardPoles, 42);
    fixture.put(6, Presenter::NumPanelBoardPoles, 30);
    PbmPanelConfig sideA = storedPbmPanel(0);
    sideA.panelSize = 200;
    // More than the array holds; the refresh must stop at the end of the array and not follow this
    // count.
    sideA.breakerCount = 200;
    for (int n = 0; n < PbmPanelConfig::NumBreakers; ++n) {
        sideA.breakers[n].slotNumber = quint8(n + 1);
        sideA.breakers[n].breakerRating = 15;
    }
    // Outside the 84 slots, so this entry is skipped. Slot 1 is then named by no entry and goes
    // off, while the last slot, from entry 83, is still read.
    sideA.breakers[0].slotNumber = 90;
    GblDataWritePbmPanelConfig(&sideA, 0);
    PbmPanelConfig sideB = storedPbmPanel(1);
    // Refused for the B side, which keeps its 30, although the A side accepts 84 at the end of
    // this test.
    sideB.panelSize = 48;
    GblDataWritePbmPanelConfig(&sideB, 1);

    fixture.presenter->refreshFromDevice();
    QCOMPARE(fixture.read(5, Presenter::NumPanelBoardPoles).toInt(), 42);
    QCOMPARE(fixture.read(6, Presenter::NumPanelBoardPoles).toInt(), 30);
    QCOMPARE(fixture.read(5, pbm(1, Presenter::BreakerEnabled)).toString(), No);
    QCOMPARE(fixture.read(5, pbm(2, Presenter::BreakerEnabled)).toString(), Yes);
    QCOMPARE(fixture.read(5, pbm(84, Presenter::BreakerEnabled)).toString(), Yes);
    QCOMPARE(fixture.read(5, pbm(84, Presenter::BreakerRating)).toInt(), 15);

    // Within its limit the size is taken.
    sideA = storedPbmPanel(0);
    sideA.panelSize = 84;
    GblDataWritePbmPanelConfig(&sideA, 0);
    fixture.presenter->refreshFromDevice();
    QCOMPARE(fixture.read(5, Presenter::NumPanelBoardPoles).toInt(), 84);
}

void tst_DeviceRefresh::neutralPosition_data()
{
    QTest::addColumn<int>("poles");
    QTest::addColumn<int>("stored");   // option index
    QTest::addColumn<int>("recorded"); // Neutral Position byte
    QTest::addColumn<int>("expected"); // option index
    // Left is recorded as 1; right is recorded as 1 for one pole and as 3 for three. With one pole
    // the byte 1 therefore fits both, and the stored option is kept. With three poles the byte
    // decides.
    QTest::newRow("1 pole right, written 1") << 1 << 2 << 1 << 2;
    QTest::newRow("1 pole left") << 1 << 1 << 1 << 1;
    QTest::newRow("3 poles right") << 3 << 2 << 3 << 2;
    QTest::newRow("3 poles left to right") << 3 << 1 << 3 << 2;
    QTest::newRow("right to left") << 3 << 2 << 1 << 1;
    QTest::newRow("none") << 2 << 2 << 0 << 0;
}

void tst_DeviceRefresh::neutralPosition()
{
    QFETCH(int, poles);
    QFETCH(int, stored);
    QFETCH(int, recorded);
    QFETCH(int, expected);
    UnitConfigFixture fixture;
    const int setting = pbm(7, Presenter::NeutralLocation);
    // The table holds option indexes, so they are converted to the setting's value here and back
    // again in the final check.
    fixture.put(5, setting, fixture.presenter->valueForOption(Board(5), setting, stored));
    PbmPanelConfig panel = storedPbmPanel(0);
    panel.breakerCount = 1;
    panel.breakers[0].slotNumber = 7;
    panel.breakers[0].poleCount = quint8(poles);
    panel.breakers[0].neutralPosition = quint8(recorded);
    GblDataWritePbmPanelConfig(&panel, 0);

    fixture.presenter->refreshFromDevice();
    QCOMPARE(fixture.presenter->optionForValueBoard(Board(5), setting, fixture.read(5, setting)), expected);
}

void tst_DeviceRefresh::panelSelection_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("reloads");
    // A write into the selected board's own group reloads it by itself, so
    // each row changes the side that is not selected.
    QTest::newRow("A selected, B changed") << 5 << 1 << 1;
    QTest::newRow("B selected, A changed") << 6 << 0 << 1;
    QTest::newRow("other panel selected") << 7 << 0 << 0;
}

void tst_DeviceRefresh::panelSelection()
{
    QFETCH(int, selected);
    QFETCH(int, side);
    QFETCH(int, reloads);
    UnitConfigFixture fixture;
    // The selection is made before the spies are attached, so that its own signals are not counted
    // as reloads.
    fixture.selectBoard(selected);
    QCOMPARE(int(fixture.presenter->selectedBoard()), selected);
    Signals spies(fixture.presenter.get());
    PbmPanelConfig panel = storedPbmPanel(side);
    setText(panel.panelName, "Kitchen");
    GblDataWritePbmPanelConfig(&panel, unsigned(side));

    fixture.presenter->refreshFromDevice();
    QCOMPARE(fixture.read(5 + side, Presenter::BoardName).toString(), QStringLiteral("Kitchen"));
    QCOMPARE(spies.reloads.count(), reloads);
}

void tst_DeviceRefresh::subfeedPanel()
{
    UnitConfigFixture fixture;
    fixture.put(18, Presenter::BoardName, QStringLiteral("Kept"));
    SfmPanelConfig panel = storedSfmPanel(1);
    // Position 0 means that the module has no mains breaker, so slot 0 is expected to be off.
    panel.mainBreaker.position = 0;
    panel.subfeedCount = 40;
    // Clears the slot numbers, so that only the entries filled in below name a slot. A slot number
    // of 0 must not be taken for the mains breaker.
    for (int n = 0; n < SfmPanelConfig::NumSubfeeds; ++n)
        panel.subfeeds[n].slotNumber = 0;
    panel.subfeeds[0].slotNumber = 4;
    panel.subfeeds[0].breakerRating = 250;
    // One beyond the last subfeed, 12. The entry is skipped without ending the walk, as entry 2
    // must still reach slot 9.
    panel.subfeeds[1].slotNumber = 13;
    panel.subfeeds[2].slotNumber = 9;
    panel.subfeeds[2].breakerRating = 400;
    GblDataWriteSfmPanelConfig(&panel, 1);

    fixture.presenter->refreshFromDevice();
    // An empty name keeps the stored one.
    QCOMPARE(fixture.read(18, Presenter::BoardName).toString(), QStringLiteral("Kept"));
    QCOMPARE(fixture.read(18, sfm(0, Presenter::BreakerEnabled)).toString(), No);
    QCOMPARE(fixture.read(18, sfm(4, Presenter::BreakerEnabled)).toString(), Yes);
    QCOMPARE(fixture.read(18, sfm(4, Presenter::BreakerRating)).toInt(), 250);
    QCOMPARE(fixture.read(18, sfm(9, Presenter::BreakerEnabled)).toString(), Yes);
    QCOMPARE(fixture.read(18, sfm(9, Presenter::BreakerRating)).toInt(), 400);
    for (int slot : {1, 2, 3, 5, 6, 7, 8, 10, 11, 12})
        QCOMPARE(fixture.read(18, sfm(slot, Presenter::BreakerEnabled)).toString(), No);

    // Position 1: a subfeed panelboard, whose number and name follow.
    panel = storedSfmPanel(1);
    // The position becomes the number of the mains breaker and is used in the board name, which
    // replaces the name kept until now.
    panel.mainBreaker.position = 1;
    panel.mainBreaker.breakerRatings = 800;
    GblDataWriteSfmPanelConfig(&panel, 1);
    fixture.presenter->refreshFromDevice();
    QCOMPARE(fixture.read(18, sfm(0, Presenter::BreakerEnabled)).toString(), Yes);
    QCOMPARE(fixture.read(18, sfm(0, Presenter::BreakerSlot)).toInt(), 1);
    QCOMPARE(fixture.read(18, sfm(0, Presenter::BreakerRating)).toInt(), 800);
    QCOMPARE(fixture.read(18, Presenter::BoardName).toString(), QStringLiteral("Subfeed PB 1"));
}

QTEST_MAIN(tst_DeviceRefresh)
#include "tst_devicerefresh.moc"

/*
 * Exercises writing through the presenter: what one stored setting changes in others, which
 * records and rating questions follow, what is refused, and how clearing, deleting and batch
 * storing treat neighbouring values. The usual path is to seed a fixture with put(), call one
 * presenter operation, and read back through the fixture, the store's map or the GblData record
 * functions. Tables mostly give a state before, one write and the state expected after it.
 * Expected warnings are announced before the call that logs them, and spies on panel updates are
 * created after the seeding, so that they see the tested operation alone.
 */
#include "recordhelpers.h"
#include "unitconfigfixture.h"

#include <recordtext.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace {

// Switches are stored as these words and not as bool, so reads are compared with the same text.
const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");

// One board setting: board, setting, value.
QVariant at(int board, int setting, const QVariant &value)
{
    // Wrapped as a single QVariant so that one table cell can hold several such triples. The tests
    // unpack a triple with toList() and take its parts by position.
    return QVariantList{board, setting, value};
}

// Settings of a subfeed slot on an SFM board.
constexpr int subfeed(int slot, int base)
{
    // The base is the member's number in the mains group of a panel board. Slots count from 1 and
    // follow at a stride of 37: subfeed(1, 449) is 4176, the enable of the first subfeed, and
    // subfeed(12, 449) is 4583. A slot of 0 would land 37 numbers before the first group.
    return 3727 + 37 * (slot - 1) + base;
}
// Settings of a branch slot on a PBM board.
constexpr int branch(int slot, int base)
{
    // Slot 1 lies one number further than the stride of 37 alone would put it: branch(1, 449) is
    // 487 and branch(84, 449) is 3558. The two slot formulas can't be swapped, as they differ in
    // both base and offset.
    return 37 * slot + 1 + base;
}

SystemInfoRecord systemInfo()
{
    // Read anew from the stored records, so a test compares what was committed and not what the
    // presenter holds in memory.
    SystemInfoRecord info;
    GblDataReadSystemInfoRecord(&info);
    return info;
}

XfmUnitConfig storedXfmUnit(int index)
{
    // The index counts transformers from 0: 0 is board 3 (XFM 1) and 1 is board 4 (XFM 2). The
    // tests take an fcs of 0 as the sign that the record was not written, so a new fixture has to
    // start with empty records.
    XfmUnitConfig record;
    GblDataReadXfmUnitConfig(&record, unsigned(index));
    return record;
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row. A
// run builds its own fixture, so rows don't build on each other and can be run singly.
class tst_SettingWrite : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A write stores the value, then the settings that follow it.
    void followUps_data();
    void followUps();
    // An inverted branch interface inverts each CT of its group, in order.
    void branchInterfacePolarity();
    // The next free number of each numbering.
    void nextFreeNumber_data();
    void nextFreeNumber();
    // EPO not installed turns the EPO settings off and an output contact
    // that signalled EPO to none; an EPO output contact takes its contact.
    void epoCascade();
    void epoOutputContact_data();
    void epoOutputContact();
    // The mains event master is mirrored into the system information record.
    void mainsEventMasterMirror_data();
    void mainsEventMasterMirror();
    // Disabling the master board moves the master to the next board.
    void mainsEventMasterReassigned_data();
    void mainsEventMasterReassigned();
    // A new mains voltage recomputes the transformer current, stored only
    // when the transformer validates, then saved and queued.
    void transformerCurrent();
    void transformerCurrentFailsValidation();
    void transformerCurrentWithoutVoltage();
    // Inside a system save the nested transformer save keeps the outer
    // save's flags: both transformers' records are committed.
    void transformerCurrentInSystemSave();
    // A stored number its row refuses (a file edited by hand, an older
    // range) is read as held and saturates at its record field; one that
    // is no number reads as its default.
    void absurdStoredNumbers();
    // Rating writes queue the rating question in three shapes.
    void ratingQueue_data();
    void ratingQueue();
    // The values the screens put into dependent settings while editing.
    void settingValueUpdated_data();
    void settingValueUpdated();
    void settingsToUpdate_data();
    void settingsToUpdate();
    // Lookups over a board's enabled breakers.
    void breakerLookups();
    // The selected-board form waits for a selection; a board outside the
    // unit stores nothing.
    void writesThatStoreNothing();
    // A number outside the setting space stores nothing, with a warning.
    void settingsOutsideTheSpace_data();
    void settingsOutsideTheSpace();
    // A cleared breaker reads its factory defaults; slots outside the board
    // are refused and the board's other groups stay.
    void clearBreaker();
    void clearBreakerRefused_data();
    void clearBreakerRefused();
    // Clearing a panel clears every one of its breaker slots, those beyond
    // the stored pole count included, and nothing else.
    void clearPanelKeepsOtherSettings_data();
    void clearPanelKeepsOtherSettings();
    // Deleting a breaker clears it and saves the panel; slots outside the
    // panel change nothing.
    void deleteBreaker();
    void deleteBreakerRefused_data();
    void deleteBreakerRefused();
    // QML reaches both forms of the writing, dependent and save operations,
    // the short ones answering for the selected board.
    void qmlForms();
    // One save writes each setting before the settings it derives, the
    // rest by number.
    void writeOrder_data();
    void writeOrder();
    // A write of several boards keeps every value it holds: a follow-up of
    // one board's switch leaves another board's value of the same write,
    // whichever board comes first by number.
    void storeKeepsEveryValueOfTheWrite_data();
    void storeKeepsEveryValueOfTheWrite();
    // A single write that would put a breaker over another enabled
    // breaker's slots stores nothing, with a warning.
    void singleWriteKeepsBreakersApart_data();
    void singleWriteKeepsBreakersApart();
};

// Boards 1 and 2 are the inputs, 3 and 4 the transformers. From 5 to 16 the boards pair up as A
// side (odd) and B side (even) of a module, and 17 to 22 are subfeed modules. The last column
// names settings that must stay as they were as well as those that must change.
void tst_SettingWrite::followUps_data()
{
    QTest::addColumn<QVariantList>("before");
    QTest::addColumn<QVariant>("write");
    QTest::addColumn<QVariantList>("after");

    QTest::newRow("A side enable reaches the B side")
            << QVariantList{at(6, 0, Yes)} << at(5, 0, No) << QVariantList{at(5, 0, No), at(6, 0, No)};
    // The enable is passed on in one direction: an A side carries its B side along, while a B side
    // leaves the A side as it was.
    QTest::newRow("B side enable stays there")
            << QVariantList{at(5, 0, Yes), at(6, 0, Yes)} << at(6, 0, No) << QVariantList{at(5, 0, Yes), at(6, 0, No)};
    QTest::newRow("XFM 1 off turns both inputs off")
            << QVariantList{at(1, 0, Yes), at(2, 0, Yes)} << at(3, 0, No) << QVariantList{at(1, 0, No), at(2, 0, No)};
    // Switching on is not the mirror of switching off: off reaches both inputs, on reaches input 1
    // and leaves input 2 off.
    QTest::newRow("XFM 1 on turns input 1 on")
            << QVariantList{} << at(3, 0, Yes) << QVariantList{at(1, 0, Yes), at(2, 0, No)};
    QTest::newRow("XFM 2 leaves the inputs")
            << QVariantList{at(1, 0, Yes)} << at(4, 0, No) << QVariantList{at(1, 0, Yes)};
    // Boards 5 and 7 hold 1 and 3, so 2 is the smallest free number, and the name is built from
    // it. Counting on from the largest would give 4.
    QTest::newRow("installed panel takes the smallest free number")
            << QVariantList{at(5, 0, Yes), at(5, 26, Yes), at(5, 28, 1), at(7, 0, Yes), at(7, 26, Yes), at(7, 28, 3)}
            << at(9, 26, Yes) << QVariantList{at(9, 28, 2), at(9, 27, QStringLiteral("Branch PB 2"))};
    QTest::newRow("installed panel keeps its number")
            << QVariantList{at(9, 28, 4), at(9, 27, QStringLiteral("North"))} << at(9, 26, Yes)
            << QVariantList{at(9, 28, 4), at(9, 27, QStringLiteral("North"))};
    QTest::newRow("uninstalled panel drops its number, keeps its name")
            << QVariantList{at(9, 28, 4), at(9, 27, QStringLiteral("North"))} << at(9, 26, No)
            << QVariantList{at(9, 28, 0), at(9, 27, QStringLiteral("North"))};
    // Board 6 has no enable of its own stored and takes the Yes of board 5. No panel number is
    // taken yet, so it gets 1.
    QTest::newRow("installed B side takes the A side's enable")
            << QVariantList{at(5, 0, Yes)} << at(6, 26, Yes)
            << QVariantList{at(6, 0, Yes), at(6, 28, 1), at(6, 27, QStringLiteral("Branch PB 1"))};
    // A subfeed panelboard has its number in two settings, 28 and 4139. Both must receive it here,
    // and both must fall to 0 when the panelboard is switched off in the next row.
    QTest::newRow("subfeed panelboard takes the next panel number")
            << QVariantList{at(18, 0, Yes), at(18, 4138, Yes), at(18, 4139, 1)} << at(17, 4138, Yes)
            << QVariantList{at(17, 28, 2), at(17, 4139, 2), at(17, 27, QStringLiteral("Subfeed PB 2"))};
    QTest::newRow("subfeed panelboard off drops its number")
            << QVariantList{at(17, 4139, 2)} << at(17, 4138, No) << QVariantList{at(17, 4139, 0), at(17, 28, 0)};
    // With 4138 on, the module is a panelboard and its breakers carry no subfeed number: the old 6
    // becomes 0 although the breaker is being switched on.
    QTest::newRow("subfeed of a panelboard has no number")
            << QVariantList{at(17, 4138, Yes), at(17, subfeed(1, 450), 6)} << at(17, subfeed(1, 449), Yes)
            << QVariantList{at(17, subfeed(1, 450), 0)};
    // Subfeed numbers run across the modules. Board 18 already uses 1, so the first subfeed
    // enabled on board 17 gets 2.
    QTest::newRow("subfeed of a plain module takes the next number")
            << QVariantList{at(18, 0, Yes), at(18, subfeed(1, 449), Yes), at(18, subfeed(1, 450), 1)}
            << at(17, subfeed(2, 449), Yes)
            << QVariantList{at(17, subfeed(2, 450), 2), at(17, subfeed(2, 451), QStringLiteral("Subfeed 2"))};
    QTest::newRow("subfeed off drops its number")
            << QVariantList{at(17, subfeed(2, 450), 5)} << at(17, subfeed(2, 449), No)
            << QVariantList{at(17, subfeed(2, 450), 0)};
    // The current follows from the three-phase relation: 150 x 1000 / (1.732 x 480) is about
    // 180.4, held as the whole number 180.
    QTest::newRow("transformer power gives its current")
            << QVariantList{at(0, 20, QStringLiteral("480 V"))} << at(3, 4622, 150) << QVariantList{at(3, 4623, 180)};
    QTest::newRow("transformer switched out")
            << QVariantList{} << at(3, 4621, No)
            << QVariantList{at(3, 27, QStringLiteral("System")), at(3, 4626, No), at(3, 4627, No), at(3, 4628, No)};
    QTest::newRow("neutral warning follows the mains neutral")
            << QVariantList{} << at(5, 456, Yes) << QVariantList{at(5, 480, Yes)};
    // The four settings are seeded with the opposite of the values expected afterwards, so one
    // that the follow-up missed would fail.
    QTest::newRow("EPO installed: its enables and contacts as by default")
            << QVariantList{at(0, 10, Yes), at(0, 11, No), at(0, 12, Yes), at(0, 13, Yes)} << at(0, 8, Yes)
            << QVariantList{at(0, 10, No), at(0, 11, Yes), at(0, 12, No), at(0, 13, No)};
    QTest::newRow("subfeed panelboard off: its alarms off")
            << QVariantList{at(17, 4138, Yes), at(17, 4165, Yes)} << at(17, 4138, No)
            << QVariantList{at(17, 4165, No), at(17, 4166, No), at(17, 4172, No)};
    // Setting 22 still reads 13.0, which shows that the write of 21 did not spread to its
    // neighbour.
    QTest::newRow("a system setting without follow-ups")
            << QVariantList{} << at(0, 21, 9) << QVariantList{at(0, 21, 9), at(0, 22, 13.0)};
}

void tst_SettingWrite::followUps()
{
    QFETCH(QVariantList, before);
    QFETCH(QVariant, write);
    QFETCH(QVariantList, after);

    UnitConfigFixture fixture;
    for (const QVariant &entry : qAsConst(before)) {
        const QVariantList e = entry.toList();
        fixture.put(e.at(0).toInt(), e.at(1).toInt(), e.at(2));
    }
    const QVariantList w = write.toList();
    fixture.presenter->setSettingValue(Board(w.at(0).toInt()), w.at(1).toInt(), w.at(2));

    // The written value is checked before the others, so a follow-up that overwrote its own
    // trigger would be noticed.
    QCOMPARE(fixture.read(w.at(0).toInt(), w.at(1).toInt()), w.at(2));
    for (const QVariant &entry : qAsConst(after)) {
        const QVariantList e = entry.toList();
        QCOMPARE(fixture.read(e.at(0).toInt(), e.at(1).toInt()), e.at(2));
    }
}

void tst_SettingWrite::branchInterfacePolarity()
{
    UnitConfigFixture fixture;
    QStringList written;
    // Logs the store's changes in the order they happen. Reading the values afterwards would not
    // show whether the interface came before its CTs, nor whether a CT was written twice.
    connect(&fixture.store, &Pelmora::ISettings::valueChanged, this,
            [&](const QString &group, const QString &key) { written << group + QLatin1Char('/') + key; });

    fixture.presenter->setSettingValue(Board(7), Presenter::Branch1CtInterface, QStringLiteral("MODULE 100A (INV)"));
    QStringList expected{QStringLiteral("PBM 2 - Unit and A Side/Branch1CtInterface")};
    // Keys count the CTs from 0, while their setting numbers step by 8: CT 0 is setting 92 and CT
    // 20 is setting 252.
    for (int ct = 0; ct < 21; ++ct)
        expected << QStringLiteral("PBM 2 - Unit and A Side/PanelBranch1/%1/PolarityInvert").arg(ct);
    QCOMPARE(written, expected);
    for (int s = 92; s <= 252; s += 8)
        QCOMPARE(fixture.read(7, s), QVariant(Yes));
    // 261 is the first CT of the second group, which must not follow the interface of the first.
    QCOMPARE(fixture.read(7, 261), QVariant(No));

    // Back to normal polarity; a CT already there is not written again.
    for (int s = 261; s < 421; s += 8)
        fixture.put(7, s, Yes);
    // Drops the 22 entries of the first write and anything logged since, so that the size below
    // counts the second write alone.
    written.clear();
    fixture.presenter->setSettingValue(Board(7), Presenter::Branch2CtInterface, QStringLiteral("RETROFIT"));
    // One entry for the interface and 20 for CTs 0 to 19, settings 261 to 413. CT 20, setting 421,
    // was left at No by the loop above and adds none, which is why the last key names 19.
    QCOMPARE(written.size(), 21);
    QCOMPARE(written.last(), QStringLiteral("PBM 2 - Unit and A Side/PanelBranch2/19/PolarityInvert"));
    QCOMPARE(fixture.read(7, 421), QVariant(No));
    QCOMPARE(fixture.read(7, 252), QVariant(Yes));
}

void tst_SettingWrite::nextFreeNumber_data()
{
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<int>("next");

    // A 0 means that no number is held, so it blocks nothing. With 1, 2 and 4 taken the gap at 3
    // is filled before 5 is considered.
    QTest::newRow("a gap below the largest") << QList<int>{0, 1, 2, 4} << 3;
    QTest::newRow("no gap") << QList<int>{1, 2, 3} << 4;
    QTest::newRow("only zero") << QList<int>{0} << 1;
    QTest::newRow("nothing taken") << QList<int>{} << 1;
    QTest::newRow("numbers below one are never handed out") << QList<int>{-3} << 1;
}

void tst_SettingWrite::nextFreeNumber()
{
    QFETCH(QList<int>, taken);
    QFETCH(int, next);

    // Separate fixtures keep the three numberings apart, so the same row can be checked against
    // each of them without one seeding disturbing another.
    UnitConfigFixture branchPanels;
    UnitConfigFixture subfeedPanels;
    UnitConfigFixture subfeeds;
    for (int i = 0; i < taken.size(); ++i) {
        // The numbers go to A sides 5, 7, 9 and so on, to modules from 17 up, and to slots from 1
        // up on module 17. A row can hold five numbers at most: a sixth would reach boards 15 and
        // 22, which have to stay disabled for the check below.
        const int pbm = 5 + 2 * i;
        branchPanels.put(pbm, 0, Yes);
        branchPanels.put(pbm, 26, Yes);
        branchPanels.put(pbm, 28, taken.at(i));
        const int sfm = 17 + i;
        subfeedPanels.put(sfm, 0, Yes);
        subfeedPanels.put(sfm, 4138, Yes);
        subfeedPanels.put(sfm, 4139, taken.at(i));
        subfeeds.put(17, 0, Yes);
        subfeeds.put(17, subfeed(i + 1, 450), taken.at(i));
    }
    // Disabled boards take no numbers.
    branchPanels.put(15, 28, 1);
    subfeedPanels.put(22, 4139, 1);
    subfeedPanels.put(22, 4138, Yes);
    subfeeds.put(22, subfeed(1, 450), 1);

    // In the row without taken numbers the answer must still be 1, although the disabled boards
    // hold a 1 each; had they been counted, it would be 2.
    QCOMPARE(branchPanels.presenter->nextBranchPanelId(), next);
    // Numbers held beyond a subfeed panelboard's range of 0 to 2 (an older
    // file) are numbers taken all the same.
    QCOMPARE(subfeedPanels.presenter->nextSubfeedPanelId(), next);
    // An empty module still has twelve subfeeds numbered 0.
    QCOMPARE(subfeeds.presenter->nextSubfeedBreakerId({}), next);
}

void tst_SettingWrite::epoCascade()
{
    UnitConfigFixture fixture;
    // The contact sources are unit settings of the store and not board settings, hence preset()
    // instead of put(). One names EPO and one does not, to show that the reset looks at the value
    // and does not hit both contacts.
    fixture.store.preset(UnitSettingsStore::OutputContact1ContactSource, QStringLiteral("EPO"));
    fixture.store.preset(UnitSettingsStore::OutputContact2ContactSource, QStringLiteral("Summary (Any active alarm)"));
    for (int setting : {10, 11, 12, 13})
        fixture.put(0, setting, Yes);
    fixture.put(0, 8, Yes);

    fixture.presenter->setSettingValue(Board(0), Presenter::EPOInstalled, No);

    for (int setting : {10, 11, 12, 13})
        QCOMPARE(fixture.read(0, setting), QVariant(No));
    QCOMPARE(fixture.store.settingValue(UnitSettingsStore::OutputContact1ContactSource), QVariant(QStringLiteral("None")));
    QCOMPARE(fixture.store.settingValue(UnitSettingsStore::OutputContact2ContactSource),
             QVariant(QStringLiteral("Summary (Any active alarm)")));
    // A single entry shows that the second contact was left alone and not rewritten with the value
    // it already had.
    QCOMPARE(fixture.store.written.size(), 1);
}

void tst_SettingWrite::epoOutputContact_data()
{
    QTest::addColumn<QString>("epoInstalled");
    QTest::addColumn<int>("contact");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("source");

    // A contact's source becomes EPO when EPO is installed and the contact is switched on. The
    // last two rows lack one of these conditions each and expect None.
    QTest::newRow("contact 1 with EPO") << Yes << 10 << Yes << QStringLiteral("EPO");
    QTest::newRow("contact 2 with EPO") << Yes << 11 << Yes << QStringLiteral("EPO");
    QTest::newRow("contact 1 without EPO") << No << 10 << Yes << QStringLiteral("None");
    QTest::newRow("contact 1 turned off") << Yes << 10 << No << QStringLiteral("None");
}

void tst_SettingWrite::epoOutputContact()
{
    QFETCH(QString, epoInstalled);
    QFETCH(int, contact);
    QFETCH(QString, value);
    QFETCH(QString, source);

    UnitConfigFixture fixture;
    fixture.put(0, 8, epoInstalled);
    fixture.presenter->setSettingValue(Board(0), contact, value);
    // Setting 10 belongs to output contact 1 and setting 11 to output contact 2.
    const int sourceSetting = contact == 10 ? UnitSettingsStore::OutputContact1ContactSource
                                            : UnitSettingsStore::OutputContact2ContactSource;
    QCOMPARE(fixture.store.settingValue(sourceSetting), QVariant(source));
    // The contact write must not reach back and change whether EPO is installed, least of all in
    // the row that runs without it.
    QCOMPARE(fixture.read(0, 8), QVariant(epoInstalled));
}

void tst_SettingWrite::mainsEventMasterMirror_data()
{
    QTest::addColumn<QString>("master");
    QTest::addColumn<int>("word");

    // The word is the position of the name in the option list, counted from 0. All Boards and XFM
    // 1 come first, then six PBMs and six SFMs: PBM 2 is 1 + 2 = 3 and SFM 2 is 1 + 6 + 2 = 9. The
    // -1 is no word but tells the test to expect a refusal.
    QTest::newRow("all boards") << QStringLiteral("All Boards") << 0;
    QTest::newRow("XFM 1") << QStringLiteral("XFM 1") << 1;
    QTest::newRow("PBM 2") << QStringLiteral("PBM 2") << 3;
    QTest::newRow("SFM 2") << QStringLiteral("SFM 2") << 9;
    // Refused: the record is not written again.
    QTest::newRow("not an option") << QStringLiteral("PBM 9") << -1;
}

void tst_SettingWrite::mainsEventMasterMirror()
{
    QFETCH(QString, master);
    QFETCH(int, word);

    UnitConfigFixture fixture;
    SystemInfoRecord info;
    // Two fields that have nothing to do with the master get recognisable values. If the mirror
    // wrote a blank record instead of changing the stored one, both would be lost.
    setRecordText(info.model, QByteArrayLiteral("Unit 7"));
    info.systemStatus = SystemInfoRecord::StatusWarning;
    GblDataWriteSystemInfoRecord(&info);

    const QVariant before = fixture.presenter->settingValue(Board(0), Presenter::MainsEventMaster);
    // Qt Test fails a run whose announced message does not arrive, so this also requires the
    // refusal to be reported. The other rows must not announce it.
    if (word < 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is not one of its options$")));
    fixture.presenter->setSettingValue(Board(0), Presenter::MainsEventMaster, master);

    const SystemInfoRecord stored = systemInfo();
    QCOMPARE(int(stored.mainsEventMaster), word < 0 ? int(info.mainsEventMaster) : word);
    QCOMPARE(recordText(stored.model), QByteArrayLiteral("Unit 7"));
    QCOMPARE(stored.systemStatus, quint16(SystemInfoRecord::StatusWarning));
    // The counter goes up by one per write of the record: one more than the seeded record means
    // exactly one write, and an equal value means that the refused name caused none.
    QCOMPARE(stored.counter, quint16(word < 0 ? info.counter : info.counter + 1));
    QCOMPARE(fixture.presenter->settingValue(Board(0), Presenter::MainsEventMaster),
             word < 0 ? before : QVariant(master));
}

// The choice goes by kind and then by number: XFM 1 if it is enabled, otherwise the highest
// enabled PBM, otherwise the highest SFM. With 7 switched off and 11 left, the master is PBM 4,
// since (11 - 5) / 2 + 1 = 4. With 17 and 22 left it is SFM 6.
void tst_SettingWrite::mainsEventMasterReassigned_data()
{
    QTest::addColumn<QString>("master");
    QTest::addColumn<QList<int>>("enabled");
    QTest::addColumn<int>("disabled");
    QTest::addColumn<QString>("newMaster");

    QTest::newRow("highest panel board") << QStringLiteral("PBM 2") << QList<int>{7, 8, 11} << 7
                                          << QStringLiteral("PBM 4");
    QTest::newRow("transformer first") << QStringLiteral("PBM 2") << QList<int>{3, 7, 11} << 7
                                        << QStringLiteral("XFM 1");
    QTest::newRow("subfeed module when no panel board") << QStringLiteral("PBM 2") << QList<int>{7, 17, 22} << 7
                                                         << QStringLiteral("SFM 6");
    // With XFM 1 off there is no candidate left, as XFM 2 does not count. The master then keeps
    // its old name, although that board is now disabled.
    QTest::newRow("XFM 2 is never chosen") << QStringLiteral("XFM 1") << QList<int>{3, 4} << 3
                                            << QStringLiteral("XFM 1");
    QTest::newRow("another board disabled") << QStringLiteral("PBM 2") << QList<int>{7, 11} << 11
                                             << QStringLiteral("PBM 2");
    // All Boards names no single board, so switching one off gives no reason to move it, even with
    // another panel board enabled.
    QTest::newRow("all boards stays") << QStringLiteral("All Boards") << QList<int>{0, 11} << 0
                                       << QStringLiteral("All Boards");
    // The B side follows its A side off before the choice.
    QTest::newRow("the master module goes off whole") << QStringLiteral("PBM 2") << QList<int>{5, 6, 7, 8} << 7
                                                       << QStringLiteral("PBM 1");
    // Board 8 is the B side of PBM 2, whose A side, board 7, is off. PBM 2 is therefore passed
    // over and the choice falls to the subfeed modules.
    QTest::newRow("a B side without its A side is no module") << QStringLiteral("PBM 1") << QList<int>{5, 8, 17}
                                                               << 5 << QStringLiteral("SFM 1");
}

void tst_SettingWrite::mainsEventMasterReassigned()
{
    QFETCH(QString, master);
    QFETCH(QList<int>, enabled);
    QFETCH(int, disabled);
    QFETCH(QString, newMaster);

    UnitConfigFixture fixture;
    fixture.put(0, Presenter::MainsEventMaster, master);
    // The boards are enabled after the master is set, and the one under test is switched off last,
    // so the choice is made from the complete set.
    for (int board : enabled)
        fixture.put(board, Presenter::Enabled, Yes);

    fixture.presenter->setSettingValue(Board(disabled), Presenter::Enabled, No);

    QCOMPARE(fixture.read(0, Presenter::MainsEventMaster), QVariant(newMaster));
    // The record is compared where the master moved. There its word must equal the option number
    // of the new name, so the setting and the record agree.
    if (newMaster != master)
        QCOMPARE(int(systemInfo().mainsEventMaster),
                 fixture.presenter->optionForValueBoard(Board(0), Presenter::MainsEventMaster, newMaster));
}

void tst_SettingWrite::transformerCurrent()
{
    UnitConfigFixture fixture;
    fixture.put(3, Presenter::XfmrOutputPowerRating, 150);
    QSignalSpy updated(fixture.presenter.get(), &Presenter::panelConfigUpdateComplete);

    // The write goes to board 0, but its effect is expected on transformer board 3: the stored
    // power of 150 and the new voltage give 150000 / (1.732 x 480), about 180.
    fixture.presenter->setSettingValue(Board(0), Presenter::MainsVoltageRating, QStringLiteral("480 V"));

    QCOMPARE(fixture.read(3, Presenter::XfmrOutputCurrentRating), QVariant(180));
    // The committed record must hold both the new voltage and the current derived from it; an old
    // current beside a new voltage would mean that the save ran before the calculation.
    const XfmUnitConfig record = storedXfmUnit(0);
    QCOMPARE(record.mainCurrentRating, quint16(180));
    QCOMPARE(record.mainOutputVoltageRating, quint16(480));
    QVERIFY(record.fcs != 0);
    QVERIFY(!updated.isEmpty());
    // The number of signals is left open, but none may name a board other than 3.
    for (const QList<QVariant> &signal : qAsConst(updated))
        QCOMPARE(signal.at(0).toInt(), 3);
    QCOMPARE(fixture.presenter->ratingChanges(), QVariantList{3});
    QVERIFY(fixture.presenter->isRatingUpdateScheduled());
    // The follow-up finishes its own save. A save still pending here would leave the caller, who
    // wrote one setting, with something to complete.
    QVERIFY(!fixture.presenter->savePending());
}

void tst_SettingWrite::transformerCurrentFailsValidation()
{
    UnitConfigFixture fixture;
    fixture.put(3, Presenter::XfmrOutputPowerRating, 150);
    fixture.put(2, Presenter::Enabled, Yes); // input 2 without input 1
    QSignalSpy updated(fixture.presenter.get(), &Presenter::panelConfigUpdateComplete);

    fixture.presenter->setSettingValue(Board(0), Presenter::MainsVoltageRating, QStringLiteral("480 V"));

    QCOMPARE(fixture.read(0, Presenter::MainsVoltageRating), QVariant(QStringLiteral("480 V")));
    // A failed validation holds back the derived current and not the voltage that led to it. The
    // voltage is stored, while the current still reads 833 where 180 would have been the new
    // value.
    QCOMPARE(fixture.read(3, Presenter::XfmrOutputCurrentRating), QVariant(833));
    QVERIFY(fixture.presenter->lastValidationResults(Board(3))
                    .endsWith(QStringLiteral("\n\n1.  Input 1 must be enabled if Input 2 is enabled")));
    // Nothing of the failed follow-up may remain: no record, no update signal and no rating
    // question.
    QCOMPARE(storedXfmUnit(0).fcs, quint16(0));
    QVERIFY(updated.isEmpty());
    QVERIFY(fixture.presenter->ratingChanges().isEmpty());
}

void tst_SettingWrite::transformerCurrentWithoutVoltage()
{
    UnitConfigFixture fixture;
    fixture.put(3, Presenter::XfmrOutputPowerRating, 150);
    // A voltage that is no option is refused before any follow-up.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("600 V is not one of its options")));

    fixture.presenter->setSettingValue(Board(0), Presenter::MainsVoltageRating, QStringLiteral("600 V"));

    // Looks for the key itself, because a read would return a default and could not tell whether a
    // current had been stored.
    QVERIFY(!fixture.store.stored.contains(QStringLiteral("XFM 1/XfmrOutputCurrentRating")));
    QCOMPARE(storedXfmUnit(0).fcs, quint16(0));
    QVERIFY(fixture.presenter->ratingChanges().isEmpty());
}

void tst_SettingWrite::transformerCurrentInSystemSave()
{
    UnitConfigFixture fixture;
    for (int board : {3, 4})
        fixture.put(board, Presenter::Enabled, Yes);
    fixture.put(3, Presenter::XfmrOutputPowerRating, 150);
    // Validation gets the new voltage as a pending change, since at that point the store still
    // holds the old one.
    const QVariantList pending = changes({{Presenter::MainsVoltageRating, QStringLiteral("480 V")}});

    // What the system screen does on Save.
    QVERIFY(fixture.presenter->validate(Board(0), pending, false, false));
    // The order counts: validate() prepares the outer save, this write starts the transformer's
    // save inside it, and saveComplete() ends the outer one. If the inner save cleared what the
    // outer one had prepared, the record of XFM 2 would not be committed.
    fixture.presenter->setSettingValue(Board(0), Presenter::MainsVoltageRating, QStringLiteral("480 V"));
    fixture.presenter->saveComplete(Board(0), false);

    const XfmUnitConfig xfm1 = storedXfmUnit(0);
    QCOMPARE(xfm1.mainOutputVoltageRating, quint16(480));
    QCOMPARE(xfm1.mainCurrentRating, quint16(180));
    const XfmUnitConfig xfm2 = storedXfmUnit(1);
    QVERIFY(xfm2.fcs != 0);
    QCOMPARE(xfm2.mainOutputVoltageRating, quint16(480));
    // recordDiff() gives an empty text for equal records. Comparing the whole record with the
    // presenter's image covers the fields that the lines above do not name.
    QCOMPARE(recordDiff(xfm2, fixture.presenter->xfmImage().unit(1)), QString());
    QVERIFY(!fixture.presenter->savePending());
}

void tst_SettingWrite::absurdStoredNumbers()
{
    UnitConfigFixture fixture;
    // Builds the records from untouched settings first, to learn which setpoint the default
    // deviation produces. The same setpoint has to come out again after an infinity has been
    // stored.
    QVERIFY(fixture.presenter->validate(Board(5), {}, false, true));
    const quint16 deviation = fixture.presenter->pbmImage().panel(0, 0).freqDeviationSetpoint;

    // Read as held; the records and the scale saturate at their fields.
    fixture.put(5, Presenter::BreakerRating, 2000000000);
    QCOMPARE(fixture.presenter->settingValue(Board(5), Presenter::BreakerRating), QVariant(2000000000));
    QCOMPARE(fixture.presenter->currentScale(Board(5), 0, true), 10.0f);
    fixture.put(0, Presenter::COVLevel, 1e300);
    // No number a field holds: read as the default, as every reader reads it.
    fixture.put(0, Presenter::FrequencyDeviationThreshold, std::numeric_limits<double>::infinity());
    QCOMPARE(fixture.presenter->settingValue(Board(0), Presenter::FrequencyDeviationThreshold),
             fixture.presenter->defaultValue(Board(0), Presenter::FrequencyDeviationThreshold));
    QVERIFY(fixture.presenter->validate(Board(5), {}, false, true));
    // 1e300 is a number, only too large for the field, so it ends at 65535, the largest quint16,
    // instead of wrapping to some small value. The infinity counts as no number, so the setpoint
    // is the one taken at the start.
    QCOMPARE(fixture.presenter->pbmImage().unit(0).meteringUpdatePercent, quint16(65535));
    QCOMPARE(fixture.presenter->pbmImage().panel(0, 0).freqDeviationSetpoint, deviation);

    fixture.put(0, Presenter::MainsVoltageRating, QStringLiteral("480 V"));
    // The limit also holds for derived values: 2000000000 at 480 V works out at about 2.4 x 10^12
    // / 1000 and is cut to 65535.
    QCOMPARE(fixture.presenter->settingValueUpdatedBoard(Board(3), Presenter::XfmrOutputCurrentRating,
                                                         Presenter::XfmrOutputPowerRating, 2000000000),
             QVariant(65535));
}

void tst_SettingWrite::ratingQueue_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QVariantList>("queued");

    // A transformer or panel board queues its board number alone, and XFM 2 is asked about under
    // board 3. A subfeed module queues three values: the board, whether it is the mains breaker,
    // and the subfeed counted from 0, so subfeed 12 gives 11. An empty list means that the setting
    // asks nothing.
    QTest::newRow("XFM 1 current") << 3 << 4623 << QVariantList{3};
    QTest::newRow("XFM 2 current queues XFM 1") << 4 << 4623 << QVariantList{3};
    QTest::newRow("panel mains breaker") << 7 << 452 << QVariantList{7};
    QTest::newRow("branch breaker") << 7 << branch(1, 452) << QVariantList{};
    QTest::newRow("SFM mains breaker") << 18 << 4141 << QVariantList{18, true, 0};
    QTest::newRow("first subfeed") << 18 << subfeed(1, 452) << QVariantList{18, false, 0};
    QTest::newRow("subfeed 12") << 22 << subfeed(12, 452) << QVariantList{22, false, 11};
    QTest::newRow("SFM hysteresis") << 18 << 4173 << QVariantList{};
}

void tst_SettingWrite::ratingQueue()
{
    QFETCH(int, board);
    QFETCH(int, setting);
    QFETCH(QVariantList, queued);

    UnitConfigFixture fixture;
    fixture.presenter->setSettingValue(Board(board), setting, 400);
    QCOMPARE(fixture.presenter->ratingChanges(), queued);
    // Never merged: a second write queues again.
    fixture.presenter->setSettingValue(Board(board), setting, 400);
    // The queue is one flat list, so a second question follows the first directly: two writes on
    // board 18 give 18, true, 0, 18, true, 0.
    QCOMPARE(fixture.presenter->ratingChanges(), queued + queued);
    // A rating write by itself queues the question without scheduling it. In transformerCurrent(),
    // where the follow-up also saves the transformer, the update does end up scheduled.
    QVERIFY(!fixture.presenter->isRatingUpdateScheduled());
}

// A row asks what one setting should show after another was edited to the given value. The first
// column is what the store holds, and changedVals carries edits that are still pending on the
// screen. An invalid QVariant as the result means that there is no answer and the screen has
// nothing to replace.
void tst_SettingWrite::settingValueUpdated_data()
{
    QTest::addColumn<QVariantList>("before");
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("toUpdate");
    QTest::addColumn<int>("updated");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariantList>("changedVals");
    QTest::addColumn<QVariant>("result");

    // Numbers 1 and 3 are taken on boards 5 and 7, so in the rows that use this state the next
    // free panel number is 2.
    const QVariantList panels13{at(5, 0, Yes), at(5, 26, Yes), at(5, 28, 1), at(7, 0, Yes), at(7, 26, Yes), at(7, 28, 3)};
    QTest::newRow("EPO off turns a dependent off") << QVariantList{} << 0 << 12 << 8 << QVariant(No) << QVariantList{}
                                                   << QVariant(No);
    QTest::newRow("EPO on gives the default") << QVariantList{} << 0 << 11 << 8 << QVariant(Yes) << QVariantList{}
                                              << QVariant(Yes);
    QTest::newRow("panel name from the next free number")
            << panels13 << 9 << 27 << 26 << QVariant(Yes) << QVariantList{} << QVariant(QStringLiteral("Branch PB 2"));
    // Uninstalled, a panel keeps its name, whatever number the screen held.
    QTest::newRow("uninstalled panel keeps its name")
            << panels13 << 9 << 27 << 26 << QVariant(No) << changes({{28, 7}})
            << QVariant(QStringLiteral("Monitor 3 - PANEL A"));
    QTest::newRow("installed panel keeps its number")
            << (panels13 + QVariantList{at(9, 28, 4)}) << 9 << 28 << 26 << QVariant(Yes) << QVariantList{}
            << QVariant(4);
    QTest::newRow("panel number when installed") << panels13 << 9 << 28 << 26 << QVariant(Yes) << QVariantList{}
                                                 << QVariant(2);
    QTest::newRow("panel number when uninstalled") << panels13 << 9 << 28 << 26 << QVariant(No) << QVariantList{}
                                                   << QVariant(0);
    QTest::newRow("mains neutral switched on") << QVariantList{} << 5 << 480 << 456 << QVariant(Yes) << QVariantList{}
                                               << QVariant(Yes);
    QTest::newRow("mains neutral switched off") << QVariantList{} << 4 << 480 << 456 << QVariant(No) << QVariantList{}
                                                << QVariant(No);
    // A branch of a panel board gives no answer for this pair, while the mains group above and a
    // subfeed further down do.
    QTest::newRow("branch neutral switched on a PBM") << QVariantList{} << 5 << branch(1, 480) << branch(1, 456)
                                                      << QVariant(Yes) << QVariantList{} << QVariant();
    // The voltage comes from the store and the power from the edit: 150000 / (1.732 x 208) is
    // about 416.4, and 75 at 400 V gives about 108.3. The results are whole numbers.
    QTest::newRow("transformer current at 208 V") << QVariantList{at(0, 20, QStringLiteral("208 V"))} << 3 << 4623
                                                  << 4622 << QVariant(150) << QVariantList{} << QVariant(416);
    QTest::newRow("transformer current at 480 V") << QVariantList{at(0, 20, QStringLiteral("480 V"))} << 4 << 4623
                                                  << 4622 << QVariant(150) << QVariantList{} << QVariant(180);
    QTest::newRow("transformer current at 400 V") << QVariantList{at(0, 20, QStringLiteral("400 V"))} << 3 << 4623
                                                  << 4622 << QVariant(75) << QVariantList{} << QVariant(108);
    // A voltage held as none of its options reads as the default, 208 V.
    QTest::newRow("transformer current at a voltage of no option")
            << QVariantList{at(0, 20, QStringLiteral("110 V"))} << 3 << 4623 << 4622 << QVariant(75) << QVariantList{}
            << QVariant(208);
    QTest::newRow("transformer installed: alarm follows") << QVariantList{} << 3 << 4627 << 4621 << QVariant(No)
                                                          << QVariantList{} << QVariant(No);
    QTest::newRow("transformer installed: name") << QVariantList{} << 3 << 27 << 4621 << QVariant(Yes)
                                                 << QVariantList{} << QVariant(QStringLiteral("Transformer"));
    QTest::newRow("transformer not installed: name") << QVariantList{} << 4 << 27 << 4621 << QVariant(No)
                                                     << QVariantList{} << QVariant(QStringLiteral("System"));
    // The number the edit hands out, not one the screen held for it.
    QTest::newRow("subfeed panelboard name from the number it is handed")
            << QVariantList{} << 17 << 27 << 4138 << QVariant(Yes) << changes({{4139, 5}})
            << QVariant(QStringLiteral("Subfeed PB 1"));
    QTest::newRow("subfeed panelboard number")
            << QVariantList{at(18, 0, Yes), at(18, 4138, Yes), at(18, 4139, 1)} << 17 << 4139 << 4138 << QVariant(Yes)
            << QVariantList{} << QVariant(2);
    QTest::newRow("subfeed panelboard off: number") << QVariantList{} << 17 << 4139 << 4138 << QVariant(No)
                                                    << QVariantList{} << QVariant(0);
    QTest::newRow("subfeed panelboard off: alarm off") << QVariantList{} << 17 << 4166 << 4138 << QVariant(No)
                                                       << QVariantList{} << QVariant(No);
    // Switching the panelboard on reads the alarm back as stored and does not force it to Yes; a
    // No chosen earlier stays.
    QTest::newRow("subfeed panelboard on: alarm stored")
            << QVariantList{at(17, 4166, No)} << 17 << 4166 << 4138 << QVariant(Yes) << QVariantList{} << QVariant(No);
    // The label follows the number and not the slot: slot 3 becomes Subfeed 2 because a subfeed on
    // board 18 already holds 1.
    QTest::newRow("subfeed label from the next number")
            << QVariantList{at(18, 0, Yes), at(18, subfeed(1, 450), 1)} << 17 << subfeed(3, 451) << subfeed(3, 449)
            << QVariant(Yes) << QVariantList{} << QVariant(QStringLiteral("Subfeed 2"));
    // The pending 9 belongs to the very subfeed being switched on and is ignored, so the number is
    // worked out anew as 1. In the next row the pending 1 belongs to slot 2 and counts as taken,
    // which leaves 2 for slot 3.
    QTest::newRow("subfeed label from the number it is handed")
            << QVariantList{} << 17 << subfeed(3, 451) << subfeed(3, 449) << QVariant(Yes)
            << changes({{subfeed(3, 450), 9}}) << QVariant(QStringLiteral("Subfeed 1"));
    QTest::newRow("subfeed label from another subfeed's pending number")
            << QVariantList{at(17, 0, Yes)} << 17 << subfeed(3, 451) << subfeed(3, 449) << QVariant(Yes)
            << changes({{subfeed(2, 450), 1}}) << QVariant(QStringLiteral("Subfeed 2"));
    QTest::newRow("subfeed off: number") << QVariantList{} << 17 << subfeed(3, 450) << subfeed(3, 449) << QVariant(No)
                                         << QVariantList{} << QVariant(0);
    QTest::newRow("subfeed neutral switched") << QVariantList{} << 20 << subfeed(4, 480) << subfeed(4, 456)
                                              << QVariant(Yes) << QVariantList{} << QVariant(Yes);
    QTest::newRow("inputs never answer") << QVariantList{} << 1 << 12 << 8 << QVariant(No) << QVariantList{}
                                         << QVariant();
    QTest::newRow("an unrelated pair") << QVariantList{} << 5 << 27 << 28 << QVariant(3) << QVariantList{}
                                       << QVariant();
}

void tst_SettingWrite::settingValueUpdated()
{
    QFETCH(QVariantList, before);
    QFETCH(int, board);
    QFETCH(int, toUpdate);
    QFETCH(int, updated);
    QFETCH(QVariant, value);
    QFETCH(QVariantList, changedVals);
    QFETCH(QVariant, result);

    UnitConfigFixture fixture;
    for (const QVariant &entry : qAsConst(before)) {
        const QVariantList e = entry.toList();
        fixture.put(e.at(0).toInt(), e.at(1).toInt(), e.at(2));
    }
    // The question is put while the user is still editing, so the answer must not be stored.
    // Comparing the whole map shows a change to any setting, not just to the two in the row.
    const QMap<QString, QVariant> stored = fixture.store.stored;
    QCOMPARE(fixture.presenter->settingValueUpdatedBoard(Board(board), toUpdate, updated, value, changedVals), result);
    QCOMPARE(fixture.store.stored, stored);

    // The selected-board form answers for the board of the selected row.
    fixture.selectBoard(board);
    // Makes sure that the fixture selected the intended board; otherwise the comparison below
    // would test the short form against another board's answer.
    QCOMPARE(fixture.presenter->selectedBoard(), Board(board));
    QCOMPARE(fixture.presenter->settingValueUpdated(toUpdate, updated, value, changedVals), result);
}

void tst_SettingWrite::settingsToUpdate_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QList<int>>("dependents");

    QTest::newRow("EPO installed") << 0 << 8 << QList<int>{10, 11, 12, 13};
    // The order of the list is compared too. The number, 28, comes before the name, 27, which is
    // built from the number.
    QTest::newRow("panel installed") << 5 << 26 << QList<int>{28, 27};
    // The dependent lies 24 above its switch: 456 and 480 here, 4145 and 4169 on a subfeed module,
    // and the same distance inside a subfeed. A branch of a panel board has no dependent, as the
    // next row shows.
    QTest::newRow("panel mains neutral switched") << 6 << 456 << QList<int>{480};
    QTest::newRow("branch neutral switched") << 6 << branch(2, 456) << QList<int>{};
    QTest::newRow("EPO on an input") << 1 << 8 << QList<int>{};
    QTest::newRow("EPO on a panel board") << 5 << 8 << QList<int>{};
    // The number and the name come first, then the alarms. They are not a plain range: 4167 is
    // missing between 4166 and 4168.
    QTest::newRow("subfeed panelboard enabled")
            << 17 << 4138 << QList<int>{4139, 27, 4165, 4166, 4168, 4169, 4170, 4171, 4172};
    // 4175 is subfeed(1, 448), one below the first enable at 4176. An offset wrong by one would
    // give it the dependents of the enable.
    QTest::newRow("subfeed header row") << 17 << 4175 << QList<int>{};
    QTest::newRow("subfeed 1 enabled") << 17 << 4176 << QList<int>{4177, 4178};
    QTest::newRow("subfeed 12 enabled") << 22 << subfeed(12, 449) << QList<int>{subfeed(12, 450), subfeed(12, 451)};
    QTest::newRow("SFM mains neutral switched") << 19 << 4145 << QList<int>{4169};
    QTest::newRow("subfeed neutral switched") << 19 << subfeed(5, 456) << QList<int>{subfeed(5, 480)};
    QTest::newRow("transformer power") << 3 << 4622 << QList<int>{4623};
    QTest::newRow("transformer installed") << 4 << 4621 << QList<int>{27, 4626, 4627, 4628};
    QTest::newRow("transformer neutral switched") << 4 << 456 << QList<int>{480};
    QTest::newRow("input enabled") << 2 << 0 << QList<int>{};
}

void tst_SettingWrite::settingsToUpdate()
{
    QFETCH(int, board);
    QFETCH(int, setting);
    QFETCH(QList<int>, dependents);

    UnitConfigFixture fixture;
    QCOMPARE(fixture.presenter->settingsToUpdate(Board(board), setting), dependents);
    fixture.selectBoard(board);
    QCOMPARE(fixture.presenter->settingsToUpdate(setting), dependents);
}

void tst_SettingWrite::breakerLookups()
{
    UnitConfigFixture fixture;
    for (int slot : {1, 4, 7, 84})
        fixture.put(5, branch(slot, 449), Yes);
    for (int slot : {1, 4, 7})
        fixture.put(17, subfeed(slot, 449), Yes);
    const Board pbm = Board(5);
    // An index counts the enabled breakers from 0 in slot order, so slots 1, 4, 7 and 84 have
    // indexes 0 to 3. A slot that is disabled or outside the board gives -1.
    QCOMPARE(fixture.presenter->breakerIndexForSlot(pbm, 4), 1);
    QCOMPARE(fixture.presenter->breakerIndexForSlot(pbm, 5), -1);
    QCOMPARE(fixture.presenter->breakerIndexForSlot(pbm, 84), 3);
    QCOMPARE(fixture.presenter->breakerIndexForSlot(pbm, 85), -1);
    // Slot 4 is enabled on this subfeed module too, yet the index lookup gives -1 for it. The
    // opposite lookup, breakerSlotAt(), does answer for the module at the end of this test.
    QCOMPARE(fixture.presenter->breakerIndexForSlot(Board(17), 4), -1);
    QCOMPARE(fixture.presenter->breakerSlotAt(pbm, 2), 7);
    QCOMPARE(fixture.presenter->breakerSlotAt(pbm, 4), -1);
    QCOMPARE(fixture.presenter->breakerSlotAt(pbm, -1), -1);
    QCOMPARE(fixture.presenter->breakerSlotAt(Board(17), 1), 4);
}

void tst_SettingWrite::writesThatStoreNothing()
{
    UnitConfigFixture fixture;
    QSignalSpy changed(&fixture.store, &Pelmora::ISettings::valueChanged);
    // No board is selected yet, so the short form has nowhere to write.
    fixture.presenter->setSettingValue(Presenter::Frequency, QStringLiteral("50 Hz"));
    QVERIFY(changed.isEmpty());

    // One announcement covers one message, so it is repeated before the second call. Both ends are
    // tried, the number after the last board and the one before the first.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no such board")));
    fixture.presenter->setSettingValue(Board(23), Presenter::Enabled, No);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no such board")));
    fixture.presenter->setSettingValue(Board(-1), Presenter::BreakerEnabled, No);
    QVERIFY(changed.isEmpty());
    QVERIFY(fixture.store.stored.isEmpty());

    // The same short call works once there is a selection, which shows that the missing selection,
    // and not the setting or its value, held back the first one.
    fixture.presenter->init();
    fixture.presenter->setSelectedItem(0);
    fixture.presenter->setSettingValue(Presenter::Frequency, QStringLiteral("50 Hz"));
    QCOMPARE(fixture.read(0, Presenter::Frequency), QVariant(QStringLiteral("50 Hz")));
}

void tst_SettingWrite::settingsOutsideTheSpace_data()
{
    QTest::addColumn<int>("setting");

    QTest::newRow("far above") << 9999;
    QTest::newRow("negative") << -7;
    // 4673 is still a transformer setting, so this is the first number past the end and checks the
    // upper limit exactly.
    QTest::newRow("the end marker") << 4674;
    QTest::newRow("a marker without a key") << 35;
}

void tst_SettingWrite::settingsOutsideTheSpace()
{
    QFETCH(int, setting);

    UnitConfigFixture fixture;
    // The pattern allows a minus sign for the row with -7 and names the board, so a warning about
    // some other board would not satisfy it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not storing setting -?\\d+ of board 5")));
    fixture.presenter->setSettingValue(Board(5), setting, QStringLiteral("Kept apart"));

    QVERIFY(fixture.store.stored.isEmpty());
    // 12345 is another number outside the space. If such numbers shared one key in the store, text
    // written under the first would come back when reading the second.
    QVERIFY(fixture.read(5, 12345) != QVariant(QStringLiteral("Kept apart")));
}

void tst_SettingWrite::clearBreaker()
{
    UnitConfigFixture fixture;
    // The enable gets Yes and the other members their own number as a value, so whatever is left
    // over after the clear can be recognised.
    for (int base : {449, 451, 452, 454})
        fixture.put(5, branch(3, base), base == 449 ? QVariant(Yes) : QVariant(base));
    fixture.put(5, branch(4, 452), 60);

    fixture.presenter->clearBreaker(Board(5), 3);

    // Keys count slots from 0, so slot 3 is stored under "/2/". The entries must be gone and not
    // overwritten with the defaults; reads then fall back to No, a rating of 20 and the name
    // "Branch 3".
    for (const QString &key : fixture.store.stored.keys())
        QVERIFY2(!key.startsWith(QStringLiteral("PBM 1 - Unit and A Side/PanelBranchBreakers/2/")), qPrintable(key));
    QCOMPARE(fixture.read(5, branch(3, 449)), QVariant(No));
    QCOMPARE(fixture.read(5, branch(3, 452)), QVariant(20));
    QCOMPARE(fixture.read(5, branch(3, 451)), QVariant(QStringLiteral("Branch 3")));
    // The next slot keeps its rating, so the clear stops at the end of its own group.
    QCOMPARE(fixture.read(5, branch(4, 452)), QVariant(60));
}

void tst_SettingWrite::clearBreakerRefused_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("slot");

    QTest::newRow("PBM slot 100 would be the mains breaker") << 5 << 100;
    QTest::newRow("PBM slot 113 would be the whole board") << 5 << 113;
    QTest::newRow("SFM slot 13 would be the whole board") << 17 << 13;
    QTest::newRow("negative slot") << 6 << -1;
    QTest::newRow("a transformer") << 3 << 0;
    QTest::newRow("no board") << 23 << 1;
}

void tst_SettingWrite::clearBreakerRefused()
{
    QFETCH(int, board);
    QFETCH(int, slot);

    UnitConfigFixture fixture;
    // Puts a name and both kinds of mains breaker rating on four boards. A bad slot that resolved
    // to the mains group, or to a whole board, would take some of them with it and change the
    // snapshot below.
    for (int b : {3, 5, 6, 17}) {
        fixture.put(b, Presenter::BoardName, QStringLiteral("Name %1").arg(b));
        fixture.put(b, 452, 123);
        fixture.put(b, 4141, 124);
    }
    const QMap<QString, QVariant> stored = fixture.store.stored;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("has no breaker slot")));
    fixture.presenter->clearBreaker(Board(board), slot);
    QCOMPARE(fixture.store.stored, stored);
}

void tst_SettingWrite::clearPanelKeepsOtherSettings_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("poles");

    // The pole counts lie on both sides of the real number of slots: 200 and 30 against 84 on a
    // panel board, 13 and 4 against 12 on a subfeed module. A loop that trusted the count would
    // run too far in one case and stop too early in the other.
    QTest::newRow("PBM B side with 200 poles") << 6 << 200;
    QTest::newRow("PBM B side with 30 poles") << 6 << 30;
    QTest::newRow("SFM with 13 poles") << 17 << 13;
    QTest::newRow("SFM with 4 poles") << 17 << 4;
}

void tst_SettingWrite::clearPanelKeepsOtherSettings()
{
    QFETCH(int, board);
    QFETCH(int, poles);

    UnitConfigFixture fixture;
    const bool pbm = board < 17;
    const int lastSlot = pbm ? 84 : 12;
    // Chooses the numbering of the board's kind, so the loops below serve both. Boards below 17
    // are panel boards in this table.
    const auto slotSetting = [&](int slot, int base) { return pbm ? branch(slot, base) : subfeed(slot, base); };
    fixture.put(board, Presenter::NumPanelBoardPoles, poles);
    fixture.put(board, Presenter::BoardName, QStringLiteral("Kept"));
    fixture.put(board, pbm ? 452 : 4141, 321);
    fixture.put(board, pbm ? 37 : 3597, 600); // a mains CT
    if (!pbm)
        fixture.put(board, 4138, Yes); // a subfeed panelboard
    // Fills the slots up to the last one whatever the pole count says. With 30 poles this includes
    // slots 31 to 84, which have to be cleared as well.
    for (int slot = 1; slot <= lastSlot; ++slot) {
        fixture.put(board, slotSetting(slot, 449), Yes);
        fixture.put(board, slotSetting(slot, 452), 40);
    }
    QMap<QString, QVariant> kept;
    const QString breakers = pbm ? QStringLiteral("/PanelBranchBreakers/") : QStringLiteral("/SubfeedBreakers/");
    for (auto it = fixture.store.stored.cbegin(); it != fixture.store.stored.cend(); ++it) {
        // Sorts by the group in the key: what is not stored under the breaker group has to
        // survive, namely the name, the pole count, the mains rating, the mains CT and the
        // panelboard switch.
        if (!it.key().contains(breakers))
            kept.insert(it.key(), it.value());
    }

    fixture.presenter->clearPanel(Board(board));

    // A key that disappeared reads as an invalid value here and fails the comparison just as a
    // changed one does.
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        QCOMPARE(fixture.store.stored.value(it.key()), it.value());
    for (int slot = 1; slot <= lastSlot; ++slot)
        QCOMPARE(fixture.read(board, slotSetting(slot, 449)), QVariant(No));
    QVERIFY(!fixture.presenter->savePending());
}

void tst_SettingWrite::deleteBreaker()
{
    UnitConfigFixture fixture;
    fixture.put(5, 0, Yes);
    fixture.put(5, 26, Yes);
    for (int slot : {3, 7}) {
        fixture.put(5, branch(slot, 449), Yes);
        fixture.put(5, branch(slot, 452), 30);
    }
    QSignalSpy updated(fixture.presenter.get(), &Presenter::panelConfigUpdateComplete);

    fixture.presenter->deleteBreaker(Board(5), 3);

    QCOMPARE(fixture.read(5, branch(3, 449)), QVariant(No));
    QCOMPARE(fixture.read(5, branch(7, 452)), QVariant(30));
    PbmPanelConfig panel;
    GblDataReadPbmPanelConfig(&panel, 0);
    // The record packs the enabled breakers from the front and does not place them by slot: with
    // slot 3 gone, slot 7 is the single entry, at index 0.
    QCOMPARE(panel.breakerCount, quint16(1));
    QCOMPARE(panel.breakers[0].slotNumber, quint8(7));
    // The delete saves the panel once; a second signal would mean a repeated save.
    QCOMPARE(updated.count(), 1);
    // The unit and CT records are not written by a delete.
    PbmUnitConfig unit;
    GblDataReadPbmUnitConfig(&unit, 0);
    QCOMPARE(unit.fcs, quint16(0));
}

void tst_SettingWrite::deleteBreakerRefused_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("slot");

    QTest::newRow("slot 0") << 5 << 0;
    QTest::newRow("negative slot") << 5 << -2;
    // Nothing is stored for the pole count of board 5, so 43 is measured against the default
    // count.
    QTest::newRow("above the pole count") << 5 << 43;
    // The stored pole counts of 200 and 13 do not raise the limit: slot 85 is refused against 84
    // slots, and in the next row slot 13 against 12.
    QTest::newRow("above 84 on a large panel") << 7 << 85;
    QTest::newRow("above 12 on a subfeed panelboard") << 17 << 13;
    // Board 18 has no 4138 stored and so is no panelboard: slot 1 is refused although the number
    // itself is within range.
    QTest::newRow("a plain subfeed module") << 18 << 1;
    QTest::newRow("no board") << 30 << 1;
}

void tst_SettingWrite::deleteBreakerRefused()
{
    QFETCH(int, board);
    QFETCH(int, slot);

    UnitConfigFixture fixture;
    fixture.put(7, Presenter::NumPanelBoardPoles, 200);
    fixture.put(17, Presenter::NumPanelBoardPoles, 13);
    fixture.put(17, 4138, Yes);
    fixture.put(board, Presenter::BoardName, QStringLiteral("Kept"));
    const QMap<QString, QVariant> stored = fixture.store.stored;
    QSignalSpy updated(fixture.presenter.get(), &Presenter::panelConfigUpdateComplete);

    fixture.presenter->deleteBreaker(Board(board), slot);

    QCOMPARE(fixture.store.stored, stored);
    // No signal and no pending save: a refused slot must not start a save that then finds nothing
    // to change.
    QVERIFY(updated.isEmpty());
    QVERIFY(!fixture.presenter->savePending());
}

void tst_SettingWrite::qmlForms()
{
    UnitConfigFixture fixture;
    // The short forms in the QML below answer for the selected board, so the selection has to
    // stand before the object is created and its bindings run.
    fixture.selectBoard(5);
    QQmlEngine engine;
    QList<QQmlError> warnings;
    // An error inside a binding does not stop the object from being created and is reported
    // through this signal alone. It is connected before the component exists so that no report is
    // missed.
    connect(&engine, &QQmlEngine::warnings, this, [&](const QList<QQmlError> &w) { warnings += w; });
    // The engine does not take ownership of the presenter. The fixture is declared before the
    // engine and so outlives it.
    engine.rootContext()->setContextProperty(QStringLiteral("configureUnit"), fixture.presenter.get());

    QQmlComponent component(&engine);
    // The properties are evaluated while the object is created, and the writes come afterwards in
    // Component.onCompleted. The expected names and numbers therefore describe the unit before
    // "Selected" and "Board form" are stored.
    component.setData("import QtQml 2.15\n"
                      "import App 1.0\n"
                      "QtObject {\n"
                      "    property var dependents: configureUnit.settingsToUpdate(ConfigureUnitPresenter.PanelInstalled)\n"
                      "    property var boardDependents: configureUnit.settingsToUpdate(0, 8)\n"
                      "    property var name: configureUnit.settingValueUpdated(27, 26, \"Yes\", [])\n"
                      "    property var shortName: configureUnit.settingValueUpdated(27, 26, \"Yes\")\n"
                      "    property var boardNumber: configureUnit.settingValueUpdatedBoard(7, 28, 26, \"Yes\", [])\n"
                      "    property bool valid: configureUnit.validate([\"Yes\"])\n"
                      "    property bool boardValid: configureUnit.validate(2, [], true)\n"
                      "    Component.onCompleted: {\n"
                      "        configureUnit.setSettingValue(27, \"Selected\")\n"
                      "        configureUnit.setSettingValue(7, 27, \"Board form\")\n"
                      "        configureUnit.saveComplete()\n"
                      "        configureUnit.saveComplete(7)\n"
                      "    }\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/inline.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    // Owns the root object and is declared after the engine, so the object is destroyed first.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY(object);
    QCOMPARE(object->property("dependents").value<QVariantList>(), (QVariantList{28, 27}));
    QCOMPARE(object->property("boardDependents").value<QVariantList>(), (QVariantList{10, 11, 12, 13}));
    // Neither board has a panel number yet, so the next free one is 1, for the name on board 5 as
    // for the number on board 7.
    QCOMPARE(object->property("name").toString(), QStringLiteral("Branch PB 1"));
    QCOMPARE(object->property("shortName").toString(), QStringLiteral("Branch PB 1"));
    QCOMPARE(object->property("boardNumber").toInt(), 1);
    QCOMPARE(object->property("valid").toBool(), true);
    QCOMPARE(object->property("boardValid").toBool(), true);
    // The two-argument write must reach the selected board 5 and the three-argument one board 7.
    // If the overloads were mixed up, one of the names would be missing.
    QCOMPARE(fixture.read(5, Presenter::BoardName), QVariant(QStringLiteral("Selected")));
    QCOMPARE(fixture.read(7, Presenter::BoardName), QVariant(QStringLiteral("Board form")));
    PbmPanelConfig panel;
    GblDataReadPbmPanelConfig(&panel, 0);
    // A non-zero fcs shows that saveComplete() from QML committed the panel of the selected board.
    QVERIFY(panel.fcs != 0);
    QVERIFY(!fixture.presenter->savePending());
    // value(0) gives an empty error when the list has no entries, so the failure text can be built
    // without reading past the end.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
}


void tst_SettingWrite::writeOrder_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<QList<int>>("settings");
    QTest::addColumn<QList<int>>("order");

    // 4138 derives both other settings and goes first although its number is not the lowest:
    // written after them, it would replace the given name and number with its own. The other two
    // follow in ascending order.
    QTest::newRow("subfeed mains breaker before the name and numbers")
            << 17 << QList<int>{4139, 27, 4138} << QList<int>{4138, 27, 4139};
    // Installing a B side sets its enable from the A side, so an enable given in the same save has
    // to come second to last.
    QTest::newRow("installed B side before its enable") << 6 << QList<int>{0, 26} << QList<int>{26, 0};
    QTest::newRow("no follow-ups, by number") << 5 << QList<int>{30, 29, 1} << QList<int>{1, 29, 30};
}

void tst_SettingWrite::writeOrder()
{
    QFETCH(int, board);
    QFETCH(QList<int>, settings);
    QFETCH(QList<int>, order);

    UnitConfigFixture fixture;
    QCOMPARE(fixture.presenter->inWriteOrder(Board(board), settings), order);
}

void tst_SettingWrite::storeKeepsEveryValueOfTheWrite_data()
{
    QTest::addColumn<QVariantList>("before");
    QTest::addColumn<QVariantList>("write"); // board, setting, value
    QTest::addColumn<QVariantList>("after");

    // Switching XFM 1 on would turn input 1 on, but the same write says No for it. That value must
    // win, although board 1 comes before board 3 in the map and could be stored first.
    QTest::newRow("XFM 1 switched on with input 1 off")
            << QVariantList{} << QVariantList{at(1, 0, No), at(3, 0, Yes)} << QVariantList{at(1, 0, No), at(3, 0, Yes)};
    // A number of its own: nothing to derive, the label stays.
    QTest::newRow("a subfeed switched on with its number")
            << QVariantList{at(17, 0, Yes), at(17, subfeed(2, 451), QStringLiteral("Chiller"))}
            << QVariantList{at(17, subfeed(2, 449), Yes), at(17, subfeed(2, 450), 7)}
            << QVariantList{at(17, subfeed(2, 450), 7), at(17, subfeed(2, 451), QStringLiteral("Chiller"))};
}

void tst_SettingWrite::storeKeepsEveryValueOfTheWrite()
{
    QFETCH(QVariantList, before);
    QFETCH(QVariantList, write);
    QFETCH(QVariantList, after);

    UnitConfigFixture fixture;
    for (const QVariant &entry : qAsConst(before)) {
        const QVariantList e = entry.toList();
        fixture.put(e.at(0).toInt(), e.at(1).toInt(), e.at(2));
    }
    // Values are grouped by board, and a list is indexed by setting number. The loop below pads it
    // with invalid values up to the index it needs: setting 4213, the enable of subfeed 2,
    // requires a list of 4214 entries.
    QMap<int, QVariantList> values;
    for (const QVariant &entry : qAsConst(write)) {
        const QVariantList e = entry.toList();
        QVariantList &list = values[e.at(0).toInt()];
        while (list.size() <= e.at(1).toInt())
            list.append(QVariant());
        list[e.at(1).toInt()] = e.at(2);
    }
    // The boards are handed over in one call, because the rule concerns values of the same write;
    // a call per board would hide from one board what another one holds.
    fixture.presenter->storeValues(values);
    for (const QVariant &entry : qAsConst(after)) {
        const QVariantList e = entry.toList();
        QCOMPARE(fixture.read(e.at(0).toInt(), e.at(1).toInt()), e.at(2));
    }
}

void tst_SettingWrite::singleWriteKeepsBreakersApart_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("member");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("stored");

    // Side by side: breakers on 8 and 10; slot 6 holds a disabled
    // three-pole breaker, slot 4 an enabled one-pole breaker.
    QTest::newRow("the three poles switched on") << 6 << 449 << QVariant(Yes) << false;
    // Grown to three poles, the breaker on 4 would take 4, 6 and 8 and meet the one on 8. With two
    // poles it takes 4 and 6, and the breaker on 6 is disabled and blocks nothing.
    QTest::newRow("the one pole grown to three") << 4 << 454 << QVariant(3) << false;
    QTest::newRow("the one pole grown to two, over the disabled one") << 4 << 454 << QVariant(2) << true;
    QTest::newRow("a breaker switched on beside them") << 12 << 449 << QVariant(Yes) << true;
    // Switching off frees slots and cannot cause an overlap, so it is accepted even in a crowded
    // column.
    QTest::newRow("a breaker switched off") << 8 << 449 << QVariant(No) << true;
}

void tst_SettingWrite::singleWriteKeepsBreakersApart()
{
    QFETCH(int, slot);
    QFETCH(int, member);
    QFETCH(QVariant, value);
    QFETCH(bool, stored);

    UnitConfigFixture fixture;
    fixture.put(5, Presenter::Enabled, Yes);
    fixture.put(5, Presenter::PanelInstalled, Yes);
    fixture.put(5, Presenter::PanelBoardLayout, QStringLiteral("SIDE-BY-SIDE"));
    for (int enabled : {4, 8, 10})
        fixture.put(5, branch(enabled, 449), Yes);
    // The poles of slot 6 are set without enabling it, so the starting state is free of overlaps
    // and the conflict arises with the tested write.
    fixture.put(5, branch(6, 454), 3);
    // Read before the write, since a refused write must leave the old value in place, whether it
    // was stored or a default.
    const QVariant before = fixture.read(5, branch(slot, member));

    // The warning is announced for refused rows alone; announced for an accepted write it would
    // not arrive, and the run would fail.
    if (!stored)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not storing setting.*which Branch")));
    fixture.presenter->setSettingValue(Board(5), branch(slot, member), value);
    QCOMPARE(fixture.read(5, branch(slot, member)), stored ? value : before);
}

// Runs the tests on a QCoreApplication, so no display is needed even for the QML test, whose
// object is a plain QtObject. The moc output is included below because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(tst_SettingWrite)
#include "tst_settingwrite.moc"

/*
 * Checks the Presenter functions that turn a flat setting number and a board into a storage group
 * and key, and those that parse a group back. wholeSpace() rebuilds the layout from its own table
 * of markers and block sizes and compares it number by number, so a change to the numbering has to
 * be made here as well. The table-driven tests pin single numbers as literals, with markers and
 * out-of-range input among them. wholeSpace() and breakerOffset() build a UnitConfigFixture
 * because they need a presenter object; the other tests call static functions and keep no state.
 */
#include "unitconfigfixture.h"

#include <QHash>
#include <QMetaEnum>
#include <QTest>

namespace {

// Reads the expected key from the meta-object, so the test keeps no list of names. valueToKey()
// returns null for a number without an enumerator, which becomes an empty string here, and the
// first declared name where several share a value.
QString enumName(int value)
{
    const QMetaObject &meta = App::UnitIndex::staticMetaObject;
    const QMetaEnum settings = meta.enumerator(meta.indexOfEnumerator("UnitSettings"));
    return QString::fromLatin1(settings.valueToKey(value));
}

} // namespace

class tst_SettingIndex : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every number of the flat space, laid out from the region table: each
    // CT and breaker member has the group number of its block and the key of
    // its base member, and together the regions cover 0..4673 once.
    void wholeSpace();
    // Storage group and key of selected numbers, markers and boards.
    void storage_data();
    void storage();
    // Block reduction of markers and numbers outside the blocks.
    void ctArithmetic_data();
    void ctArithmetic();
    void breakerArithmetic_data();
    void breakerArithmetic();
    void breakerOffset_data();
    void breakerOffset();
    // A storage group split back into board, item and number.
    void groupParsers_data();
    void groupParsers();
    // Group sizes: any unnamed group index counts as a branch group.
    void groupSizes();
    void mainsEventMasterBoard_data();
    void mainsEventMasterBoard();
};

void tst_SettingIndex::wholeSpace()
{
    // One counter for each number 0..4673. The loops below raise it once per visit, so a gap ends
    // as 0 and an overlap of two regions as 2.
    QVector<int> seen(4674, 0);
    QStringList faults;
    // Collects mismatches instead of using QCOMPARE, which returns from the function it stands in:
    // here that would leave only the lambda, and the caller would run on.
    const auto expect = [&](int s, const QString &path, int base, const QString &what) {
        ++seen[s];
        if (Presenter::settingInstancePath(s) != path)
            faults << QStringLiteral("%1 (%2): path %3, expected %4").arg(s).arg(what, Presenter::settingInstancePath(s), path);
        if (Presenter::settingKey(s) != enumName(base))
            faults << QStringLiteral("%1 (%2): key %3, expected %4").arg(s).arg(what, Presenter::settingKey(s), enumName(base));
    };

    // Plain numbers carry their own name and no path.
    for (int s = 0; s <= 34; ++s)
        expect(s, QString(), s, QStringLiteral("unit"));
    // 3594 stands alone between the last branch breaker number, 3593, and the CT marker 3595.
    expect(3594, QString(), 3594, QStringLiteral("unit"));
    for (int s = 4619; s <= 4632; ++s)
        expect(s, QString(), s, QStringLiteral("unit"));

    // A marker followed by count CTs of eight numbers each. Marker 35 with 6 CTs fills 36..83, so
    // the next marker is 84.
    struct CtGroup
    {
        int marker;
        int count;
        QString key;
    };
    // SubfeedMainsCt stands here twice, at 3595 and 4633. Both blocks have the same paths and
    // keys, so only the board name keeps their values apart; a board that listed both would fail
    // the collision check below.
    QList<CtGroup> ctGroups = {{35, 6, QStringLiteral("PanelMainsCt")},
                               {84, 21, QStringLiteral("PanelBranch1")},
                               {253, 21, QStringLiteral("PanelBranch2")},
                               {422, 3, QStringLiteral("PanelSpare")},
                               {3595, 6, QStringLiteral("SubfeedMainsCt")},
                               {4633, 5, QStringLiteral("SubfeedMainsCt")}};
    // A subfeed block spans 41 numbers, the marker and 5 * 8 members. Subfeed 12 starts at 3644 +
    // 41 * 11 = 4095 and ends at 4135, just before marker 4136.
    for (int k = 1; k <= 12; ++k)
        ctGroups.append({3644 + 41 * (k - 1), 5, QStringLiteral("Subfeed %1").arg(k)});
    for (const CtGroup &group : ctGroups) {
        ++seen[group.marker];
        for (int n = 0; n < group.count; ++n) {
            for (int base = 36; base <= 43; ++base) {
                // For marker 3595, n = 2 and base = 38 this is 3595 + 1 + 16 + 2 = 3614, which has
                // to reduce to position 2 and base 38 again.
                const int s = group.marker + 1 + 8 * n + (base - 36);
                expect(s, QStringLiteral("/%1/%2").arg(group.key).arg(n), base, QStringLiteral("CT"));
                QCOMPARE(Presenter::ctPosition(s), n);
                QCOMPARE(Presenter::baseCtSetting(s), base);
            }
        }
    }

    // Like CtGroup, but with 37 numbers to a breaker. A region that is not numbered has a single
    // breaker, and its path ends at the key without an index.
    struct BreakerRegion
    {
        int marker;
        int count;
        QString key;
        bool numbered;
    };
    const QList<BreakerRegion> regions = {{447, 1, QStringLiteral("PanelMainsBreaker"), false},
                                          {485, 84, QStringLiteral("PanelBranchBreakers"), true},
                                          {4136, 1, QStringLiteral("PanelMainsBreaker"), false},
                                          {4174, 12, QStringLiteral("SubfeedBreakers"), true}};
    for (const BreakerRegion &region : regions) {
        ++seen[region.marker];
        for (int i = 0; i < region.count; ++i) {
            const QString path = region.numbered ? QStringLiteral("/%1/%2").arg(region.key).arg(i)
                                                 : QLatin1Char('/') + region.key;
            for (int base = 448; base <= 484; ++base) {
                // Branch breaker 84 has i = 83, so its numbers run from 485 + 1 + 37 * 83 = 3557
                // to 3593.
                const int s = region.marker + 1 + 37 * i + (base - 448);
                expect(s, path, base, QStringLiteral("breaker"));
                QCOMPARE(Presenter::baseBreakerSetting(s), base);
                QCOMPARE(Presenter::breakerIndex(s), i);
            }
        }
    }

    // A marker heads its block and stores nothing, and no two numbers are
    // stored under one key: a value read or written by either would be the
    // other's.
    for (const CtGroup &group : ctGroups) {
        if (!Presenter::settingKey(group.marker).isEmpty())
            faults << QStringLiteral("marker %1: key %2").arg(group.marker).arg(Presenter::settingKey(group.marker));
    }
    for (const BreakerRegion &region : regions) {
        if (!Presenter::settingKey(region.marker).isEmpty())
            faults << QStringLiteral("marker %1: key %2").arg(region.marker).arg(Presenter::settingKey(region.marker));
    }
    UnitConfigFixture unit;
    // Collisions are sought within one board at a time, with a new hash for each, because the
    // group begins with the board name.
    for (int board : {Board::SYSTEM, Board::INPUT_1, Board::START_XFM, Board::START_PBM, Board(Board::START_PBM + 1),
                      Board::START_SFM}) {
        QHash<QString, int> storedAt;
        const QVariantList list = unit.presenter->boardSettingsList(Board(board), true);
        for (const QVariant &entry : list) {
            const int s = entry.toInt();
            const QString key = Presenter::settingKey(s);
            if (key.isEmpty())
                continue;
            const QString at = Presenter::settingGroup(Board(board), s) + QLatin1Char('/') + key;
            if (storedAt.contains(at))
                faults << QStringLiteral("%1 and %2 are both stored at %3").arg(storedAt.value(at)).arg(s).arg(at);
            storedAt.insert(at, s);
        }
    }

    // Prints ten faults at most, since one wrong path repeats for a whole block.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 10).join(QLatin1Char('\n'))));
    for (int s = 0; s < seen.size(); ++s)
        QVERIFY2(seen.at(s) == 1, qPrintable(QStringLiteral("number %1 laid out %2 times").arg(s).arg(seen.at(s))));
}

void tst_SettingIndex::storage_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");

    const QString pbm1 = QStringLiteral("PBM 1 - Unit and A Side");
    QTest::newRow("system frequency") << 0 << 16 << "SYSTEM" << "Frequency";
    // 14 has more than one enumerator, and the first declared one is the storage key. Reordering
    // them would change where the value is stored.
    QTest::newRow("first of a shared value") << 0 << 14 << "SYSTEM" << "MainsEventMaster";
    QTest::newRow("9 is not PanelBoardOffset") << 0 << 9 << "SYSTEM" << "AssignEPOOutputContactHeader";
    QTest::newRow("8 is not CtOffset") << 0 << 8 << "SYSTEM" << "EPOInstalled";
    QTest::newRow("25") << 5 << 25 << pbm1 << "CTCrossConfig";
    QTest::newRow("26") << 5 << 26 << pbm1 << "PanelInstalled";
    // 452 is the rating of the mains breaker; 38 more reaches branch breaker 1 and five steps of
    // 37 reach breaker 6, number 675. The path says 5 because it counts from 0.
    QTest::newRow("branch breaker 6 rating") << 5 << 452 + 38 + 37 * 5 << pbm1 + "/PanelBranchBreakers/5" << "BreakerRating";
    QTest::newRow("branch breaker 1 enabled") << 5 << 487 << pbm1 + "/PanelBranchBreakers/0" << "BreakerEnabled";
    QTest::newRow("last number of branch breaker 84") << 5 << 3593 << pbm1 + "/PanelBranchBreakers/83" << "BreakerHysteresis";
    QTest::newRow("mains breaker threshold") << 5 << 470 << pbm1 + "/PanelMainsBreaker" << "PhaseOverCurrentFaultThreshold";
    QTest::newRow("mains breaker 469") << 5 << 469 << pbm1 + "/PanelMainsBreaker" << "MICIPosition";
    QTest::newRow("mains breaker 475") << 5 << 475 << pbm1 + "/PanelMainsBreaker" << "UnderCurrentFaultThreshold";
    QTest::newRow("mains breaker 476") << 5 << 476 << pbm1 + "/PanelMainsBreaker" << "OverCurrentFaultEnabled";
    QTest::newRow("mains breaker 483") << 5 << 483 << pbm1 + "/PanelMainsBreaker" << "AccessoryFailAlarmEnabled";
    QTest::newRow("SFM unit marker") << 17 << 3594 << "SFM 1" << "StartSFMUnitConfig";
    // 3644 + 82 is the marker of subfeed 3, + 1 passes it, + 16 passes two CTs and the last + 1
    // picks the second member: 3744. The path index 2 counts from 0.
    QTest::newRow("CT 2 of subfeed 3") << 19 << 3644 + 82 + 1 + 16 + 1 << "SFM 3/Subfeed 3/2" << "PrimaryCtRatio";
    QTest::newRow("last CT of subfeed 12") << 17 << 4135 << "SFM 1/Subfeed 12/4" << "PolarityInvert";
    QTest::newRow("SFM mains breaker") << 17 << 4138 << "SFM 1/PanelMainsBreaker" << "BreakerEnabled";
    QTest::newRow("subfeed breaker 12") << 17 << 4618 << "SFM 1/SubfeedBreakers/11" << "BreakerHysteresis";
    QTest::newRow("transformer CT") << 3 << 4659 << "XFM 1/SubfeedMainsCt/3" << "PrimaryCtRatio";
    // Markers still get a group, even one that names a CT outside the block, such as 396. Only the
    // empty key shows that nothing is stored.
    QTest::newRow("marker 35") << 5 << 35 << pbm1 + "/PanelMainsCt/0" << "";
    QTest::newRow("marker 84") << 5 << 84 << pbm1 + "/PanelBranch1/6" << "";
    QTest::newRow("marker 3595") << 17 << 3595 << "SFM 1/SubfeedMainsCt/396" << "";
    QTest::newRow("marker 4633") << 3 << 4633 << "XFM 1/SubfeedMainsCt/67" << "";
    QTest::newRow("marker 485") << 5 << 485 << pbm1 + "/PanelBranchBreakers/0" << "";
    QTest::newRow("marker 4174") << 17 << 4174 << "SFM 1/SubfeedBreakers/0" << "";
    // The first number past the space still has a name, while 4675 and -1 give an empty key.
    QTest::newRow("end of the space") << 0 << 4674 << "SYSTEM" << "EndXFMCtConfig";
    QTest::newRow("past the space") << 0 << 4675 << "SYSTEM" << "";
    QTest::newRow("negative") << 0 << -1 << "SYSTEM" << "";
    // Without a valid board the name part is empty but the slash before the item stays, so the
    // item is still the second part when the group is parsed.
    QTest::newRow("no board, unit setting") << -1 << 16 << "" << "Frequency";
    QTest::newRow("no board, breaker") << 23 << 489 << "/PanelBranchBreakers/0" << "BreakerLabel";
}

void tst_SettingIndex::storage()
{
    QFETCH(int, board);
    QFETCH(int, setting);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QCOMPARE(Presenter::settingGroup(Board(board), setting), group);
    QCOMPARE(Presenter::settingKey(setting), key);
}

void tst_SettingIndex::ctArithmetic_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("base");

    QTest::newRow("marker 35") << 35 << 0 << 70;
    // The results match counting on in eights from an earlier block: 84 - 36 = 48 gives position
    // 6, rest 0, base 36; 3595 - 423 = 3172 gives 396, rest 4, base 40; 4633 - 4096 = 537 gives
    // 67, rest 1, base 37.
    QTest::newRow("marker 84") << 84 << 6 << 36;
    QTest::newRow("marker 3595") << 3595 << 396 << 40;
    QTest::newRow("marker 4633") << 4633 << 67 << 37;
    QTest::newRow("last CT of subfeed 12") << 4135 << 4 << 43;
}

void tst_SettingIndex::ctArithmetic()
{
    QFETCH(int, setting);
    QFETCH(int, position);
    QFETCH(int, base);
    QCOMPARE(Presenter::ctPosition(setting), position);
    QCOMPARE(Presenter::baseCtSetting(setting), base);
}

void tst_SettingIndex::breakerArithmetic_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("index");

    // A marker reduces to 447, one below the first member 448, but its index 0 is also that of the
    // first breaker.
    for (int marker : {447, 485, 4136, 4174})
        QTest::newRow(qPrintable(QStringLiteral("marker %1").arg(marker))) << marker << 447 << 0;
    // A number outside the breaker blocks is not rejected: 20 yields 467, which looks like a real
    // member. Callers have to know that the number belongs to a breaker.
    QTest::newRow("below the space") << 20 << 467 << 0;
    QTest::newRow("branch 84 hysteresis") << 3593 << 484 << 83;
    QTest::newRow("subfeed 12 hysteresis") << 4618 << 484 << 11;
}

void tst_SettingIndex::breakerArithmetic()
{
    QFETCH(int, setting);
    QFETCH(int, base);
    QFETCH(int, index);
    QCOMPARE(Presenter::baseBreakerSetting(setting), base);
    QCOMPARE(Presenter::breakerIndex(setting), index);
}

void tst_SettingIndex::breakerOffset_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("offset");

    // The offset is what must be added to a base member to reach it in the slot, where 0 is the
    // mains breaker. For branch 84, 448 + 3109 = 3557, the head of its block.
    QTest::newRow("PBM mains") << 5 << 0 << 0;
    QTest::newRow("PBM branch 1") << 6 << 1 << 38;
    QTest::newRow("PBM branch 84") << 16 << 84 << 3109;
    QTest::newRow("SFM mains") << 17 << 0 << 3689;
    QTest::newRow("SFM subfeed 1") << 22 << 1 << 3727;
    QTest::newRow("board 17 subfeed 12") << 17 << 12 << 4134;
    // 0 is a real offset, so -1 is the answer for a board that has none.
    QTest::newRow("system") << 0 << 0 << -1;
    QTest::newRow("transformer") << 3 << 1 << -1;
    QTest::newRow("no board") << 23 << 1 << -1;
}

void tst_SettingIndex::breakerOffset()
{
    QFETCH(int, board);
    QFETCH(int, slot);
    QFETCH(int, offset);
    UnitConfigFixture fixture;
    QCOMPARE(fixture.presenter->getBreakerSettingOffset(Board(board), slot), offset);
}

void tst_SettingIndex::groupParsers_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("boardName");
    QTest::addColumn<int>("board");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("number");

    QTest::newRow("breaker group") << "PBM 1 - B Side/PanelBranchBreakers/3" << "PBM 1 - B Side" << 6
                                   << "PanelBranchBreakers" << 3;
    // -1 means that the group has no number part; a part that does not parse gives 0, as in the
    // row with x below, and looks like a real index 0.
    QTest::newRow("board group") << "SYSTEM" << "SYSTEM" << 0 << "" << -1;
    QTest::newRow("mains breaker") << "SFM 6/PanelMainsBreaker" << "SFM 6" << 22 << "PanelMainsBreaker" << -1;
    // Board names match only in their exact case, yet the name part is returned as written.
    QTest::newRow("letter case") << "system" << "system" << -1 << "" << -1;
    QTest::newRow("empty") << "" << "" << -1 << "" << -1;
    QTest::newRow("number not a number") << "XFM 2/SubfeedMainsCt/x" << "XFM 2" << 4 << "SubfeedMainsCt" << 0;
    QTest::newRow("empty parts kept") << "/PanelSpare/2" << "" << -1 << "PanelSpare" << 2;
}

void tst_SettingIndex::groupParsers()
{
    QFETCH(QString, group);
    QFETCH(QString, boardName);
    QFETCH(int, board);
    QFETCH(QString, item);
    QFETCH(int, number);
    QCOMPARE(Presenter::boardNameFromGroup(group), boardName);
    QCOMPARE(int(Presenter::boardFromGroup(group)), board);
    QCOMPARE(Presenter::itemNameFromGroup(group), item);
    QCOMPARE(Presenter::itemNumberFromGroup(group), number);
}

void tst_SettingIndex::groupSizes()
{
    // These sizes have to agree with the counts in wholeSpace(): 6, 21 and 3 CTs for a PBM, 6 and
    // 5 for an SFM, and 1, 12 and 84 breakers.
    QCOMPARE(Presenter::numPbmCts(0), 6);
    QCOMPARE(Presenter::numPbmCts(1), 21);
    QCOMPARE(Presenter::numPbmCts(3), 3);
    QCOMPARE(Presenter::numPbmCts(7), 21);
    QCOMPARE(Presenter::numSfmCts(0), 6);
    QCOMPARE(Presenter::numSfmCts(12), 5);
    QCOMPARE(Presenter::numBreakers(0), 1);
    QCOMPARE(Presenter::numBreakers(2), 12);
    QCOMPARE(Presenter::numBreakers(5), 84);
}

void tst_SettingIndex::mainsEventMasterBoard_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("board");

    // Options 2..7 advance two boards at a time, as a PBM has an A and a B side: option 7 gives 5
    // + 2 * 5 = 15. SFMs follow singly, so option 13 gives 17 + 5 = 22. Outside 0..13 the answer
    // is 14, not -1.
    QTest::newRow("All Boards") << 0 << 0;
    QTest::newRow("XFM 1") << 1 << 3;
    QTest::newRow("PBM 1") << 2 << 5;
    QTest::newRow("PBM 6") << 7 << 15;
    QTest::newRow("SFM 1") << 8 << 17;
    QTest::newRow("SFM 6") << 13 << 22;
    QTest::newRow("no option") << -1 << 14;
    QTest::newRow("past the list") << 14 << 14;
}

void tst_SettingIndex::mainsEventMasterBoard()
{
    QFETCH(int, option);
    QFETCH(int, board);
    QCOMPARE(int(Presenter::mainsEventMasterBoard(option)), board);
}

// Runs with a QCoreApplication, so no display is needed. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_SettingIndex)
#include "tst_settingindex.moc"

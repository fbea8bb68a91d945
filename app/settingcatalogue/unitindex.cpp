// The flat setting space: block arithmetic, storage keys and groups, the
// parsers of a storage group, and the boards' nodes and names.

#include "unitindex.h"
#include "unitregions.h"

#include <QHash>
#include <QLatin1Char>
#include <QMetaEnum>
#include <QStringList>

namespace App {

namespace {

// Markers of the CT groups, the first one a number exceeds decides its group.
constexpr int ctGroupMarkers[] = {4633, 4095, 4054, 4013, 3972, 3931, 3890, 3849, 3808,
                                  3767, 3726, 3685, 3644, 3595, 422, 253, 84};

// Distance of a number from the marker of its CT group, as the block
// arithmetic counts it; -1 when it lies before every marker.
int ctGroupOffset(int setting)
{
    // The markers descend, so the first one passed is the nearest below the number: 3650 gives
    // 3650 - 3644 = 6. The comparison is strict, so a marker itself still counts from the marker
    // before it.
    for (int marker : ctGroupMarkers) {
        if (setting > marker)
            return setting - marker;
    }
    return -1;
}

// Folds a member of a repeated block onto the named enumerator it repeats, so that the
// meta-enumeration can supply its key: 524 becomes 449, BreakerEnabled. Numbers outside the CT and
// breaker blocks pass through unchanged.
int reducedSetting(int s)
{
    using namespace SettingIndex;
    if (inRange(s, 35, 446) || inRange(s, 3595, 4135) || inRange(s, 4633, 4673))
        return UnitIndex::baseCtSetting(s);
    if (inRange(s, 447, 3593) || inRange(s, 4136, 4618))
        return UnitIndex::baseBreakerSetting(s);
    return s;
}

// Builds what follows the board's name in a group, leading slash included: 601 gives
// "/PanelBranchBreakers/3". An empty result means the setting is stored directly under the board.
QString computeInstancePath(int s)
{
    using SettingIndex::inRange;
    const auto numbered = [](const char *groupKey, int number) -> QString {
        return QLatin1Char('/') + QLatin1String(groupKey) + QLatin1Char('/') + QString::number(number);
    };
    const auto ct = [&](const char *groupKey) -> QString {
        return numbered(groupKey, UnitIndex::ctPosition(s));
    };
    if (inRange(s, 35, 83))
        return ct(ctGroupKeys[13]);
    if (inRange(s, 84, 252))
        return ct(ctGroupKeys[14]);
    if (inRange(s, 253, 421))
        return ct(ctGroupKeys[15]);
    if (inRange(s, 422, 446))
        return ct(ctGroupKeys[16]);
    // Both mains breaker regions share this unnumbered path, so 451 and 4140 end up with the same
    // path and key.
    if (inRange(s, 447, 484) || inRange(s, 4136, 4173))
        return QLatin1Char('/') + QLatin1String(breakerGroupKeys[0]);
    if (inRange(s, 485, 3593))
        return numbered(breakerGroupKeys[1], (s - 486) / 37);
    if (inRange(s, 3595, 3643) || inRange(s, 4633, 4673))
        return ct(ctGroupKeys[0]);
    // A subfeed group is 41 numbers long, a marker and five blocks of 8. Entry 0 of the keys is
    // the mains group, hence the + 1: 3690 gives 46 / 41 + 1 = 2, "Subfeed 2".
    if (inRange(s, 3644, 4135))
        return ct(ctGroupKeys[(s - 3644) / 41 + 1]);
    if (inRange(s, 4174, 4618))
        return numbered(breakerGroupKeys[2], (s - 4175) / 37);
    return {};
}

} // namespace

namespace SettingIndex {

const Table &Table::instance()
{
    // Built on the first call and constant afterwards, so the references handed out by key(),
    // instancePath() and group() stay valid.
    static const Table table;
    return table;
}

Table::Table()
{
    const QMetaObject &meta = UnitIndex::staticMetaObject;
    const QMetaEnum settings = meta.enumerator(meta.indexOfEnumerator("UnitSettings"));
    m_keys.reserve(NumSettings + 1);
    for (int s = 0; s <= NumSettings; ++s) {
        // A marker heads its block on the screens and stores nothing: the
        // block arithmetic would give it a member's key (84 that of branch
        // 1's CT 6 label, whose value it would then shadow).
        const bool marker = isCtMarker(s) || isBreakerMarker(s);
        m_keys.append(marker ? QString() : QString::fromLatin1(settings.valueToKey(reducedSetting(s))));
    }

    // The empty path must take id 0, because pathId() answers 0 for numbers outside the space.
    QHash<QString, int> ids;
    m_paths.append(QString());
    ids.insert(QString(), 0);
    m_pathIds.reserve(NumSettings);
    for (int s = 0; s < NumSettings; ++s) {
        const QString path = computeInstancePath(s);
        auto it = ids.constFind(path);
        if (it == ids.cend()) {
            // The id is the size before the append, which is the index the path is about to get in
            // m_paths.
            it = ids.insert(path, m_paths.size());
            m_paths.append(path);
        }
        m_pathIds.append(quint16(it.value()));
    }

    // The first number at a path wins. 3596 and 4634 are both "SubfeedMainsCt/0/CtLabel", and
    // settingAt() answers 3596.
    for (int s = 0; s < NumSettings; ++s) {
        if (m_keys.at(s).isEmpty())
            continue;
        const QString &path = m_paths.at(m_pathIds.at(s));
        const QString at = path.isEmpty() ? m_keys.at(s) : path.mid(1) + QLatin1Char('/') + m_keys.at(s);
        if (!m_settingAt.contains(at))
            m_settingAt.insert(at, s);
    }

    // Needs the finished m_paths: group() finds an entry at row * m_paths.size() + path id, so
    // both loops must keep this order.
    m_groups.reserve(NumBoardRows * m_paths.size());
    for (int row = 0; row < NumBoardRows; ++row) {
        const QString board = QString::fromLatin1(unitBoardNameLatin1(row));
        for (const QString &path : qAsConst(m_paths))
            m_groups.append(board + path);
    }
}

} // namespace SettingIndex

int UnitIndex::ctPosition(int setting)
{
    // The panel mains group starts at 35, which is not among the markers, so its offset is worked
    // out here. Taking 1 off before dividing keeps the eight members of a block together: 85 to 92
    // give 0, 93 gives 1.
    int x = ctGroupOffset(setting);
    if (x < 0)
        x = setting >= 36 ? setting - 35 : 0;
    return (x - 1) / 8;
}

int UnitIndex::baseCtSetting(int setting)
{
    // Takes the whole blocks before the CT off the offset and counts from 35: 94 has offset 10 and
    // position 1, so 10 + 35 - 8 = 37, PrimaryCtRatio.
    int x = ctGroupOffset(setting);
    if (x < 0)
        x = setting >= 36 ? setting - 35 : setting;
    return x + 35 - 8 * ctPosition(setting);
}

int UnitIndex::baseBreakerSetting(int setting)
{
    // The tests check only lower bounds, so they must run from the highest region down. Each
    // shifts its first block onto 448..484, then removes whole blocks of 37: 4213 gives 486 - 37 =
    // 449.
    if (setting > 4173)
        return (setting - 3727) - 37 * ((setting - 4175) / 37);
    if (setting >= 4136)
        return setting - 3689;
    if (setting >= 485)
        return (setting - 38) - 37 * ((setting - 486) / 37);
    if (setting >= 447)
        return setting;
    return setting + 447;
}

bool UnitIndex::isSlotSetting(UnitBoards board, int setting)
{
    if (!BoardIndex::isPbm(board))
        return false;
    if (setting == PanelBoardLayout)
        return true;
    // The panel's mains breaker has the same members but lies in another range, so it is turned
    // away here.
    if (SettingIndex::breakerRange(setting) != SettingIndex::BreakerRange::Branch)
        return false;
    const int base = baseBreakerSetting(setting);
    return base == BreakerEnabled || base == BreakerNumPoles || base == BreakerSlot;
}

int UnitIndex::breakerIndex(int setting)
{
    // Counts from 0 within the region. Mains breakers also give 0, so the index alone does not
    // tell them from the first branch or subfeed breaker.
    if (setting > 4173)
        return (setting - 4175) / 37;
    if (setting >= 4136)
        return 0;
    if (setting >= 485)
        return (setting - 486) / 37;
    return 0;
}

QString UnitIndex::settingKey(int setting)
{
    return SettingIndex::Table::instance().key(setting);
}

QString UnitIndex::settingInstancePath(int setting)
{
    return SettingIndex::Table::instance().instancePath(setting);
}

QString UnitIndex::settingGroup(UnitBoards board, int setting)
{
    return SettingIndex::Table::instance().group(board, setting);
}

int UnitIndex::breakerSettingOffset(UnitBoards board, int slot)
{
    // Slot n is the breaker with index n - 1. The extra 1 steps over the marker 485: slot 1 gives
    // 38, and 448 + 38 = 486 is the first branch member.
    if (BoardIndex::isPbm(board))
        return slot == 0 ? 0 : 37 * slot + 1;
    if (BoardIndex::isSfm(board))
        return slot == 0 ? 3689 : 3727 + 37 * (slot - 1);
    return -1;
}

int UnitIndex::numPbmCts(int ctGroup)
{
    // Any group other than 0 and 3 is counted as a branch group.
    switch (ctGroup) {
    case 0:
        return NumPanelMainsCts;
    case 3:
        return NumPanelSpareCts;
    default:
        return NumPanelBranchCts;
    }
}

int UnitIndex::numSfmCts(int ctGroup)
{
    // Matches the block layout: 3596..3643 holds six blocks of 8, a subfeed's group five.
    return ctGroup == 0 ? 6 : 5;
}

int UnitIndex::numBreakers(int breakerGroup)
{
    // Numbered in the order of breakerGroupKeys; an unknown group counts as branch breakers.
    switch (breakerGroup) {
    case 0:
        return 1;
    case 2:
        return 12;
    default:
        return 84;
    }
}

QString UnitIndex::boardNameFromGroup(const QString &group)
{
    return group.section(QLatin1Char('/'), 0, 0);
}

UnitIndex::UnitBoards UnitIndex::boardFromGroup(const QString &group)
{
    const QString name = boardNameFromGroup(group);
    // Only an exact match of the name counts; a group of no known board gives -1, which callers
    // must test before using it as an index.
    for (int board = SYSTEM; board < NumBoards; ++board) {
        if (name == QLatin1String(unitBoardNames[board]))
            return UnitBoards(board);
    }
    return UnitBoards(-1);
}

QString UnitIndex::itemNameFromGroup(const QString &group)
{
    const QStringList parts = group.split(QLatin1Char('/'));
    return parts.size() < 2 ? QString() : parts.at(1);
}

int UnitIndex::itemNumberFromGroup(const QString &group)
{
    const QStringList parts = group.split(QLatin1Char('/'));
    // A group without a third part, such as a mains breaker's, gives -1. A third part that is not
    // a number reads as 0.
    return parts.size() < 3 ? -1 : parts.at(2).toInt();
}

UnitIndex::UnitBoards UnitIndex::mainsEventMasterBoard(int option)
{
    if (option == 0)
        return SYSTEM;
    if (option == 1)
        return START_XFM;
    // Each panel module has two boards and the option names its first: 2 gives board 5, 7 gives
    // board 15.
    if (option >= 2 && option <= 7)
        return UnitBoards(2 * option + 1);
    if (option >= 8 && option <= 13)
        return UnitBoards(option + 9);
    // A stored value that is no option (-1) has always given board 14; what
    // it should name is open, so callers keep getting what they got.
    return UnitBoards(14);
}


namespace {

constexpr int SystemNode = -2;
constexpr int DisplayNode = 3;

bool isPbmNode(int node)
{
    return node >= 24 && node <= 29;
}

bool isSfmNode(int node)
{
    return node >= 32 && node <= 37;
}

bool isTransformerNode(int node)
{
    return node == 4 || node == 5;
}

} // namespace

QString UnitIndex::nodeName(int node)
{
    if (isPbmNode(node))
        return QStringLiteral("PBM %1").arg(node - 23);
    if (isSfmNode(node))
        return QStringLiteral("SFM %1").arg(node - 31);
    if (isTransformerNode(node))
        return QStringLiteral("XFM %1").arg(node - 3);
    // These nodes and the display have names, but boardForNode() has no board for them.
    if (node >= 48 && node <= 54)
        return QStringLiteral("BAM %1").arg(node - 47);
    if (node == DisplayNode)
        return QStringLiteral("EIB");
    return {};
}

QString UnitIndex::boardTypeName(UnitBoards board)
{
    switch (BoardIndex::kind(board)) {
    case BoardIndex::Kind::System:
        return QStringLiteral("System");
    case BoardIndex::Kind::Input:
        return board == INPUT_1 ? QStringLiteral("Input 1") : QStringLiteral("Input 2");
    case BoardIndex::Kind::Transformer:
        return QStringLiteral("XFM %1").arg(board - 2);
    case BoardIndex::Kind::PanelBoardA:
    case BoardIndex::Kind::PanelBoardB:
        return QStringLiteral("PBM %1 - %2")
                .arg(QString::number(BoardIndex::pbmModule(board) + 1),
                     BoardIndex::pbmSide(board) == 0 ? QStringLiteral("Side A") : QStringLiteral("Side B"));
    case BoardIndex::Kind::Subfeed:
        return QStringLiteral("SFM %1").arg(board - 16);
    case BoardIndex::Kind::None:
        break;
    }
    return {};
}

UnitIndex::UnitBoards UnitIndex::boardForNode(int node, int side)
{
    // Two boards share a node, so side must be 0 or 1; node 25 with side 1 gives 5 + 2 + 1 = 8.
    // The other kinds ignore side.
    if (isPbmNode(node))
        return UnitBoards(START_PBM + 2 * (node - 24) + side);
    if (isSfmNode(node))
        return UnitBoards(node - 15);
    if (isTransformerNode(node))
        return UnitBoards(node - 1);
    if (node == SystemNode)
        return SYSTEM;
    return UnitBoards(-1);
}

int UnitIndex::nodeForBoard(UnitBoards board)
{
    // The inputs answer with the first transformer's node, so boardForNode() does not lead back to
    // them: node 4 gives board 3.
    if (BoardIndex::isInput(board))
        return 4;
    if (BoardIndex::isTransformer(board))
        return board + 1;
    if (BoardIndex::isPbm(board))
        return 24 + BoardIndex::pbmModule(board);
    if (BoardIndex::isSfm(board))
        return board + 15;
    return -1;
}

} // namespace App

#pragma once

// Regions of the flat setting space and the precomputed storage names of
// every setting number.

#include <QHash>
#include <QString>
#include <QVector>

namespace App {
namespace SettingIndex {

constexpr int NumSettings = 4674; // 0..4673 carry values; 4674 ends the space

constexpr bool inRange(int s, int first, int last) { return s >= first && s <= last; }

// --- CT groups: a marker followed by blocks of 8 -----------------------------
constexpr int FirstSubfeedCtMarker = 3644;
constexpr int LastSubfeedCtMarker = 4095;
constexpr int SubfeedCtGroupSize = 41;

constexpr bool isSubfeedCtMarker(int s)
{
    return inRange(s, FirstSubfeedCtMarker, LastSubfeedCtMarker)
            && (s - FirstSubfeedCtMarker) % SubfeedCtGroupSize == 0;
}
constexpr bool isCtMarker(int s)
{
    return s == 35 || s == 84 || s == 253 || s == 422 || s == 3595 || s == 4633
            || isSubfeedCtMarker(s);
}

enum class CtRange { None, PbmMains, PbmBranch1, PbmBranch2, PbmSpare, SfmMains, Subfeed, Xfm };

// The group of a CT block member; None for markers and other numbers.
constexpr CtRange ctRange(int s)
{
    if (isCtMarker(s))
        return CtRange::None;
    if (inRange(s, 36, 83))
        return CtRange::PbmMains;
    if (inRange(s, 85, 252))
        return CtRange::PbmBranch1;
    if (inRange(s, 254, 421))
        return CtRange::PbmBranch2;
    if (inRange(s, 423, 446))
        return CtRange::PbmSpare;
    if (inRange(s, 3596, 3643))
        return CtRange::SfmMains;
    if (inRange(s, 3645, 4135))
        return CtRange::Subfeed;
    if (inRange(s, 4634, 4673))
        return CtRange::Xfm;
    return CtRange::None;
}
constexpr bool isCtMember(int s) { return ctRange(s) != CtRange::None; }
constexpr bool isPbmCtRange(CtRange r)
{
    return r == CtRange::PbmMains || r == CtRange::PbmBranch1 || r == CtRange::PbmBranch2
            || r == CtRange::PbmSpare;
}

// --- Breaker regions: a marker followed by blocks of 37 ----------------------
constexpr bool isBreakerMarker(int s) { return s == 447 || s == 485 || s == 4136 || s == 4174; }

enum class BreakerRange { None, PanelMains, Branch, SfmMains, Subfeed };

// The region of a breaker block member; None for markers and other numbers.
constexpr BreakerRange breakerRange(int s)
{
    if (inRange(s, 448, 484))
        return BreakerRange::PanelMains;
    if (inRange(s, 486, 3593))
        return BreakerRange::Branch;
    if (inRange(s, 4137, 4173))
        return BreakerRange::SfmMains;
    if (inRange(s, 4175, 4618))
        return BreakerRange::Subfeed;
    return BreakerRange::None;
}
constexpr bool isBreakerMember(int s) { return breakerRange(s) != BreakerRange::None; }
constexpr bool isPanelRangeBreaker(BreakerRange r)
{
    return r == BreakerRange::PanelMains || r == BreakerRange::Branch;
}
constexpr bool isMainsBreaker(BreakerRange r)
{
    return r == BreakerRange::PanelMains || r == BreakerRange::SfmMains;
}

// Storage key and group of every setting number, built once from the
// presenter's meta-enumeration.
class Table
{
public:
    static const Table &instance();

    // Empty for a number outside the space.
    const QString &key(int setting) const
    {
        return setting >= 0 && setting <= NumSettings ? m_keys[setting] : m_empty;
    }
    const QString &instancePath(int setting) const { return m_paths[pathId(setting)]; }
    // The number stored at a path below a board's group ("Breakers/3/
    // BreakerRating", "Enabled"); -1 for none. Numbers that share a path
    // are the same member of the same kind of block.
    int settingAt(const QString &pathInBoard) const { return m_settingAt.value(pathInBoard, -1); }
    // Board name + instance path; the path alone for a board outside 0..22.
    const QString &group(int board, int setting) const
    {
        const int row = board >= 0 && board < NumBoardRows - 1 ? board : NumBoardRows - 1;
        return m_groups[row * m_paths.size() + pathId(setting)];
    }

private:
    static constexpr int NumBoardRows = 24; // 23 boards, then "no board"

    Table();
    int pathId(int setting) const
    {
        return setting >= 0 && setting < NumSettings ? m_pathIds[setting] : 0;
    }

    QVector<QString> m_keys;     // 0..NumSettings
    QVector<quint16> m_pathIds;  // 0..NumSettings - 1; id 0 is the empty path
    QVector<QString> m_paths;
    QVector<QString> m_groups;   // row-major: board row x path id
    QHash<QString, int> m_settingAt;
    QString m_empty;
};

} // namespace SettingIndex
} // namespace App

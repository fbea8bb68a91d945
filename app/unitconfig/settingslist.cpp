// The ordered setting numbers of each board kind, for the details panel and
// the configuration export.

#include "configureunitpresenter.h"
#include <unitregions.h>

#include <QSettings>

namespace App {

namespace {

using P = ConfigureUnitPresenter;

// Both ends are included, and a first above last appends nothing.
void appendRun(QVariantList &list, int first, int last)
{
    for (int s = first; s <= last; ++s)
        list.append(s);
}

void appendBlock(QVariantList &list, int offset, std::initializer_list<int> members)
{
    for (int member : members)
        list.append(offset + member);
}

QVariantList systemList()
{
    return {3, 4, 1, 2, 15, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 17, 19, 20, 23, 21, 24, 22};
}

QVariantList inputList()
{
    return {0, 5, 6, 482, 483, 18, 17, 23, 21, 24, 22, 4629, 4630, 4625, 4624, 4631, 4632};
}

// Settings 456, 480 and 473 appear only on a four-pole unit, each in its place, so the other
// settings keep the same order on both.
QVariantList transformerList(bool fourPole)
{
    QVariantList list{0, 4621};
    if (fourPole)
        list.append(456);
    list << 4622 << 4623 << 484 << 4626 << 4627 << 4628 << 476 << 470 << 477 << 471 << 479 << 472;
    if (fourPole)
        list << 480 << 473;
    list << 481 << 474;
    appendRun(list, 4633, 4673);
    return list;
}

void appendBreakerBlock(QVariantList &list, int offset)
{
    for (int member = P::StartPerBreakerConfig; member <= P::BreakerHysteresis; ++member) {
        // The slot number is passed over, as it is in appendSubfeedBlock.
        if (member != P::BreakerSlot)
            list.append(offset + member);
    }
}

// Side A opens with settings 0, 25, 5 and 6, which side B's own list goes without. Breakers come
// only with the full list, which serves both sides.
QVariantList panelBoardList(bool leading, bool breakers)
{
    QVariantList list;
    if (leading)
        list << 0 << 25 << 5 << 6;
    appendRun(list, 26, 34);
    if (breakers) {
        list.append(P::StartBreakerConfig);
        appendBreakerBlock(list, 0);
        list.append(P::StartBranchBreakerConfig);
        // Blocks are 37 numbers apart, and slot 1 sits at 38, one more than a full step past the
        // mains block at 0: slot 2 is at 75 and slot 84 at 3109. All 84 slots are listed, whatever
        // the panel's pole count.
        for (int slot = 1; slot <= 84; ++slot)
            appendBreakerBlock(list, 37 * slot + 1);
    }
    appendRun(list, 35, 446);
    return list;
}

// A unit that is not four-pole loses NeutralSwitched and the neutral warning pair but keeps
// NeutralCT and the neutral fault pair. The second ground CT is asked for by the module's mains
// breaker and not by its subfeeds.
void appendSubfeedBlock(QVariantList &list, int offset, bool fourPole, bool ground2)
{
    appendBlock(list, offset, {P::StartPerBreakerConfig, P::BreakerEnabled, P::BreakerLabel,
                               P::LogicalBreakerID, P::BreakerRating});
    if (fourPole)
        appendBlock(list, offset, {P::NeutralSwitched});
    appendBlock(list, offset, {P::BreakerCT1, P::BreakerCT2, P::BreakerCT3, P::NeutralCT, P::Ground1CT});
    if (ground2)
        appendBlock(list, offset, {P::Ground2CT});
    appendBlock(list, offset, {P::BreakerHysteresis, P::MICICanAddress, P::MICIPosition,
                               P::OverCurrentFaultEnabled, P::PhaseOverCurrentFaultThreshold,
                               P::OverCurrentWarningEnabled, P::PhaseOverCurrentWarningThreshold,
                               P::NeutralOverCurrentFaultEnabled, P::NeutralOverCurrentFaultThreshold});
    if (fourPole)
        appendBlock(list, offset, {P::NeutralOverCurrentWarningEnabled, P::NeutralOverCurrentWarningThreshold});
    appendBlock(list, offset, {P::GroundOverCurrentFaultEnabled, P::GroundOverCurrentThreshold,
                               P::TripEnabled, P::AccessoryFailAlarmEnabled});
}

QVariantList subfeedList(bool fourPole)
{
    QVariantList list{0, 5, 6, 27};
    list.append(P::StartSubfeedMainsConfig);
    appendSubfeedBlock(list, 3689, fourPole, true);
    list.append(P::StartSubfeedConfig);
    // The same step as on a panel: slot 1 is at 3727, 38 past the mains block at 3689, slot 2 at
    // 3764 and slot 12 at 4134.
    for (int slot = 1; slot <= 12; ++slot)
        appendSubfeedBlock(list, 3727 + 37 * (slot - 1), fourPole, false);
    appendRun(list, 3595, 4135);
    return list;
}

// The lists depend only on the board kind, the side and the pole count, so
// each is built once and handed out as a shared copy.
struct Lists
{
    const QVariantList system = systemList();
    const QVariantList input = inputList();
    // Index 0 is for a unit that is not four-pole, 1 for a four-pole one. Both are built, so a
    // change of the pole count needs no rebuild: boardSettingsList asks is4Pole again on each call
    // for these kinds.
    const QVariantList transformer[2] = {transformerList(false), transformerList(true)};
    const QVariantList panelSideA = panelBoardList(true, false);
    const QVariantList panelSideB = panelBoardList(false, false);
    const QVariantList panelFull = panelBoardList(true, true);
    const QVariantList subfeed[2] = {subfeedList(false), subfeedList(true)};

    static const Lists &instance()
    {
        // Built on the first call, and once only even if two threads arrive together.
        static const Lists lists;
        return lists;
    }
};

} // namespace

// The full flag matters to panel boards alone; the other kinds return the same list either way,
// and a board of no kind gets an empty list.
QVariantList ConfigureUnitPresenter::boardSettingsList(UnitBoards board, bool full) const
{
    const Lists &lists = Lists::instance();
    switch (BoardIndex::kind(board)) {
    case BoardIndex::Kind::System:
        return lists.system;
    case BoardIndex::Kind::Input:
        return lists.input;
    case BoardIndex::Kind::Transformer:
        return lists.transformer[is4Pole() ? 1 : 0];
    case BoardIndex::Kind::PanelBoardA:
        return full ? lists.panelFull : lists.panelSideA;
    case BoardIndex::Kind::PanelBoardB:
        return full ? lists.panelFull : lists.panelSideB;
    case BoardIndex::Kind::Subfeed:
        return lists.subfeed[is4Pole() ? 1 : 0];
    case BoardIndex::Kind::None:
        break;
    }
    return {};
}

// Boards that are switched off are exported too, and what is written is what settingValue reads,
// so a setting with nothing stored goes out as its default. A number listed twice for a board just
// writes the same key again.
bool ConfigureUnitPresenter::exportSettings(QSettings &out)
{
    const SettingIndex::Table &index = SettingIndex::Table::instance();
    for (int b = SYSTEM; b < NumBoards; ++b) {
        const UnitBoards board = UnitBoards(b);
        // The full list is needed here: without it the settings of a panel's breakers would be
        // missing from the export.
        const QVariantList list = boardSettingsList(board, true);
        for (const QVariant &entry : list) {
            const int setting = entry.toInt();
            // A section's header holds no value.
            if (index.key(setting).isEmpty())
                continue;
            out.setValue(index.group(board, setting) + QLatin1Char('/') + index.key(setting),
                         settingValue(board, setting));
        }
    }
    return true;
}

} // namespace App

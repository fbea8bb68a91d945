// Names of nodes, boards, breakers and alarm sources.

#include "configureunitpresenter.h"
#include <unittext.h>

#include <alarmentries.h>

namespace App {

namespace {

constexpr int SystemNode = -2;

// Both ends count as inside, so the node and event ranges below are written with their last valid
// number.
bool inRange(int value, int first, int last)
{
    return value >= first && value <= last;
}

bool isPbmNode(int node)
{
    return inRange(node, 24, 29);
}

bool isSfmNode(int node)
{
    return inRange(node, 32, 37);
}

bool isTransformerNode(int node)
{
    return node == 4 || node == 5;
}

// Events that name their node, not a board or breaker: the unit-wide ones
// (1..22 without 16..18) and the display's own (600..609).
bool isNodeEvent(int event)
{
    return (inRange(event, 1, 22) && !inRange(event, 16, 18)) || inRange(event, 600, 609);
}

QString subUnitName(int subUnit)
{
    if (subUnit == 16)
        return QStringLiteral("EIB");
    // The BAM number counts from 1: sub-unit 17 gives "BAM 1" and 23 gives "BAM 7". Other numbers
    // fall through to a null string, which callers show as no sub-component.
    if (inRange(subUnit, 17, 23))
        return QStringLiteral("BAM %1").arg(subUnit - 16);
    return {};
}

} // namespace

QString ConfigureUnitPresenter::boardName(UnitBoards board) const
{
    if (board == SYSTEM)
        return unitConfigText("System");
    return settingValue(board, BoardName).toString();
}

QString ConfigureUnitPresenter::boardNameForNode(int node, int side) const
{
    return boardName(boardForNode(node, side));
}

QString ConfigureUnitPresenter::breakerName(UnitBoards board, int slot) const
{
    // Slot 0 has no label of its own here: a subfeed board answers with its board name, other
    // boards with nothing.
    if (slot == 0)
        return BoardIndex::isSfm(board) ? settingValue(board, BoardName).toString() : QString();
    // Tested before the board's kind, so 255 or a negative slot gives "All" even for a board that
    // has no breakers.
    if (slot == 255 || slot < 0)
        return unitConfigText("All");
    if (!BoardIndex::isPbm(board) && !BoardIndex::isSfm(board))
        return {};
    return settingValue(board, getBreakerSettingOffset(board, slot) + BreakerLabel).toString();
}

QString ConfigureUnitPresenter::breakerNameForNode(int node, int side, int slot) const
{
    return breakerName(boardForNode(node, side), slot);
}

// The event is judged before the node, so a system-level event reads "System" whatever node it
// carries.
QString ConfigureUnitPresenter::componentName(int event, int node, int side, int slot, bool logEntry) const
{
    if (Model::isSystemLevelEvent(event))
        return unitConfigText("System");
    if (isNodeEvent(event))
        return nodeName(node);
    if (isPbmNode(node))
        return boardNameForNode(node, side);
    if (isSfmNode(node)) {
        // A subfeed module without its own mains breaker is named by the
        // subfeed that reported.
        if (!isPanelBoard(UnitBoards(node - 15)))
            return breakerNameForNode(node, side, slot);
        return boardNameForNode(node, side);
    }
    if (isTransformerNode(node)) {
        if (side == 1)
            return unitConfigText("Input 1");
        if (side == 2)
            return unitConfigText("Input 2");
    }
    // Side 0 of a transformer node passes on to its board name, while node 4 with side 3 becomes
    // "Unknown Component 4". A log entry skips this fallback and takes whatever name its node's
    // board has, even for node -2.
    if (!logEntry && (!isTransformerNode(node) || side != 0)) {
        if (node == SystemNode)
            return unitConfigText("System");
        return QStringLiteral("Unknown Component %1").arg(node);
    }
    return boardNameForNode(node, side);
}

QString ConfigureUnitPresenter::subComponentName(int event, int node, int side, int slot, int subUnit) const
{
    if (Model::isSystemLevelEvent(event))
        return {};
    // Events 16 to 18 fall through to the breaker lookup at the end, and 12 to its own test below.
    if (inRange(event, 1, 22) && !inRange(event, 16, 18) && event != 12)
        return event == 20 || event == 22 ? subUnitName(subUnit) : QString();
    if (inRange(event, 600, 609))
        return QStringLiteral("EIB");
    if (event == 12)
        return subUnitName(subUnit);
    // Node 32 is board 17 here. Without a panel board the result stays empty, as componentName
    // already names the subfeed. Slot 0 is left out, but 255 passes and reads "All".
    if (isPanelBoard(UnitBoards(node - 15)) && slot > 0)
        return breakerNameForNode(node, side, slot);
    return {};
}

} // namespace App

// Names of nodes, boards, breakers and alarm sources.

#include "configureunitpresenter.h"
#include "translation_p.h"

#include <alarmentries.h>

namespace App {

namespace {

constexpr int SystemNode = -2;
constexpr int DisplayNode = 3;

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
    if (inRange(subUnit, 17, 23))
        return QStringLiteral("BAM %1").arg(subUnit - 16);
    return {};
}

} // namespace

QString ConfigureUnitPresenter::nodeName(int node)
{
    if (isPbmNode(node))
        return QStringLiteral("PBM %1").arg(node - 23);
    if (isSfmNode(node))
        return QStringLiteral("SFM %1").arg(node - 31);
    if (isTransformerNode(node))
        return QStringLiteral("XFM %1").arg(node - 3);
    if (inRange(node, 48, 54))
        return QStringLiteral("BAM %1").arg(node - 47);
    if (node == DisplayNode)
        return QStringLiteral("EIB");
    return {};
}

QString ConfigureUnitPresenter::boardTypeName(UnitBoards board)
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

ConfigureUnitPresenter::UnitBoards ConfigureUnitPresenter::boardForNode(int node, int side)
{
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

int ConfigureUnitPresenter::nodeForBoard(UnitBoards board)
{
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
    if (slot == 0)
        return BoardIndex::isSfm(board) ? settingValue(board, BoardName).toString() : QString();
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
    if (inRange(event, 1, 22) && !inRange(event, 16, 18) && event != 12)
        return event == 20 || event == 22 ? subUnitName(subUnit) : QString();
    if (inRange(event, 600, 609))
        return QStringLiteral("EIB");
    if (event == 12)
        return subUnitName(subUnit);
    if (isPanelBoard(UnitBoards(node - 15)) && slot > 0)
        return breakerNameForNode(node, side, slot);
    return {};
}

} // namespace App

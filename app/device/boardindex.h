#pragma once

// The unit's board numbering, used wherever a board is stored as a plain int:
// record indexes of the data store, setting groups, model objects.

#include <cstddef>

namespace App {
namespace BoardIndex {

enum : int {
    SYSTEM = 0,
    INPUT_1 = 1,
    INPUT_2 = 2,
    START_XFM = 3,
    XFMLAST = 4,
    START_PBM = 5,
    PBMLAST = 16,
    START_SFM = 17,
    SFMLAST = 22,
    NumBoards = 23
};

enum : int {
    NumPbmModules = 6,
    NumSfmModules = 6,
    NumXfmModules = 2,
    NumPanelSides = 2 // side A = 0, side B = 1
};

enum class Kind {
    None,
    System,
    Input,
    Transformer,
    PanelBoardA, // PBM unit and side A
    PanelBoardB,
    Subfeed
};

constexpr bool isValid(int board) { return board >= SYSTEM && board < NumBoards; }
constexpr bool isInput(int board) { return board == INPUT_1 || board == INPUT_2; }
constexpr bool isTransformer(int board) { return board >= START_XFM && board <= XFMLAST; }
constexpr bool isPbm(int board) { return board >= START_PBM && board <= PBMLAST; }
constexpr bool isSfm(int board) { return board >= START_SFM && board <= SFMLAST; }

constexpr Kind kind(int board)
{
    if (board == SYSTEM)
        return Kind::System;
    if (isInput(board))
        return Kind::Input;
    if (isTransformer(board))
        return Kind::Transformer;
    if (isPbm(board))
        return (board - START_PBM) % 2 == 0 ? Kind::PanelBoardA : Kind::PanelBoardB;
    if (isSfm(board))
        return Kind::Subfeed;
    return Kind::None;
}

// PBM boards are always panel boards; a subfeed module is one only while its
// main breaker (slot 0) is enabled, which the caller knows from its settings.
constexpr bool isPanelBoard(int board, bool subfeedMainBreakerEnabled)
{
    return isPbm(board) || (isSfm(board) && subfeedMainBreakerEnabled);
}

// Module numbers count the modules of one kind from 0; -1 for a board of
// another kind.
constexpr int pbmModule(int board) { return isPbm(board) ? (board - START_PBM) / 2 : -1; }
constexpr int pbmSide(int board) { return isPbm(board) ? (board - START_PBM) % 2 : -1; }
// Index of the board's panel record: module x 2 + side.
constexpr int pbmPanelIndex(int board) { return isPbm(board) ? board - START_PBM : -1; }
constexpr int sfmModule(int board) { return isSfm(board) ? board - START_SFM : -1; }
constexpr int xfmModule(int board) { return isTransformer(board) ? board - START_XFM : -1; }

constexpr int pbmBoard(int module, int side)
{
    return module >= 0 && module < NumPbmModules && side >= 0 && side < NumPanelSides
            ? START_PBM + 2 * module + side
            : -1;
}
constexpr int sfmBoard(int module)
{
    return module >= 0 && module < NumSfmModules ? START_SFM + module : -1;
}
constexpr int xfmBoard(int module)
{
    return module >= 0 && module < NumXfmModules ? START_XFM + module : -1;
}

} // namespace BoardIndex

// Display names of the boards. They double as the settings groups of the
// boards, so they are never translated when used as storage names.
inline constexpr const char *unitBoardNames[BoardIndex::NumBoards] = {
    "SYSTEM",
    "INPUT 1",
    "INPUT 2",
    "XFM 1",
    "XFM 2",
    "PBM 1 - Unit and A Side",
    "PBM 1 - B Side",
    "PBM 2 - Unit and A Side",
    "PBM 2 - B Side",
    "PBM 3 - Unit and A Side",
    "PBM 3 - B Side",
    "PBM 4 - Unit and A Side",
    "PBM 4 - B Side",
    "PBM 5 - Unit and A Side",
    "PBM 5 - B Side",
    "PBM 6 - Unit and A Side",
    "PBM 6 - B Side",
    "SFM 1",
    "SFM 2",
    "SFM 3",
    "SFM 4",
    "SFM 5",
    "SFM 6",
};

// Empty text for a number that names no board.
constexpr const char *unitBoardNameLatin1(int board)
{
    return BoardIndex::isValid(board) ? unitBoardNames[board] : "";
}

static_assert(BoardIndex::pbmBoard(0, 0) == 5 && BoardIndex::pbmBoard(5, 1) == 16);
static_assert(BoardIndex::sfmBoard(5) == BoardIndex::SFMLAST);
static_assert(BoardIndex::kind(6) == BoardIndex::Kind::PanelBoardB);
static_assert(BoardIndex::pbmModule(16) == 5 && BoardIndex::pbmSide(16) == 1);
static_assert(BoardIndex::xfmBoard(1) == BoardIndex::XFMLAST && BoardIndex::xfmModule(5) == -1);
static_assert(!BoardIndex::isPanelBoard(17, false) && BoardIndex::isPanelBoard(22, true)
              && !BoardIndex::isPanelBoard(4, true));

} // namespace App

/*
 * Maps a board and slot to a flag block of the event test record, reading the slot's logical id
 * from the data store for subfeed boards that are not panel boards.
 */
#include "eventtestblock.h"

#include "boardindex.h"
#include "gbldata.h"
#include "logging.h"

using namespace App;

int eventTestBlock(int board, int slot, bool panelBoard)
{
    if (board == BoardIndex::START_XFM)
        return EventTestRecord::TransformerBlock;
    // Boards 5 to 16 give blocks 1 to 12, and subfeed panel boards 17 to 22 give 13 to 18.
    if (BoardIndex::isPbm(board) || (BoardIndex::isSfm(board) && panelBoard))
        return board - 4;
    if (!BoardIndex::isSfm(board) || slot < 0 || slot >= BoardEnableRecord::NumSlots)
        return -1;
    BoardEnableRecord enable;
    if (GblDataReadBoardEnableRecord(&enable, unsigned(board)) != 0)
        return -1;
    const int block = EventTestRecord::subfeedBlock(enable.logicalIdMap[slot]);
    if (block < 0)
        qCWarning(lcDevice) << "no event test block for logical id" << enable.logicalIdMap[slot]
                            << "of board" << board << "slot" << slot;
    return block;
}

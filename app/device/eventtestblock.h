#pragma once

// Which flag block of the event test record a component's events use.

// Block of board `board`, slot `slot`: 0 for the first transformer board,
// board - 4 for the PBM boards and for SFM boards that are panel boards,
// and for the other SFM boards 19 + the logical id that the board's
// BoardEnableRecord maps to the slot. -1 when the component has no block: a
// board without one, a slot outside 0-12, or a logical id whose block would
// lie past the record's last block.
int eventTestBlock(int board, int slot, bool panelBoard);

#pragma once

namespace model {

// Index of the component that carries a board (0-1 display boards, 2-7
// panel-board modules, 8-13 subfeed modules, 14-15 transformer modules,
// 16 EIB board, 17-23 BAM modules); -1 for a board that no component
// carries on its own (system, inputs, anything out of range). Both sides
// of a panel-board module share one component.
int moduleIndexForBoard(unsigned board);

} // namespace model

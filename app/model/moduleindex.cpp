/*
 * Each kind of board has its own range check and offset into one list of component indexes, and a
 * board in no range gives -1.
 */
#include "moduleindex.h"

#include <boardindex.h>

namespace model {

int moduleIndexForBoard(unsigned board)
{
    using namespace App::BoardIndex;
    if (board >= unsigned(START_XFM) && board <= unsigned(XFMLAST))
        return int(board) + 11;
    if (board >= unsigned(START_SFM) && board <= unsigned(SFMLAST))
        return int(board) - 9;
    // Halving gives both sides of a module one index: distances 0 and 1 from START_PBM both end at
    // 2.
    if (board >= unsigned(START_PBM) && board <= unsigned(PBMLAST))
        return (int(board) - START_PBM) / 2 + 2;
    return -1;
}

} // namespace model

/*
 * Hands out the pending ranges in one swap, unmarking their rows so that later changes are
 * recorded anew.
 */
#include "pendingcells.h"

namespace App {

std::vector<PendingCells::Range> PendingCells::take()
{
    std::vector<Range> ranges;
    ranges.swap(m_ranges);
    for (const Range &range : ranges)
        m_marked[size_t(range.row)] = 0;
    m_ranges.reserve(ranges.size());
    return ranges;
}

void PendingCells::clear()
{
    m_ranges.clear();
    m_marked.clear();
}

} // namespace App

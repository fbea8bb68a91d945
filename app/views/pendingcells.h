#pragma once

#include <QtGlobal>

#include <vector>

namespace App {

// The cell ranges of table rows that changed since the last flush, in
// arrival order and each once: the metering tables announce a burst of
// value changes as one dataChanged per range. A range is known by its row
// and first column (below 32).
//
// Not locked: the tables record and flush on their own thread, which the
// value changes reach through connections to the table (queued when a
// value is changed elsewhere), so recording a change costs a bit test.
class PendingCells
{
public:
    struct Range
    {
        int row;
        int firstColumn;
        int lastColumn;
    };

    // False when the range is already pending.
    bool add(const Range &range)
    {
        Q_ASSERT(range.row >= 0 && range.firstColumn >= 0 && range.firstColumn < 32);
        if (size_t(range.row) >= m_marked.size())
            m_marked.resize(size_t(range.row) + 1, 0);
        quint32 &marked = m_marked[size_t(range.row)];
        const quint32 bit = 1u << range.firstColumn;
        if (marked & bit)
            return false;
        marked |= bit;
        m_ranges.push_back(range);
        return true;
    }
    // The pending ranges, oldest first; none are pending afterwards, so a
    // change made while the caller announces them is pending again.
    std::vector<Range> take();
    void clear();

private:
    std::vector<Range> m_ranges;
    std::vector<quint32> m_marked; // by row, one bit per first column
};

} // namespace App

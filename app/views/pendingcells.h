#pragma once

#include <QMutex>
#include <QSet>
#include <QVector>

namespace App {

// The cell ranges of one table row that changed since the last flush, in
// arrival order and each once: the metering tables announce a burst of
// value changes as one dataChanged per range.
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
    bool add(const Range &range);
    // The pending ranges, oldest first; none are pending afterwards.
    QVector<Range> take();
    void clear();

private:
    static quint64 key(const Range &range)
    {
        return (quint64(quint32(range.row)) << 32) | quint32(range.firstColumn);
    }

    QMutex m_mutex;
    QVector<Range> m_ranges;
    QSet<quint64> m_keys;
};

} // namespace App

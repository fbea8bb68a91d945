#include "pendingcells.h"

#include <QMutexLocker>

namespace App {

bool PendingCells::add(const Range &range)
{
    QMutexLocker lock(&m_mutex);
    if (m_keys.contains(key(range)))
        return false;
    m_keys.insert(key(range));
    m_ranges.append(range);
    return true;
}

QVector<PendingCells::Range> PendingCells::take()
{
    QMutexLocker lock(&m_mutex);
    QVector<Range> ranges;
    ranges.swap(m_ranges);
    m_keys.clear();
    return ranges;
}

void PendingCells::clear()
{
    take();
}

} // namespace App

#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace Pelmora {

// A sequence with constant-time access by position whose insertions and
// removals cost the distance from the previous one rather than the length
// of the sequence: the free space (the gap) sits where the last change was
// made and moves with the next. Edits that walk through the sequence, as
// opening or closing one row after another does, stay cheap however long it
// grows. T must be cheap to copy.
template<typename T>
class GapBuffer
{
public:
    int size() const { return int(m_data.size() - gapSize()); }
    bool isEmpty() const { return size() == 0; }

    const T &at(int position) const
    {
        const size_t p = size_t(position);
        return p < m_gapStart ? m_data[p] : m_data[p + gapSize()];
    }

    // Inserts [first, last) before position.
    template<typename Iterator>
    void insert(int position, Iterator first, Iterator last)
    {
        const size_t count = size_t(std::distance(first, last));
        if (count > gapSize())
            grow(count);
        moveGap(size_t(position));
        std::copy(first, last, m_data.begin() + std::ptrdiff_t(m_gapStart));
        m_gapStart += count;
    }

    void erase(int position, int count)
    {
        moveGap(size_t(position));
        m_gapEnd += size_t(count);
    }

    void clear()
    {
        m_data.clear();
        m_gapStart = m_gapEnd = 0;
    }

    template<typename Visit>
    void forEach(Visit visit) const
    {
        for (size_t i = 0; i < m_gapStart; ++i)
            visit(m_data[i]);
        for (size_t i = m_gapEnd; i < m_data.size(); ++i)
            visit(m_data[i]);
    }

private:
    size_t gapSize() const { return m_gapEnd - m_gapStart; }

    void moveGap(size_t position)
    {
        const auto data = m_data.begin();
        if (position < m_gapStart) {
            // The elements between the position and the gap go to its end.
            std::copy_backward(data + std::ptrdiff_t(position), data + std::ptrdiff_t(m_gapStart),
                               data + std::ptrdiff_t(m_gapEnd));
            m_gapEnd -= m_gapStart - position;
            m_gapStart = position;
        } else if (position > m_gapStart) {
            const size_t moved = position - m_gapStart;
            std::copy(data + std::ptrdiff_t(m_gapEnd), data + std::ptrdiff_t(m_gapEnd + moved),
                      data + std::ptrdiff_t(m_gapStart));
            m_gapStart = position;
            m_gapEnd += moved;
        }
    }

    // Room for at least count more, keeping the gap where it is.
    void grow(size_t count)
    {
        const size_t tail = m_data.size() - m_gapEnd;
        const size_t capacity = std::max(m_data.size() * 2, size_t(size()) + count + 16);
        std::vector<T> data(capacity);
        std::copy(m_data.begin(), m_data.begin() + std::ptrdiff_t(m_gapStart), data.begin());
        std::copy(m_data.end() - std::ptrdiff_t(tail), m_data.end(), data.end() - std::ptrdiff_t(tail));
        m_data.swap(data);
        m_gapEnd = m_data.size() - tail;
    }

    std::vector<T> m_data; // elements before the gap, the gap, elements after it
    size_t m_gapStart = 0;
    size_t m_gapEnd = 0;
};

} // namespace Pelmora

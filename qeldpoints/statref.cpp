/*
 * Implements a linked chain of handles: each link shares its status by count but owns the links
 * after it. Copying recreates the whole chain over the same statuses, while moving only passes
 * pointers on and leaves the counts alone.
 */
#include "statref.h"

#include "statbase.h"

#include <utility>

namespace qel {

void StatRef::retain(StatBase *status)
{
    if (status)
        status->m_refCount.ref();
}

void StatRef::release(StatBase *status)
{
    // deref() returns false once the count reaches zero: going from 2 to 1 keeps the status, from
    // 1 to 0 deletes it.
    if (status && !status->m_refCount.deref())
        delete status;
}

StatRef::StatRef(StatBase *status)
    : m_status(status)
{
    retain(m_status);
}

StatRef::StatRef(const StatRef &other)
    : m_status(other.m_status)
    , m_next(other.m_next ? new StatRef(*other.m_next) : nullptr)
{
    retain(m_status);
}

StatRef::StatRef(StatRef &&other) noexcept
    : m_status(std::exchange(other.m_status, nullptr))
    , m_next(std::exchange(other.m_next, nullptr))
{
}

StatRef &StatRef::operator=(const StatRef &other)
{
    if (this != &other) {
        // The move swaps the old content into copy, whose destructor then releases it.
        StatRef copy(other);
        *this = std::move(copy);
    }
    return *this;
}

StatRef &StatRef::operator=(StatRef &&other) noexcept
{
    if (this != &other) {
        std::swap(m_status, other.m_status);
        std::swap(m_next, other.m_next);
    }
    return *this;
}

StatRef::~StatRef()
{
    release(m_status);
    delete m_next;
}

StatRef &StatRef::assign(StatBase *status, StatRef *next)
{
    // Copy the new rest first: next may point into the chain being replaced.
    StatRef *newNext = next ? new StatRef(*next) : nullptr;
    retain(status);
    release(m_status);
    m_status = status;
    delete m_next;
    m_next = newNext;
    return *this;
}

void StatRef::chain(const StatRef &other)
{
    // Copied before the delete, because other may be a link of the chain being replaced.
    StatRef *newNext = other.m_status ? new StatRef(other) : nullptr;
    delete m_next;
    m_next = newNext;
}

int StatRef::chainLength() const
{
    int length = 0;
    for (const StatRef *link = this; link; link = link->m_next)
        ++length;
    return length;
}

} // namespace qel

#pragma once

#include "qeldpoints_export.h"

namespace qel {

class StatBase;

// Outcome of a data-point operation: null status means success. A handle
// shares its status object by reference count and owns its rest of chain, so
// copies never share links.
class QELDPOINTS_EXPORT StatRef
{
public:
    StatRef(StatBase *status = nullptr);
    StatRef(const StatRef &other);
    StatRef(StatRef &&other) noexcept;
    StatRef &operator=(const StatRef &other);
    StatRef &operator=(StatRef &&other) noexcept;
    ~StatRef();

    // Holds the new status (counted before the old one is released, so
    // assigning the held status is safe) and a deep copy of next as the rest.
    StatRef &assign(StatBase *status, StatRef *next = nullptr);
    // Replaces the rest of chain by a deep copy of other, or by nothing when
    // other is success.
    void chain(const StatRef &other);

    StatBase *status() const { return m_status; }
    const StatRef *next() const { return m_next; }
    bool isSuccess() const { return m_status == nullptr; }
    // Number of links, this one included.
    int chainLength() const;

private:
    static void retain(StatBase *status);
    static void release(StatBase *status);

    StatBase *m_status = nullptr;
    StatRef *m_next = nullptr; // owned
};

} // namespace qel

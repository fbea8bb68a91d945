#include "canmessagerouter.h"

#include "canmessage.h"
#include "logging.h"

#include <memory>
#include <mutex>

namespace {

// The router a handler on this thread is currently being called from; a
// handler that dispatches to it again would deadlock on the lock.
thread_local const CanMessageRouter *t_dispatching = nullptr;

inline bool accepts(int filter, int value)
{
    return filter == -1 || filter == value;
}

} // namespace

CanMessageRouter::CanMessageRouter() = default;

CanMessageRouter::~CanMessageRouter() = default;

int CanMessageRouter::subscribe(int msgClass, int srcMac, int dstMac, int srvCode,
                                bool fragments, CanMessageHandler handler)
{
    m_subscriptions.push_back({msgClass, srcMac, dstMac, srvCode, fragments, handler});
    if (handler)
        ++m_active;
    return int(m_subscriptions.size()) - 1;
}

bool CanMessageRouter::unsubscribe(int subscription)
{
    if (subscription < 0 || size_t(subscription) >= m_subscriptions.size()
        || !m_subscriptions[size_t(subscription)].handler) {
        return false;
    }
    // Clearing the handler keeps the numbers of the other subscriptions, and
    // the recipient list of a running dispatch, valid.
    m_subscriptions[size_t(subscription)].handler = nullptr;
    --m_active;
    return true;
}

int CanMessageRouter::subscriptionCount() const
{
    return m_active;
}

void CanMessageRouter::rebuildIndex()
{
    const int count = int(m_subscriptions.size());
    m_fragmentSubscriptions.clear();
    m_frameSubscriptions.clear();
    for (int i = 0; i < count; ++i) {
        const Subscription &subscription = m_subscriptions[size_t(i)];
        // A removed subscription never comes back.
        if (subscription.handler)
            (subscription.fragments ? m_fragmentSubscriptions : m_frameSubscriptions).push_back(i);
    }

    m_candidateStart.assign(IndexedClasses * IndexedServices + 1, 0);
    m_candidates.clear();
    for (int msgClass = 0; msgClass < IndexedClasses; ++msgClass) {
        for (int srvCode = 0; srvCode < IndexedServices; ++srvCode) {
            for (const int i : m_frameSubscriptions) {
                const Subscription &subscription = m_subscriptions[size_t(i)];
                if (accepts(subscription.msgClass, msgClass) && accepts(subscription.srvCode, srvCode))
                    m_candidates.push_back({i, subscription.srcMac, subscription.dstMac});
            }
            m_candidateStart[size_t(msgClass * IndexedServices + srvCode + 1)] = int(m_candidates.size());
        }
    }
    m_indexedCount = m_subscriptions.size();
}

namespace {

// Marks the router as dispatching on this thread for as long as it lives.
class Dispatching
{
public:
    explicit Dispatching(const CanMessageRouter *router)
        : m_previous(t_dispatching)
    {
        t_dispatching = router;
    }
    ~Dispatching() { t_dispatching = m_previous; }
    Dispatching(const Dispatching &) = delete;
    Dispatching &operator=(const Dispatching &) = delete;

private:
    const CanMessageRouter *m_previous;
};

} // namespace

void CanMessageRouter::dispatchToCandidates(CanMessage &frame, const Candidate *begin, const Candidate *end)
{
    const Dispatching dispatching(this);
    // The filters are fixed once subscribed, so checking them while calling
    // is the same as checking them all first; the handler is re-read, as an
    // earlier handler may have removed this subscription.
    const int srcMac = frame.SrcMAC;
    const int dstMac = frame.DstMAC;
    for (const Candidate *it = begin; it != end; ++it) {
        if (!accepts(it->srcMac, srcMac) || !accepts(it->dstMac, dstMac))
            continue;
        if (const CanMessageHandler handler = m_subscriptions[size_t(it->subscription)].handler)
            handler(&frame);
    }
}

void CanMessageRouter::dispatchToSubscriptions(CanMessage &frame, const std::vector<int> &subscriptions,
                                               bool checkFilters)
{
    const Dispatching dispatching(this);
    const int msgClass = frame.MsgClass;
    const int srcMac = frame.SrcMAC;
    const int dstMac = frame.DstMAC;
    const int srvCode = frame.SrvCode;
    // By index: a handler that subscribes grows m_subscriptions, never
    // this list, which only the next dispatch rebuilds.
    for (size_t n = 0; n < subscriptions.size(); ++n) {
        const size_t s = size_t(subscriptions[n]);
        const Subscription &subscription = m_subscriptions[s];
        if (checkFilters
            && !(accepts(subscription.msgClass, msgClass) && accepts(subscription.srcMac, srcMac)
                 && accepts(subscription.dstMac, dstMac) && accepts(subscription.srvCode, srvCode))) {
            continue;
        }
        if (const CanMessageHandler handler = subscription.handler)
            handler(&frame);
    }
}

void CanMessageRouter::dispatch(CanMessage *frame)
{
    std::unique_ptr<CanMessage> owned(frame);
    if (!owned)
        return;
    if (t_dispatching == this) {
        qCCritical(lcBus) << "a bus message handler dispatched a frame; dropped it"
                          << "(class" << owned->MsgClass << "service" << owned->SrvCode << ")";
        return;
    }

    const std::lock_guard<DispatchLock> lock(m_lock);
    // Subscriptions made since the last dispatch join the index here; one
    // made inside a handler joins at the next dispatch.
    if (m_indexedCount != m_subscriptions.size())
        rebuildIndex();

    if (owned->FragMsg) {
        dispatchToSubscriptions(*owned, m_fragmentSubscriptions, false);
    } else if (owned->MsgClass < IndexedClasses && owned->SrvCode < IndexedServices) {
        const size_t k = size_t(owned->MsgClass * IndexedServices + owned->SrvCode);
        const Candidate *candidates = m_candidates.data();
        dispatchToCandidates(*owned, candidates + m_candidateStart[k], candidates + m_candidateStart[k + 1]);
    } else {
        dispatchToSubscriptions(*owned, m_frameSubscriptions, true);
    }
}

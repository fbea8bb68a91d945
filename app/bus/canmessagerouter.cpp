#include "canmessagerouter.h"

#include "canmessage.h"
#include "logging.h"

#include <memory>

namespace {

// The router a handler on this thread is currently being called from; a
// handler that dispatches to it again would deadlock on the mutex.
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
    m_msgClass.push_back(msgClass);
    m_srcMac.push_back(srcMac);
    m_dstMac.push_back(dstMac);
    m_srvCode.push_back(srvCode);
    m_fragments.push_back(fragments);
    m_handlers.push_back(handler);
    if (handler)
        ++m_active;
    return int(m_handlers.size()) - 1;
}

bool CanMessageRouter::unsubscribe(int subscription)
{
    if (subscription < 0 || size_t(subscription) >= m_handlers.size()
        || !m_handlers[size_t(subscription)]) {
        return false;
    }
    // Clearing the handler keeps the numbers of the other subscriptions, and
    // the recipient list of a running dispatch, valid.
    m_handlers[size_t(subscription)] = nullptr;
    --m_active;
    return true;
}

int CanMessageRouter::subscriptionCount() const
{
    return m_active;
}

void CanMessageRouter::rebuildIndex()
{
    const int count = int(m_handlers.size());
    m_fragmentSubscriptions.clear();
    m_frameSubscriptions.clear();
    for (int i = 0; i < count; ++i) {
        // A removed subscription never comes back.
        if (m_handlers[size_t(i)])
            (m_fragments[size_t(i)] ? m_fragmentSubscriptions : m_frameSubscriptions).push_back(i);
    }

    m_candidateStart.assign(IndexedClasses * IndexedServices + 1, 0);
    m_candidates.clear();
    for (int msgClass = 0; msgClass < IndexedClasses; ++msgClass) {
        for (int srvCode = 0; srvCode < IndexedServices; ++srvCode) {
            for (const int i : m_frameSubscriptions) {
                const size_t s = size_t(i);
                if (accepts(m_msgClass[s], msgClass) && accepts(m_srvCode[s], srvCode))
                    m_candidates.push_back(i);
            }
            m_candidateStart[size_t(msgClass * IndexedServices + srvCode + 1)] = int(m_candidates.size());
        }
    }
    m_indexedCount = m_handlers.size();
}

void CanMessageRouter::dispatchToCandidates(CanMessage &frame, const int *begin, const int *end)
{
    const CanMessageRouter *outer = t_dispatching;
    t_dispatching = this;
    struct Restore {
        const CanMessageRouter *previous;
        ~Restore() { t_dispatching = previous; }
    } restore{outer};

    // The filters are fixed once subscribed, so checking them while calling
    // is the same as checking them all first; the handler is re-read, as an
    // earlier handler may have removed this subscription.
    const int msgClass = frame.MsgClass;
    const int srcMac = frame.SrcMAC;
    const int dstMac = frame.DstMAC;
    const int srvCode = frame.SrvCode;
    const bool fragment = frame.FragMsg;
    for (const int *it = begin; it != end; ++it) {
        const size_t s = size_t(*it);
        if (!fragment
            && !(accepts(m_msgClass[s], msgClass) && accepts(m_srcMac[s], srcMac)
                 && accepts(m_dstMac[s], dstMac) && accepts(m_srvCode[s], srvCode))) {
            continue;
        }
        if (const CanMessageHandler handler = m_handlers[s])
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

    std::lock_guard<std::mutex> lock(m_mutex);
    // Subscriptions made since the last dispatch join the index here; one
    // made inside a handler joins at the next dispatch.
    if (m_indexedCount != m_handlers.size())
        rebuildIndex();

    const std::vector<int> *list = &m_frameSubscriptions;
    if (owned->FragMsg) {
        list = &m_fragmentSubscriptions;
    } else if (owned->MsgClass < IndexedClasses && owned->SrvCode < IndexedServices) {
        const size_t k = size_t(owned->MsgClass * IndexedServices + owned->SrvCode);
        const int *candidates = m_candidates.data();
        dispatchToCandidates(*owned, candidates + m_candidateStart[k], candidates + m_candidateStart[k + 1]);
        return;
    }
    dispatchToCandidates(*owned, list->data(), list->data() + list->size());
}

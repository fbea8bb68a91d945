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
    m_recipients.clear();
    const int count = int(m_handlers.size());
    if (owned->FragMsg) {
        for (int i = 0; i < count; ++i) {
            if (m_fragments[size_t(i)] && m_handlers[size_t(i)])
                m_recipients.push_back(i);
        }
    } else {
        const int msgClass = owned->MsgClass;
        const int srcMac = owned->SrcMAC;
        const int dstMac = owned->DstMAC;
        const int srvCode = owned->SrvCode;
        for (int i = 0; i < count; ++i) {
            const size_t s = size_t(i);
            if (accepts(m_msgClass[s], msgClass) && accepts(m_srcMac[s], srcMac)
                && accepts(m_dstMac[s], dstMac) && accepts(m_srvCode[s], srvCode)
                && !m_fragments[s] && m_handlers[s]) {
                m_recipients.push_back(i);
            }
        }
    }
    if (m_recipients.empty())
        return;

    const CanMessageRouter *outer = t_dispatching;
    t_dispatching = this;
    struct Restore {
        const CanMessageRouter *previous;
        ~Restore() { t_dispatching = previous; }
    } restore{outer};

    for (const int i : m_recipients) {
        // Re-read: an earlier handler may have removed this subscription.
        if (const CanMessageHandler handler = m_handlers[size_t(i)])
            handler(owned.get());
    }
}

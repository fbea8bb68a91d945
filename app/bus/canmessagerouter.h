#pragma once

#include "dispatchlock.h"

#include <cstddef>
#include <vector>

class CanMessage;

using CanMessageHandler = void (*)(CanMessage *frame);

// Delivers received frames to the handlers that subscribed to them.
//
// A subscription names the message class, source node, destination node
// and service code it wants, each a value or -1 for any, and whether it
// wants fragment frames: fragment frames go to every fragment subscription
// whatever its filters, other frames to the non-fragment subscriptions whose
// filters match. Handlers run in subscription order on the dispatching
// thread while the router's (non-recursive) lock is held, so they never run
// concurrently and must not dispatch themselves.
//
// Subscribing and unsubscribing take no lock: subscriptions are made before
// frames flow, and removed either then or from inside a handler.
class CanMessageRouter
{
public:
    CanMessageRouter();
    ~CanMessageRouter();

    CanMessageRouter(const CanMessageRouter &) = delete;
    CanMessageRouter &operator=(const CanMessageRouter &) = delete;

    // Returns the subscription's number, for unsubscribe().
    int subscribe(int msgClass, int srcMac, int dstMac, int srvCode,
                  bool fragments, CanMessageHandler handler);
    // Stops delivery to a subscription. Safe inside a handler, including the
    // subscription's own: a removed subscription is not called again, even
    // later in the dispatch that is running. False for an unknown or
    // already removed subscription.
    bool unsubscribe(int subscription);

    // Takes ownership of a heap-allocated frame, hands it to every matching
    // handler and deletes it. The pointer the handlers get is valid only
    // during their call.
    void dispatch(CanMessage *frame);

    int subscriptionCount() const;

    // Held while handlers run. Holding it keeps received frames from
    // changing model values meanwhile; never dispatch while holding it.
    DispatchLock &dispatchLock() { return m_lock; }

private:
    // Class and service codes that fit the bus fields; frames built with
    // wider values are matched by a scan.
    static constexpr int IndexedClasses = 16;
    static constexpr int IndexedServices = 128;

    struct Subscription
    {
        int msgClass;
        int srcMac;
        int dstMac;
        int srvCode;
        bool fragments;
        CanMessageHandler handler; // null once unsubscribed
    };
    // A subscription in an index bucket, whose class and service filters
    // already accept every frame of the bucket: the node filters to check.
    struct Candidate
    {
        int subscription;
        int srcMac;
        int dstMac;
    };

    void rebuildIndex();
    // Calls the handlers in [begin, end) whose filters accept the frame.
    void dispatchToCandidates(CanMessage &frame, const Candidate *begin, const Candidate *end);
    void dispatchToSubscriptions(CanMessage &frame, const std::vector<int> &subscriptions, bool checkFilters);

    // By subscription number.
    std::vector<Subscription> m_subscriptions;

    DispatchLock m_lock;
    int m_active = 0;

    // Built on the first dispatch after a subscription: for each class and
    // service code (class * IndexedServices + service), the non-fragment
    // subscriptions whose class and service filters accept it, in
    // subscription order, at m_candidates[m_candidateStart[k]] up to
    // m_candidateStart[k + 1]; the fragment subscriptions; and every
    // non-fragment subscription, for frames outside the index.
    std::vector<int> m_candidateStart;
    std::vector<Candidate> m_candidates;
    std::vector<int> m_fragmentSubscriptions;
    std::vector<int> m_frameSubscriptions;
    size_t m_indexedCount = 0; // subscriptions the index covers
};

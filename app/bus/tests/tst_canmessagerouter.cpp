#include "canmessage.h"
#include "canmessagerouter.h"

#include <QRegularExpression>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

// Every pointer freed recently, so a test can tell that the router deleted
// its frame without touching freed memory.
namespace {
constexpr int RingSize = 256;
std::atomic<void *> g_freed[RingSize];
std::atomic<unsigned> g_freedNext{0};

void forgetFreed()
{
    for (auto &slot : g_freed)
        slot.store(nullptr);
}

bool wasFreed(const void *p)
{
    for (const auto &slot : g_freed) {
        if (slot.load() == p)
            return true;
    }
    return false;
}
} // namespace

void *operator new(std::size_t size)
{
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    if (p)
        g_freed[g_freedNext++ % RingSize].store(p);
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    ::operator delete(p);
}

namespace {

struct Call
{
    int handler;
    quint16 msgClass;
};
std::vector<Call> g_calls;
CanMessageRouter *g_router = nullptr; // not owned
int g_selfSubscription = -1;
int g_otherSubscription = -1;

template<int N>
void record(CanMessage *frame)
{
    g_calls.push_back({N, frame->MsgClass});
}

std::vector<int> handlersCalled()
{
    std::vector<int> ids;
    for (const Call &c : g_calls)
        ids.push_back(c.handler);
    return ids;
}

// A frame as it arrives from the bus: packed from fields, decoded from the
// raw identifier and bytes.
CanMessage *receivedFrame(uint msgClass, uint dst, uint src, uint srv, bool frag = false)
{
    const char payload[] = {1, 2, 3};
    const CanMessage built(msgClass, dst, src, srv, frag, false, payload, 3, true);
    return new CanMessage(built.id, reinterpret_cast<const char *>(built.data),
                          int(built.length), true);
}

// A frame built in the program from its fields, which keep values wider
// than the bus carries.
CanMessage *builtFrame(uint msgClass, uint dst, uint src, uint srv)
{
    const char payload[] = {1, 2, 3};
    return new CanMessage(msgClass, dst, src, srv, false, false, payload, 3, true);
}

} // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class tst_CanMessageRouter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    // Frames reach the subscriptions whose filters match or are -1, in
    // subscription order; fragment frames reach exactly the fragment
    // subscriptions, whatever their filters.
    void routing_data();
    void routing();
    // The router deletes every frame it is given, delivered or not.
    void frameDeleted();
    // A handler may remove its own subscription, or a later one, while the
    // dispatch runs.
    void removedInsideHandler();
    // A subscription made inside a handler gets the frames from the next
    // dispatch on.
    void subscribedInsideHandler();
    // While a handler runs, a dispatch from another thread waits.
    void mutexHeldWhileHandlersRun();
    // A handler that dispatches gets an error instead of a deadlock.
    void dispatchFromHandlerRefused();
    // Whoever holds the dispatch lock (an export reading the values) keeps
    // every dispatch waiting; dispatches from two threads never overlap.
    void dispatchLockExcludes();
};

void tst_CanMessageRouter::init()
{
    g_calls.clear();
    g_router = nullptr;
}

void tst_CanMessageRouter::routing_data()
{
    QTest::addColumn<uint>("msgClass");
    QTest::addColumn<uint>("dst");
    QTest::addColumn<uint>("src");
    QTest::addColumn<uint>("srv");
    QTest::addColumn<bool>("frag");
    QTest::addColumn<std::vector<int>>("called");

    QTest::newRow("class 1 to node 63, service 11")
        << 1u << 63u << 9u << 11u << false << std::vector<int>{0, 1, 5};
    QTest::newRow("class 1 to node 62") << 1u << 62u << 9u << 11u << false << std::vector<int>{1};
    QTest::newRow("class 2 from node 5") << 2u << 10u << 5u << 3u << false << std::vector<int>{1, 2};
    QTest::newRow("class 2 from node 6") << 2u << 10u << 6u << 3u << false << std::vector<int>{1};
    QTest::newRow("fragment matching no filter")
        << 9u << 1u << 1u << 1u << true << std::vector<int>{3, 4};
    QTest::newRow("fragment matching a non-fragment filter")
        << 1u << 63u << 9u << 11u << true << std::vector<int>{3, 4};
    QTest::newRow("class and service wider than the bus fields")
        << 20u << 63u << 9u << 200u << false << std::vector<int>{1, 6};
    QTest::newRow("class wider than the bus field") << 20u << 63u << 9u << 11u << false
                                                    << std::vector<int>{1};
}

void tst_CanMessageRouter::routing()
{
    QFETCH(uint, msgClass);
    QFETCH(uint, dst);
    QFETCH(uint, src);
    QFETCH(uint, srv);
    QFETCH(bool, frag);
    QFETCH(std::vector<int>, called);

    CanMessageRouter router;
    //               class src dst srv  fragments
    router.subscribe(1, -1, 63, 11, false, record<0>);
    router.subscribe(-1, -1, -1, -1, false, record<1>);
    router.subscribe(2, 5, -1, -1, false, record<2>);
    router.subscribe(-1, -1, -1, -1, true, record<3>);
    router.subscribe(7, 7, 7, 7, true, record<4>);
    router.subscribe(1, -1, 63, 11, false, record<5>);
    router.subscribe(20, -1, -1, 200, false, record<6>);

    const bool wide = msgClass > 15 || srv > 127;
    router.dispatch(wide ? builtFrame(msgClass, dst, src, srv) : receivedFrame(msgClass, dst, src, srv, frag));
    QCOMPARE(handlersCalled(), called);
    for (const Call &c : g_calls)
        QCOMPARE(c.msgClass, quint16(msgClass));
}

void tst_CanMessageRouter::frameDeleted()
{
    CanMessageRouter router;
    router.subscribe(1, -1, -1, -1, false, record<0>);

    CanMessage *delivered = receivedFrame(1, 2, 3, 4);
    forgetFreed();
    router.dispatch(delivered);
    QCOMPARE(g_calls.size(), size_t(1));
    QVERIFY(wasFreed(delivered));

    CanMessage *unmatched = receivedFrame(2, 2, 3, 4);
    forgetFreed();
    router.dispatch(unmatched);
    QCOMPARE(g_calls.size(), size_t(1));
    QVERIFY(wasFreed(unmatched));

    router.dispatch(nullptr);
}

void tst_CanMessageRouter::removedInsideHandler()
{
    CanMessageRouter router;
    g_router = &router;
    g_selfSubscription = router.subscribe(-1, -1, -1, -1, false, [](CanMessage *frame) {
        record<0>(frame);
        QVERIFY(g_router->unsubscribe(g_selfSubscription));
        QVERIFY(!g_router->unsubscribe(g_selfSubscription));
    });
    router.subscribe(-1, -1, -1, -1, false, record<1>);
    QCOMPARE(router.subscriptionCount(), 2);

    router.dispatch(receivedFrame(1, 1, 1, 1));
    router.dispatch(receivedFrame(1, 1, 1, 1));
    QCOMPARE(handlersCalled(), (std::vector<int>{0, 1, 1}));
    QCOMPARE(router.subscriptionCount(), 1);

    // Removing a later recipient stops it within the same dispatch.
    g_calls.clear();
    router.subscribe(-1, -1, -1, -1, false, [](CanMessage *frame) {
        record<2>(frame);
        g_router->unsubscribe(g_otherSubscription);
    });
    g_otherSubscription = router.subscribe(-1, -1, -1, -1, false, record<3>);
    router.dispatch(receivedFrame(1, 1, 1, 1));
    QCOMPARE(handlersCalled(), (std::vector<int>{1, 2}));

    QVERIFY(!router.unsubscribe(-1));
    QVERIFY(!router.unsubscribe(99));
}

void tst_CanMessageRouter::subscribedInsideHandler()
{
    CanMessageRouter router;
    g_router = &router;
    router.subscribe(1, -1, -1, -1, false, [](CanMessage *frame) {
        record<0>(frame);
        if (g_otherSubscription < 0)
            g_otherSubscription = g_router->subscribe(1, -1, -1, -1, false, record<1>);
    });
    g_otherSubscription = -1;
    router.dispatch(receivedFrame(1, 1, 1, 1));
    QCOMPARE(handlersCalled(), std::vector<int>{0});
    router.dispatch(receivedFrame(1, 1, 1, 1));
    QCOMPARE(handlersCalled(), (std::vector<int>{0, 0, 1}));
    QCOMPARE(router.subscriptionCount(), 2);
}

namespace {
std::atomic<int> g_step{0};
std::vector<int> g_order; // written only by handlers, which the lock serialises
std::promise<void> *g_entered = nullptr; // not owned
std::shared_future<void> g_release;
} // namespace

void tst_CanMessageRouter::mutexHeldWhileHandlersRun()
{
    CanMessageRouter router;
    g_order.clear();
    std::promise<void> entered;
    std::promise<void> release;
    g_entered = &entered;
    g_release = release.get_future().share();

    router.subscribe(1, -1, -1, -1, false, [](CanMessage *) {
        g_order.push_back(1);
        g_entered->set_value();
        g_release.wait();
        g_order.push_back(2);
    });
    router.subscribe(2, -1, -1, -1, false, [](CanMessage *) { g_order.push_back(3); });

    std::thread first([&] { router.dispatch(receivedFrame(1, 0, 0, 0)); });
    entered.get_future().wait();
    std::atomic<bool> secondDone{false};
    std::thread second([&] {
        router.dispatch(receivedFrame(2, 0, 0, 0));
        secondDone = true;
    });
    // Give the second dispatch every chance to run while the first handler
    // is still inside; it must not get past the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QVERIFY(!secondDone);
    release.set_value();
    first.join();
    second.join();
    QCOMPARE(g_order, (std::vector<int>{1, 2, 3}));
}

void tst_CanMessageRouter::dispatchFromHandlerRefused()
{
    CanMessageRouter router;
    g_router = &router;
    router.subscribe(1, -1, -1, -1, false, [](CanMessage *frame) {
        record<0>(frame);
        g_router->dispatch(receivedFrame(2, 0, 0, 0));
    });
    router.subscribe(2, -1, -1, -1, false, record<1>);

    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("handler dispatched a frame"));
    router.dispatch(receivedFrame(1, 0, 0, 0));
    QCOMPARE(handlersCalled(), std::vector<int>{0});

    // The router still works afterwards.
    router.dispatch(receivedFrame(2, 0, 0, 0));
    QCOMPARE(handlersCalled(), (std::vector<int>{0, 1}));
}

namespace {
std::atomic<int> g_inside{0};
std::atomic<int> g_handled{0};
std::atomic<bool> g_overlapped{false};

void countAlone(CanMessage *)
{
    if (g_inside.fetch_add(1) != 0)
        g_overlapped = true;
    g_handled.fetch_add(1, std::memory_order_relaxed);
    g_inside.fetch_sub(1);
}
} // namespace

void tst_CanMessageRouter::dispatchLockExcludes()
{
    CanMessageRouter router;
    g_handled = 0;
    g_overlapped = false;
    router.subscribe(1, -1, -1, -1, false, countAlone);

    {
        std::unique_lock<DispatchLock> held(router.dispatchLock());
        std::thread dispatcher([&] { router.dispatch(receivedFrame(1, 0, 0, 0)); });
        // Long enough for the waiter to stop spinning and sleep.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const int whileHeld = g_handled.load();
        held.unlock();
        dispatcher.join();
        QCOMPARE(whileHeld, 0);
        QCOMPARE(g_handled.load(), 1);
    }
    QVERIFY(router.dispatchLock().try_lock());
    QVERIFY(!router.dispatchLock().try_lock());
    router.dispatchLock().unlock();

    constexpr int PerThread = 20000;
    const auto flood = [&router] {
        for (int i = 0; i < PerThread; ++i)
            router.dispatch(receivedFrame(1, 0, 0, 0));
    };
    std::thread first(flood);
    std::thread second(flood);
    first.join();
    second.join();
    QVERIFY(!g_overlapped);
    QCOMPARE(g_handled.load(), 1 + 2 * PerThread);
}

QTEST_GUILESS_MAIN(tst_CanMessageRouter)
#include "tst_canmessagerouter.moc"

// One million received frames through the router against the same handlers
// called directly; both sides allocate and delete each frame the same way.
#include "canmessage.h"
#include "canmessagerouter.h"
#include "ratio.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Builds one table of 35 subscriptions and 40 kinds of frame, then times two ways of bringing
// copies of those frames to their handlers. BM_Router lets a router find the handlers, while
// BM_DirectCalls walks lists that frameKinds worked out before timing, so the difference is the
// price of routing. The handlers add to g_sink, which keeps their work observable.
constexpr int Frames = 1000000;
std::uint64_t g_sink = 0;

// N gives each instance its own body, so the 35 subscriptions have 35 different call targets.
template<int N>
void handler(CanMessage *frame)
{
    g_sink += frame->data[0] + N;
}

struct Subscription
{
    int msgClass, srcMac, dstMac, srvCode;
    bool fragments;
    CanMessageHandler handler;
};

// A data model's worth of handlers: 35 subscriptions by class and service,
// a few with wildcards, one for fragments.
template<int... N>
std::vector<Subscription> makeSubscriptions(std::integer_sequence<int, N...>)
{
    // Service codes run from 10 to 43 without repeats, so a frame that is not a fragment matches
    // at most one entry. N = 7 gives class 2, destination 63, service 17; N = 10 gives class 5,
    // any destination, service 20.
    return {Subscription{1 + N % 6, -1, N % 5 == 0 ? -1 : 63, 10 + N, false, handler<N>}...};
}

const std::vector<Subscription> &subscriptions()
{
    static const std::vector<Subscription> subs = [] {
        auto s = makeSubscriptions(std::make_integer_sequence<int, 34>());
        s.push_back({-1, -1, -1, -1, true, handler<99>});
        return s;
    }();
    return subs;
}

// Frame kinds cycled through, and the handlers each one reaches.
struct Kind
{
    CanMessage frame;
    std::vector<CanMessageHandler> handlers;
};

std::vector<Kind> frameKinds()
{
    std::vector<Kind> kinds;
    const char payload[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int k = 0; k < 40; ++k) {
        const bool fragment = k == 39;
        const CanMessage built(uint(1 + k % 6), 63u, uint(k % 22), uint(10 + k), fragment, false,
                               payload, 8, true);
        // Rebuilt from the id and data bytes alone; the match below reads the fields of this
        // frame, not the arguments above.
        Kind kind{CanMessage(built.id, reinterpret_cast<const char *>(built.data), 8, true), {}};
        for (const Subscription &s : subscriptions()) {
            const CanMessage &f = kind.frame;
            // A fragment goes by the fragments flag alone; other frames must agree with each field
            // that is not -1.
            const bool match = f.FragMsg
                ? s.fragments
                : !s.fragments && (s.msgClass == -1 || s.msgClass == f.MsgClass)
                    && (s.srcMac == -1 || s.srcMac == f.SrcMAC)
                    && (s.dstMac == -1 || s.dstMac == f.DstMAC)
                    && (s.srvCode == -1 || s.srvCode == f.SrvCode);
            if (match)
                kind.handlers.push_back(s.handler);
        }
        kinds.push_back(std::move(kind));
    }
    return kinds;
}

void BM_Router(benchmark::State &state)
{
    CanMessageRouter router;
    for (const Subscription &s : subscriptions())
        router.subscribe(s.msgClass, s.srcMac, s.dstMac, s.srvCode, s.fragments, s.handler);
    const std::vector<Kind> kinds = frameKinds();
    for (auto _ : state) {
        // The 40 kinds divide a million evenly, so each is sent 25,000 times per iteration.
        for (int i = 0; i < Frames; ++i)
            router.dispatch(new CanMessage(kinds[size_t(i) % kinds.size()].frame));
        benchmark::DoNotOptimize(g_sink);
    }
    state.SetItemsProcessed(state.iterations() * Frames);
}

void BM_DirectCalls(benchmark::State &state)
{
    const std::vector<Kind> kinds = frameKinds();
    for (auto _ : state) {
        for (int i = 0; i < Frames; ++i) {
            const Kind &kind = kinds[size_t(i) % kinds.size()];
            auto *frame = new CanMessage(kind.frame);
            // Letting the pointer escape stops the compiler from removing the allocation or
            // foreseeing what the handlers read.
            benchmark::DoNotOptimize(frame);
            for (const CanMessageHandler h : kind.handlers)
                h(frame);
            delete frame;
        }
        benchmark::DoNotOptimize(g_sink);
    }
    state.SetItemsProcessed(state.iterations() * Frames);
}

} // namespace

// Both benchmarks need the same unit, since the reporter divides times already converted to it.
BENCHMARK(BM_Router)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectCalls)->Unit(benchmark::kMillisecond);

// The most the ratio may be; printed with it, and scripts/bench reads it there.
constexpr double Limit = 2.0;

int main(int argc, char **argv)
{
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &times) {
        times.printRatio("router against direct calls, one million frames", "BM_Router",
                         "BM_DirectCalls", Limit);
    });
}

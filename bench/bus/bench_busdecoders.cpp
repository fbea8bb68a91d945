// 10 000 class-4 value frames (board and breaker multiplexers of every
// enabled panel board side and subfeed module) through the data model's
// router with its handler table, beside setting the same numbers straight
// into the same value objects, which is the floor.
#include <ratio.h>

#include "busfixture.h"

#include <breaker.h>
#include <sfmbreaker.h>

#include <QCoreApplication>
#include <QLoggingCategory>

#include <memory>
#include <vector>

namespace {

// Also the item count of both benchmarks. The list of writes is longer, as some frames carry two
// values.
constexpr int Frames = 10000;

// One value write of a frame, as the floor does it.
struct Write
{
    // Exactly one of the two pointers is set. With single only a counts, and b and c stay 0.
    Pelmora::DoubleValue *single = nullptr;
    Pelmora::TripleDoubleValue *triple = nullptr;
    double a = 0, b = 0, c = 0;
};

struct Workload
{
    std::vector<CanMessage> frames;
    std::vector<Write> writes;
};

CanMessage valueFrame(int node, int service, quint16 w0, quint16 w1, quint16 w2, quint16 w3)
{
    // The fixture returns a heap object; the workload keeps a copy by value and the original is
    // freed on return.
    std::unique_ptr<CanMessage> frame(BusFixture::frame(4, node, service, w0, w1, w2, w3));
    return *frame;
}

class Bench
{
public:
    // Benchmark functions get no arguments of their own, so they reach the bench this way. Valid
    // only once main has set s_instance.
    static Bench &instance() { return *s_instance; }

    BusFixture fixture;
    Workload work;
    static Bench *s_instance;

    // The order matters: the ratings are in the settings before the fixture starts, and build
    // comes last because it takes pointers to the started model's boards and breakers.
    Bench()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        using Unit = App::ConfigureUnitPresenter;
        for (int board = Unit::START_PBM; board <= Unit::PBMLAST; ++board) {
            fixture.putBreaker(board, 0, Unit::BreakerRating, 225);
            fixture.putBreaker(board, 1, Unit::BreakerRating, 20);
            fixture.putBreaker(board, 3, Unit::BreakerRating, 30);
        }
        for (int board = Unit::START_SFM; board < BusFixture::LoneSubfeed; ++board) {
            fixture.putBreaker(board, 0, Unit::BreakerRating, 400);
            fixture.putBreaker(board, 1, Unit::BreakerRating, 100);
        }
        fixture.start();
        build();
    }

private:
    double scale(int board, int slot) const
    {
        // The divisor that turns a raw current or power into the reading. If the handlers scaled
        // differently, sameResults would fail.
        return fixture.unit->currentScale(App::ConfigureUnitPresenter::UnitBoards(board), slot, false);
    }

    void build()
    {
        using Unit = App::ConfigureUnitPresenter;
        int n = 0;
        // Sees n as it grows, so the numbers differ from frame to frame but are the same on every
        // run. They lie between 100 and 5099 and are never 0: frame 0 gets 113, 126 and 139.
        const auto raw = [&n](int k) { return quint16((n * 7 + k * 13) % 5000 + 100); };
        // One round makes 17 frames, 12 for panel boards and 5 for subfeed modules. 588 rounds
        // give 9996, and the inner conditions end the next round after 4 more, at exactly 10000.
        while (int(work.frames.size()) < Frames) {
            for (int panel = 0; panel < 12 && int(work.frames.size()) < Frames; ++panel, ++n) {
                const int board = Unit::START_PBM + panel;
                // Two panels share a node: panels 0 and 1 are sides A and B of node 24, panel 11
                // is side B of node 29.
                const int node = 24 + panel / 2;
                const bool sideB = panel % 2;
                model::Mains &object = *fixture.board(board);
                const quint16 x = raw(1), y = raw(2), z = raw(3);
                // As 17 is not a multiple of 4, n % 4 moves on by one for a given board each
                // round, so every board gets all four kinds of frame.
                switch (n % 4) {
                case 0:
                    work.frames.push_back(valueFrame(node, sideB ? 12 : 8, 0, x, y, z));
                    work.writes.push_back({nullptr, &object.voltageLineToLine, x / 10.0, y / 10.0, z / 10.0});
                    break;
                case 1: {
                    const double s = scale(board, 0);
                    work.frames.push_back(valueFrame(node, sideB ? 12 : 8, 2, x, y, z));
                    work.writes.push_back({nullptr, &object.current, x / s, y / s, z / s});
                    break;
                }
                case 2: {
                    const int id = n % 8 < 4 ? 1 : 3;
                    const double s = scale(board, id);
                    model::Breaker &breaker = *object.breaker(id);
                    // The breaker number goes in the high byte of the first word and the
                    // multiplexer in the low byte: breaker 3 gives 768 here and 769 in the next
                    // case.
                    work.frames.push_back(valueFrame(node, sideB ? 13 : 9, quint16(id << 8), x, y, z));
                    work.writes.push_back({nullptr, &breaker.current, x / s, y / s, z / s});
                    break;
                }
                default: {
                    const int id = n % 8 < 4 ? 1 : 3;
                    const double s = scale(board, id);
                    model::Breaker &breaker = *object.breaker(id);
                    // One frame, two writes: the second word is the real power, scaled like a
                    // current, and the fourth is the load of the first phase in tenths.
                    work.frames.push_back(valueFrame(node, sideB ? 13 : 9, quint16(1 | id << 8), x, 0, z));
                    work.writes.push_back({&breaker.realPower, nullptr, x / s});
                    work.writes.push_back({nullptr, &breaker.currentLoad, z / 10.0, 0, 0});
                    break;
                }
                }
            }
            for (int k = 0; k < 5 && int(work.frames.size()) < Frames; ++k, ++n) {
                const int board = Unit::START_SFM + k;
                model::Mains &object = *fixture.board(board);
                const quint16 x = raw(1), y = raw(2), z = raw(3);
                // The odd round length also swaps odd and even for each module from round to
                // round, so each gets both board voltages and breaker currents.
                if (n % 2) {
                    work.frames.push_back(valueFrame(32 + k, 16, 1, x, y, z));
                    work.writes.push_back({nullptr, &object.voltageLineToNeutral, x / 10.0, y / 10.0, z / 10.0});
                } else {
                    const double s = scale(board, 1);
                    model::Breaker &breaker = *object.breaker(1);
                    work.frames.push_back(valueFrame(32 + k, 17, quint16(1 << 8), x, y, z));
                    work.writes.push_back({nullptr, &breaker.current, x / s, y / s, z / s});
                }
            }
        }
    }
};

void BM_Dispatch(benchmark::State &state)
{
    Bench &bench = Bench::instance();
    CanMessageRouter &router = *bench.fixture.model->router();
    for (auto _ : state) {
        // Each dispatch is handed its own heap copy, so the allocation and the copying are part of
        // the measured time; the floor has neither.
        for (const CanMessage &frame : bench.work.frames)
            router.dispatch(new CanMessage(frame));
    }
    state.SetItemsProcessed(state.iterations() * Frames);
}

void BM_SetStraight(benchmark::State &state)
{
    Bench &bench = Bench::instance();
    for (auto _ : state) {
        for (const Write &write : bench.work.writes) {
            if (write.triple)
                write.triple->setValue(write.a, write.b, write.c);
            else
                write.single->setValue(write.a);
        }
    }
    // Counts frames, not writes, so that both rates refer to the same work.
    state.SetItemsProcessed(state.iterations() * Frames);
}

Bench *Bench::s_instance = nullptr;

BENCHMARK(BM_Dispatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetStraight)->Unit(benchmark::kMillisecond);

// Both sides must leave the objects with the same numbers.
bool sameResults()
{
    Bench &bench = Bench::instance();
    CanMessageRouter &router = *bench.fixture.model->router();
    for (const CanMessage &frame : bench.work.frames)
        router.dispatch(new CanMessage(frame));
    // Only the last write of each value stays.
    QHash<const void *, const Write *> last;
    // The key is the address of the value object, and a later insert replaces the earlier one,
    // which leaves the write the object should still show.
    for (const Write &write : bench.work.writes)
        last.insert(write.triple ? static_cast<const void *>(write.triple) : write.single, &write);
    for (const Write *each : qAsConst(last)) {
        const Write &write = *each;
        if (write.triple) {
            // qFuzzyCompare is relative, so against 0 only an exact 0 passes. Adding 1 to both
            // sides of the third value allows a tiny difference there.
            if (!qFuzzyCompare(write.triple->value1(), write.a) || !qFuzzyCompare(write.triple->value2(), write.b)
                || !qFuzzyCompare(1 + write.triple->value3(), 1 + write.c))
                return false;
        } else if (!qFuzzyCompare(write.single->value(), write.a)) {
            return false;
        }
    }
    return true;
}

} // namespace

// The most the ratio may be; printed with it, and scripts/bench reads it there.
constexpr double Limit = 3.0;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Bench bench;
    Bench::s_instance = &bench;
    // Checked before any timing, since a router that dropped frames would look fast; the program
    // then ends with 1 and measures nothing.
    if (!sameResults()) {
        std::fprintf(stderr, "the decoded frames do not give the floor's numbers\n");
        return 1;
    }
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &reporter) {
        // The two names must match the registered benchmark functions, as the ratio is looked up
        // by them.
        reporter.printRatio("value frames through the router vs. set straight", "BM_Dispatch", "BM_SetStraight", Limit);
    });
}

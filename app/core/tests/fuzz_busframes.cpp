// libFuzzer entry over fuzzBusFrames (see busframefuzzer.h); built in the
// fuzz configuration. Building the unit takes far longer than a frame, so
// one unit takes every input, as the program's model takes every frame
// it receives: a crash file may need the inputs before it to reproduce.
#include "fuzzmain.h"
#include "busframefuzzer.h"

namespace {

QString fuzzBusFramesOnOneUnit(const uint8_t *data, size_t size)
{
    // Never destroyed: it would outlive the application.
    static BusFixture *unit = [] {
        auto *fixture = new BusFixture;
        fixture->start();
        return fixture;
    }();
    return fuzzBusFrames(*unit, data, size);
}

} // namespace

VCE_FUZZ_MAIN(fuzzBusFramesOnOneUnit)

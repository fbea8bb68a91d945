// libFuzzer entry over fuzzBusFrames (see busframefuzzer.h); built in the
// fuzz configuration. Building the unit takes far longer than a frame, so
// one unit takes every input, as the program's model takes every frame
// it receives: a crash file may need the inputs before it to reproduce.
#include "fuzzmain.h"
#include "busframefuzzer.h"

#include <QDir>

namespace {

QString fuzzBusFramesOnOneUnit(const uint8_t *data, size_t size)
{
    // The unit's working folder is its fixture's only while an input runs:
    // the fuzzer's own paths may be relative.
    const QString cwd = QDir::currentPath();
    // Never destroyed: it would outlive the application.
    static BusFixture *unit = [] {
        auto *fixture = new BusFixture;
        fixture->start();
        return fixture;
    }();
    static const QString unitCwd = QDir::currentPath();
    QDir::setCurrent(unitCwd);
    const QString failure = fuzzBusFrames(*unit, data, size);
    QDir::setCurrent(cwd);
    return failure;
}

} // namespace

VCE_FUZZ_MAIN(fuzzBusFramesOnOneUnit)

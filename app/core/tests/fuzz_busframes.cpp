// libFuzzer entry over fuzzBusFrames (see busframefuzzer.h); built in the fuzz configuration.
#include "fuzzmain.h"
#include "busframefuzzer.h"

VCE_FUZZ_MAIN(fuzzBusFrames)

// libFuzzer entry over fuzzUpdateManifest (see manifestfuzzer.h); built in the fuzz configuration.
#include "fuzzmain.h"
#include "manifestfuzzer.h"

VCE_FUZZ_MAIN(fuzzUpdateManifest)

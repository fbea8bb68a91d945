// libFuzzer entry over fuzzSettingsImport (see importfuzzer.h); built in the fuzz configuration.
#include "fuzzmain.h"
#include "importfuzzer.h"

VCE_FUZZ_MAIN(fuzzSettingsImport)

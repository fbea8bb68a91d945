// libFuzzer entry over fuzzSettingsFile (see settingsfilefuzzer.h); built in the fuzz configuration.
#include "fuzzmain.h"
#include "settingsfilefuzzer.h"

VCE_FUZZ_MAIN(fuzzSettingsFile)

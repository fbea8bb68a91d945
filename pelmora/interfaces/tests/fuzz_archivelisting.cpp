// libFuzzer entry over fuzzArchiveListing (see listingfuzzer.h); built in the fuzz configuration.
#include "fuzzmain.h"
#include "listingfuzzer.h"

VCE_FUZZ_MAIN(fuzzArchiveListing)

// libFuzzer entry over the configuration import (see importfuzzer.h); built
// in the fuzz configuration. One program set-up takes every input that
// leaves it as it was.
#include "fuzzmain.h"
#include "importfuzzer.h"

namespace {

QString fuzzSettingsImportOnOneProgram(const uint8_t *data, size_t size)
{
    // Never destroyed: it would outlive the application.
    static auto *fuzzer = new ImportFuzzer;
    return fuzzer->check(data, size);
}

} // namespace

VCE_FUZZ_MAIN(fuzzSettingsImportOnOneProgram)

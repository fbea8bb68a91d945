// libFuzzer entry over the encrypted container; built with clang only.
#include "cryptfuzzer.h"

#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The static initialiser runs on the first input only, so the log filter is set once per
    // process.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false"));
        return true;
    }();
    Q_UNUSED(quiet)
    const QString failure = fuzzSimpleCrypt(data, size);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        // Dying here is what makes libFuzzer record the input as a finding.
        std::abort();
    }
    return 0;
}

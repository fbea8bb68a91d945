// libFuzzer entry over the dictionary loader; built with clang only.
#include "dictloaderfuzzer.h"

#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The initialiser of a static local runs once, so the logging filter is set on the first input
    // only.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("app.dpoints.warning=false"));
        return true;
    }();
    Q_UNUSED(quiet)
    const QString failure = fuzzDictionaryLoader(data, size);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        // Aborting makes libFuzzer record the current input as a crash.
        std::abort();
    }
    return 0;
}

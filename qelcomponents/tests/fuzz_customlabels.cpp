// libFuzzer entry over the custom labels file; built with clang only.
#include "customlabelsfuzzer.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "fuzz_customlabels";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // Runs once, before the first round writes its labels file, so that file lands in the test
    // folders.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("app.components*=false"));
        QStandardPaths::setTestModeEnabled(true);
        return true;
    }();
    Q_UNUSED(quiet)
    const QString failure = fuzzCustomLabels(data, size);
    // Aborting makes libFuzzer report the input as a crash.
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        std::abort();
    }
    return 0;
}

// libFuzzer entry over the help files; built with clang only.
#include "helpfuzzer.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // QCoreApplication keeps references to argc and argv, so both must live as long as the static
    // application object.
    static int argc = 1;
    static char name[] = "fuzz_helpmanager";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("app.components*=false"));
        return true;
    }();
    Q_UNUSED(quiet)
    const QString failure = fuzzHelpManager(data, size);
    // An empty text means the input held; otherwise abort() makes libFuzzer keep the input as a
    // crash.
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        std::abort();
    }
    return 0;
}

#pragma once

// The libFuzzer entry of the program's fuzzers: an offscreen application
// for the presenters, then one check per input, which returns an empty text
// when its property holds and the failure otherwise.

#include <QGuiApplication>
#include <QLoggingCategory>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define VCE_FUZZ_MAIN(check)                                                                       \
    extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)                                   \
    {                                                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        /* What the program logs about bad input is expected here. */                             \
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n"            \
                                                        "*.warning=false\n*.critical=false"));     \
        static QGuiApplication app(*argc, *argv);                                                  \
        return 0;                                                                                  \
    }                                                                                              \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)                        \
    {                                                                                              \
        const QString failure = check(data, size);                                                 \
        if (!failure.isEmpty()) {                                                                  \
            std::fprintf(stderr, "%s\n", qPrintable(failure));                                     \
            std::abort();                                                                          \
        }                                                                                          \
        return 0;                                                                                  \
    }

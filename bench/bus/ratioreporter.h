/*
 * Collects the time of each benchmark while the console table is printed, then divides two of
 * them. ReportRuns fills m_times as results arrive and printRatio reads it, so the ratio can be
 * printed only after the run; the macro supplies a main that keeps this order.
 */
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>
#include <map>
#include <string>

// Console output as usual, then "<name>: <candidate> / <baseline> = ratio"
// for the pair of benchmarks that a program compares.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // Failed runs have no usable time, and aggregates such as mean or median would
            // overwrite the measured one.
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio(const char *title, const std::string &candidate, const std::string &baseline) const
    {
        const auto c = m_times.find(candidate);
        const auto b = m_times.find(baseline);
        // A benchmark that was filtered out or failed has no entry, and a zero baseline cannot be
        // divided by.
        if (c == m_times.end() || b == m_times.end() || b->second <= 0) {
            std::printf("%s: ratio not available (run both %s and %s)\n", title,
                        candidate.c_str(), baseline.c_str());
            return;
        }
        std::printf("%s: %s / %s = %.2f\n", title, candidate.c_str(), baseline.c_str(),
                    c->second / b->second);
    }

private:
    std::map<std::string, double> m_times;
};

// Initialize removes the flags it knows from argv, so whatever is left counts as unrecognized.
#define VCE_BENCHMARK_MAIN_WITH_RATIO(title, candidate, baseline)      \
    int main(int argc, char **argv)                                    \
    {                                                                  \
        benchmark::Initialize(&argc, argv);                            \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))        \
            return 1;                                                  \
        RatioReporter reporter;                                        \
        benchmark::RunSpecifiedBenchmarks(&reporter);                  \
        reporter.printRatio(title, candidate, baseline);               \
        benchmark::Shutdown();                                         \
        return 0;                                                      \
    }

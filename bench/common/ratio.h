#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace VceBench {

// The usual console table (coloured only on a terminal), remembering the
// real time per iteration of every run so that a benchmark program can
// print how its candidate compares with its baseline.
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
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0)
                continue;
            m_byName[run.benchmark_name()] = run.GetAdjustedRealTime();
            m_byFunction[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // candidate time / baseline time; nothing unless both ran with a
    // baseline time above zero. A name is a full benchmark name
    // ("BM_Fill/min_time:1.000") or a function name, which stands for the
    // last run of that function.
    std::optional<double> ratio(const std::string &candidate, const std::string &baseline) const
    {
        const std::optional<double> c = time(candidate);
        const std::optional<double> b = time(baseline);
        if (!c || !b || *b <= 0)
            return std::nullopt;
        return *c / *b;
    }

    // "<title>: <candidate> / <baseline> = <ratio>", or why there is none.
    void printRatio(const char *title, const std::string &candidate, const std::string &baseline) const
    {
        if (const std::optional<double> r = ratio(candidate, baseline)) {
            std::printf("%s: %s / %s = %.2f\n", title, candidate.c_str(), baseline.c_str(), *r);
        } else {
            std::printf("%s: ratio not available (run both %s and %s)\n", title,
                        candidate.c_str(), baseline.c_str());
        }
    }

private:
    std::optional<double> time(const std::string &name) const
    {
        auto it = m_byName.find(name);
        if (it != m_byName.end())
            return it->second;
        it = m_byFunction.find(name);
        if (it != m_byFunction.end())
            return it->second;
        return std::nullopt;
    }

    std::map<std::string, double> m_byName;
    std::map<std::string, double> m_byFunction;
};

// main() of a benchmark program: runs the benchmarks the command line
// selects, then lets printRatios() print from the times they took.
inline int runWithRatios(int &argc, char **argv,
                         const std::function<void(const RatioReporter &)> &printRatios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace VceBench

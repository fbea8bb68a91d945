#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// Console reporter that remembers each benchmark's real time per iteration
// and, at the end, prints how many times slower each measured case is than
// its reference case.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // (measured, reference) benchmark names.
    // Colours only on a terminal.
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular)
        , m_pairs(std::move(pairs))
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &[measured, reference] : m_pairs) {
            const auto m = m_times.find(measured);
            const auto r = m_times.find(reference);
            if (m == m_times.end() || r == m_times.end() || r->second <= 0.0)
                continue;
            std::printf("ratio %s / %s = %.2f\n", measured.c_str(), reference.c_str(),
                        m->second / r->second);
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::map<std::string, double> m_times;
};

// main() body shared by the benchmarks of this folder.
#define RATIO_BENCHMARK_MAIN(...)                                                     \
    int main(int argc, char **argv)                                                   \
    {                                                                                 \
        benchmark::Initialize(&argc, argv);                                           \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                       \
            return 1;                                                                 \
        RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{__VA_ARGS__}); \
        benchmark::RunSpecifiedBenchmarks(&reporter);                                 \
        benchmark::Shutdown();                                                        \
        return 0;                                                                     \
    }

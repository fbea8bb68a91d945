#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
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
// print how its candidate compares with its baseline. With repetitions
// (--benchmark_repetitions=N, as scripts/bench asks) a benchmark stands for
// its best repetition, as the machine may be shared; or for their median,
// for a benchmark whose single runs vary by themselves.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    enum class Pick { Best, Median };

    explicit RatioReporter(Pick pick = Pick::Best)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular)
        , m_pick(pick)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || run.iterations <= 0)
                continue;
            const double time = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate) {
                if (m_pick == Pick::Median && run.aggregate_name == "median") {
                    m_byName[run.run_name.str()] = time;
                    m_byFunction[run.run_name.function_name] = time;
                }
                continue;
            }
            keep(m_byName, run.benchmark_name(), time, run.repetition_index);
            keep(m_byFunction, run.run_name.function_name, time, run.repetition_index);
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

    // "<title>: <candidate> / <baseline> = <ratio>, at most <limit>: holds"
    // (or "fails", or why there is no ratio), then the same as one line
    // "@ratio<TAB>title<TAB>ratio<TAB>limit<TAB>holds|fails|none" that
    // scripts/bench gathers into its table. The limit is stated here only,
    // by the benchmark's own call. The ratio is multiplied by scale, for a
    // candidate that does that many times the baseline's work.
    void printRatio(const char *title, const std::string &candidate, const std::string &baseline, double limit,
                    double scale = 1.0) const
    {
        const std::optional<double> r = ratio(candidate, baseline);
        if (r) {
            const double value = *r * scale;
            const char *verdict = value <= limit ? "holds" : "fails";
            std::printf("%s: %s / %s = %.2f, at most %.2f: %s\n", title, candidate.c_str(), baseline.c_str(), value,
                        limit, verdict);
            std::printf("@ratio\t%s\t%.2f\t%.2f\t%s\n", title, value, limit, verdict);
        } else {
            std::printf("%s: ratio not available (run both %s and %s)\n", title, candidate.c_str(),
                        baseline.c_str());
            std::printf("@ratio\t%s\t-\t%.2f\tnone\n", title, limit);
        }
        std::fflush(stdout);
    }

private:
    // The first repetition sets the time, later ones may better it.
    static void keep(std::map<std::string, double> &times, const std::string &name, double time,
                     int64_t repetition)
    {
        auto it = times.find(name);
        if (it == times.end() || repetition <= 0 || time < it->second)
            times[name] = time;
    }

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

    Pick m_pick;
    std::map<std::string, double> m_byName;
    std::map<std::string, double> m_byFunction;
};

// main() of a benchmark program: runs the benchmarks the command line
// selects, then lets printRatios() print from the times they took.
inline int runWithRatios(int &argc, char **argv,
                         const std::function<void(const RatioReporter &)> &printRatios,
                         RatioReporter::Pick pick = RatioReporter::Pick::Best)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(pick);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace VceBench

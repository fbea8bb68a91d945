// From process start to the first frame on screen: the editor against a
// window that shows one rectangle. Each iteration spawns the probe
// `editor_first_frame`, which prints "first frame <ms>" and ends.
#include "ratio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

namespace {

QString probe()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/editor_first_frame");
}

void spawnUntilFirstFrame(benchmark::State &state, const QStringList &arguments)
{
    for (auto _ : state) {
        QProcess process;
        QElapsedTimer clock;
        clock.start();
        process.start(probe(), arguments);
        QByteArray output;
        while (!output.contains("first frame") && process.waitForReadyRead(60000))
            output += process.readAllStandardOutput();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!output.contains("first frame")) {
            state.SkipWithError("the probe showed no frame");
            break;
        }
        process.waitForFinished(60000);
    }
}

void BM_EditorFirstFrame(benchmark::State &state)
{
    spawnUntilFirstFrame(state, {});
}

void BM_BareWindowFirstFrame(benchmark::State &state)
{
    spawnUntilFirstFrame(state, {QStringLiteral("--bare")});
}

} // namespace

// One start per run, five runs each; the ratio is between their medians.
BENCHMARK(BM_EditorFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_BareWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The most the ratio may be; printed with it, and scripts/bench reads it there.
constexpr double Limit = 3.0;

int main(int argc, char **argv)
{
    // The probes draw offscreen unless a display is given.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    return VceBench::runWithRatios(
        argc, argv,
        [](const VceBench::RatioReporter &times) {
            times.printRatio("editor start to first frame against a bare window, median of 5", "BM_EditorFirstFrame",
                             "BM_BareWindowFirstFrame", Limit);
        },
        VceBench::RatioReporter::Pick::Median);
}

// One archiver run of the update wizard (the listing of a small archive)
// from a process that holds as much written memory as the running program,
// against the same run started through QProcess. QProcess forks, which
// copies the page tables of the whole process for every run; the
// archiver's own start lets the child share them until it runs the
// program.
#include "archiver.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "ratio.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// About what the program holds with its screens loaded (190 to 200 MB on
// this machine), written, so that its pages are mapped as the program's are.
constexpr size_t HeldBytes = size_t(192) << 20;

const QString archiverProgram = QStringLiteral("7z");

// A tar archive of one small file, made once by the archiver itself.
struct Archive
{
    QTemporaryDir dir;
    QString path;

    Archive()
    {
        QFile member(dir.filePath(QStringLiteral("A1.bc1")));
        if (!member.open(QIODevice::WriteOnly) || member.write(QByteArray(4096, 'a')) != 4096)
            return;
        member.close();
        const QString archive = dir.filePath(QStringLiteral("software.tar"));
        QProcess maker;
        maker.start(archiverProgram, {QStringLiteral("a"), QStringLiteral("-ttar"), archive, member.fileName()});
        if (maker.waitForFinished(60000) && maker.exitStatus() == QProcess::NormalExit && maker.exitCode() == 0)
            path = archive;
    }
};

const Archive &archive()
{
    static const Archive made;
    return made;
}

void BM_ArchiverListing(benchmark::State &state)
{
    const QString &path = archive().path;
    for (auto _ : state) {
        const Pelmora::Archiver archiver(archiverProgram, 60000);
        Pelmora::ArchiveListing listing;
        QString error;
        if (!archiver.list(path, &listing, &error) || listing.members.size() != 1) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
}
BENCHMARK(BM_ArchiverListing)->Unit(benchmark::kMillisecond);

void BM_QProcessListing(benchmark::State &state)
{
    const QString &path = archive().path;
    for (auto _ : state) {
        QProcess process;
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(archiverProgram, {QStringLiteral("l"), QStringLiteral("-slt"), path}, QIODevice::ReadOnly);
        Pelmora::ArchiveListing listing;
        if (!process.waitForFinished(60000) || process.exitCode() != 0
            || !Pelmora::Archiver::parseListing(process.readAllStandardOutput(), &listing)
            || listing.members.size() != 1) {
            state.SkipWithError("QProcess could not list the archive");
            break;
        }
    }
}
BENCHMARK(BM_QProcessListing)->Unit(benchmark::kMillisecond);

} // namespace

// The most the ratio may be; printed with it, and scripts/bench reads it there.
constexpr double Limit = 0.7;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Held for the whole run, by both sides alike.
    const std::unique_ptr<char[]> held(new char[HeldBytes]);
    std::memset(held.get(), 1, HeldBytes);
    benchmark::DoNotOptimize(held.get());
    if (archive().path.isEmpty()) {
        std::fprintf(stderr, "cannot make the archive with %s\n", qPrintable(archiverProgram));
        return 1;
    }
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &times) {
        const std::string title = "an archiver run from a process holding " + std::to_string(HeldBytes >> 20)
            + " MB, against QProcess";
        times.printRatio(title.c_str(), "BM_ArchiverListing", "BM_QProcessListing", Limit);
    });
}

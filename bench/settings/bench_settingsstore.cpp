// 10 000 writes into the settings store and one flush, against the same
// writes straight into a QSettings INI file plus one encryption of that
// file, written and synced with its folder: the floor of what a store over
// an encrypted file that survives a power cut can cost.

#include "settings.h"
#include "settingsfiles.h"

#include "ratio.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QStringBuilder>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int writeCount = 10000;

// Breaker groups and keys shaped like a unit configuration: 100 groups of
// 100 keys.
struct Writes
{
    Writes()
    {
        for (int group = 0; group < 100; ++group)
            groups << QStringLiteral("PBM %1 - Unit and A Side/PanelBranchBreakers/%2").arg(group % 6 + 1).arg(group);
        for (int key = 0; key < 100; ++key)
            keys << QStringLiteral("BreakerSetting%1").arg(key);
    }
    QStringList groups;
    QStringList keys;
};

const Writes &writes()
{
    static const Writes w;
    return w;
}

void BM_StoreWritesAndFlush(benchmark::State &state)
{
    QTemporaryDir dir;
    App::SettingsFiles::setPrivateRoot(dir.path() + QLatin1String("/root"));
    const Writes &w = writes();
    {
        App::Settings store(dir.path() + QLatin1String("/bench.ini"), true);
        store.flushToDiskDelayed(); // the start-up write
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (int i = 0; i < writeCount; ++i)
                store.setValue(w.groups.at(i / 100), w.keys.at(i % 100), round + i);
            store.flushToDiskDelayed();
        }
    }
    App::SettingsFiles::setPrivateRoot(QString());
    state.SetItemsProcessed(state.iterations() * writeCount);
}
BENCHMARK(BM_StoreWritesAndFlush)->Unit(benchmark::kMillisecond);

void BM_QSettingsWritesAndEncrypt(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QLatin1String("/plain.ini");
    const QString cipherPath = dir.path() + QLatin1String("/cipher.ini");
    const Writes &w = writes();
    QSettings ini(path, QSettings::IniFormat);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < writeCount; ++i)
            ini.setValue(QString(w.groups.at(i / 100) % QLatin1Char('/') % w.keys.at(i % 100)), round + i);
        ini.sync();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("plain file not written");
            break;
        }
        int error = 0;
        const QByteArray cipher = App::Settings::encrypt(file.readAll(), &error);
        QFile encrypted(cipherPath);
        if (!encrypted.open(QIODevice::WriteOnly | QIODevice::Truncate) || encrypted.write(cipher) != cipher.size()
            || !encrypted.flush() || ::fsync(encrypted.handle()) != 0) {
            state.SkipWithError("encrypted file not written");
            break;
        }
        encrypted.close();
        const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }
    state.SetItemsProcessed(state.iterations() * writeCount);
}
BENCHMARK(BM_QSettingsWritesAndEncrypt)->Unit(benchmark::kMillisecond);

} // namespace

// The most the ratio may be; printed with it, and scripts/bench reads it there.
constexpr double Limit = 1.5;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Each run starts without a settings file, which the store reports.
    QLoggingCategory::setFilterRules(QStringLiteral("app.core.settings.warning=false"));
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &times) {
        times.printRatio("settings store / QSettings + one encrypted synced write", "BM_StoreWritesAndFlush",
                         "BM_QSettingsWritesAndEncrypt", Limit);
    });
}

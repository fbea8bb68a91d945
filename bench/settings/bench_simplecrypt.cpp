// Encrypting and decrypting a settings file with SimpleCrypt (always
// compressed, SHA-1) against compressing and uncompressing the same text
// alone, which is the floor of what the container can cost.
#include "simplecrypt.h"

#include <QByteArray>

#include "ratio.h"

#include <cstdio>
#include <string>

namespace {

constexpr quint64 benchKey = Q_UINT64_C(0x3d0a11c6e5f29b47);

// About 1 MB of INI text shaped like a settings file.
const QByteArray &iniText()
{
    static const QByteArray text = [] {
        QByteArray t;
        int group = 0;
        while (t.size() < 1024 * 1024) {
            t += "[PBM%20" + QByteArray::number(group % 6 + 1) + "%20-%20Unit%20and%20A%20Side/PanelBranchBreakers/"
                    + QByteArray::number(group) + "]\n";
            for (int key = 0; key < 12; ++key) {
                t += "BreakerRating" + QByteArray::number(key) + "=" + QByteArray::number((group * 37 + key * 11) % 400)
                        + "\nPrimaryCtRatio" + QByteArray::number(key) + "=" + QByteArray::number(group * 7 % 5000)
                        + "\n";
            }
            ++group;
        }
        return t;
    }();
    return text;
}

void BM_SimpleCryptRoundTrip(benchmark::State &state)
{
    SimpleCrypt crypt(benchKey);
    crypt.setCompressionMode(SimpleCrypt::CompressionAlways);
    crypt.setIntegrityMode(SimpleCrypt::ProtectionHash);
    const QByteArray &text = iniText();
    for (auto _ : state) {
        const QByteArray plain = crypt.decryptToByteArray(crypt.encryptToByteArray(text));
        benchmark::DoNotOptimize(plain.constData());
        if (plain.size() != text.size())
            state.SkipWithError("round trip lost data");
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_SimpleCryptRoundTrip)->Unit(benchmark::kMillisecond);

void BM_CompressOnly(benchmark::State &state)
{
    const QByteArray &text = iniText();
    for (auto _ : state) {
        const QByteArray plain = qUncompress(qCompress(text, 9));
        benchmark::DoNotOptimize(plain.constData());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_CompressOnly)->Unit(benchmark::kMillisecond);

} // namespace

// The most the ratio may be; printed with it, and scripts/bench reads it there.
constexpr double Limit = 1.5;

int main(int argc, char **argv)
{
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &times) {
        const std::string title = "encrypt and decrypt against compress and uncompress, "
            + std::to_string(iniText().size()) + " bytes";
        times.printRatio(title.c_str(), "BM_SimpleCryptRoundTrip", "BM_CompressOnly", Limit);
    });
}

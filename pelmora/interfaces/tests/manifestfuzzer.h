#pragma once

// The update manifest reader over arbitrary text: the text is the
// Manifest.txt of a release package (with "%MD5%" standing for the digest
// of the package's Software.tar.gz), which the wizard unpacks with the 7z
// archiver and reads. The inner archive is made once with tar; each
// package is written here, as starting tar and gzip for every input would
// take a good part of its time.

#include <fakepresenters.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace ManifestFuzzing {

inline bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// A tar header of a member (ustar), its checksum filled in.
inline QByteArray tarHeader(const QByteArray &name, qint64 size, bool folder)
{
    QByteArray header(512, '\0');
    const auto put = [&header](int at, const QByteArray &field) { header.replace(at, field.size(), field); };
    const auto octal = [](qint64 value, int width) {
        return QByteArray::number(value, 8).rightJustified(width - 1, '0');
    };
    put(0, name.left(99));
    put(100, octal(folder ? 0755 : 0644, 8));
    put(108, octal(0, 8));
    put(116, octal(0, 8));
    put(124, octal(size, 12));
    put(136, octal(0, 12));
    put(148, QByteArray(8, ' '));
    header[156] = folder ? '5' : '0';
    put(257, QByteArray("ustar\0" "00", 8));
    int sum = 0;
    for (const char c : qAsConst(header))
        sum += uchar(c);
    put(148, octal(sum, 7) + '\0');
    return header;
}

// A tar archive of a folder and its files, as `tar c` writes one.
inline QByteArray tarArchive(const QByteArray &folder, const QList<QPair<QByteArray, QByteArray>> &files)
{
    QByteArray archive = tarHeader(folder + '/', 0, true);
    for (const auto &[name, content] : files) {
        archive += tarHeader(folder + '/' + name, content.size(), false) + content;
        archive += QByteArray((512 - content.size() % 512) % 512, '\0');
    }
    return archive + QByteArray(1024, '\0');
}

// Data in the gzip format, in stored (uncompressed) blocks.
inline QByteArray gzipStored(const QByteArray &data)
{
    static const auto crcTable = [] {
        std::array<quint32, 256> table{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    const auto littleEndian = [](quint32 value, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xFF);
        return out;
    };
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    int at = 0;
    do {
        const int length = qMin(data.size() - at, 65535);
        out += char(at + length == data.size() ? 1 : 0);
        out += littleEndian(quint32(length), 2) + littleEndian(quint32(~length & 0xFFFF), 2);
        out += data.mid(at, length);
        at += length;
    } while (at < data.size());
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data)
        crc = crcTable[(crc ^ uchar(c)) & 0xFF] ^ (crc >> 8);
    return out + littleEndian(~crc, 4) + littleEndian(quint32(data.size()), 4);
}

inline bool tar(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("tar"), arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// A scratch folder with the package's software archive, made once.
struct Workshop
{
    QTemporaryDir dir;
    QByteArray software;
    QByteArray digest;

    Workshop()
    {
        const QString inner = dir.filePath(QStringLiteral("inner"));
        for (const char *name : {"L1.bc1", "A1.bc1", "L2.bc2", "A2.bc2"})
            writeFile(inner + QLatin1String("/software/") + QLatin1String(name), name);
        const QString software = dir.filePath(QStringLiteral("Software.tar.gz"));
        if (!tar({QStringLiteral("czf"), software, QStringLiteral("-C"), inner, QStringLiteral("software")}))
            return;
        QFile file(software);
        if (file.open(QIODevice::ReadOnly))
            this->software = file.readAll();
        if (!this->software.isEmpty())
            digest = QCryptographicHash::hash(this->software, QCryptographicHash::Md5).toHex();
    }
};

} // namespace ManifestFuzzing

// Whatever the manifest, unpacking must not crash; a package that is taken
// must name four firmware files that lie in its folder, and one that is
// refused must leave no folder and an empty record. Removing the package
// must leave nothing behind. Returns an empty text when all of that holds;
// *taken tells whether the package was taken.
inline QString fuzzUpdateManifest(const uint8_t *data, size_t size, bool *taken = nullptr)
{
    using namespace ManifestFuzzing;
    static Workshop workshop;
    if (workshop.digest.isEmpty())
        return QStringLiteral("cannot make the software archive (tar)");

    QByteArray manifest(reinterpret_cast<const char *>(data), int(size));
    manifest.replace("%MD5%", workshop.digest);
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("V9.tgz"));
    const QString extraction = dir.filePath(QStringLiteral("extract"));
    if (!writeFile(package, gzipStored(tarArchive("V9", {{"Manifest.txt", manifest},
                                                          {"Software.tar.gz", workshop.software}}))))
        return QStringLiteral("cannot make the package");

    FakeUpdateWizardPresenter wizard;
    wizard.setExtractionRoot(extraction);
    // The archiver itself, where Debian keeps it, rather than the script
    // that starts it: one process fewer for each of an input's runs.
    static const QString archiver = QStringLiteral("/usr/lib/p7zip/7z");
    if (QFileInfo(archiver).isExecutable())
        wizard.setArchiverProgram(archiver);
    const bool ok = wizard.setUpgradeFile(package);
    if (taken)
        *taken = ok;
    if (ok) {
        const QString folder = QFileInfo(wizard.extractionFolder()).canonicalFilePath();
        if (folder.isEmpty() || wizard.packageFiles().size() != 4)
            return QStringLiteral("a package taken without its folder or four files");
        for (const Pelmora::PackageFile &entry : wizard.packageFiles()) {
            const QFileInfo info(entry.file);
            if (!info.isFile() || !info.canonicalFilePath().startsWith(folder + QLatin1Char('/')))
                return QStringLiteral("a package taken with the firmware file %1").arg(entry.file);
        }
    } else if (!wizard.extractionFolder().isEmpty() || !wizard.packageFiles().isEmpty()) {
        return QStringLiteral("a refused package left its folder or record");
    }
    wizard.updateFinished();
    if (!QDir(extraction).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return QStringLiteral("the unpacked package was not removed");
    return QString();
}

#pragma once

// The update manifest reader over arbitrary text: the text is the
// Manifest.txt of a release package (with "%MD5%" standing for the digest
// of the package's Software.tar.gz), which the wizard unpacks with the 7z
// archiver and reads. The package is made with tar.

#include <fakepresenters.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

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
            digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex();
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
    const QString stage = dir.filePath(QStringLiteral("stage"));
    const QString package = dir.filePath(QStringLiteral("V9.tgz"));
    const QString extraction = dir.filePath(QStringLiteral("extract"));
    if (!writeFile(stage + QLatin1String("/V9/Manifest.txt"), manifest)
        || !QFile::copy(workshop.dir.filePath(QStringLiteral("Software.tar.gz")),
                        stage + QLatin1String("/V9/Software.tar.gz"))
        || !tar({QStringLiteral("czf"), package, QStringLiteral("-C"), stage, QStringLiteral("V9")}))
        return QStringLiteral("cannot make the package");

    FakeUpdateWizardPresenter wizard;
    wizard.setExtractionRoot(extraction);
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

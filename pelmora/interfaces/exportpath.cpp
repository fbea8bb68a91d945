#include "exportpath.h"

#include "mediaroot.h"
#include "presentationlogging.h"

#include <replacefile.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <sys/statvfs.h>
#include <unistd.h>

namespace Pelmora {

namespace {

thread_local QString t_exportFailure;

const char *const translationContext = "Pelmora::ExportPath";

QString translated(const char *text)
{
    return QCoreApplication::translate(translationContext, text);
}

bool isFileUrl(const QString &text)
{
    return text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) && QUrl(text).isLocalFile();
}

QString localPath(const QString &text)
{
    return isFileUrl(text) ? QUrl(text).toLocalFile() : text;
}

bool isPlainFileName(const QString &fileName)
{
    return !fileName.isEmpty() && !fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\'))
           && !fileName.contains(QLatin1String(".."));
}

// An absolute path without a "." or ".." part.
bool isPlainPath(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    return !parts.contains(QLatin1String(".")) && !parts.contains(QLatin1String(".."));
}

// An absolute path to a file, without a "." or ".." part.
bool isPlainFilePath(const QString &path)
{
    return isPlainPath(path) && !path.endsWith(QLatin1Char('/'));
}

enum class PathFault { None, FileName, Folder };

// destination/fileName, or the whole target; empty, with the fault, when
// it would leave its folder or the folder is not a plain absolute path.
QString checkedPath(const QString &fileName, const QString &destination, PathFault *fault = nullptr)
{
    PathFault found = PathFault::None;
    QString path;
    if (!destination.isEmpty()) {
        QString folder = localPath(destination);
        while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        if (!isPlainPath(folder))
            found = PathFault::Folder;
        else if (!isPlainFileName(fileName))
            found = PathFault::FileName;
        else
            path = (folder == QLatin1String("/") ? folder : folder + QLatin1Char('/')) + fileName;
    } else {
        path = localPath(fileName);
        if (!isPlainFilePath(path)) {
            found = PathFault::FileName;
            path.clear();
        }
    }
    if (fault)
        *fault = found;
    return path;
}

// "No medium" when target lies on the place of a medium that holds none
// (not there, or only the folder an unmounted medium left); else empty.
QString missingMedium(const QString &target)
{
    const QString medium = mediumFolderOf(target);
    if (medium.isEmpty() || isMedium(medium))
        return {};
    return translated("No medium: %1 is not there.").arg(QDir::toNativeSeparators(medium));
}

bool hasSuffix(const QString &path, const QString &format)
{
    return path.endsWith(QLatin1Char('.') + format, Qt::CaseInsensitive);
}

bool isThere(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString exportTarget(const QString &fileName, const QString &destination, const QString &format, ExportSuffix suffix)
{
    t_exportFailure.clear();
    PathFault fault = PathFault::None;
    QString path = checkedPath(fileName, destination, &fault);
    if (path.isEmpty()) {
        qCWarning(lcPresentation) << "Refusing to export to" << fileName << "in" << destination;
        setExportFailure(fault == PathFault::Folder ? translated("The destination %1 is not a plain full path to a folder.")
                                                          .arg(destination)
                         : fileName.isEmpty()       ? translated("No file name was given.")
                                                    : translated("The file name leads out of the chosen folder."));
        return {};
    }
    if (!hasSuffix(path, format))
        path += QLatin1Char('.') + (suffix == ExportSuffix::LowerCaseFormat ? format.toLower() : format);
    if (!exportMediumThere(path))
        return {};
    return path;
}

bool exportMediumThere(const QString &target)
{
    const QString missing = missingMedium(target);
    if (missing.isEmpty())
        return true;
    qCWarning(lcPresentation) << "Refusing to export to" << target << ": no medium is mounted there";
    setExportFailure(missing);
    return false;
}

QString existingExportFile(const QString &fileName, const QString &destination, const QString &format)
{
    const QString path = checkedPath(fileName, destination);
    if (path.isEmpty())
        return {};
    if (hasSuffix(path, format))
        return isThere(path) ? path : QString();
    for (const QString &suffix : {format, format.toLower()}) {
        const QString target = path + QLatin1Char('.') + suffix;
        if (isThere(target))
            return target;
    }
    return {};
}

QString fileNameFromText(const QString &text)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name;
    name.reserve(text.size());
    for (const QChar c : text)
        name += c.category() == QChar::Other_Control || forbidden.contains(c) ? QLatin1Char('_') : c;
    // A typed name holding ".." is refused: one dot stands for a run.
    static const QRegularExpression dots(QStringLiteral("\\.{2,}"));
    name.replace(dots, QStringLiteral("."));
    int start = 0;
    while (start < name.size() && (name.at(start) == QLatin1Char('.') || name.at(start).isSpace()))
        ++start;
    return name.mid(start);
}

QString exportStartFolder(const QStringList &media)
{
    if (!media.isEmpty())
        return media.first();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::cleanPath(documents);
    const QString home = QDir::cleanPath(QDir::homePath());
    return QDir(home).isRoot() ? QString() : home;
}

bool saveExportFile(const QString &path, const QByteArray &bytes)
{
    // The medium may have gone while the export was made.
    if (!exportMediumThere(path))
        return false;
    QString error;
    if (qel::replaceFile(path, bytes, &error))
        return true;
    qCWarning(lcPresentation) << "Cannot export to" << path << ":" << error;
    setExportFailure(writeFailureReason(path, error, bytes.size()));
    return false;
}

QString takeExportFailure()
{
    QString reason;
    reason.swap(t_exportFailure);
    return reason;
}

void setExportFailure(const QString &reason)
{
    if (t_exportFailure.isEmpty())
        t_exportFailure = reason;
}

QString writeFailureReason(const QString &target, const QString &systemError, qint64 size)
{
    const QString missing = missingMedium(target);
    if (!missing.isEmpty())
        return missing;
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir())
        return translated("No medium: %1 is not there.").arg(QDir::toNativeSeparators(folder));
    const QByteArray encoded = QFile::encodeName(folder);
    struct statvfs medium;
    if (::statvfs(encoded.constData(), &medium) == 0) {
        if (medium.f_flag & ST_RDONLY)
            return translated("The medium is read-only.");
        const qint64 free = qint64(medium.f_bavail) * qint64(medium.f_frsize);
        if (free == 0 || (size >= 0 && free < size))
            return translated("The medium is full.");
    }
    if (::access(encoded.constData(), W_OK | X_OK) != 0)
        return translated("%1 may not be written.").arg(QDir::toNativeSeparators(folder));
    return systemError;
}

} // namespace Pelmora

#include "exportpath.h"

#include "presentationlogging.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace Pelmora {

namespace {

bool isFileUrl(const QString &text)
{
    return text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) && QUrl(text).isLocalFile();
}

QString localPath(const QString &text)
{
    return isFileUrl(text) ? QUrl(text).toLocalFile() : text;
}

} // namespace

QString exportTargetPath(const QString &fileName, const QString &destination, const QString &format)
{
    QString path = destination.isEmpty() ? localPath(fileName)
                                         : localPath(destination) + QLatin1Char('/') + fileName;
    const QString suffix = QLatin1Char('.') + format;
    if (!path.endsWith(suffix))
        path += suffix;
    return path;
}

bool isPlainExportFileName(const QString &fileName)
{
    return !fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\'))
           && !fileName.contains(QLatin1String(".."));
}

bool isAcceptedExportTarget(const QString &fileName, const QString &destination)
{
    if (destination.isEmpty()) {
        const QString target = localPath(fileName);
        return QDir::isAbsolutePath(target) && !QFileInfo(target).fileName().isEmpty();
    }
    return isPlainExportFileName(fileName);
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
    QSaveFile file(path);
    // Unbuffered, a short write (a full disk) shows in write()'s count;
    // through the buffer it would be lost and the commit would succeed.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size()
        && file.commit())
        return true;
    qCWarning(lcPresentation) << "Cannot export to" << path << ":" << file.errorString();
    return false;
}

} // namespace Pelmora

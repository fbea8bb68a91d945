#include "exportpath.h"

#include "presentationlogging.h"

#include <replacefile.h>

#include <QDir>
#include <QFileInfo>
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
    QString error;
    if (qel::replaceFile(path, bytes, &error))
        return true;
    qCWarning(lcPresentation) << "Cannot export to" << path << ":" << error;
    return false;
}

} // namespace Pelmora

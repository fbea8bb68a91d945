#include "exportpath.h"

#include "presentationlogging.h"

#include <QSaveFile>
#include <QUrl>

namespace Pelmora {

QString exportTargetPath(const QString &fileName, const QString &destination, const QString &format)
{
    QString path = destination;
    if (!path.isEmpty())
        path += QLatin1Char('/');
    path += fileName;
    const QString suffix = QLatin1Char('.') + format;
    if (!fileName.endsWith(suffix))
        path += suffix;
    const QUrl url(path, QUrl::TolerantMode);
    return url.isLocalFile() ? url.toLocalFile() : path;
}

bool isPlainExportFileName(const QString &fileName)
{
    return !fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\'))
           && !fileName.contains(QLatin1String(".."));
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

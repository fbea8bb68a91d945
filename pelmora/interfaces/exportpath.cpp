#include "exportpath.h"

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

} // namespace Pelmora

#include "mediaroot.h"

#include <QDir>
#include <QtGlobal>

namespace Pelmora {

QString mediaRoot()
{
    const QString root = qEnvironmentVariable("VCE_MEDIA_ROOT");
    if (root.isEmpty())
        return QStringLiteral("/media");
    return QDir::cleanPath(root);
}

} // namespace Pelmora

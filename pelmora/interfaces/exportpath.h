#pragma once

#include <QString>

namespace Pelmora {

// The file an export writes: destination/fileName with ".format" appended
// unless the name already carries it. A "file:" URL destination, as QML
// folder dialogs hand it over, becomes its local path.
QString exportTargetPath(const QString &fileName, const QString &destination, const QString &format);

} // namespace Pelmora

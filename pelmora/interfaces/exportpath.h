#pragma once

#include "pelmora_export.h"

#include <QByteArray>
#include <QString>

namespace Pelmora {

// The file an export writes: destination/fileName with ".format" appended
// unless the name already carries it. A "file:" URL destination, as QML
// folder dialogs hand it over, becomes its local path.
PELMORA_EXPORT QString exportTargetPath(const QString &fileName, const QString &destination, const QString &format);

// Whether a typed export file name stays inside its destination: it holds
// no "/", no "\\" and no "..".
PELMORA_EXPORT bool isPlainExportFileName(const QString &fileName);

// Writes the bytes to path through a file beside it that replaces the old
// file only once everything is written; false, with the old file whole,
// when anything fails.
PELMORA_EXPORT bool saveExportFile(const QString &path, const QByteArray &bytes);

} // namespace Pelmora

#pragma once

#include "pelmora_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Pelmora {

// The file an export writes: destination/fileName with ".format" appended
// unless the name already carries it. A typed name is never read as a URL,
// so "#", "?" and "%" stay part of it. A "file:" URL destination, as QML
// folder dialogs hand it over, becomes its local path; without a
// destination the name is the whole target, and a "file:" URL there (the
// file dialog's choice) becomes its local path too.
PELMORA_EXPORT QString exportTargetPath(const QString &fileName, const QString &destination, const QString &format);

// Whether a typed export file name stays inside its destination: it holds
// no "/", no "\\" and no "..".
PELMORA_EXPORT bool isPlainExportFileName(const QString &fileName);

// Whether an export may write fileName to destination: a plain name inside
// a destination, or, without one, a whole target as the file dialog or the
// export panel gives it (a "file:" URL or an absolute path).
PELMORA_EXPORT bool isAcceptedExportTarget(const QString &fileName, const QString &destination);

// Where the export file dialog starts and its proposed file goes: the first
// removable medium, else the user's documents folder when it exists, else
// the home folder; empty when the home folder is the file-system root.
PELMORA_EXPORT QString exportStartFolder(const QStringList &media);

// Writes the bytes to path through a file beside it that replaces the old
// file only once everything is written (qel::replaceFile: a symbolic link
// at path is replaced, not followed); false, with the old file whole, when
// anything fails.
PELMORA_EXPORT bool saveExportFile(const QString &path, const QByteArray &bytes);

} // namespace Pelmora

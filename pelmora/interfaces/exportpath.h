#pragma once

#include "pelmora_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Pelmora {

// How an export's file name ends: "." and the format as given, or the
// format in lower case (the log exports).
enum class ExportSuffix { Format, LowerCaseFormat };

// The file an export writes, or an empty string when the name would lead
// out of its folder, with the reason kept for takeExportFailure(). Every export
// starts here, which also forgets the reason of the export before.
// With a destination (a folder, or the "file:" URL QML folder dialogs give:
// an absolute path without a "." or ".." part) fileName is a plain name
// inside it: no "/", "\\" or "..". Without one,
// fileName is the whole target as the export panel proposes it or its file
// dialog gives it (an absolute path or a "file:" URL); the folder is the
// user's choice there, but a part "." or ".." of the path, which only a
// name typed into the dialog brings, is refused, as is a relative path. A
// typed name is never read as a URL, so "#", "?" and "%" stay part of it.
// "." + format is appended unless the name ends with it, in any case. A
// target on the place of a medium that holds none is refused as "No
// medium" (exportMediumThere).
PELMORA_EXPORT QString exportTarget(const QString &fileName, const QString &destination, const QString &format,
                                    ExportSuffix suffix = ExportSuffix::Format);

// The file that an export of fileName to destination in format would
// replace, or an empty string. Removable media ignore the case of a name,
// so a file whose name differs in the suffix's case alone counts (an
// exporter may write the suffix in lower case).
PELMORA_EXPORT QString existingExportFile(const QString &fileName, const QString &destination, const QString &format);

// A file name made of text (a unit name): each character that a file name
// on a removable medium cannot hold ("/", "\\", ":", "*", "?", "\"", "<",
// ">", "|", control characters) becomes "_", a run of dots one dot, and
// leading dots and blanks are dropped, so that the name neither leaves its
// folder nor hides, and passes as a typed name; empty when nothing is left.
PELMORA_EXPORT QString fileNameFromText(const QString &text);

// Where the export file dialog starts and its proposed file goes: the first
// removable medium, else the user's documents folder when it exists, else
// the home folder; empty when the home folder is the file-system root.
PELMORA_EXPORT QString exportStartFolder(const QStringList &media);

// Whether the medium that target lies on, if any, is there: false, with
// "No medium" kept for takeExportFailure(), when target lies on the place of
// a medium (mediumFolderOf) that holds none, such as the folder an
// unmounted medium left on the unit's own disk. Asked again right before an
// export writes, as the medium may go meanwhile.
PELMORA_EXPORT bool exportMediumThere(const QString &target);

// Writes the bytes to path through a file beside it that replaces the old
// file only once everything is written (qel::replaceFile: a symbolic link
// at path is replaced, not followed); false, with the old file whole and
// the reason kept for takeExportFailure(), when anything fails.
PELMORA_EXPORT bool saveExportFile(const QString &path, const QByteArray &bytes);

// Why the last export of this thread failed, in words for the user (no
// medium, a read-only or full medium, a name that leaves its folder, or
// the system's reason), and forgets it; empty when it did not fail or no
// reason is known.
PELMORA_EXPORT QString takeExportFailure();
// Keeps reason for takeExportFailure() unless the export has one: the
// first reason is the cause, later ones follow from it.
PELMORA_EXPORT void setExportFailure(const QString &reason);
// The reason a write to target failed, as the medium shows it: no medium
// is there (exportMediumThere), its folder is not there, the medium is read-only, full (size: the bytes the write
// needed; -1 when not known) or may not be written; else systemError.
PELMORA_EXPORT QString writeFailureReason(const QString &target, const QString &systemError, qint64 size = -1);

} // namespace Pelmora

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
// starts here, which also forgets the reason of the export before. The
// folder is judged where it really is and held open: a folder on a
// medium's place (as spelled, or once its links are resolved) is opened
// from the medium's top without following a link, and must lie on that
// medium's own file system, the medium being there; any other folder is
// the user's choice. The export's saveExportFile() of the file returned
// writes into that very folder, whatever its path leads to by then.
// Refused with a reason: no medium, a folder that leads off its medium, a
// folder that is not there.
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
// medium".
PELMORA_EXPORT QString exportTarget(const QString &fileName, const QString &destination, const QString &format,
                                    ExportSuffix suffix = ExportSuffix::Format);

// The medium the next exportTarget() of this thread must write on, by what
// it is (mediumIdentity): a target on another medium, or on none, is
// refused as "No medium". The export panel names the medium the user chose
// right before it exports; "gone" names one that went meanwhile. An empty
// identity asks for nothing.
PELMORA_EXPORT void expectExportMedium(const QString &identity);

// What the medium that path (a folder, or a file in one) lies on is, as
// mediumIdentity() gives it; empty when path lies on no medium's place or
// the medium is not there.
PELMORA_EXPORT QString exportMediumIdentity(const QString &path);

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

// Writes the bytes to path through a file beside it that replaces the old
// file only once everything is written (qel::replaceFileAt: a symbolic link
// at path is replaced, not followed), in the folder exportTarget() judged
// and holds for path, else in path's folder judged now; the medium must
// still be the one judged right before the write. False, with the old file
// whole and the reason kept for takeExportFailure(), when anything fails.
PELMORA_EXPORT bool saveExportFile(const QString &path, const QByteArray &bytes);

// Why the last export of this thread failed, in words for the user (no
// medium, a read-only or full medium, a name that leaves its folder, a
// folder that leads off its medium, or the system's reason), and forgets
// it, with the folder an export that wrote nothing still holds (a medium
// with a folder held open cannot be unmounted) and the medium expected;
// empty when it did not fail or no reason is known.
PELMORA_EXPORT QString takeExportFailure();
// Keeps reason for takeExportFailure() unless the export has one: the
// first reason is the cause, later ones follow from it.
PELMORA_EXPORT void setExportFailure(const QString &reason);
// The reason a write to target failed, as the medium shows it: no medium
// is mounted on its place, its folder is not there, the medium is read-only, full (size: the bytes the write
// needed; -1 when not known) or may not be written; else systemError.
PELMORA_EXPORT QString writeFailureReason(const QString &target, const QString &systemError, qint64 size = -1);

} // namespace Pelmora

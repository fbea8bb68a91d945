#pragma once

#include "qelmodels_export.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QFile;

namespace qel {

// Writes a whole new file at path: `fill` writes it into a file beside
// path (given open and empty; a writer that needs a name writes to its
// fileName()), which then takes path's place in one rename(2), and the
// folder is synced so that the new name survives a power cut. The file
// beside path (".partial-", twelve random hexadecimal digits, "-", eight
// hexadecimal digits that check them, and path's suffix) is made afresh
// for each write and locked while it is written, so two writers of one
// target never touch each other's file. What killed writes left in the
// folder goes at the next write into it: files of such a name, which only
// this function makes, that no write holds and that have not changed for a
// minute, and links in their place; a file of any other name, a user's
// ".partial-" file too, stays. A symbolic link at path is itself replaced,
// never followed, so the file it points to stays as it was. The new file
// keeps the permission bits of a regular file it replaces (never its
// set-user-ID, set-group-ID or sticky bit), else is readable by all and
// writable by its owner. False, with the reason in *error (the system's,
// "No space left on device" for a full medium) and nothing left beside
// path, when fill returns false or anything else fails: path is as it was.
// Once the new file has taken path's place the write is done and true:
// when the folder's sync fails after the rename (an I/O error of a failing
// or network file system), the warning says so, as a power cut may still
// bring the old file back, but the file holds what was written, and a
// caller that wrote it again would write it twice.
QELMODELS_EXPORT bool replaceFile(const QString &path, const std::function<bool(QFile &partial)> &fill,
                                  QString *error = nullptr);

// The same with bytes for the whole file.
QELMODELS_EXPORT bool replaceFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// The same in the folder that the descriptor `folder` holds open (O_PATH
// will do), whatever its path leads to by now: the file `name` (no "/")
// in it is replaced, and every file of the write is made, renamed and
// removed relative to the descriptor. folderPath names the folder for the
// partial file's fileName() and for messages.
QELMODELS_EXPORT bool replaceFileAt(int folder, const QString &folderPath, const QString &name,
                                    const std::function<bool(QFile &partial)> &fill, QString *error = nullptr);

// What brings a folder's renames to the medium: fsync(2) on the folder,
// unless a test puts another call in its place to see a medium fail (it
// returns -1 with errno set, as fsync(2) does); an empty one restores
// fsync(2).
QELMODELS_EXPORT void setFolderSync(const std::function<int(int folder)> &sync);

// Writes all of `bytes` to `file` and flushes it. A write cut short (a full
// disk) is tried again for the rest, so that a failure leaves the system's
// reason in the file's errorString(), never a short count taken for done.
QELMODELS_EXPORT bool writeWhole(QFile &file, const QByteArray &bytes);

} // namespace qel

#pragma once

#include <QString>

namespace App {

// Where the plain copies of settings files live while the program runs: the
// working copy of a settings store, the temporary file of an export and the
// decrypted copy of an import. They hold every setting in the clear, so they
// stay in a folder only the user can enter, one subfolder per process.
namespace SettingsFiles {

// The user's runtime folder plus the program's folder, or the folder set by
// setPrivateRoot().
QString privateRoot();
// Points every plain copy elsewhere (tests); an empty path restores the
// default.
void setPrivateRoot(const QString &root);

// The plain copy that process `pid` keeps of the file at `path`:
// root/<pid>/<path>, where a drive prefix ("D:") is dropped when there is
// one and "." and ".." segments are resolved, so the result always lies
// below root/<pid>. Pure: touches no file.
QString privateCopyPath(const QString &root, const QString &path, qint64 pid);

// The same for the running process under privateRoot().
QString privateCopyPath(const QString &path);

// Creates `dir` with its missing parents. Folders from the root down get
// owner-only access (0700); a folder outside the root is created plainly.
bool makePrivateDir(const QString &dir);

// Owner-only read and write (0600).
bool restrictFileToOwner(const QString &file);

// Removes `file`, then each parent folder that is left empty, stopping at
// the root; nothing outside the root is removed but the file.
void removeWithEmptyParents(const QString &file);

// Removes the folders of processes that no longer run, left behind by a
// crash or a kill. The running process's own folder stays.
void removeStaleCopies();

} // namespace SettingsFiles

} // namespace App

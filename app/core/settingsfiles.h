#pragma once

#include <QString>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QFile;
QT_END_NAMESPACE

#include <functional>

namespace App {

// Where the plain copies of settings files live while the program runs: the
// working copy of a settings store, the temporary file of an export and the
// decrypted copy of an import. They hold every setting in the clear, so they
// stay in a folder only the user can enter, one subfolder per process.
namespace SettingsFiles {

// The user's runtime folder plus the program's folder, or the folder set by
// setPrivateRoot(); the fallback of preparePrivateRoot() once it was needed.
QString privateRoot();
// Points every plain copy elsewhere (tests); an empty path restores the
// default. Forgets a fallback.
void setPrivateRoot(const QString &root);

// Makes the root a folder of this user alone. When it cannot be (it is
// another user's, a link, or cannot be made or restricted), a new
// owner-only folder with a unique name in the temporary folder becomes the
// root for the rest of the process, never a folder that others may enter.
// False when neither can be had.
bool preparePrivateRoot();
// Makes a new owner-only folder in the temporary folder the root for the
// rest of the process, as preparePrivateRoot() does, when the root cannot
// take a copy (it is full); false, with the root unchanged, when none can
// be made.
bool moveToFallbackRoot();

// The temporary folder that a fallback folder is made in, named also when
// it does not exist.
QString temporaryFolder();
// Removes the folder that preparePrivateRoot() or moveToFallbackRoot() made
// once nothing is left in it, and forgets it: the root is the default one
// again.
void removeEmptyFallbackRoot();

// The plain copy that process `pid` keeps of the file at `path`:
// root/<pid>/<path>, where a drive prefix ("D:") is dropped when there is
// one and "." and ".." segments are resolved, so the result always lies
// below root/<pid>. Pure: touches no file.
QString privateCopyPath(const QString &root, const QString &path, qint64 pid);

// The same for the running process under privateRoot().
QString privateCopyPath(const QString &path);
// The working copy of the file at `path` for a store that does not hold the
// file's lock: the same path below a new owner-only folder
// root/<pid>-<unique> made for it, so that it never meets another store's
// copy and a later start finds it as a working copy of that file; empty
// when the folder cannot be made.
QString createUnlockedCopyPath(const QString &path);

// Creates `dir` with its missing parents. Folders from the root down get
// owner-only access (0700), and the root must be this user's own folder; a
// link below the root is not followed (false); this run's folder in the
// root, and a fallback root, get their mark (markRunFolder()) where the
// medium takes it. A folder outside the root is created plainly.
bool makePrivateDir(const QString &dir);

// Creates an empty owner-only file of a unique name in this process's
// folder, for a plain copy that must never meet another one (an export's
// temporary file, an import's decrypted copy). `name` only hints the file
// name. Empty when it cannot be made.
QString createUniqueCopy(const QString &name);

// Owner-only read and write (0600).
bool restrictFileToOwner(const QString &file);

// Removes `file`, then each parent folder that is left empty (a run's
// folder with its mark), stopping at the root; nothing outside the root is
// removed but the file.
void removeWithEmptyParents(const QString &file);

// What a run started with, beside its working copy `copy`: the file's text
// as loaded, then the settings once the start-up's own writes are done.
QString asStartedPath(const QString &copy);
// Removes a working copy and what its run started with, then each parent
// folder left empty (removeWithEmptyParents()).
void removeWorkingCopy(const QString &copy);

// The time now as it goes into the name of a file kept aside:
// yyyyMMdd-hhmmss.
QString timeStamp();
// `base` itself, or base-1, base-2 ... when a file (or a link, which is not
// followed) already has that name.
QString unusedName(const QString &base);

// Brings the file or folder at `path` to the medium (fsync), opened so that
// nothing in its place can block and no link is followed; false with the
// system's reason in `error`.
bool syncToDisk(const QString &path, QString *error = nullptr);
// Why a file of `size` bytes cannot be written at `path` now, in the
// system's words ("No space left on device"), as far as its folder and file
// system tell; empty when they show no cause.
QString writeProblem(const QString &path, qint64 size);

// Where the copies of settings that could not be saved are kept: a folder
// of the user's own that outlasts a restart (the program's data folder,
// "unsaved-settings"), or the folder set by setKeptRoot().
QString keptRoot();
// Points the kept copies elsewhere (tests); an empty path restores the
// default.
void setKeptRoot(const QString &root);

// Keeps `copy`, a plain copy of `settingsFile` that holds changes the file
// lacks, where no clean-up removes it: keptRoot()/unsaved-<time>-<pid>-<name>,
// owner-only and encrypted as the settings file is (it holds the PINs), so
// that the settings import takes it back; its text starts with a comment
// that names the settings file by its absolute path, and, when
// `changedKeys` (keys as QSettings names them) are given, a second that
// names the keys its run changed (keptCopyChanges()). When keptRoot()
// cannot take it, it goes to the private root, where it lasts until the
// user logs out or the computer stops (lastsUntilLogout()). Only once the
// kept file is written, on the medium and read back whole does the copy go.
// Returns where it is kept; empty, with the copy left where it was and the
// reason in `error`, when it cannot be kept.
QString keepUnsavedCopy(const QString &copy, const QString &settingsFile, qint64 pid, QString *error = nullptr,
                        const QStringList &changedKeys = QStringList());
// The keys that the run of a kept copy's text changed, as keepUnsavedCopy()
// recorded them; false when it recorded none (then all of it may be the
// run's).
bool keptCopyChanges(const QByteArray &keptText, QStringList *changedKeys);
// Whether a kept copy lies in the private root, which goes when the user
// logs out or the computer stops.
bool lastsUntilLogout(const QString &kept);
// The copies kept for `settingsFile` not yet named at a start (unsaved-*),
// oldest first in each folder.
QStringList keptCopiesOf(const QString &settingsFile);
// How many copies named at a start (kept-*) of settings files of one name a
// folder keeps.
constexpr int namedCopiesKept = 10;
// Removes the copies of `settingsFile` named at a start that are older than
// its newest namedCopiesKept in their folder: the copies of its name are
// read to tell whose they are, and another file's of the same name count
// for that file alone.
void pruneNamedCopies(const QString &settingsFile);
// The decrypted text of a kept copy; empty when it is none.
QByteArray keptCopySettings(const QString &kept);
// Marks a copy of keptCopiesOf() as named at a start, so that later starts
// do not name it again: it becomes kept-<time>-<pid>-<name> beside it.
// Returns its new path; the old one when it cannot be renamed.
QString markKeptCopyNamed(const QString &copy);

// Whether the plain `copy` of a run that ended holds changes of that run's
// for the encrypted `settingsFile`; `changedKeys` gets the keys it changed
// where that is known, and stays empty where it is not.
using HoldsChanges = std::function<bool(const QString &copy, const QString &settingsFile, QStringList *changedKeys)>;

// Marks `folder` as one the program made for the run of process `pid`
// (root/<pid>, root/<pid>-<unique>, a fallback root): the mark names the
// process by its id, when it started and the computer's boot, so that a
// later process of the same id is not taken for that run. The program marks
// the folders it makes for its own run; nothing else is a run's folder to
// the clean-up. False when the mark cannot be written.
bool markRunFolder(const QString &folder, qint64 pid);

// Removes the folders of runs that have ended, left behind by a crash or a
// kill (root/<pid>, and root/<pid>-<unique> of a store that did not hold
// its file's lock), in the root and in the fallback roots of other runs:
// only a folder of this user's (never a link) that holds the mark of a run
// whose process no longer runs, or whose id a later process has, is one;
// any other stays whole, whatever its name. Each is cleared relative to the
// folder held open, so that nothing is followed through a link. A working
// copy found there that holds changes (every copy without `holdsChanges`)
// is kept with keepUnsavedCopy(), with the keys its run changed, as the
// store keeps its own when it cannot save it, and the log says where; lock
// files, what the runs started with, links and the copies that hold nothing
// new go. The running process's own folders stay, and so does a fallback
// root of another run until that run has ended and nothing of it is left.
void removeStaleCopies(const HoldsChanges &holdsChanges = {});

// What tells one state of a file from another: its device and inode, its
// size, and the times of its last change of content and of state. A file
// that does not exist (or a link in its place, which is not followed) has an
// identity of its own.
struct Identity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool isLink = false;

    bool operator==(const Identity &other) const
    {
        return device == other.device && inode == other.inode && size == other.size
            && modifiedNs == other.modifiedNs && changedNs == other.changedNs && isLink == other.isLink;
    }
    bool operator!=(const Identity &other) const { return !(*this == other); }
};
Identity fileIdentity(const QString &path);

} // namespace SettingsFiles

} // namespace App

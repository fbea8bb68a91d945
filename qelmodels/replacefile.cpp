#include "replacefile.h"
#include "logging.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace qel {

namespace {

// A partial file that no write holds is taken for a killed write's once it
// has not changed for this long: a write makes its file and locks it a
// moment later, and a nested write of the same target renames its file
// into the outer write's name, which then stands unlocked until the outer
// write ends.
constexpr qint64 leftoverSeconds = 60;

QString systemError(int code = errno)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Why writing to file failed: Qt's own reason when it gives one; else the
// system's, saved right after the failing call (a short write leaves Qt
// without one); else a full file system's; else what Qt says. The saved
// one counts only when the file's own write failed: a fill that failed
// otherwise leaves whatever its last call set.
QString writeError(const QFile &file, int savedErrno)
{
    const QString unknown = QFile().errorString();
    const bool fileFailed = file.error() != QFileDevice::NoError;
    if (fileFailed && file.errorString() != unknown)
        return file.errorString();
    if (fileFailed && savedErrno != 0)
        return systemError(savedErrno);
    struct statvfs room;
    if (file.handle() >= 0 && ::fstatvfs(file.handle(), &room) == 0 && (room.f_bavail == 0 || room.f_bfree == 0))
        return systemError(ENOSPC);
    return fileFailed ? file.errorString() : QStringLiteral("not written");
}

// A partial file's check digits: they tell a file this function made from
// a user's file of a like name.
QString checkDigits(const QString &digits)
{
    const QByteArray hash = QCryptographicHash::hash(QByteArrayLiteral(".partial-") + digits.toLatin1(),
                                                     QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.left(4).toHex());
}

// The name a write of target starts under: beside it, so that the rename
// stays on its file system; ".partial-", twelve random hexadecimal digits,
// their check digits and the target's suffix, new for every write, so that
// two writers of one target never share one.
QString partialName(const QString &target)
{
    const quint64 random = QRandomGenerator::system()->generate64() & Q_UINT64_C(0xffffffffffff);
    const QString digits = QString::number(random, 16).rightJustified(12, QLatin1Char('0'));
    QString name = QLatin1String(".partial-") + digits + QLatin1Char('-') + checkDigits(digits);
    const QString suffix = QFileInfo(target).suffix();
    if (!suffix.isEmpty())
        name += QLatin1Char('.') + suffix;
    return name;
}

// Whether name is one that partialName() gives.
bool isPartialName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.partial-([0-9a-f]{12})-([0-9a-f]{8})(\\..*)?$"));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() && match.captured(2) == checkDigits(match.captured(1));
}

// Whether a write holds the file `name` in folder: it keeps a lock on its
// file until it ends. A file that cannot be opened counts as held; a file
// system without locks leaves the age alone to judge.
bool isHeld(int folder, const char *name)
{
    int handle = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        handle = ::openat(folder, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return true;
    const bool held = ::flock(handle, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(handle);
    return held;
}

// Removes from folder what killed writes left: a link in a partial file's
// place (never followed), and partial files that no write holds and that
// have not changed for a minute. Whatever cannot be removed stays, and so
// does a folder this process may not read.
void removeLeftovers(int folder)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR *entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    QList<QByteArray> names;
    while (const dirent *entry = ::readdir(entries)) {
        if (std::strncmp(entry->d_name, ".partial-", 9) == 0 && isPartialName(QFile::decodeName(entry->d_name)))
            names.append(QByteArray(entry->d_name));
    }
    ::closedir(entries);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QByteArray &name : qAsConst(names)) {
        struct stat info;
        if (::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const bool leftover = S_ISLNK(info.st_mode)
                              || (S_ISREG(info.st_mode) && now - qint64(info.st_mtime) >= leftoverSeconds
                                  && !isHeld(folder, name.constData()));
        if (leftover)
            ::unlinkat(folder, name.constData(), 0);
    }
}

bool sameFile(int a, int b)
{
    struct stat x;
    struct stat y;
    return ::fstat(a, &x) == 0 && ::fstat(b, &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// Makes a new partial file for target in folder, open for writing under
// its name in folderPath and locked for as long as it is open. It is made
// relative to folder, without following a link; the name opened must lead
// to that very file, else the folder was changed meanwhile.
bool openPartial(int folder, const QString &folderPath, const QString &target, QFile &partial, QString *error)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString name = partialName(target);
        const QByteArray encoded = QFile::encodeName(name);
        const int made = ::openat(folder, encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                  0600);
        if (made < 0 && errno == EEXIST)
            continue;
        if (made < 0) {
            *error = systemError();
            return false;
        }
        // By its name, so that a writer that needs one may have it; opened
        // as it is (never truncated) until it shows to be the file made.
        partial.setFileName(folderPath + QLatin1Char('/') + name);
        const bool opened = partial.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
        const bool same = opened && sameFile(made, partial.handle());
        ::close(made);
        if (same) {
            // Without locks on this file system the age alone guards it.
            ::flock(partial.handle(), LOCK_EX | LOCK_NB);
            return true;
        }
        *error = opened ? QStringLiteral("%1 changed while it was written").arg(folderPath) : partial.errorString();
        partial.close();
        ::unlinkat(folder, encoded.constData(), 0);
        return false;
    }
    *error = systemError(EEXIST);
    return false;
}

std::function<int(int)> &folderSync()
{
    static std::function<int(int)> sync;
    return sync;
}

// Puts a rename in folder on the medium. A folder this process may write
// but not read cannot be opened to sync, and a file system without
// separate folder data refuses the sync as invalid: both leave nothing to do.
bool syncFolder(int folder, QString *error)
{
    const int handle = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return errno == EACCES;
    const bool synced = (folderSync() ? folderSync()(handle) : ::fsync(handle)) == 0 || errno == EINVAL;
    if (!synced)
        *error = systemError();
    ::close(handle);
    return synced;
}

} // namespace

bool replaceFileAt(int folder, const QString &folderPath, const QString &name,
                   const std::function<bool(QFile &partial)> &fill, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return fail(systemError(EINVAL));
    const QByteArray target = QFile::encodeName(name);
    removeLeftovers(folder);
    // A file of its own, made afresh: nothing is written through a link.
    QFile partial;
    QString reason;
    if (!openPartial(folder, folderPath, name, partial, &reason))
        return fail(reason);
    const QByteArray partialName = QFile::encodeName(QFileInfo(partial.fileName()).fileName());
    bool renamed = false;
    const auto removePartial = qScopeGuard([&] {
        if (renamed)
            return;
        partial.close();
        ::unlinkat(folder, partialName.constData(), 0);
    });
    // Only a regular file at the target (not a link) lends its permission
    // bits, bit for bit but for the set-ID and sticky bits: QFileInfo's
    // permissions would follow a link, and would add the write bit of a
    // read-only file for a user (root) whom the mode does not stop.
    struct stat old;
    const bool regular = ::fstatat(folder, target.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
    if (::fchmod(partial.handle(), regular ? old.st_mode & 0777 : 0644) != 0)
        return fail(systemError());
    errno = 0;
    if (!fill(partial))
        return fail(writeError(partial, errno));
    // A short write (a full disk) shows in the flush; on the medium by the
    // time it takes the target's place.
    errno = 0;
    if (!partial.flush())
        return fail(writeError(partial, errno));
    if (::fsync(partial.handle()) != 0)
        return fail(systemError());
    partial.close();
    if (::renameat(folder, partialName.constData(), folder, target.constData()) != 0)
        return fail(systemError());
    renamed = true;
    // Until the folder is on the medium, a power cut may leave the old file
    // under the name, or none. Yet the name holds the new file now: the
    // write is done.
    if (!syncFolder(folder, &reason))
        qCWarning(lcQelModels).noquote() << folderPath + QLatin1Char('/') + name
                                         << "is written, but its folder could not be brought to the medium (" + reason
                        + QLatin1String("): a power cut may still bring back the file it replaced");
    return true;
}

void setFolderSync(const std::function<int(int folder)> &sync)
{
    folderSync() = sync;
}

bool replaceFile(const QString &path, const std::function<bool(QFile &partial)> &fill, QString *error)
{
    const QFileInfo target(path);
    const QString folderPath = target.absolutePath();
    const int folder = ::open(QFile::encodeName(folderPath).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        if (error)
            *error = systemError();
        return false;
    }
    const bool replaced = replaceFileAt(folder, folderPath, target.fileName(), fill, error);
    ::close(folder);
    return replaced;
}

bool replaceFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return replaceFile(path, [&bytes](QFile &partial) { return writeWhole(partial, bytes); }, error);
}

bool writeWhole(QFile &file, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    // A flush cut short keeps the rest in the buffer: the second one tries
    // it again and fails for the system's reason.
    return file.flush() || file.flush();
}

} // namespace qel

#include "replacefile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

// The name a write to target starts under: beside it, so that the rename
// stays on its file system; ".partial-", twelve random hexadecimal digits
// and the target's suffix, new for every write, so that two writers of
// one target never share one.
QString partialName(const QFileInfo &target)
{
    const quint64 digits = QRandomGenerator::system()->generate64() & Q_UINT64_C(0xffffffffffff);
    QString name = target.absolutePath() + QLatin1String("/.partial-")
                   + QString::number(digits, 16).rightJustified(12, QLatin1Char('0'));
    if (!target.suffix().isEmpty())
        name += QLatin1Char('.') + target.suffix();
    return name;
}

bool isPartialName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.partial-[0-9a-f]{12}(\\..*)?$"));
    return pattern.match(name).hasMatch();
}

// Whether a write holds the file at path: it keeps a lock on its file until
// it ends. A file that cannot be opened counts as held; a file system
// without locks leaves the age alone to judge.
bool isHeld(const QByteArray &path)
{
    int handle = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        handle = ::open(path.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return true;
    const bool held = ::flock(handle, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(handle);
    return held;
}

// Removes from folder what killed writes left: a link in a partial file's
// place (never followed), and partial files that no write holds and that
// have not changed for a minute. Whatever cannot be removed stays.
void removeLeftovers(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(QStringList{QStringLiteral(".partial-*")},
                                            QDir::AllEntries | QDir::Hidden | QDir::System);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QString &name : names) {
        if (!isPartialName(name))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat info;
        if (::lstat(path.constData(), &info) != 0)
            continue;
        const bool leftover = S_ISLNK(info.st_mode)
                              || (S_ISREG(info.st_mode) && now - qint64(info.st_mtime) >= leftoverSeconds
                                  && !isHeld(path));
        if (leftover)
            ::unlink(path.constData());
    }
}

// Makes a new partial file for target, open for writing and locked for
// as long as it is open.
bool openPartial(const QFileInfo &target, QFile &partial)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        partial.setFileName(partialName(target));
        if (partial.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Without locks on this file system the age alone guards it.
            ::flock(partial.handle(), LOCK_EX | LOCK_NB);
            return true;
        }
        if (!partial.exists())
            return false;
    }
    return false;
}

// Puts a rename in folder on the medium. A folder this process may write
// but not read cannot be opened to sync, and a file system without
// separate folder data refuses the sync as invalid: both leave nothing to do.
bool syncFolder(const QString &folder, QString *error)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return errno == EACCES;
    const bool synced = ::fsync(handle) == 0 || errno == EINVAL;
    if (!synced)
        *error = systemError();
    ::close(handle);
    return synced;
}

} // namespace

bool replaceFile(const QString &path, const std::function<bool(QFile &partial)> &fill, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QFileInfo target(path);
    removeLeftovers(target.absolutePath());
    // A file of its own, made afresh: nothing is written through a link.
    QFile partial;
    if (!openPartial(target, partial))
        return fail(partial.errorString());
    bool renamed = false;
    const auto removePartial = qScopeGuard([&] {
        if (renamed)
            return;
        partial.close();
        QFile::remove(partial.fileName());
    });
    // Only a regular file at path (not a link) lends its mode, bit for bit:
    // QFileInfo's permissions would follow a link, and would add the write
    // bit of a read-only file for a user (root) whom the mode does not stop.
    struct stat old;
    const bool regular = ::lstat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode);
    if (::fchmod(partial.handle(), regular ? old.st_mode & 07777 : 0644) != 0)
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
    if (std::rename(QFile::encodeName(partial.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return fail(systemError());
    renamed = true;
    // Until the folder is on the medium, a power cut may leave the old file
    // under the name, or none.
    QString reason;
    if (!syncFolder(target.absolutePath(), &reason))
        return fail(reason);
    return true;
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

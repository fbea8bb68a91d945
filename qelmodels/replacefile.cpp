#include "replacefile.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qel {

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The file a write to target starts as: beside it, so that the rename stays
// on its file system; one short name per target whatever the target's
// length, with the target's suffix.
QString partialName(const QFileInfo &target)
{
    QString name = target.absolutePath() + QLatin1String("/.partial-")
                   + QString::fromLatin1(
                       QCryptographicHash::hash(QFile::encodeName(target.fileName()), QCryptographicHash::Md5)
                           .toHex()
                           .left(12));
    if (!target.suffix().isEmpty())
        name += QLatin1Char('.') + target.suffix();
    return name;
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
    // A file of that name is what a crash mid-write left (or a link put in
    // its place): it goes, so the new file is made afresh and nothing is
    // written through a link.
    QFile partial(partialName(target));
    QFile::remove(partial.fileName());
    if (!partial.open(QIODevice::WriteOnly | QIODevice::NewOnly))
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
    if (!fill(partial))
        return fail(partial.error() != QFileDevice::NoError ? partial.errorString() : QStringLiteral("not written"));
    // A short write (a full disk) shows in the flush; on the medium by the
    // time it takes the target's place.
    if (!partial.flush())
        return fail(partial.errorString());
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
    return replaceFile(path, [&bytes](QFile &partial) { return partial.write(bytes) == bytes.size(); }, error);
}

} // namespace qel

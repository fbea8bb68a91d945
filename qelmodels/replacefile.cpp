#include "replacefile.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace qel {

bool replaceFile(const QString &path, const std::function<bool(QFile &partial)> &fill, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QFileInfo target(path);
    // Beside the target, so that the rename stays on its file system; a
    // short name whatever the target's length, with the target's suffix.
    QString pattern = target.absolutePath() + QLatin1String("/.partial-XXXXXX");
    if (!target.suffix().isEmpty())
        pattern += QLatin1Char('.') + target.suffix();
    QTemporaryFile partial(pattern);
    if (!partial.open())
        return fail(partial.errorString());
    // QFileInfo follows a link: only a regular file at path lends its
    // permissions.
    const bool regular = target.isFile() && !target.isSymLink();
    partial.setPermissions(regular ? target.permissions()
                                   : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                         | QFileDevice::ReadOther);
    if (!fill(partial))
        return fail(partial.error() != QFileDevice::NoError ? partial.errorString() : QStringLiteral("not written"));
    // A short write (a full disk) shows in the flush; on the medium by the
    // time it takes the target's place.
    if (!partial.flush())
        return fail(partial.errorString());
    if (::fsync(partial.handle()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    partial.close();
    if (std::rename(QFile::encodeName(partial.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    partial.setAutoRemove(false);
    return true;
}

bool replaceFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return replaceFile(path, [&bytes](QFile &partial) { return partial.write(bytes) == bytes.size(); }, error);
}

} // namespace qel

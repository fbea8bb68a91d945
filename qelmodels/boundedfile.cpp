/*
 * Opens first and judges afterwards: type and size are taken from the descriptor, not the path, so
 * they describe the very file that is read later.
 */
#include "boundedfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qel {

bool openBoundedFile(const QString &path, qint64 maxBytes, QFile &file, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Without O_NONBLOCK, opening a pipe for reading would wait for a writer.
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info;
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(handle);
        return fail(QStringLiteral("%1 is no regular file").arg(path));
    }
    // A file of exactly maxBytes passes.
    if (info.st_size > maxBytes) {
        ::close(handle);
        return fail(QStringLiteral("%1 holds %2 bytes, more than the %3 it may").arg(path).arg(info.st_size).arg(maxBytes));
    }
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    // On success the QFile owns the descriptor and closes it.
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return fail(file.errorString());
    }
    return true;
}

} // namespace qel

#include "readfile.h"
#include "boundedfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qel {

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QString kindText(mode_t mode)
{
    if (S_ISDIR(mode))
        return systemError(EISDIR);
    if (S_ISFIFO(mode))
        return QStringLiteral("Is a named pipe (FIFO), not a file");
    if (S_ISSOCK(mode))
        return QStringLiteral("Is a socket, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("Is a device, not a file");
    return QStringLiteral("Is no regular file");
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 kib = 1024;
    if (bytes < 10 * kib)
        return QStringLiteral("%1 bytes").arg(bytes);
    if (bytes < 10 * kib * kib)
        return QStringLiteral("%1 KB").arg(bytes / kib);
    return QStringLiteral("%1 MB").arg(bytes / (kib * kib));
}

} // namespace

QString tooLargeText(qint64 size, qint64 maxBytes)
{
    return QStringLiteral("Holds %1, more than the %2 such a file may hold").arg(sizeText(size), sizeText(maxBytes));
}

QString notRegularFile(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    return kindText(info.st_mode);
}

namespace {

// Opens the file at `path` for reading so that nothing placed there can
// hold the reader: only a regular file of at most `maxBytes`, looked at
// before it is opened (opening a device may do something) and again once
// open (it may have been swapped for a named pipe since). The handle, not
// blocking, and its size; or -1 with the reason.
int openRegular(const QString &path, qint64 maxBytes, QString *error, bool *missing, qint64 *size = nullptr)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0) {
        const int code = errno;
        struct stat link;
        *missing = code == ENOENT && ::lstat(name.constData(), &link) != 0;
        *error = systemError(code);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        *error = kindText(info.st_mode);
        return -1;
    }
    const int handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        *error = systemError(errno);
        return -1;
    }
    if (::fstat(handle, &info) != 0)
        *error = systemError(errno);
    else if (!S_ISREG(info.st_mode))
        *error = kindText(info.st_mode);
    else if (qint64(info.st_size) > maxBytes)
        *error = tooLargeText(qint64(info.st_size), maxBytes);
    if (!error->isEmpty()) {
        ::close(handle);
        return -1;
    }
    if (size)
        *size = qint64(info.st_size);
    return handle;
}

} // namespace

bool openBoundedFile(const QString &path, qint64 maxBytes, QFile &file, QString *error)
{
    QString reason;
    bool missing = false;
    const int handle = openRegular(path, maxBytes, &reason, &missing);
    if (handle >= 0) {
        // A regular file does not block: reads may wait as usual.
        ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
        if (file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return true;
        reason = file.errorString();
        ::close(handle);
    }
    if (error)
        *error = reason;
    return false;
}

FileContent readFile(const QString &path, qint64 maxBytes)
{
    // A QByteArray holds less than 2 GB.
    Q_ASSERT(maxBytes >= 0 && maxBytes < (qint64(1) << 30));
    FileContent content;
    qint64 size = 0;
    const int handle = openRegular(path, maxBytes, &content.error, &content.missing, &size);
    if (handle < 0)
        return content;
    // One byte past the bound tells a file that grew beyond it.
    QByteArray bytes(int(size + 1), Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > maxBytes)
                break;
            bytes.resize(int(qMin<qint64>(qMax<qint64>(total * 2, 4096), maxBytes + 1)));
        }
        const ssize_t got = ::read(handle, bytes.data() + total, size_t(bytes.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            content.error = systemError(errno);
            ::close(handle);
            return content;
        }
        if (got == 0)
            break;
        total += got;
    }
    ::close(handle);
    if (total > maxBytes) {
        content.error = tooLargeText(total, maxBytes);
        return content;
    }
    bytes.truncate(int(total));
    content.bytes = bytes;
    return content;
}

} // namespace qel

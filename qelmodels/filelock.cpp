#include "filelock.h"
#include "readfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qel {

namespace {

// The holder's process id: the first line of the file.
qint64 readPid(int fd)
{
    char text[32] = {};
    const ssize_t size = ::pread(fd, text, sizeof text - 1, 0);
    if (size <= 0)
        return 0;
    bool ok = false;
    const qint64 pid = QByteArray(text, int(size)).split('\n').first().trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

bool sameFile(int fd, const QByteArray &path)
{
    struct stat held;
    struct stat named;
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

// Why what sits at `path` is no lock file, or the system's reason `error`
// when the name shows none.
QString refusal(const QString &path, int error)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode))
        return QStringLiteral("Is a symbolic link, not a file");
    if (const QString kind = notRegularFile(path); !kind.isEmpty())
        return kind;
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QStringLiteral("Is no regular file");
}

} // namespace

FileLock::FileLock(const QString &lockFile, Removal removal)
    : m_path(lockFile)
    , m_removal(removal)
{
}

FileLock::~FileLock()
{
    unlock();
}

FileLock::State FileLock::tryLock()
{
    if (m_state == State::Locked)
        return m_state;
    m_holderPid = 0;
    m_error.clear();
    const QByteArray path = QFile::encodeName(m_path);
    // A holder that removes the file as it lets go makes the lock be taken
    // again on the name's new file, a few times at most.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // No link is followed, and a named pipe in its place cannot hold
        // the program.
        const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | flags, 0644);
        // A lock file of another user, or in a folder that can no longer be
        // written, still locks when opened to read.
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            fd = ::open(path.constData(), O_RDONLY | flags);
        if (fd < 0) {
            m_error = refusal(m_path, errno);
            return m_state = State::Unavailable;
        }
        struct stat info;
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            m_error = refusal(m_path, 0);
            return m_state = State::Unavailable;
        }
        // A file of more names than the lock's is another file too (a
        // user's, linked to the lock's name): the holder's id would be
        // written into it.
        if (info.st_nlink > 1) {
            ::close(fd);
            m_error = QStringLiteral("Has %1 names (hard links), so it is another file too, not a lock file")
                              .arg(info.st_nlink);
            return m_state = State::Unavailable;
        }
        int locked;
        while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            const int error = errno;
            if (error == EWOULDBLOCK) {
                m_holderPid = readPid(fd);
                ::close(fd);
                return m_state = State::HeldElsewhere;
            }
            ::close(fd);
            m_error = QString::fromLocal8Bit(std::strerror(error));
            return m_state = State::Unavailable;
        }
        if (!sameFile(fd, path)) {
            ::close(fd);
            continue;
        }
        // The id only helps the others name the holder: a lock file opened
        // to read goes without it.
        const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
        const bool named = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) == pid.size();
        Q_UNUSED(named)
        m_fd = fd;
        return m_state = State::Locked;
    }
    m_error = QStringLiteral("the lock file kept changing");
    return m_state = State::Unavailable;
}

FileLock::State FileLock::lock(int waitMs)
{
    QElapsedTimer waited;
    waited.start();
    while (tryLock() == State::HeldElsewhere && waited.elapsed() < waitMs)
        QThread::msleep(10);
    return m_state;
}

void FileLock::refuse(const QString &why)
{
    unlock();
    m_error = why;
    m_state = State::Unavailable;
}

void FileLock::unlock()
{
    if (m_fd >= 0) {
        // Removed while still held, and only when the name is still ours.
        const QByteArray path = QFile::encodeName(m_path);
        if (m_removal == Removal::RemoveWhenUnlocked && sameFile(m_fd, path))
            ::unlink(path.constData());
        ::close(m_fd);
        m_fd = -1;
    }
    m_state = State::Unlocked;
}

} // namespace qel

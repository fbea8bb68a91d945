#pragma once

// Small file systems that only the test sees, for media that come and go,
// fill up or are read-only: a mount namespace of the test's own (entered
// by the thread that runs the tests; a user without the right to mount
// becomes root of a user namespace of its own first, which only a process
// of one thread may), and tmpfs mounts in it that end with the process.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace TestFiles {

namespace Detail {

inline bool enterUserNamespace()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    const auto put = [](const char *file, const QByteArray &text) {
        QFile f(QString::fromLatin1(file));
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    };
    return put("/proc/self/setgroups", "deny") && put("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
           && put("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1");
}

} // namespace Detail

// Enters the test's own mount namespace, once; false where it may not.
// Open the mount table (/proc/self/mountinfo) only afterwards.
inline bool enterMountNamespace()
{
    static const bool entered = [] {
        if (::unshare(CLONE_NEWNS) != 0 && !Detail::enterUserNamespace())
            return false;
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return entered;
}

enum class Access { ReadWrite, ReadOnly };

// Mounts a tmpfs of size ("64k", "4m") on folder (which must be there), in
// the test's own mount namespace; false where the test may not mount.
inline bool mountTmpfs(const QString &folder, const char *size = "64k", Access access = Access::ReadWrite)
{
    return enterMountNamespace()
           && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs",
                      access == Access::ReadOnly ? MS_RDONLY : 0, (QByteArray("size=") + size).constData())
                  == 0;
}

// Unmounts what mountTmpfs() mounted on folder, leaving the folder.
inline bool unmount(const QString &folder)
{
    return ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH) == 0;
}

// Fills the file system of folder with the file ".filler" until it takes no
// more, then gives back `leave` bytes: a write larger than those is cut
// short, as on a disk that fills up while it writes.
inline bool fillUp(const QString &folder, qint64 leave = 0)
{
    QFile filler(folder + QStringLiteral("/.filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    return filler.resize(qMax<qint64>(filler.size() - leave, 0));
}

// A tmpfs of `kilobytes` on `folder` (made when missing) for as long as the
// object lives; mounted() is false where the test may not mount.
class SmallFileSystem
{
public:
    SmallFileSystem(const QString &folder, int kilobytes)
        : m_folder(folder)
    {
        m_mounted = QDir().mkpath(folder)
                && mountTmpfs(folder, (QByteArray::number(kilobytes) + 'k').constData());
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            unmount(m_folder);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    bool fill(qint64 leave = 0) { return fillUp(m_folder, leave); }
    bool makeRoom() { return QFile::remove(m_folder + QStringLiteral("/.filler")); }

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace TestFiles

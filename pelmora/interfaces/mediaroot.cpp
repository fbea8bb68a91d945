#include "mediaroot.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QtGlobal>

#include <atomic>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Pelmora {

namespace {

std::atomic<bool> s_plainFoldersAreMedia{false};

// path's own spelling, and the one without links when its folder is there:
// a folder reached through a link still lies on the medium it leads to.
QStringList spellings(const QString &path)
{
    QStringList forms{QDir::cleanPath(path)};
    const QFileInfo info(forms.first());
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty()) {
        const QString resolved = QDir::cleanPath(folder + QLatin1Char('/') + info.fileName());
        if (resolved != forms.first())
            forms.append(resolved);
    }
    return forms;
}

// Each root with, where it exists, its user folder.
QStringList existingMediaFolders(const QStringList &roots)
{
    QStringList folders;
    const QString user = mediaUserName();
    for (const QString &root : roots) {
        if (!QFileInfo(root).isDir())
            continue;
        folders.append(root);
        const QString userFolder = root + QLatin1Char('/') + user;
        if (!user.isEmpty() && QFileInfo(userFolder).isDir())
            folders.append(userFolder);
    }
    return folders;
}

// Whether a file system is mounted on folder: its device differs from its
// parent folder's. A link is none, wherever it leads.
bool isMountPoint(const QString &folder)
{
    struct stat own;
    if (::lstat(QFile::encodeName(folder).constData(), &own) != 0 || !S_ISDIR(own.st_mode))
        return false;
    struct stat parent;
    const QByteArray above = QFile::encodeName(QFileInfo(folder).absolutePath());
    return ::stat(above.constData(), &parent) == 0 && own.st_dev != parent.st_dev;
}

} // namespace

QString mediaRoot()
{
    const QString root = qEnvironmentVariable("VCE_MEDIA_ROOT");
    if (root.isEmpty())
        return QStringLiteral("/media");
    return QDir::cleanPath(root);
}

QStringList mediaRoots()
{
    if (qEnvironmentVariableIsEmpty("VCE_MEDIA_ROOT"))
        return {mediaRoot(), QStringLiteral("/run/media")};
    return {mediaRoot()};
}

QString mediaUserName()
{
    // Any thread may ask (the update wizard looks for packages in one of
    // its own): the reentrant form.
    passwd entry;
    passwd *found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return qEnvironmentVariable("USER");
}

QStringList removableMedia(const QStringList &roots)
{
    QStringList media;
    const QString user = mediaUserName();
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    const auto append = [&media](const QString &folder) {
        if (isMedium(folder))
            media.append(folder);
    };
    // Links are passed over: one named "sd…" may lead to any file system.
    const QDir::Filters folders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    for (const QString &root : roots) {
        // A medium mounted on the root itself (never a plain folder standing
        // for one) holds no media of its own.
        if (isMountPoint(QDir::cleanPath(root)))
            media.append(QDir::cleanPath(root));
        const QDir dir(root);
        for (const QString &entry : dir.entryList(QStringList{QStringLiteral("sd*")}, folders, order)) {
            // A user named "sd…" has a folder, not a medium, there.
            if (entry != user)
                append(root + QLatin1Char('/') + entry);
        }
        if (user.isEmpty())
            continue;
        const QDir userDir(root + QLatin1Char('/') + user);
        for (const QString &entry : userDir.entryList(folders, order))
            append(userDir.path() + QLatin1Char('/') + entry);
    }
    return media;
}

bool isMediaFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(folder);
    const QString user = mediaUserName();
    for (const QString &root : mediaRoots()) {
        for (const QString &form : {root, QFileInfo(root).canonicalFilePath()}) {
            if (form.isEmpty())
                continue;
            if (path == form || (!user.isEmpty() && path == form + QLatin1Char('/') + user))
                return true;
        }
    }
    return false;
}

bool isMedium(const QString &folder)
{
    const QString path = QDir::cleanPath(folder);
    // The places media appear in count only when a medium is mounted there.
    if (s_plainFoldersAreMedia && !isMediaFolder(path)) {
        // A link to a folder of another file system is no medium.
        struct stat own;
        return ::lstat(QFile::encodeName(path).constData(), &own) == 0 && S_ISDIR(own.st_mode);
    }
    return isMountPoint(path);
}

QString mediumFolderOf(const QString &path)
{
    for (const QString &form : spellings(path)) {
        const QString place = mediumPlaceOf(form);
        if (!place.isEmpty())
            return place;
    }
    return {};
}

QString mediumPlaceOf(const QString &path)
{
    const QString user = mediaUserName();
    const QString form = QDir::cleanPath(path);
    for (const QString &root : mediaRoots()) {
        QStringList rootForms{root};
        const QString resolvedRoot = QFileInfo(root).canonicalFilePath();
        if (!resolvedRoot.isEmpty() && resolvedRoot != root)
            rootForms.append(resolvedRoot);
        for (const QString &rootForm : rootForms) {
            const QString prefix = rootForm.endsWith(QLatin1Char('/')) ? rootForm : rootForm + QLatin1Char('/');
            if (!form.startsWith(prefix))
                continue;
            const QStringList parts = form.mid(prefix.size()).split(QLatin1Char('/'));
            const int depth = !user.isEmpty() && parts.first() == user ? 2 : 1;
            if (parts.size() > depth)
                return prefix + parts.mid(0, depth).join(QLatin1Char('/'));
            // Directly in the root, or in its user folder.
            return parts.size() == 2 ? prefix + parts.first() : QDir::cleanPath(rootForm);
        }
    }
    return {};
}

QString mediumIdentity(const QString &folder)
{
    if (!isMedium(folder))
        return {};
    const int handle = ::open(QFile::encodeName(QDir::cleanPath(folder)).constData(),
                              O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return {};
    const QString identity = mediumIdentityOf(handle);
    ::close(handle);
    return identity;
}

QString mediumIdentityOf(int folder)
{
    // The mount's identity that the kernel never gives again (Linux 6.8),
    // else the one it may give a later mount.
    constexpr unsigned int uniqueMountId = 0x4000U;
    struct statx info;
    if (::statx(folder, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW,
                STATX_INO | STATX_BTIME | STATX_MNT_ID | uniqueMountId, &info)
        != 0)
        return {};
    const quint64 mount = info.stx_mask & (STATX_MNT_ID | uniqueMountId) ? info.stx_mnt_id : 0;
    const qint64 born = info.stx_mask & STATX_BTIME ? qint64(info.stx_btime.tv_sec) : 0;
    return QStringLiteral("%1:%2:%3:%4:%5.%6")
        .arg(info.stx_dev_major)
        .arg(info.stx_dev_minor)
        .arg(info.stx_ino)
        .arg(mount)
        .arg(born)
        .arg(info.stx_mask & STATX_BTIME ? info.stx_btime.tv_nsec : 0);
}

void watchMounts(QObject *context, const std::function<void()> &changed)
{
    // The kernel marks the mount table exceptional (POLLPRI) at each change.
    const int handle = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return;
    auto *notifier = new QSocketNotifier(handle, QSocketNotifier::Exception, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [changed] { changed(); });
    QObject::connect(notifier, &QObject::destroyed, [handle] { ::close(handle); });
}

void setPlainFoldersAreMedia(bool plain)
{
    s_plainFoldersAreMedia = plain;
}

void watchMediaFolders(QFileSystemWatcher &watcher, const QStringList &roots)
{
    const QStringList wanted = existingMediaFolders(roots);
    QStringList stale;
    for (const QString &folder : watcher.directories()) {
        if (!wanted.contains(folder))
            stale.append(folder);
    }
    if (!stale.isEmpty())
        watcher.removePaths(stale);
    QStringList added;
    for (const QString &folder : wanted) {
        if (!watcher.directories().contains(folder))
            added.append(folder);
    }
    if (!added.isEmpty())
        watcher.addPaths(added);
}

} // namespace Pelmora

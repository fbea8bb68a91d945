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
    if (const passwd *entry = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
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
    for (const QString &root : roots) {
        const QDir dir(root);
        for (const QString &entry : dir.entryList(QStringList{QStringLiteral("sd*")}, QDir::Dirs, order)) {
            // A user named "sd…" has a folder, not a medium, there.
            if (entry != user)
                append(root + QLatin1Char('/') + entry);
        }
        if (user.isEmpty())
            continue;
        const QDir userDir(root + QLatin1Char('/') + user);
        for (const QString &entry : userDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, order))
            append(userDir.path() + QLatin1Char('/') + entry);
    }
    return media;
}

bool isMedium(const QString &folder)
{
    const QString path = QDir::cleanPath(folder);
    struct stat own;
    if (::stat(QFile::encodeName(path).constData(), &own) != 0 || !S_ISDIR(own.st_mode))
        return false;
    if (s_plainFoldersAreMedia)
        return true;
    // The folder's own parent, not the one its link leads to: a link to a
    // folder of the unit's disk is no medium either.
    struct stat parent;
    const QByteArray above = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::stat(above.constData(), &parent) == 0 && own.st_dev != parent.st_dev;
}

QString mediumFolderOf(const QString &path)
{
    const QString user = mediaUserName();
    for (const QString &form : spellings(path)) {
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
                return parts.size() > depth ? prefix + parts.mid(0, depth).join(QLatin1Char('/')) : QString();
            }
        }
    }
    return {};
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

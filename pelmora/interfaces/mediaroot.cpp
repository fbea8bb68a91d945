#include "mediaroot.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QtGlobal>

#include <pwd.h>
#include <unistd.h>

namespace Pelmora {

namespace {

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
    for (const QString &root : roots) {
        const QDir dir(root);
        for (const QString &entry : dir.entryList(QStringList{QStringLiteral("sd*")}, QDir::NoFilter, order)) {
            // A user named "sd…" has a folder, not a medium, there.
            if (entry != user)
                media.append(root + QLatin1Char('/') + entry);
        }
        if (user.isEmpty())
            continue;
        const QDir userDir(root + QLatin1Char('/') + user);
        for (const QString &entry : userDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, order))
            media.append(userDir.path() + QLatin1Char('/') + entry);
    }
    return media;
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

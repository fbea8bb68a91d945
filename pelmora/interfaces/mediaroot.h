#pragma once

#include "pelmora_export.h"

#include <QString>
#include <QStringList>

#include <functional>

QT_BEGIN_NAMESPACE
class QFileSystemWatcher;
class QObject;
QT_END_NAMESPACE

namespace Pelmora {

// The folder in which removable media appear: "/media", or the folder that
// the environment variable VCE_MEDIA_ROOT names. Read on every call.
PELMORA_EXPORT QString mediaRoot();

// Every folder in which removable media appear: mediaRoot(), and
// "/run/media" too unless VCE_MEDIA_ROOT names the one root.
PELMORA_EXPORT QStringList mediaRoots();

// The name of the user running the program, under which a desktop mounts
// that user's media (<root>/<user>/<medium>).
PELMORA_EXPORT QString mediaUserName();

// The removable media below the roots, root by root: the root itself when
// a medium is mounted on it, the entries whose names begin with "sd", then
// the folders of <root>/<user>, each group sorted by name ignoring case;
// only those that are media (isMedium). A link is no medium, wherever it
// leads.
PELMORA_EXPORT QStringList removableMedia(const QStringList &roots);

// Whether folder, a place below a media root or a root itself, holds a
// medium: a file system is mounted on it (its device differs from its
// parent folder's), and it is no link. The folder an unmounted medium
// leaves behind lies on the unit's own disk and is no medium.
PELMORA_EXPORT bool isMedium(const QString &folder);

// The place of a medium that path lies inside: <root>/<entry>, or
// <root>/<user>/<entry>, of the first of mediaRoots() that holds path, or
// the root (or <root>/<user>) itself for a path directly in it; empty when
// path lies below none of them.
PELMORA_EXPORT QString mediumFolderOf(const QString &path);

// The same for a path as it is spelled, without resolving a link of it:
// the place that its parts name, with the root as mediaRoots() gives it or
// as its links resolve.
PELMORA_EXPORT QString mediumPlaceOf(const QString &path);

// What the medium on folder is, as a text that differs for another medium
// mounted there, or the same one mounted again: its device, its top
// folder's inode and birth time and the mount's identity; empty when
// folder holds no medium (isMedium).
PELMORA_EXPORT QString mediumIdentity(const QString &folder);
// The same for a folder held open by a descriptor.
PELMORA_EXPORT QString mediumIdentityOf(int folder);

// Whether folder is one of mediaRoots() or <root>/<user>: a place media
// appear in, a medium only when one is mounted on it.
PELMORA_EXPORT bool isMediaFolder(const QString &folder);

// Calls changed whenever a file system is mounted or unmounted (this
// process's mount table changes), as long as context lives: an unmount
// leaves the medium's folder as it was, which no folder watcher sees.
PELMORA_EXPORT void watchMounts(QObject *context, const std::function<void()> &changed);

// For tests whose media are plain folders where they may not mount: every
// folder counts as a medium (isMedium). The program never calls it, and no
// setting or environment variable reaches it.
PELMORA_EXPORT void setPlainFoldersAreMedia(bool plain);

// Makes the watcher watch exactly the roots and <root>/<user> folders that
// exist, so that media coming and going below them are seen.
PELMORA_EXPORT void watchMediaFolders(QFileSystemWatcher &watcher, const QStringList &roots);

} // namespace Pelmora

#pragma once

#include "pelmora_export.h"

#include <QString>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QFileSystemWatcher;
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

// The removable media below the roots, root by root: the entries whose
// names begin with "sd", then the folders of <root>/<user>, each group
// sorted by name ignoring case.
PELMORA_EXPORT QStringList removableMedia(const QStringList &roots);

// Makes the watcher watch exactly the roots and <root>/<user> folders that
// exist, so that media coming and going below them are seen.
PELMORA_EXPORT void watchMediaFolders(QFileSystemWatcher &watcher, const QStringList &roots);

} // namespace Pelmora

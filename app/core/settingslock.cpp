/*
 * Locks the file that a settings name leads to, links resolved once at construction, and turns the
 * lock down when that file has further hard links.
 */
#include "settingslock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace App {

namespace {

QString guardedFileOf(const QString &settingsFile)
{
    const QFileInfo info(settingsFile);
    // Empty when nothing exists there, as before a first save; the absolute path then names the
    // lock.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

SettingsLock::SettingsLock(const QString &settingsFile)
    : qel::FileLock(guardedFileOf(settingsFile) + QLatin1String(".lock"), Removal::RemoveWhenUnlocked)
{
}

SettingsLock::State SettingsLock::tryLock()
{
    if (qel::FileLock::tryLock() != State::Locked)
        return state();
    struct stat info;
    // A failed stat, as for a file not yet made, leaves the lock held.
    if (::stat(QFile::encodeName(guardedFile()).constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink > 1)
        refuse(QCoreApplication::translate("App::Settings",
                                           "%1 has %2 names (hard links): a lock on one of them does not keep "
                                           "programs on the others out, and a save would cut the names apart")
                       .arg(guardedFile())
                       .arg(info.st_nlink));
    return state();
}

} // namespace App

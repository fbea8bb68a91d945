#pragma once

#include <filelock.h>

#include <QString>

namespace App {

// One program per settings file: the lock (qel::FileLock) on a file beside
// the file that the settings file's name leads to, "<that file>.lock", so
// that two names linked to one file share one lock. The holder removes the
// lock file when it lets go. A file of more than one name (hard links) has
// no such lock: programs on its other names would not see it.
class SettingsLock : public qel::FileLock
{
public:
    // `settingsFile` is the file to guard, taken as the file its name leads
    // to now (a link followed), or as an absolute path when it leads to none.
    explicit SettingsLock(const QString &settingsFile);

    // As qel::FileLock::tryLock(), and Unavailable for a file of more than
    // one name.
    State tryLock();

    // The file guarded: the one whose lock this is, which the holder writes.
    QString guardedFile() const { return fileName().chopped(int(sizeof ".lock") - 1); }
};

} // namespace App

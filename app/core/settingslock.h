#pragma once

#include <QString>

namespace App {

// One program per settings file: an exclusive lock on a file beside it,
// "<settings file>.lock", taken with flock(2). The kernel lets go of the
// lock when its holder ends, however it ends, so a lock file left behind by
// a killed program holds nothing. The holder writes its process id into
// the file for the others to name, and removes the file when it lets go.
class SettingsLock
{
public:
    enum class State {
        Unlocked,
        Locked,
        // Another open of the lock file holds it: another program, or
        // another store of this one.
        HeldElsewhere,
        // No lock could be had: the folder cannot be written or does not
        // exist, or its file system has no locks (errorString() says).
        Unavailable
    };

    // `settingsFile` is the file to guard; its lock is that name plus ".lock",
    // taken as an absolute path now.
    explicit SettingsLock(const QString &settingsFile);
    ~SettingsLock();
    SettingsLock(const SettingsLock &) = delete;
    SettingsLock &operator=(const SettingsLock &) = delete;

    // Takes the lock unless it is held already; never waits.
    State tryLock();
    void unlock();

    State state() const { return m_state; }
    QString fileName() const { return m_path; }
    // The process id the holder wrote, when the state is HeldElsewhere; 0
    // when it wrote none.
    qint64 holderPid() const { return m_holderPid; }
    // Why the lock was Unavailable.
    QString errorString() const { return m_error; }

private:
    QString m_path;
    int m_fd = -1;
    State m_state = State::Unlocked;
    qint64 m_holderPid = 0;
    QString m_error;
};

} // namespace App

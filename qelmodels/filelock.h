#pragma once

#include "qelmodels_export.h"

#include <QString>

namespace qel {

// One writer at a time: an exclusive flock(2) on a lock file of a name of
// its own. The kernel lets go of the lock when its holder ends, however it
// ends, so a lock file left behind by a killed program holds nothing. The
// holder writes its process id into the file for the others to name.
//
// Only a regular file of one name is a lock file. Whatever else sits at its
// name (a folder, a link, even one that leads nowhere, a named pipe, a
// device, a file of more names: a hard link to another file), a folder in
// which none can be made and a flock(2) error leave the lock Unavailable
// with the reason, and what sits there as it was: a writer that needs the
// lock then writes nothing, as when another holds it.
class QELMODELS_EXPORT FileLock
{
public:
    enum class State {
        Unlocked,
        Locked,
        // Another open of the lock file holds it: another program, or
        // another lock of this one.
        HeldElsewhere,
        // No lock could be had; errorString() says why.
        Unavailable
    };
    // Whether the holder removes the lock file when it lets go.
    enum class Removal { Keep, RemoveWhenUnlocked };

    explicit FileLock(const QString &lockFile, Removal removal = Removal::Keep);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Takes the lock unless it is held already; never waits.
    State tryLock();
    // Takes the lock, waiting up to `waitMs` while another holds it.
    State lock(int waitMs);
    void unlock();

    State state() const { return m_state; }
    QString fileName() const { return m_path; }
    // The process id the holder wrote, when the state is HeldElsewhere; 0
    // when it wrote none.
    qint64 holderPid() const { return m_holderPid; }
    // Why the lock was Unavailable, in the system's words where it gives
    // them ("Is a directory").
    QString errorString() const { return m_error; }

protected:
    // Lets go of the lock, if held, and leaves it Unavailable for `why`.
    void refuse(const QString &why);

private:
    QString m_path;
    Removal m_removal;
    int m_fd = -1;
    State m_state = State::Unlocked;
    qint64 m_holderPid = 0;
    QString m_error;
};

} // namespace qel

#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace Pelmora {

// One entry of an archive listing, as the archiver reports it.
struct ArchiveMember
{
    QString path;
    QString mode;          // "drwxr-xr-x", "-rw-r--r--", "lrwxrwxrwx" ...
    QString symbolicLink;  // target of a symbolic link, else empty
    QString hardLink;      // target of a hard link, else empty
    qint64 size = 0;       // unpacked bytes
};

struct ArchiveListing
{
    QString type; // "gzip", "tar" ...
    QList<ArchiveMember> members;

    // What the members say they unpack to.
    qint64 unpackedSize() const;
};

// Runs the 7-Zip console archiver as a child process with an argument list
// (never through a command interpreter), waits for it and checks how it
// ended. Blocks the calling thread. All runs of one Archiver share one time
// limit, counted from its making: a run still going when it is up is
// stopped, and no run starts after it.
class Archiver
{
public:
    // stop, when given, ends a run at its next poll once it is set, and
    // lets no run start after (the program is closing).
    Archiver(const QString &program, int timeoutMsecs, const std::atomic<bool> *stop = nullptr);

    // Lists the archive; false when the run fails or the listing cannot be
    // read unambiguously. Stops the archiver once it has listed more than
    // maxMembers members (checked while it runs; -1: no bound).
    // A failure sets *unreadable (when given) to whether the archive itself
    // is at fault: the archiver ended with its fatal error, as it does on a
    // damaged or foreign file.
    bool list(const QString &archive, ArchiveListing *listing, QString *error, int maxMembers = -1,
              bool *unreadable = nullptr) const;
    // Extracts the archive with its folders into folder, overwriting
    // without asking. Stops the archiver once it has added more than
    // maxBytes, or more than maxEntries files and folders, below folder
    // (checked while it runs; -1: no bound). A folder with "*" is refused:
    // the archiver would put the archive's name in its place.
    bool extract(const QString &archive, const QString &folder, qint64 maxBytes, int maxEntries,
                 QString *error) const;
    // Reads the archive through without writing anything, counting the
    // bytes it unpacks to into *bytes: what it holds, not what its headers
    // claim. Stops once that is more than maxBytes, with *bytes above
    // maxBytes and true. *unreadable as for list: a damaged stream fails
    // here however its headers read.
    bool measure(const QString &archive, qint64 maxBytes, qint64 *bytes, QString *error,
                 bool *unreadable = nullptr) const;

    // Reads the technical listing ("l -slt") of one archive. A key met twice
    // for one member, or a line that is no "key = value", makes it
    // unreadable: a member name with a line break could otherwise pose as
    // further lines.
    static bool parseListing(const QByteArray &output, ArchiveListing *listing);

private:
    // watch, when given, is asked with the output so far every poll while
    // the archiver runs, and once more after it ended; a non-empty answer
    // stops it and becomes the error. With streamed given, the output is
    // only counted there as it comes, not kept, and watch sees it empty.
    bool run(const QStringList &arguments, QByteArray *output, QString *error,
             const std::function<QString(const QByteArray &)> &watch, bool *unreadable,
             qint64 *streamed = nullptr) const;

    QString m_program;
    int m_timeoutMsecs;
    QDeadlineTimer m_deadline;
    const std::atomic<bool> *m_stop; // not owned
};

} // namespace Pelmora

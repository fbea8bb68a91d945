/*
 * Drives a command-line archiver as a child process to list an archive, unpack it or count what it
 * unpacks to. list, extract and measure differ in their arguments and in the watch they build; all
 * three go through run, which polls the child, asks the watch and kills the child when it objects.
 * list then hands the collected text to parseListing, while measure has run count the output
 * instead of keeping it. Successive calls on one object draw on the same deadline.
 */
#include "archiver.h"

#include "childprocess.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

namespace Pelmora {

namespace {

// Splits "Key = value" (or "Key =" with an empty value).
bool splitProperty(const QString &line, QString *key, QString *value)
{
    // The first " =" splits the line, so a value may hold further ones: "Path = a = b" gives
    // "Path" and "a = b". For "Size =" valueStart equals the line's length and the value comes out
    // empty.
    const int separator = line.indexOf(QLatin1String(" ="));
    if (separator <= 0)
        return false;
    const int valueStart = separator + 2;
    if (valueStart < line.size() && line.at(valueStart) != QLatin1Char(' '))
        return false;
    *key = line.left(separator);
    *value = line.mid(valueStart + 1);
    return true;
}

// The files and folders below a folder, and the bytes their files hold.
struct TreeSize
{
    qint64 bytes = 0;
    int entries = 0;
};

// Stops counting once more than entryLimit entries are found (-1: no bound),
// so that a tree far larger than it should be costs no more than that.
TreeSize treeSize(const QString &folder, int entryLimit)
{
    TreeSize size;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // The walk ends at entryLimit + 1 entries, just enough for a caller to see the bound passed;
    // bytes is then only a partial sum.
    while (it.hasNext() && (entryLimit < 0 || size.entries <= entryLimit)) {
        it.next();
        ++size.entries;
        const QFileInfo info = it.fileInfo();
        // QFileInfo follows links, so without this test a link would add its target's size.
        if (info.isFile() && !info.isSymLink())
            size.bytes += info.size();
    }
    return size;
}

// The members a listing so far names: its "Path" lines after the members'
// separator. Cheap enough to ask at every poll of a running listing.
int membersListed(const QByteArray &output)
{
    static const QByteArray separator("\n----------\n");
    const int members = output.indexOf(separator);
    if (members < 0)
        return 0;
    int count = 0;
    static const QByteArray path("\nPath =");
    // The search starts at the separator itself because its closing line feed is also the one
    // before the first member's "Path". Starting behind it would miss that member.
    for (int at = output.indexOf(path, members); at >= 0; at = output.indexOf(path, at + path.size()))
        ++count;
    return count;
}

// How often a running archiver is looked at.
constexpr int PollMsecs = 50;
// The archiver's status for a fatal error, which is what it ends with
// when it cannot read an archive (a damaged stream, a file of another kind).
constexpr int FatalErrorStatus = 2;

} // namespace

qint64 ArchiveListing::unpackedSize() const
{
    qint64 total = 0;
    for (const ArchiveMember &member : members)
        total += member.size;
    return total;
}

Archiver::Archiver(const QString &program, int timeoutMsecs, const std::atomic<bool> *stop)
    : m_program(program)
    , m_timeoutMsecs(timeoutMsecs)
    , m_deadline(timeoutMsecs)
    , m_stop(stop)
{
}

bool Archiver::list(const QString &archive, ArchiveListing *listing, QString *error, int maxMembers,
                    bool *unreadable) const
{
    const QString tooMany = QStringLiteral("%1 lists more than %2 members").arg(archive).arg(maxMembers);
    std::function<QString(const QByteArray &)> watch;
    if (maxMembers >= 0) {
        watch = [maxMembers, tooMany](const QByteArray &output) {
            return membersListed(output) > maxMembers ? tooMany : QString();
        };
    }
    QByteArray output;
    if (!run({QStringLiteral("l"), QStringLiteral("-slt"), archive}, &output, error, watch, unreadable))
        return false;
    if (!parseListing(output, listing)) {
        *error = QStringLiteral("unreadable listing of %1").arg(archive);
        return false;
    }
    // Parsing also accepts lines ending in CR LF, in which membersListed finds no separator and
    // counts 0, so the parsed members are counted again here.
    if (maxMembers >= 0 && listing->members.size() > maxMembers) {
        *error = tooMany;
        return false;
    }
    return true;
}

bool Archiver::extract(const QString &archive, const QString &folder, qint64 maxBytes, int maxEntries,
                       QString *error) const
{
    if (folder.contains(QLatin1Char('*'))) {
        *error = QStringLiteral("cannot unpack into %1: the archiver expands \"*\" there").arg(folder);
        return false;
    }
    std::function<QString(const QByteArray &)> watch;
    if (maxBytes >= 0 || maxEntries >= 0) {
        // What folder already holds is not charged to the archive: with 5 entries there and
        // maxEntries 10, entryLimit is 15 and the 16th entry stops the run.
        const TreeSize before = treeSize(folder, -1);
        const int entryLimit = maxEntries < 0 ? -1 : before.entries + maxEntries;
        watch = [folder, maxBytes, maxEntries, before, entryLimit](const QByteArray &) -> QString {
            const TreeSize now = treeSize(folder, entryLimit);
            // Entries are judged before bytes, since a walk cut short at the entry limit has not
            // added up every file.
            if (entryLimit >= 0 && now.entries > entryLimit)
                return QStringLiteral("%1 unpacks to more than %2 files and folders").arg(folder).arg(maxEntries);
            if (maxBytes >= 0 && now.bytes - before.bytes > maxBytes)
                return QStringLiteral("%1 unpacks to more than %2 bytes").arg(folder).arg(maxBytes);
            return {};
        };
    }
    QByteArray output;
    // A run that fails or is stopped leaves what it has already unpacked in folder.
    return run({QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-o") + folder, archive}, &output, error,
               watch, nullptr);
}

// maxBytes must be 0 or more: a count of 0 is already above -1, so -1 does not mean unbounded
// here.
bool Archiver::measure(const QString &archive, qint64 maxBytes, qint64 *bytes, QString *error,
                       bool *unreadable) const
{
    *bytes = 0;
    // Enough read: what comes after cannot make it fit again.
    const auto watch = [bytes, maxBytes](const QByteArray &) {
        return *bytes > maxBytes ? QStringLiteral("over") : QString();
    };
    QString failure;
    bool refused = false;
    if (run({QStringLiteral("e"), QStringLiteral("-so"), archive}, nullptr, &failure, watch, &refused, bytes))
        return true;
    if (unreadable)
        *unreadable = refused;
    // Passing the bound is an answer, not a failure: with maxBytes 1000 and 4096 bytes counted,
    // the "over" that stopped the run becomes true. A fatal status still fails, even with the
    // count above the bound.
    if (*bytes > maxBytes && !refused)
        return true;
    *error = failure;
    return false;
}

bool Archiver::parseListing(const QByteArray &output, ArchiveListing *listing)
{
    *listing = ArchiveListing();
    const QStringList lines = QString::fromUtf8(output).split(QLatin1Char('\n'));
    // The section only moves forward: text before "--" is skipped, the archive's own properties
    // follow, and ten dashes open the members. seen holds the keys of the current block and is
    // emptied at each blank line.
    enum Section { Banner, Archive, Members } section = Banner;
    QSet<QString> seen;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (section == Banner) {
            if (line == QLatin1String("--"))
                section = Archive;
            continue;
        }
        if (line.isEmpty()) {
            seen.clear();
            continue;
        }
        if (line == QLatin1String("----------")) {
            if (section == Members)
                return false;
            section = Members;
            seen.clear();
            continue;
        }
        QString key;
        QString value;
        if (!splitProperty(line, &key, &value))
            return false;
        // Path must be the first key of its block. For a member named "a", line feed, "Path = b",
        // the second line arrives with Path already in seen and the listing is refused.
        if (section == Members && key == QLatin1String("Path")) {
            if (!seen.isEmpty())
                return false; // a member always starts after a blank line
            listing->members.append(ArchiveMember{value, {}, {}, {}});
        }
        if (seen.contains(key))
            return false;
        seen.insert(key);
        if (section == Archive) {
            if (key == QLatin1String("Type"))
                listing->type = value;
            continue;
        }
        if (listing->members.isEmpty())
            return false;
        ArchiveMember &member = listing->members.last();
        if (key == QLatin1String("Mode"))
            member.mode = value;
        else if (key == QLatin1String("Symbolic Link"))
            member.symbolicLink = value;
        else if (key == QLatin1String("Hard Link"))
            member.hardLink = value;
        else if (key == QLatin1String("Size") && !value.isEmpty()) {
            bool ok = false;
            member.size = value.toLongLong(&ok);
            if (!ok || member.size < 0)
                return false;
        }
    }
    // An archive without members passes, provided that the separator and a type were seen.
    return section == Members && !listing->type.isEmpty();
}

bool Archiver::run(const QStringList &arguments, QByteArray *output, QString *error,
                   const std::function<QString(const QByteArray &)> &watch, bool *unreadable,
                   qint64 *streamed) const
{
    if (unreadable)
        *unreadable = false;
    const QString late = QStringLiteral("%1 took longer than %2 ms in all").arg(m_program).arg(m_timeoutMsecs);
    const QString stopped = QStringLiteral("%1 was stopped: the program is closing").arg(m_program);
    if (m_stop && *m_stop) {
        *error = stopped;
        return false;
    }
    if (m_deadline.hasExpired()) {
        *error = late;
        return false;
    }
    ChildProcess process;
    QString startError;
    if (!process.start(m_program, arguments, &startError)) {
        *error = QStringLiteral("%1 did not start: %2").arg(m_program, startError);
        return false;
    }
    QByteArray kept;
    // A streamed output is taken as it comes, so that no more of it waits
    // in memory than the archiver writes between two reads.
    const auto take = [&process, &kept, streamed] {
        const QByteArray chunk = process.takeOutput();
        if (streamed)
            *streamed += chunk.size();
        else
            kept.append(chunk);
    };
    // The time and the watch are looked at every poll, a streamed output's
    // count also at every read.
    QDeadlineTimer nextPoll(PollMsecs);
    const auto nextWait = [this, &nextPoll] {
        qint64 msecs = nextPoll.remainingTime();
        // A deadline that never expires reports -1 as its remaining time, which qMin would pick
        // and so turn each wait into an immediate return.
        if (!m_deadline.isForever())
            msecs = qMin(msecs, m_deadline.remainingTime());
        return int(msecs);
    };
    while (!process.waitForEvent(nextWait())) {
        take();
        // waitForEvent also returns false when output arrives, so without this a chatty child
        // would bring on a listing scan or a tree walk at each wake. A streamed run goes on to its
        // watch every time, which for measure only compares two numbers.
        if (!streamed && !nextPoll.hasExpired() && !m_deadline.hasExpired() && !(m_stop && *m_stop))
            continue;
        nextPoll.setRemainingTime(PollMsecs);
        QString stop;
        if (m_stop && *m_stop)
            stop = stopped;
        else if (m_deadline.hasExpired())
            stop = late;
        else if (watch)
            stop = watch(kept);
        if (!stop.isEmpty()) {
            process.kill();
            *error = stop;
            return false;
        }
    }
    // waitForEvent reads the pipes once more as the child ends, so that last piece is still to be
    // taken.
    take();
    if (output)
        *output = kept;
    if (process.crashed()) {
        *error = QStringLiteral("%1 crashed").arg(m_program);
        return false;
    }
    if (process.exitCode() != 0) {
        if (unreadable)
            *unreadable = process.exitCode() == FatalErrorStatus;
        *error = QStringLiteral("%1 ended with status %2: %3")
                     .arg(m_program)
                     .arg(process.exitCode())
                     .arg(QString::fromLocal8Bit(process.errorOutput()).trimmed());
        return false;
    }
    // The last poll may have come before the last of its work.
    if (watch) {
        // A child that ends within its first 50 ms may never have met the watch in the loop above.
        const QString overrun = watch(kept);
        if (!overrun.isEmpty()) {
            *error = overrun;
            return false;
        }
    }
    return true;
}

} // namespace Pelmora

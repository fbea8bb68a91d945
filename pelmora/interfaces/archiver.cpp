#include "archiver.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

namespace Pelmora {

namespace {

// Splits "Key = value" (or "Key =" with an empty value).
bool splitProperty(const QString &line, QString *key, QString *value)
{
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

// Bytes held by the files below folder.
qint64 bytesBelow(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

// How often a running archiver is looked at.
constexpr int PollMsecs = 50;

} // namespace

qint64 ArchiveListing::unpackedSize() const
{
    qint64 total = 0;
    for (const ArchiveMember &member : members)
        total += member.size;
    return total;
}

Archiver::Archiver(const QString &program, int timeoutMsecs)
    : m_program(program)
    , m_timeoutMsecs(timeoutMsecs)
{
}

bool Archiver::list(const QString &archive, ArchiveListing *listing, QString *error) const
{
    QByteArray output;
    if (!run({QStringLiteral("l"), QStringLiteral("-slt"), archive}, &output, error))
        return false;
    if (!parseListing(output, listing)) {
        *error = QStringLiteral("unreadable listing of %1").arg(archive);
        return false;
    }
    return true;
}

bool Archiver::extract(const QString &archive, const QString &folder, qint64 maxBytes, QString *error) const
{
    if (folder.contains(QLatin1Char('*'))) {
        *error = QStringLiteral("cannot unpack into %1: the archiver expands \"*\" there").arg(folder);
        return false;
    }
    std::function<QString()> watch;
    if (maxBytes >= 0) {
        const qint64 before = bytesBelow(folder);
        watch = [folder, maxBytes, before]() -> QString {
            if (bytesBelow(folder) - before <= maxBytes)
                return {};
            return QStringLiteral("%1 unpacks to more than %2 bytes").arg(folder).arg(maxBytes);
        };
    }
    QByteArray output;
    if (!run({QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-o") + folder, archive}, &output, error,
             watch))
        return false;
    // The last poll may have come before the last bytes.
    if (watch) {
        const QString overrun = watch();
        if (!overrun.isEmpty()) {
            *error = overrun;
            return false;
        }
    }
    return true;
}

bool Archiver::parseListing(const QByteArray &output, ArchiveListing *listing)
{
    *listing = ArchiveListing();
    const QStringList lines = QString::fromUtf8(output).split(QLatin1Char('\n'));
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
    return section == Members && !listing->type.isEmpty();
}

bool Archiver::run(const QStringList &arguments, QByteArray *output, QString *error,
                   const std::function<QString()> &watch) const
{
    QProcess process;
    process.setProgram(m_program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(m_timeoutMsecs)) {
        *error = QStringLiteral("%1 did not start: %2").arg(m_program, process.errorString());
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(PollMsecs)) {
        QString stop;
        if (clock.elapsed() >= m_timeoutMsecs)
            stop = QStringLiteral("%1 took longer than %2 ms").arg(m_program).arg(m_timeoutMsecs);
        else if (watch)
            stop = watch();
        if (!stop.isEmpty()) {
            process.kill();
            process.waitForFinished(-1);
            *error = stop;
            return false;
        }
    }
    *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit) {
        *error = QStringLiteral("%1 crashed").arg(m_program);
        return false;
    }
    if (process.exitCode() != 0) {
        *error = QStringLiteral("%1 ended with status %2: %3")
                     .arg(m_program)
                     .arg(process.exitCode())
                     .arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

} // namespace Pelmora

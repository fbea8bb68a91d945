#include "archiver.h"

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

} // namespace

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

bool Archiver::extract(const QString &archive, const QString &folder, QString *error) const
{
    QByteArray output;
    return run({QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-o") + folder, archive}, &output, error);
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
    }
    return section == Members && !listing->type.isEmpty();
}

bool Archiver::run(const QStringList &arguments, QByteArray *output, QString *error) const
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
    if (!process.waitForFinished(m_timeoutMsecs)) {
        process.kill();
        process.waitForFinished(-1);
        *error = QStringLiteral("%1 took longer than %2 ms").arg(m_program).arg(m_timeoutMsecs);
        return false;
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

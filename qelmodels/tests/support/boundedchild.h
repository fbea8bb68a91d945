#pragma once

// Runs a check in a child process whose address space may grow by a few
// hundred MB only and that may use a minute of processor time, so that a
// check that would take the machine's memory, or run on for ever, fails
// by the end of the child, and the test reports it.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestFiles {

// What a check run in a bounded child gave.
struct BoundedRun
{
    // Why the child gave no result (the signal that ended it, its exit
    // status); empty when it gave one.
    QString failure;
    // What the check returned.
    QString result;
    // The warnings and critical messages the child logged.
    QStringList messages;
    qint64 milliseconds = 0;
    // The child's peak resident memory, and how far that is above what it
    // had when the check started.
    qint64 peakKiB = 0;
    qint64 grownKiB = 0;

    QString usage() const
    {
        return QStringLiteral("%1 ms, peak resident %2 MiB (%3 MiB above the start)")
            .arg(milliseconds)
            .arg(peakKiB / 1024)
            .arg(grownKiB / 1024);
    }
};

namespace detail {

// A "Vm…:" line of /proc/self/status, in KiB.
inline qint64 processStatusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix(field);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

inline QStringList &childMessages()
{
    static QStringList messages;
    return messages;
}

inline void writeAll(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written <= 0)
            return;
        done += written;
    }
}

} // namespace detail

// How much address space the child may add to what it has when the check
// starts. The limit is relative: the sanitizers reserve terabytes of
// address space at start-up, under which any absolute limit of a few
// hundred MB would fail every allocation.
constexpr qint64 boundedChildRoom = qint64(384) << 20;

// The processor time the child may use, in seconds: far more than any
// check takes in a sanitizer build (time spent waiting for a busy
// processor does not count), so that only a check that runs away ends
// there, within a minute rather than at the test's time-out.
constexpr rlim_t boundedChildSeconds = 60;

// Runs check in a forked child under those limits and returns what it gave.
// The check runs on the child's copy of the test's objects; only its
// result, its messages and its usage come back.
inline BoundedRun runBounded(const std::function<QString()> &check, qint64 room = boundedChildRoom)
{
    BoundedRun run;
    int pipe[2];
    if (::pipe(pipe) != 0) {
        run.failure = QStringLiteral("no pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return run;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg || type == QtCriticalMsg)
                detail::childMessages().append(text);
        });
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = rlim_t(detail::processStatusKiB("VmSize:") * 1024 + room);
        rlimit seconds{};
        seconds.rlim_cur = boundedChildSeconds;
        seconds.rlim_max = boundedChildSeconds + 1;
        if (::setrlimit(RLIMIT_AS, &limit) != 0 || ::setrlimit(RLIMIT_CPU, &seconds) != 0)
            ::_exit(3);
        const qint64 startKiB = detail::processStatusKiB("VmRSS:");
        QElapsedTimer timer;
        timer.start();
        const QString result = check();
        const qint64 milliseconds = timer.elapsed();
        const qint64 peakKiB = detail::processStatusKiB("VmHWM:");
        QStringList parts{QString::number(milliseconds), QString::number(peakKiB),
                          QString::number(peakKiB - startKiB), result};
        parts += detail::childMessages();
        detail::writeAll(pipe[1], parts.join(QChar(0)).toUtf8());
        ::_exit(0);
    }
    ::close(pipe[1]);
    if (child < 0) {
        ::close(pipe[0]);
        run.failure = QStringLiteral("no child: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return run;
    }
    QByteArray output;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            output.append(buffer, int(n));
        else if (errno != EINTR)
            break;
    }
    ::close(pipe[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        run.failure = QStringLiteral("the child died of signal %1 (%2)")
                          .arg(WTERMSIG(status))
                          .arg(QString::fromLocal8Bit(strsignal(WTERMSIG(status))));
        return run;
    }
    if (WEXITSTATUS(status) != 0) {
        run.failure = QStringLiteral("the child exited with status %1").arg(WEXITSTATUS(status));
        return run;
    }
    QStringList parts = QString::fromUtf8(output.constData(), output.size()).split(QChar(0));
    if (parts.size() < 4) {
        run.failure = QStringLiteral("the child gave no result");
        return run;
    }
    run.milliseconds = parts.takeFirst().toLongLong();
    run.peakKiB = parts.takeFirst().toLongLong();
    run.grownKiB = parts.takeFirst().toLongLong();
    run.result = parts.takeFirst();
    run.messages = parts;
    return run;
}

} // namespace TestFiles

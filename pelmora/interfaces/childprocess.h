#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace Pelmora {

// A program run as a child process with an argument list (never through a
// command interpreter), its standard input /dev/null, its standard output
// and error read through pipes. The child is started with posix_spawn,
// which shares this process's memory with it until it runs the program: a
// fork, as QProcess makes one, copies the page tables of the whole program
// for every run, which for a large program costs more than a short run of
// the child itself. Waited for by the caller, which it blocks; it sends no
// signals and needs no event loop.
class ChildProcess
{
public:
    ChildProcess() = default;
    // A child still running is killed and reaped.
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // A program without a slash is looked for in PATH, and only there.
    // False, with the system's reason in *error, when it cannot be started.
    bool start(const QString &program, const QStringList &arguments, QString *error);

    // Waits up to msecs for output or the child's end, reading what output
    // there is. True once the child has ended; what it wrote before is then
    // read, also when another process it left holds its output open.
    bool waitForEvent(int msecs);
    // Standard output read since the last call.
    QByteArray takeOutput();
    // Standard error read so far.
    QByteArray errorOutput() const { return m_errors; }

    // Ends the child at once (SIGKILL) and waits for it.
    void kill();

    bool ended() const { return m_pid < 0; }
    // How it ended: killed by a signal, or its exit status.
    bool crashed() const { return m_crashed; }
    int exitCode() const { return m_exitCode; }

private:
    void reaped(int status);
    void readPipes();
    void closePipes();

    pid_t m_pid = -1;
    int m_output = -1; // read ends, non-blocking
    int m_error = -1;
    int m_pidfd = -1; // readable once the child has ended; -1 where the kernel has none
    QByteArray m_outputRead;
    QByteArray m_errors;
    bool m_crashed = false;
    int m_exitCode = 0;
};

} // namespace Pelmora

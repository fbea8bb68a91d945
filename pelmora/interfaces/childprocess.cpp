#include "childprocess.h"

#include <QFile>
#include <QList>
#include <QStandardPaths>
#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace Pelmora {

namespace {

// At most this much is read from one pipe at a wake, so that a child that
// writes without pause still hands the caller its turn.
constexpr int ReadPerWake = 1 << 20;
// Where the kernel gives no process file descriptor, the child's end is
// looked for this often.
constexpr int ReapPollMsecs = 10;

void closeFd(int *fd)
{
    if (*fd >= 0) {
        ::close(*fd);
        *fd = -1;
    }
}

// Reads what the pipe holds now into *into; false at its end or on an error.
bool drain(int fd, QByteArray *into)
{
    char buffer[65536];
    int taken = 0;
    while (taken < ReadPerWake) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            into->append(buffer, int(count));
            taken += int(count);
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    return true;
}

// A pipe whose ends lie above the standard descriptors, close-on-exec: the
// child's 0, 1 and 2 are set from them without one overwriting another.
bool makePipe(int ends[2], int *error)
{
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        *error = errno;
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (ends[i] > STDERR_FILENO)
            continue;
        const int moved = ::fcntl(ends[i], F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        const int saved = errno;
        ::close(ends[i]);
        ends[i] = moved;
        if (moved < 0) {
            *error = saved;
            closeFd(&ends[1 - i]);
            return false;
        }
    }
    return true;
}

// The child's descriptors and signals: standard input /dev/null, output
// and error into the pipes, no signal blocked, SIGPIPE as by default.
int spawn(const std::vector<char *> &argv, int output, int errors, pid_t *pid)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    int failed = ::posix_spawn_file_actions_init(&actions);
    if (failed != 0)
        return failed;
    failed = ::posix_spawnattr_init(&attributes);
    if (failed != 0) {
        ::posix_spawn_file_actions_destroy(&actions);
        return failed;
    }
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    failed = ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (failed == 0)
        failed = ::posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    if (failed == 0)
        failed = ::posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    if (failed == 0)
        failed = ::posix_spawnattr_setsigmask(&attributes, &none);
    if (failed == 0)
        failed = ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    if (failed == 0)
        failed = ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (failed == 0)
        failed = ::posix_spawn(pid, argv.front(), &actions, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    return failed;
}

} // namespace

ChildProcess::~ChildProcess()
{
    kill();
    closePipes();
}

bool ChildProcess::start(const QString &program, const QStringList &arguments, QString *error)
{
    // A bare name is looked for in PATH only: never taken as a file of the
    // working folder.
    QString path = program;
    if (!program.contains(QLatin1Char('/'))) {
        path = QStandardPaths::findExecutable(program);
        if (path.isEmpty()) {
            *error = QStringLiteral("%1: %2 in PATH").arg(program, qt_error_string(ENOENT));
            return false;
        }
    }
    QList<QByteArray> encoded{QFile::encodeName(path)};
    for (const QString &argument : arguments)
        encoded.append(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int output[2];
    int errors[2];
    int failed = 0;
    if (!makePipe(output, &failed)) {
        *error = qt_error_string(failed);
        return false;
    }
    if (!makePipe(errors, &failed)) {
        ::close(output[0]);
        ::close(output[1]);
        *error = qt_error_string(failed);
        return false;
    }
    pid_t pid = -1;
    failed = spawn(argv, output[1], errors[1], &pid);
    ::close(output[1]);
    ::close(errors[1]);
    m_output = output[0];
    m_error = errors[0];
    if (failed != 0) {
        closePipes();
        *error = qt_error_string(failed);
        return false;
    }
    m_pid = pid;
    ::fcntl(m_output, F_SETFL, ::fcntl(m_output, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_error, F_SETFL, ::fcntl(m_error, F_GETFL) | O_NONBLOCK);
#ifdef SYS_pidfd_open
    // Our child keeps its number until it is reaped: no other process can
    // take it in between.
    m_pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
#endif
    return true;
}

bool ChildProcess::waitForEvent(int msecs)
{
    if (ended())
        return true;
    pollfd fds[3];
    nfds_t count = 0;
    for (const int fd : {m_output, m_error, m_pidfd}) {
        if (fd >= 0)
            fds[count++] = pollfd{fd, POLLIN, 0};
    }
    const int timeout = qMax(0, m_pidfd >= 0 ? msecs : qMin(msecs, ReapPollMsecs));
    while (::poll(fds, count, timeout) < 0 && errno == EINTR) {
    }
    readPipes();
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(m_pid, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == 0)
        return false;
    if (result < 0) {
        // Reaped by someone else: how it ended is not known.
        status = -1;
    }
    reaped(status);
    // What it wrote before its end is in the pipes now; a process it left
    // behind may hold them open for long, so nothing more is waited for.
    readPipes();
    closePipes();
    return true;
}

QByteArray ChildProcess::takeOutput()
{
    return std::exchange(m_outputRead, QByteArray());
}

void ChildProcess::kill()
{
    if (ended())
        return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(m_pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    reaped(result == m_pid ? status : -1);
}

void ChildProcess::reaped(int status)
{
    m_pid = -1;
    closeFd(&m_pidfd);
    m_crashed = status == -1 || !WIFEXITED(status);
    m_exitCode = m_crashed ? -1 : WEXITSTATUS(status);
}

void ChildProcess::readPipes()
{
    if (m_output >= 0 && !drain(m_output, &m_outputRead))
        closeFd(&m_output);
    if (m_error >= 0 && !drain(m_error, &m_errors))
        closeFd(&m_error);
}

void ChildProcess::closePipes()
{
    closeFd(&m_output);
    closeFd(&m_error);
}

} // namespace Pelmora

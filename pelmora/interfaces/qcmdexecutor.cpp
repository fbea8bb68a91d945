/*
 * Starts the command from the worker thread and blocks there until it ends, leaving its exit code
 * or -1 behind.
 */
#include "qcmdexecutor.h"

#include "presentationlogging.h"

#include <QProcess>

namespace Pelmora {

QCmdExecutor::QCmdExecutor(QObject *parent)
    : QThread(parent)
{
}

QCmdExecutor::~QCmdExecutor() = default;

void QCmdExecutor::run()
{
    QProcess process;
    // What the program prints belongs in our own output, not in a buffer
    // nobody reads.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // A program that reads its input gets end of file at once instead of waiting for it.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(m_command, QStringList());
    if (!process.waitForStarted(-1)) {
        qCWarning(lcPresentation) << "Cannot start" << m_command << ":" << process.errorString();
        m_result = -1;
        return;
    }
    process.waitForFinished(-1);
    // Checked first, because the exit code means nothing after a crash.
    if (process.exitStatus() != QProcess::NormalExit) {
        qCWarning(lcPresentation) << m_command << "ended abnormally";
        m_result = -1;
        return;
    }
    m_result = process.exitCode();
}

} // namespace Pelmora

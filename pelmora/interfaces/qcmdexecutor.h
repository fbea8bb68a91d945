#pragma once

#include "pelmora_export.h"

#include <QString>
#include <QThread>

namespace Pelmora {

// Runs one outside program in its own thread and keeps its exit code. The
// program is started directly with no arguments, never through a command
// interpreter. Set the command before start(); read the result after
// finished().
class PELMORA_EXPORT QCmdExecutor : public QThread
{
    Q_OBJECT
public:
    explicit QCmdExecutor(QObject *parent = nullptr);
    ~QCmdExecutor() override;

    QString command() const { return m_command; }
    void setCommand(const QString &command) { m_command = command; }
    // The exit code; -1 when the program could not start or crashed.
    int result() const { return m_result; }

protected:
    void run() override;

private:
    QString m_command;
    int m_result = -1;
};

} // namespace Pelmora

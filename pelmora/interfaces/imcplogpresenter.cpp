/*
 * Shows the text collected by a LogFollower and switches following on and off with the shell's
 * current screen. init() makes that connection, so it must run before screen changes have an
 * effect; text changes of the follower reach the view as mcpLogChanged().
 */
#include "imcplogpresenter.h"

#include "ishellpresenter.h"
#include "logexport.h"
#include "logfiletail.h"
#include "presentationmanager.h"
#include "presenterregistration.h"

namespace Pelmora {

IMcpLogPresenter::IMcpLogPresenter(PresentationManager &manager, const QString &logFile)
    : m_manager(manager)
    , m_follower(std::make_unique<LogFollower>(logFile, false))
{
    registerPresenterType<IMcpLogPresenter>("IMcpLogPresenter");
    connect(m_follower.get(), &LogFollower::textChanged, this, &IMcpLogPresenter::mcpLogChanged);
}

// Defaulted here because unique_ptr needs the complete LogFollower to delete it, and the header
// just declares it.
IMcpLogPresenter::~IMcpLogPresenter() = default;

QString IMcpLogPresenter::logFile() const
{
    return m_follower->path();
}

void IMcpLogPresenter::init()
{
    if (IShellPresenter *shell = m_manager.shellPresenter())
        connect(shell, &IShellPresenter::currentScreenChanged, this, &IMcpLogPresenter::followWhileShown);
    // The signal reports later changes, so the screen already shown is checked once here.
    followWhileShown();
}

void IMcpLogPresenter::followWhileShown()
{
    const IShellPresenter *shell = m_manager.shellPresenter();
    // Without a shell the log is not followed; getLog() can still refresh the text.
    m_follower->setFollowing(shell && shell->currentScreen() == IShellPresenter::McpLog);
}

QString IMcpLogPresenter::mcpLog() const
{
    return m_follower->text();
}

QStringList IMcpLogPresenter::exportFormats() const
{
    static const QStringList formats{QStringLiteral("TXT")};
    return formats;
}

bool IMcpLogPresenter::exportFile(const QString &fileName, const QString &destination, const QString &format)
{
    return exportLogText(m_manager, m_follower->text(), fileName, destination, format);
}

void IMcpLogPresenter::fileUpdated(const QString &)
{
    m_follower->fileUpdated();
}

void IMcpLogPresenter::getLog()
{
    m_follower->refresh();
}

} // namespace Pelmora

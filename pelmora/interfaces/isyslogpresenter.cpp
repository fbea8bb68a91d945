/*
 * Connects a LogFollower, which holds the log text, to the shell's current screen and to QML.
 * Screen changes switch following on or off, and the follower's textChanged is passed on as
 * sysLogChanged. The text getter and the export both read the follower's text, so an export holds
 * what the viewer holds and does not read the log file anew.
 */
#include "isyslogpresenter.h"

#include "ishellpresenter.h"
#include "logexport.h"
#include "logfiletail.h"
#include "presentationmanager.h"
#include "presenterregistration.h"

namespace Pelmora {

ISysLogPresenter::ISysLogPresenter(PresentationManager &manager, const QString &logFile)
    : m_manager(manager)
    , m_follower(std::make_unique<LogFollower>(logFile, true))
{
    registerPresenterType<ISysLogPresenter>("ISysLogPresenter");
    connect(m_follower.get(), &LogFollower::textChanged, this, &ISysLogPresenter::sysLogChanged);
}

ISysLogPresenter::~ISysLogPresenter() = default;

QString ISysLogPresenter::logFile() const
{
    return m_follower->path();
}

void ISysLogPresenter::init()
{
    // The shell is looked up here once for the connection; if there is none yet, later screen
    // changes do not reach this presenter.
    if (IShellPresenter *shell = m_manager.shellPresenter())
        connect(shell, &IShellPresenter::currentScreenChanged, this, &ISysLogPresenter::followWhileShown);
    // The signal reports changes only, so a log screen that is already current needs this first
    // call.
    followWhileShown();
}

void ISysLogPresenter::followWhileShown()
{
    const IShellPresenter *shell = m_manager.shellPresenter();
    // A missing shell counts as not shown and turns following off.
    m_follower->setFollowing(shell && shell->currentScreen() == IShellPresenter::SysLog);
}

QString ISysLogPresenter::sysLog() const
{
    return m_follower->text();
}

QStringList ISysLogPresenter::exportFormats() const
{
    static const QStringList formats{QStringLiteral("TXT")};
    return formats;
}

bool ISysLogPresenter::exportFile(const QString &fileName, const QString &destination, const QString &format)
{
    return exportLogText(m_manager, m_follower->text(), fileName, destination, format);
}

void ISysLogPresenter::fileUpdated(const QString &)
{
    m_follower->fileUpdated();
}

void ISysLogPresenter::getLog()
{
    m_follower->refresh();
}

} // namespace Pelmora

#include "imcplogpresenter.h"

#include "logexport.h"
#include "logfiletail.h"
#include "presenterregistration.h"

#include <QFileInfo>

namespace Pelmora {

IMcpLogPresenter::IMcpLogPresenter(PresentationManager &manager, const QString &logFile)
    : m_manager(manager)
    , m_tail(std::make_unique<LogFileTail>(logFile))
{
    registerPresenterType<IMcpLogPresenter>("IMcpLogPresenter");
}

IMcpLogPresenter::~IMcpLogPresenter() = default;

QString IMcpLogPresenter::logFile() const
{
    return m_tail->path();
}

void IMcpLogPresenter::init()
{
    if (QFileInfo::exists(logFile()))
        m_watcher.addPath(logFile());
    m_timer.setSingleShot(true);
    m_timer.setInterval(1000);
    // A second from the first change, not somewhat before it.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &IMcpLogPresenter::fileUpdated);
    connect(&m_timer, &QTimer::timeout, this, &IMcpLogPresenter::getLog);
    if (!m_timer.isActive())
        m_timer.start();
}

QString IMcpLogPresenter::mcpLog() const
{
    return m_log;
}

QStringList IMcpLogPresenter::exportFormats() const
{
    static const QStringList formats{QStringLiteral("TXT")};
    return formats;
}

bool IMcpLogPresenter::exportFile(const QString &fileName, const QString &destination, const QString &format)
{
    return exportLogText(m_manager, m_log, fileName, destination, format);
}

void IMcpLogPresenter::fileUpdated(const QString &)
{
    // Changes within the next second are read by the same refresh.
    if (!m_timer.isActive())
        m_timer.start();
}

void IMcpLogPresenter::getLog()
{
    QMutexLocker lock(&m_mutex);
    m_log += m_tail->readAdded();
    Q_EMIT mcpLogChanged();
}

} // namespace Pelmora

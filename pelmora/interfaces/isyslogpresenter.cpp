#include "isyslogpresenter.h"

#include "logexport.h"
#include "logfiletail.h"
#include "presenterregistration.h"

#include <QFileInfo>

namespace Pelmora {

ISysLogPresenter::ISysLogPresenter(PresentationManager &manager, const QString &logFile)
    : m_manager(manager)
    , m_tail(std::make_unique<LogFileTail>(logFile))
{
    registerPresenterType<ISysLogPresenter>("ISysLogPresenter");
}

ISysLogPresenter::~ISysLogPresenter() = default;

QString ISysLogPresenter::logFile() const
{
    return m_tail->path();
}

void ISysLogPresenter::init()
{
    if (QFileInfo::exists(logFile()))
        m_watcher.addPath(logFile());
    m_timer.setSingleShot(true);
    m_timer.setInterval(1000);
    // A second from the first change, not somewhat before it.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &ISysLogPresenter::fileUpdated);
    connect(&m_timer, &QTimer::timeout, this, &ISysLogPresenter::getLog);
    fileUpdated(QString());
}

QString ISysLogPresenter::sysLog() const
{
    return m_log;
}

QStringList ISysLogPresenter::exportFormats() const
{
    static const QStringList formats{QStringLiteral("TXT")};
    return formats;
}

bool ISysLogPresenter::exportFile(const QString &fileName, const QString &destination, const QString &format)
{
    return exportLogText(m_manager, m_log, fileName, destination, format);
}

void ISysLogPresenter::fileUpdated(const QString &)
{
    // Changes within the next second are read by the same refresh.
    if (!m_timer.isActive())
        m_timer.start();
    // A removed or replaced file drops out of the watch; watch whatever
    // file now has the name.
    if (m_watcher.files().isEmpty() && QFileInfo::exists(logFile()))
        m_watcher.addPath(logFile());
}

void ISysLogPresenter::getLog()
{
    QMutexLocker lock(&m_mutex);
    m_log += m_tail->readAdded();
    Q_EMIT sysLogChanged();
}

} // namespace Pelmora

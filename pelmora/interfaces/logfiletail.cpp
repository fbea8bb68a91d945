#include "logfiletail.h"

#include <boundedfile.h>

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QTextDecoder>

#include <limits>

#include <sys/stat.h>

namespace Pelmora {

namespace {
// Enough to tell two log files apart by their first lines.
constexpr int headSize = 256;
}

LogFileTail::LogFileTail(const QString &path)
    : m_path(path)
{
    restart();
}

LogFileTail::~LogFileTail() = default;

void LogFileTail::restart()
{
    m_offset = 0;
    m_head.clear();
    m_decoder.reset(QTextCodec::codecForName("UTF-8")->makeDecoder());
}

QString LogFileTail::readAdded()
{
    // A log has no bound of its own: only its end is read.
    QFile file;
    if (!qel::openBoundedFile(m_path, std::numeric_limits<qint64>::max(), file))
        return {};
    struct stat info;
    if (::fstat(file.handle(), &info) != 0)
        return {};

    const auto device = quint64(info.st_dev);
    const auto inode = quint64(info.st_ino);
    bool fromStart = !m_known || device != m_device || inode != m_inode || info.st_size < m_offset;
    if (!fromStart && !m_head.isEmpty())
        fromStart = file.read(m_head.size()) != m_head;
    if (fromStart) {
        restart();
        m_known = true;
        m_device = device;
        m_inode = inode;
    }

    if (m_head.size() < headSize) {
        if (!file.seek(m_head.size()))
            return {};
        m_head += file.read(headSize - m_head.size());
    }
    if (qint64(info.st_size) - m_offset > MaxAddedBytes) {
        // What lies before is skipped, and so is a character cut there.
        m_offset = qint64(info.st_size) - MaxAddedBytes;
        m_decoder.reset(QTextCodec::codecForName("UTF-8")->makeDecoder());
    }
    if (!file.seek(m_offset))
        return {};
    const QByteArray added = file.read(MaxAddedBytes);
    m_offset += added.size();
    return m_decoder->toUnicode(added);
}

LogFollower::LogFollower(const QString &path, bool followReplaced, QObject *parent)
    : QObject(parent)
    , m_tail(path)
    , m_followReplaced(followReplaced)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(1000);
    // A second from the first change, not somewhat before it.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &LogFollower::fileUpdated);
    connect(&m_timer, &QTimer::timeout, this, &LogFollower::refresh);
}

LogFollower::~LogFollower() = default;

QString LogFollower::text() const
{
    QMutexLocker lock(&m_mutex);
    return m_text;
}

void LogFollower::setFollowing(bool following)
{
    if (following == m_following)
        return;
    m_following = following;
    if (!following) {
        m_timer.stop();
        if (!m_watcher.files().isEmpty())
            m_watcher.removePaths(m_watcher.files());
        return;
    }
    watch();
    fileUpdated();
}

void LogFollower::watch()
{
    if (m_watcher.files().isEmpty() && QFileInfo::exists(path()))
        m_watcher.addPath(path());
}

void LogFollower::fileUpdated()
{
    if (!m_following)
        return;
    // Changes within the next second are read by the same refresh.
    if (!m_timer.isActive())
        m_timer.start();
    // A removed or replaced file drops out of the watch.
    if (m_followReplaced)
        watch();
}

void LogFollower::refresh()
{
    QMutexLocker lock(&m_mutex);
    m_text += m_tail.readAdded();
    if (m_text.size() > MaxTextChars) {
        // The end, from the first line that starts within it; a line
        // longer than all of it is cut.
        const int cut = m_text.size() - MaxTextChars;
        const int lineStart = m_text.indexOf(QLatin1Char('\n'), cut) + 1;
        m_text.remove(0, lineStart > 0 && lineStart < m_text.size() ? lineStart : cut);
        m_text.squeeze();
    }
    Q_EMIT textChanged();
}

} // namespace Pelmora

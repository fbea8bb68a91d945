#include "logfiletail.h"

#include <QFile>
#include <QTextCodec>
#include <QTextDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Pelmora {

namespace {
// Enough to tell two log files apart by their first lines.
constexpr int headSize = 256;
// A viewer shows the end of a log: of more added at once, the last this
// many bytes.
constexpr qint64 maxAddedBytes = qint64(4) << 20;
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
    // Opened so that a named pipe or a device in its place cannot hold the
    // program; only a regular file is read.
    const int handle = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return {};
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return {};
    }
    struct stat info;
    if (::fstat(file.handle(), &info) != 0 || !S_ISREG(info.st_mode))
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
    if (qint64(info.st_size) - m_offset > maxAddedBytes) {
        // What lies before is skipped, and so is a character cut there.
        m_offset = qint64(info.st_size) - maxAddedBytes;
        m_decoder.reset(QTextCodec::codecForName("UTF-8")->makeDecoder());
    }
    if (!file.seek(m_offset))
        return {};
    const QByteArray added = file.read(maxAddedBytes);
    m_offset += added.size();
    return m_decoder->toUnicode(added);
}

} // namespace Pelmora

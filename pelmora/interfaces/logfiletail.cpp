#include "logfiletail.h"

#include <QFile>
#include <QTextCodec>
#include <QTextDecoder>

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
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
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

    if (!file.seek(m_offset))
        return {};
    const QByteArray added = file.readAll();
    if (m_head.size() < headSize)
        m_head += added.left(headSize - m_head.size());
    m_offset += added.size();
    return m_decoder->toUnicode(added);
}

} // namespace Pelmora

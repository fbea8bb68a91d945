#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

QT_BEGIN_NAMESPACE
class QTextDecoder;
QT_END_NAMESPACE

namespace Pelmora {

// Follows a growing text file: each read returns what was added since the
// previous one. A file that was replaced (another inode) or cut back
// (shorter than what was read, or starting differently) is read again from
// its start, as after a log rotation.
class LogFileTail
{
public:
    explicit LogFileTail(const QString &path);
    ~LogFileTail();

    QString path() const { return m_path; }
    // The text added since the last call, decoded as UTF-8; empty while the
    // file cannot be read.
    QString readAdded();

private:
    void restart();

    QString m_path;
    qint64 m_offset = 0;
    // Identity of the file read last; a new one is read from its start.
    quint64 m_device = 0;
    quint64 m_inode = 0;
    bool m_known = false;
    // The file's first bytes as read, to notice a file cut back and refilled
    // beyond the old end before the next read.
    QByteArray m_head;
    // Keeps a character split between two reads whole.
    std::unique_ptr<QTextDecoder> m_decoder;
};

} // namespace Pelmora

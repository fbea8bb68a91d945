#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

QT_BEGIN_NAMESPACE
class QTextDecoder;
QT_END_NAMESPACE

namespace Pelmora {

// Follows a growing text file: each read returns what was added since the
// previous one. A file that was replaced (another inode) or cut back
// (shorter than what was read, or starting differently) is read again from
// its start, as after a log rotation. The file is opened as qel::readFile
// opens one: looked at before it is opened, and only a regular file is read.
class LogFileTail
{
public:
    // What one read returns at most: the last this many bytes of more added.
    static constexpr qint64 MaxAddedBytes = qint64(1) << 20;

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

// A log viewer's text: the end of a log file, followed only while a screen
// shows it. While followed, the file is watched and each refresh, one
// second after the first change reported, adds what the file gained; the
// text keeps the last MaxTextChars characters of the log, from a line's
// start, however long the program runs.
class LogFollower : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxTextChars = 1 << 20;

    // followReplaced: a file replaced under the name (a rotation) is
    // watched in its place; else the first file watched only.
    LogFollower(const QString &path, bool followReplaced, QObject *parent = nullptr);
    ~LogFollower() override;

    QString path() const { return m_tail.path(); }
    QString text() const;
    bool following() const { return m_following; }
    // Starting watches the file and refreshes a second later; stopping
    // ends both, keeping the text.
    void setFollowing(bool following);
    // A change reported: the refresh comes a second after the first one.
    void fileUpdated();
    // Adds what the file gained now, and announces the text.
    void refresh();

Q_SIGNALS:
    void textChanged();

private:
    void watch();

    LogFileTail m_tail;
    const bool m_followReplaced;
    bool m_following = false;
    QFileSystemWatcher m_watcher;
    QTimer m_timer;
    QString m_text;
    mutable QMutex m_mutex; // held while the text grows and the change is announced
};

} // namespace Pelmora

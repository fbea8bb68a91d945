#pragma once

#include "ipresenter.h"

#include <QFileSystemWatcher>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace Pelmora {

class LogFileTail;
class PresentationManager;

// Viewer of the system log; built as it is by the program. The text
// only grows: each refresh, one second after the first change reported,
// appends what the file gained.
class PELMORA_EXPORT ISysLogPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QString sysLog READ sysLog NOTIFY sysLogChanged)
    Q_PROPERTY(QStringList exportFormats READ exportFormats CONSTANT)
public:
    explicit ISysLogPresenter(PresentationManager &manager,
                              const QString &logFile = QStringLiteral("/var/log/messages"));
    ~ISysLogPresenter() override;

    QString logFile() const;

    // Watches the file and refreshes the text one second later. A file
    // replaced later, as on log rotation, is watched in its place.
    void init() override;

    virtual QString sysLog() const;
    virtual QStringList exportFormats() const;

public Q_SLOTS:
    // Writes destination/fileName, with "." and the format in lower case
    // unless the name ends with it (Pelmora::exportTarget): the component
    // versions, the export time and the text. False, writing nothing, for a
    // file name holding "/", "\" or "..", or when the file cannot be written.
    virtual bool exportFile(const QString &fileName, const QString &destination, const QString &format);
    void fileUpdated(const QString &file);
    void getLog();

Q_SIGNALS:
    void sysLogChanged();

private:
    PresentationManager &m_manager; // not owned; reaches the About presenter
    QFileSystemWatcher m_watcher;
    QTimer m_timer;
    QString m_log;
    QMutex m_mutex; // held while the text grows and the change is announced
    std::unique_ptr<LogFileTail> m_tail;
};

} // namespace Pelmora

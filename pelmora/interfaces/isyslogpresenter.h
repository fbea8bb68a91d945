#pragma once

#include "ipresenter.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Pelmora {

class LogFollower;
class PresentationManager;

// Viewer of the system log; built as it is by the program. The log is
// followed only while its screen is shown: each refresh, one second after
// the first change reported, appends what the file gained, and the text
// keeps the log's last megabyte of characters (LogFollower).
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

    // Follows the log whenever the shell's current screen is the SYS log
    // screen: watches the file and refreshes the text one second after it
    // is shown. A file replaced later, as on log rotation, is watched in
    // its place.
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
    // Adds what the file gained now, shown or not.
    void getLog();

Q_SIGNALS:
    void sysLogChanged();

private:
    void followWhileShown();

    PresentationManager &m_manager; // not owned; reaches the About presenter
    std::unique_ptr<LogFollower> m_follower;
};

} // namespace Pelmora

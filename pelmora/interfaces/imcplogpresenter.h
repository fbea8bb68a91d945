#pragma once

#include "ipresenter.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Pelmora {

class LogFollower;
class PresentationManager;

// Viewer of the controller log; built as it is by the program. The log is
// followed only while its screen is shown: each refresh, one second after
// the first change reported, appends what the file gained, and the text
// keeps the log's last megabyte of characters (LogFollower).
class PELMORA_EXPORT IMcpLogPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QString mcpLog READ mcpLog NOTIFY mcpLogChanged)
    Q_PROPERTY(QStringList exportFormats READ exportFormats CONSTANT)
public:
    explicit IMcpLogPresenter(PresentationManager &manager,
                              const QString &logFile = QStringLiteral("/var/log/mcp.log"));
    ~IMcpLogPresenter() override;

    QString logFile() const;

    // Follows the log whenever the shell's current screen is the MCP log
    // screen: watches the file and refreshes the text one second after it
    // is shown. A file replaced while it is shown is not watched again.
    void init() override;

    virtual QString mcpLog() const;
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
    void mcpLogChanged();

private:
    void followWhileShown();

    PresentationManager &m_manager; // not owned; reaches the About presenter
    std::unique_ptr<LogFollower> m_follower;
};

} // namespace Pelmora

#pragma once

#include "ipresenter.h"

#include <abstracttablemodel.h>

#include <QList>
#include <QString>
#include <QStringList>

namespace Pelmora {

class AuditLogModel;
class IFormatsSettings;

// Presenter of the audit log: logins, logouts and firmware update events.
class PELMORA_EXPORT IAuditLogPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *log READ log CONSTANT)
    Q_PROPERTY(QStringList exportFormats READ exportFormats CONSTANT)
    Q_PROPERTY(QList<int> sectionSizes READ sectionSizes WRITE setSectionSizes NOTIFY sectionSizesChanged)
public:
    // formatsSettings must outlive the presenter. The log is kept in
    // path + "AuditLog.xml".
    IAuditLogPresenter(const IFormatsSettings &formatsSettings, const QString &path);
    ~IAuditLogPresenter() override;

    // The path prefix followed by "AuditLog".
    QString fileBase() const { return m_fileBase; }

    // Column widths, then the event types of this library.
    void init() override;
    void handleLanguageChanged() override;

    // Records a login of the role (an IShellPresenter::UserRole) and keeps
    // the role for the events that follow.
    Q_INVOKABLE virtual void login(int user);
    Q_INVOKABLE virtual void logout();
    virtual QelModels::AbstractTableModel *log() const;
    virtual QList<int> sectionSizes() const { return m_sectionSizes; }
    virtual void setSectionSizes(const QList<int> &sizes);
    // Ignored for a type without a registered text.
    virtual void logEvent(int type, const QString &text);
    virtual QStringList exportFormats() const;

    void addSupportedEventType(int type, const QString &text);
    AuditLogModel *auditLogModel() const { return m_log; }

public Q_SLOTS:
    virtual void clear();
    // Writes destination/fileName, with "." and the format in lower case
    // unless the name ends with it (Pelmora::exportTarget); false when the
    // file could not be written or the name holds "/", "\\" or "..".
    virtual bool exportFile(const QString &fileName, const QString &destination, const QString &format);

Q_SIGNALS:
    void sectionSizesChanged();

protected:
    const IFormatsSettings &m_formatsSettings; // not owned

private:
    QString userName() const;

    QString m_fileBase;
    AuditLogModel *m_log; // child of the presenter
    int m_userRole = 0;
    QList<int> m_sectionSizes;
};

} // namespace Pelmora

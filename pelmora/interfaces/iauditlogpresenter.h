#pragma once

#include "ipresenter.h"

#include <QString>

namespace Pelmora {

class IFormatsSettings;

// Presenter of the audit log: logins, logouts and firmware update events.
class PELMORA_EXPORT IAuditLogPresenter : public IPresenter
{
    Q_OBJECT
public:
    IAuditLogPresenter(const IFormatsSettings &formatsSettings, const QString &path);
    ~IAuditLogPresenter() override;

    // The path prefix followed by "AuditLog".
    QString fileBase() const { return m_fileBase; }

protected:
    const IFormatsSettings &m_formatsSettings; // not owned

private:
    QString m_fileBase;
};

} // namespace Pelmora

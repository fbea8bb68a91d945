#pragma once

#include "iauditlogpresenter.h"

namespace Pelmora {
class PresentationManager;
}

namespace App {

// The audit log of the unit: the library's log plus the event types of the
// service event tests. Only a service user may empty it.
class AuditLogPresenter : public Pelmora::IAuditLogPresenter
{
    Q_OBJECT
public:
    // The manager's formats settings presenter must be registered already;
    // the log is kept as "AuditLog.xml" in the working directory.
    explicit AuditLogPresenter(Pelmora::PresentationManager &manager);
    ~AuditLogPresenter() override;

    void init() override;

public Q_SLOTS:
    // Empties the log only while the shell's current user is the service
    // role; the role recorded by the last login may belong to someone who
    // has logged out since.
    void clear() override;

private:
    Pelmora::PresentationManager &m_manager; // not owned
};

} // namespace App

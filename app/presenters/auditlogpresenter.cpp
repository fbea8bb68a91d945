/*
 * Extends the library's audit log with seven event types and puts a role check in front of
 * clearing it. The formats settings are taken from the manager during construction, so that
 * presenter has to be registered before this one is created.
 */
#include "auditlogpresenter.h"

#include "ishellpresenter.h"
#include "logging.h"
#include "presentationmanager.h"
#include "rolegate.h"

namespace App {

namespace {

const Pelmora::IFormatsSettings &formatsSettingsOf(const Pelmora::PresentationManager &manager)
{
    // The assertion is compiled out of release builds, while the dereference below stays;
    // registration order is therefore a real precondition.
    Q_ASSERT_X(manager.formatsSettingsPresenter(), "AuditLogPresenter",
               "the formats settings presenter is registered first");
    return *manager.formatsSettingsPresenter();
}

} // namespace

AuditLogPresenter::AuditLogPresenter(Pelmora::PresentationManager &manager)
    : IAuditLogPresenter(formatsSettingsOf(manager), QString())
    , m_manager(manager)
{
}

AuditLogPresenter::~AuditLogPresenter() = default;

void AuditLogPresenter::init()
{
    // The base sets itself up before the types below are added to it.
    IAuditLogPresenter::init();
    // Logged by the service screen's event tests.
    addSupportedEventType(100, QStringLiteral("Batch Event Test Started"));
    addSupportedEventType(101, QStringLiteral("Batch Event Test Stopped"));
    addSupportedEventType(102, QStringLiteral("Sequential Event Test Started"));
    addSupportedEventType(103, QStringLiteral("Sequential Event Test Stopped"));
    addSupportedEventType(104, QStringLiteral("Sequential Event Test Complete"));
    addSupportedEventType(105, QStringLiteral("Sequential Event Test Paused"));
    addSupportedEventType(106, QStringLiteral("Sequential Event Test Resumed"));
}

void AuditLogPresenter::clear()
{
    // A refusal returns before the base is reached, so the log stays as it was.
    if (!Pelmora::RoleGate::require(&m_manager, Pelmora::IShellPresenter::ClearAuditLog))
        return;
    IAuditLogPresenter::clear();
}

} // namespace App

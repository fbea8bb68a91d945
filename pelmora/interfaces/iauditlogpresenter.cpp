#include "iauditlogpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IAuditLogPresenter::IAuditLogPresenter(const IFormatsSettings &formatsSettings, const QString &path)
    : m_formatsSettings(formatsSettings)
    , m_fileBase(path + QLatin1String("AuditLog"))
{
    registerPresenterType<IAuditLogPresenter>("IAuditLogPresenter");
}

IAuditLogPresenter::~IAuditLogPresenter() = default;

} // namespace Pelmora

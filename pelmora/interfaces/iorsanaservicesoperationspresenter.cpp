#include "iorsanaservicesoperationspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IOrsanaServicesOperationsPresenter::IOrsanaServicesOperationsPresenter(
    PresentationManager &manager, ISettings &settings, const IFormatsSettings &formatsSettings)
    : m_manager(manager)
    , m_settings(settings)
    , m_formatsSettings(formatsSettings)
{
    registerPresenterType<IOrsanaServicesOperationsPresenter>("IOrsanaServicesOperationsPresenter");
}

IOrsanaServicesOperationsPresenter::~IOrsanaServicesOperationsPresenter() = default;

bool IOrsanaServicesOperationsPresenter::setModeSupported()
{
    return true;
}

bool IOrsanaServicesOperationsPresenter::manualCallSupported()
{
    return true;
}

bool IOrsanaServicesOperationsPresenter::resetDelaySupported()
{
    return true;
}

} // namespace Pelmora

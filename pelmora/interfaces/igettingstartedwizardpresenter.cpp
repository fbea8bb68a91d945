#include "igettingstartedwizardpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IGettingStartedWizardPresenter::IGettingStartedWizardPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<IGettingStartedWizardPresenter>("IGettingStartedWizardPresenter");
}

IGettingStartedWizardPresenter::~IGettingStartedWizardPresenter() = default;

} // namespace Pelmora

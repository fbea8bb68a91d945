#include "iunitsettingspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IUnitSettingsPresenter::IUnitSettingsPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<IUnitSettingsPresenter>("IUnitSettingsPresenter");
}

IUnitSettingsPresenter::~IUnitSettingsPresenter() = default;

} // namespace Pelmora

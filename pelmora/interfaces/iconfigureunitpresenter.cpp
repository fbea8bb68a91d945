#include "iconfigureunitpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IConfigureUnitPresenter::IConfigureUnitPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<IConfigureUnitPresenter>("IConfigureUnitPresenter");
}

IConfigureUnitPresenter::~IConfigureUnitPresenter() = default;

} // namespace Pelmora

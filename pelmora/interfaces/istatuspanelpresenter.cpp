#include "istatuspanelpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IStatusPanelPresenter::IStatusPanelPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<IStatusPanelPresenter>("IStatusPanelPresenter");
}

IStatusPanelPresenter::~IStatusPanelPresenter() = default;

} // namespace Pelmora

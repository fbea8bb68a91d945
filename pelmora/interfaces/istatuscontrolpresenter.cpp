#include "istatuscontrolpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IStatusControlPresenter::IStatusControlPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<IStatusControlPresenter>("IStatusControlPresenter");
}

IStatusControlPresenter::~IStatusControlPresenter() = default;

} // namespace Pelmora

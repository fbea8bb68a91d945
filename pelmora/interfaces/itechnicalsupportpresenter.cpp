#include "itechnicalsupportpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

ITechnicalSupportPresenter::ITechnicalSupportPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<ITechnicalSupportPresenter>("ITechnicalSupportPresenter");
}

ITechnicalSupportPresenter::~ITechnicalSupportPresenter() = default;

} // namespace Pelmora

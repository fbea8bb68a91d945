#include "ithresholdspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IThresholdsPresenter::IThresholdsPresenter()
{
    registerPresenterType<IThresholdsPresenter>("IThresholdsPresenter");
}

IThresholdsPresenter::~IThresholdsPresenter() = default;

} // namespace Pelmora

#include "icomponentspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IComponentsPresenter::IComponentsPresenter()
{
    registerPresenterType<IComponentsPresenter>("IComponentsPresenter");
}

IComponentsPresenter::~IComponentsPresenter() = default;

} // namespace Pelmora

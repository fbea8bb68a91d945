#include "iunitoperationspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IUnitOperationsPresenter::IUnitOperationsPresenter()
{
    registerPresenterType<IUnitOperationsPresenter>("IUnitOperationsPresenter");
}

IUnitOperationsPresenter::~IUnitOperationsPresenter() = default;

} // namespace Pelmora

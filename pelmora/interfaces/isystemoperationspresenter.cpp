#include "isystemoperationspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

ISystemOperationsPresenter::ISystemOperationsPresenter()
{
    registerPresenterType<ISystemOperationsPresenter>("ISystemOperationsPresenter");
}

ISystemOperationsPresenter::~ISystemOperationsPresenter() = default;

} // namespace Pelmora

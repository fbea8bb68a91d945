#include "iservicehistorypresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IServiceHistoryPresenter::IServiceHistoryPresenter()
{
    registerPresenterType<IServiceHistoryPresenter>("IServiceHistoryPresenter");
}

IServiceHistoryPresenter::~IServiceHistoryPresenter() = default;

} // namespace Pelmora

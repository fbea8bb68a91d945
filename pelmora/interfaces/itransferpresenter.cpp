#include "itransferpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

ITransferPresenter::ITransferPresenter()
{
    registerPresenterType<ITransferPresenter>("ITransferPresenter");
}

ITransferPresenter::~ITransferPresenter() = default;

} // namespace Pelmora

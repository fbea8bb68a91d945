#include "iinitboardspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IInitBoardsPresenter::IInitBoardsPresenter(PresentationManager &manager)
    : m_manager(manager)
{
    registerPresenterType<IInitBoardsPresenter>("IInitBoardsPresenter");
}

IInitBoardsPresenter::~IInitBoardsPresenter() = default;

} // namespace Pelmora

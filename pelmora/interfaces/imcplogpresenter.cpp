#include "imcplogpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IMcpLogPresenter::IMcpLogPresenter(PresentationManager &manager)
    : m_manager(manager)
{
    registerPresenterType<IMcpLogPresenter>("IMcpLogPresenter");
}

IMcpLogPresenter::~IMcpLogPresenter() = default;

} // namespace Pelmora

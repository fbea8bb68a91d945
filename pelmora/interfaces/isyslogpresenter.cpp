#include "isyslogpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

ISysLogPresenter::ISysLogPresenter(PresentationManager &manager)
    : m_manager(manager)
{
    registerPresenterType<ISysLogPresenter>("ISysLogPresenter");
}

ISysLogPresenter::~ISysLogPresenter() = default;

} // namespace Pelmora

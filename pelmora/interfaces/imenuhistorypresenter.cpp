#include "imenuhistorypresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IMenuHistoryPresenter::IMenuHistoryPresenter(PresentationManager &manager, ISettings &settings)
    : m_manager(manager)
    , m_settings(settings)
{
    registerPresenterType<IMenuHistoryPresenter>("IMenuHistoryPresenter");
}

IMenuHistoryPresenter::~IMenuHistoryPresenter() = default;

} // namespace Pelmora

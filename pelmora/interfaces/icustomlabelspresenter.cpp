#include "icustomlabelspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

ICustomLabelsPresenter::ICustomLabelsPresenter(PresentationManager &manager, ISettings &settings)
    : m_manager(manager)
    , m_settings(settings)
{
    registerPresenterType<ICustomLabelsPresenter>("ICustomLabelsPresenter");
}

ICustomLabelsPresenter::~ICustomLabelsPresenter() = default;

} // namespace Pelmora

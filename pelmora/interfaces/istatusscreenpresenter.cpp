/*
 * Registers the presenter type on construction and ignores language changes, since the panels are
 * plain enum values without text.
 */
#include "istatusscreenpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IStatusScreenPresenter::IStatusScreenPresenter()
{
    registerPresenterType<IStatusScreenPresenter>("IStatusScreenPresenter");
}

IStatusScreenPresenter::~IStatusScreenPresenter() = default;

void IStatusScreenPresenter::handleLanguageChanged() {}

} // namespace Pelmora

/*
 * Registers the spare parts presenter's type under its unqualified class name whenever one is
 * constructed.
 */
#include "isparepartspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

ISparePartsPresenter::ISparePartsPresenter()
{
    registerPresenterType<ISparePartsPresenter>("ISparePartsPresenter");
}

ISparePartsPresenter::~ISparePartsPresenter() = default;

} // namespace Pelmora

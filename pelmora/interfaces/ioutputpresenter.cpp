/*
 * Registers the waveform presenter's type on construction; all content comes from derived classes.
 */
#include "ioutputpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IOutputPresenter::IOutputPresenter()
{
    registerPresenterType<IOutputPresenter>("IOutputPresenter");
}

IOutputPresenter::~IOutputPresenter() = default;

} // namespace Pelmora

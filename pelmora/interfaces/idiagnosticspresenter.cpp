#include "idiagnosticspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IDiagnosticsPresenter::IDiagnosticsPresenter(int count)
{
    registerPresenterType<IDiagnosticsPresenter>("IDiagnosticsPresenter");
}

IDiagnosticsPresenter::~IDiagnosticsPresenter() = default;

} // namespace Pelmora

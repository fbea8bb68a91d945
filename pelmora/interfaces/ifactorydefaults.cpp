#include "ifactorydefaults.h"

#include "presenterregistration.h"

namespace Pelmora {

IFactoryDefaults::IFactoryDefaults()
{
    registerPresenterType<IFactoryDefaults>("IFactoryDefaults");
}

IFactoryDefaults::~IFactoryDefaults() = default;

} // namespace Pelmora

/*
 * Defines AppRegistry's registry name constant, its constructor and its defaulted destructor.
 */
#include "appregistry.h"

namespace qel {

const QString AppRegistry::measurementRegistryName = QStringLiteral("MeasurementRegistry");

AppRegistry::AppRegistry(QObject *parent)
{
    setParent(parent);
}

AppRegistry::~AppRegistry() = default;

} // namespace qel

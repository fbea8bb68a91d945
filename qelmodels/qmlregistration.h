#pragma once

#include "qelmodels_export.h"

namespace QelModels {

// Registers the library's QML types in the modules "QelModels" 1.0 and
// "QelDataModels" 1.0. The program and the tests call it once before loading
// QML; later calls do nothing.
QELMODELS_EXPORT void registerQmlTypes();

} // namespace QelModels

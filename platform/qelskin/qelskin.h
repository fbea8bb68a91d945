#pragma once

#include "qelskin_export.h"

namespace QelSkin {

// Registers the QML module "QelSkin" 1.0 with its singleton Skin. Safe to
// call more than once.
QELSKIN_EXPORT void registerQmlTypes();

} // namespace QelSkin

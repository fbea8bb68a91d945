#pragma once

#include "pelmora_export.h"

namespace Pelmora {

// Registers the value types with QML: "Value" in "Pelmora" 1.0 and
// "DoubleValue" in "Pelmo" 1.0, both uncreatable. Safe to call any number of
// times; constructing a value registers its type as well.
PELMORA_EXPORT void registerValueQmlTypes();

void registerValueQmlType();
void registerDoubleValueQmlType();

} // namespace Pelmora

#pragma once

#include "pelmora_export.h"

namespace Pelmora {

// Registers the value types and the formats settings with QML, all
// uncreatable: "Value" and "IFormatsSettings" in "Pelmora" 1.0,
// "DoubleValue" in "Pelmo" 1.0. Safe to call any number of times;
// constructing one of them registers its type as well.
PELMORA_EXPORT void registerValueQmlTypes();

void registerValueQmlType();
void registerDoubleValueQmlType();
void registerFormatsSettingsQmlType();

} // namespace Pelmora

#pragma once

#include <QtGlobal>

namespace App {

// The key of the encrypted settings file and of the configuration export
// and import. It is a build setting (CMake cache variable VCE_SETTINGS_KEY),
// read here and nowhere else.
quint64 settingsKey();

} // namespace App

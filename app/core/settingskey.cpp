/*
 * Compiles the settings key in as a 64-bit constant; a build that sets none, or zero, stops with
 * an error.
 */
#include "settingskey.h"

#ifndef VCE_SETTINGS_KEY
#error "VCE_SETTINGS_KEY is set by the build (CMake cache variable of the same name)"
#endif

namespace App {

namespace {
constexpr quint64 buildKey = VCE_SETTINGS_KEY;
static_assert(buildKey != 0, "a zero key adds nothing to the scrambling");
} // namespace

quint64 settingsKey()
{
    return buildKey;
}

} // namespace App

#pragma once

#include "pelmora_export.h"

#include <QString>

namespace Pelmora {

// The folder in which removable media appear: "/media", or the folder that
// the environment variable VCE_MEDIA_ROOT names. Read on every call.
PELMORA_EXPORT QString mediaRoot();

} // namespace Pelmora

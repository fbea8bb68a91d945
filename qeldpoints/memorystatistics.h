#pragma once

#include "qeldpoints_export.h"

#include <QtGlobal>

namespace qel {

// Bytes of memory the process holds (its resident set); 0 when unknown.
QELDPOINTS_EXPORT quint32 GetMemoryConsumed();

} // namespace qel

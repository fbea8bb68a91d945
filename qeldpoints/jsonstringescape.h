#pragma once

#include "qeldpoints_export.h"

#include <QString>

namespace qel {

// The text escaped for use between the quotes of a JSON string: backslash,
// double quote and every control character are escaped, everything outside
// ASCII becomes \uXXXX; an embedded character 0 ends the text.
QELDPOINTS_EXPORT QString jsonStringEscape(QString text);

} // namespace qel

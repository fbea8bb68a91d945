#pragma once

#include "qelmodels_export.h"

class QIODevice;

namespace qel {

// Element nesting that the libraries' XML readers accept (dictionaries,
// measurement systems, help, custom labels). Real files nest a handful of
// levels; far deeper ones only come from damaged or hostile files, and
// would overflow the stack of the DOM parser.
constexpr int maxXmlNesting = 256;

// One streaming pass over the device from its current position: the line
// at which elements first nest deeper than maxXmlNesting, or 0 when they
// never do (also when the document turns out malformed before that). The
// device is put back where it was.
QELMODELS_EXPORT int lineBeyondXmlNesting(QIODevice *device);

} // namespace qel

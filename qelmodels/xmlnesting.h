#pragma once

#include "qelmodels_export.h"

#include <QString>

class QIODevice;

namespace qel {

// Element nesting that the libraries' XML readers accept (dictionaries,
// measurement systems, help, custom labels). Real files nest a handful of
// levels; far deeper ones only come from damaged or hostile files, and
// would overflow the stack of the DOM parser.
constexpr int maxXmlNesting = 256;

// Why a document must not be given to the DOM parser; empty reason when it
// may be.
struct XmlRefusal
{
    QString reason;
    int line = 0;
    int column = 0;

    bool refused() const { return !reason.isEmpty(); }
};

// One streaming pass over the device from its current position, reading
// names as the DOM parser does without namespace processing. Refuses a
// document whose elements nest deeper than maxXmlNesting (at the line where
// they first do, column 0) and one the pass cannot read to its end (with
// the reader's words, line and column): the DOM parser is more lenient than
// the streaming reader, and past the reader's error nothing bounds the
// nesting. The device is put back where it was.
QELMODELS_EXPORT XmlRefusal prescanXml(QIODevice *device);

} // namespace qel

#pragma once

#include "qelmodels_export.h"

#include <QString>

class QDomDocument;
class QIODevice;

namespace qel {

// Element nesting that the libraries' XML readers accept (dictionaries,
// measurement systems, help, custom labels). Real files nest a handful of
// levels; far deeper ones only come from damaged or hostile files, and
// would overflow the stack of the DOM parser.
constexpr int maxXmlNesting = 256;

// Why a document was not read; empty reason when it was.
struct XmlRefusal
{
    QString reason;
    int line = 0;
    int column = 0;

    bool refused() const { return !reason.isEmpty(); }
};

// Reads the rest of the device into document, names taken as written (no
// namespace processing). The bytes are read once and checked by the same
// streaming reader that then builds the document, so the check and the
// document cannot disagree about what the file holds. Refuses a document
// whose elements nest deeper than maxXmlNesting (at the line where they
// first do, column 0), one whose DTD names anything outside the file (an
// external subset or entity: never read, so the file would mean something
// else to a reader that did), and one the reader cannot read to its end
// (with the reader's words, line and column). Entities declared in the
// file itself are expanded; the reader bounds what one may expand to.
QELMODELS_EXPORT XmlRefusal readXmlDocument(QIODevice *device, QDomDocument *document);

} // namespace qel

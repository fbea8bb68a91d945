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

// What the entity references and DTD default attributes of an XML file may
// add to its text, in characters. Real files add a few words; a small file
// that adds millions is built to exhaust memory (a streaming reader holds a
// whole run of text at once, with everything its references expand to).
constexpr qint64 maxXmlExpansion = qint64(1) << 20;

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
// file itself are expanded, unless checkXmlExpansion() refuses the file
// first.
QELMODELS_EXPORT XmlRefusal readXmlDocument(QIODevice *device, QDomDocument *document);

// Refuses an XML file whose entity references and DTD default attributes
// would add more than maxXmlExpansion characters to its text, at the line
// of the reference or element where they first do (column 0). Expands
// nothing and holds the file's text once: the text is decoded as
// QXmlStreamReader decodes it, the declarations are read from it (and from
// the parameter entities that may declare more), and every reference and
// element is counted where it stands, in comments and declarations too, so
// that what is counted is never less than what a reader expands. Refuses
// as well a file whose declarations overlap so often that reading them
// would take more than a few passes over it.
QELMODELS_EXPORT XmlRefusal checkXmlExpansion(const QByteArray &bytes);

} // namespace qel

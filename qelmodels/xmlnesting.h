#pragma once

#include "qelmodels_export.h"

#include <QString>
#include <QtGlobal>

class QByteArray;
class QDomDocument;

namespace qel {

// Element nesting that the libraries' XML readers accept (dictionaries,
// measurement systems, help, custom labels). Real files nest a handful of
// levels; far deeper ones only come from damaged or hostile files, and
// would overflow the stack of the DOM parser.
constexpr int maxXmlNesting = 256;

// Attributes one element may hold. Real files' elements hold a handful;
// a reader checks each attribute's name against every one before it, so
// that the time an element takes grows with the square of their count
// (40 000 attributes, 400 KB, take it half a minute).
constexpr int maxXmlAttributes = 64;

// The largest of those files read (qel::readFile): real ones hold a few
// kilobytes, and the document built from one takes several times its size.
constexpr qint64 maxXmlFileBytes = qint64(8) << 20;

// Why a document was not read; empty reason when it was.
struct XmlRefusal
{
    QString reason;
    int line = 0;
    int column = 0;

    bool refused() const { return !reason.isEmpty(); }
};

// Reads the bytes of a file into document, names taken as written (no
// namespace processing). The bytes are checked by the same
// streaming reader that then builds the document, so the check and the
// document cannot disagree about what the file holds. Refuses what
// checkXmlDocumentType() refuses, a document whose elements nest deeper
// than maxXmlNesting or that holds more than maxNodes nodes (at the line
// where it first does, column 0), and one the reader cannot read to its
// end (with the reader's words, line and column); nothing of a refused
// document is built.
// The nodes are what the parser builds: elements, their attributes,
// texts, comments, processing instructions. A file's bytes bound the time
// a read takes, its nodes the memory: a node takes a few hundred bytes, so
// that 8 MB of tiny elements would make a document of half a gigabyte.
// Each reader bounds them by what a real file of its kind holds, with
// room.
QELMODELS_EXPORT XmlRefusal readXmlDocument(const QByteArray &bytes, QDomDocument *document, int maxNodes);

// Refuses an XML file that a reader could not read in bounded time and
// memory, before any reader reads it. First, one whose document type
// declares anything beyond the document's name: an internal subset
// ("[...]", with entities, parameter entities, attribute defaults or
// elements) or a file outside it (an external subset). Only a bare
// <!DOCTYPE name> passes. Without declarations the predefined entities and
// character references are all a reader expands, one character each, so
// nothing in a file can make its text larger than the file. A reader
// expands the parameter entities of a document type as it reads it,
// wherever it stands, before it would report or refuse it. Reads no
// declaration; refuses a document type wherever the text spells one, in a
// comment too, at its line (column 0). Second, one with an element of more
// than maxXmlAttributes attributes, at the element's line. Every reader of
// the libraries' XML files calls this before it reads.
QELMODELS_EXPORT XmlRefusal checkXmlDocumentType(const QByteArray &bytes);

// What readableXmlText() leaves of a file.
struct XmlText
{
    // Empty when refused.
    QString text;
    XmlRefusal refusal;
    // The start tags passed over, and the line of the first.
    int crowded = 0;
    int firstCrowdedLine = 0;
};

// For a reader that keeps what it can of a file (a log) rather than refuse
// all of it: the file's text, decoded as a reader decodes it (read it as a
// QString: the encoding it declares is done with), refused for its
// document type as checkXmlDocumentType() refuses it, but with each start
// tag of more than maxXmlAttributes attributes blanked instead (a
// self-closing one whole, another all but its name, so that its end tag
// still closes it; line breaks stay), so that a reader passes over it in
// bounded time and reads the elements around it.
QELMODELS_EXPORT XmlText readableXmlText(const QByteArray &bytes);

} // namespace qel

#include "xmlnesting.h"

#include <QDomDocument>
#include <QTextCodec>
#include <QXmlStreamReader>

#include <algorithm>

namespace qel {

namespace {

// The codec QXmlStreamReader decodes bytes with: the one the XML
// declaration names, else the one the first four bytes show, else UTF-8.
// The reader decodes all the bytes again with a declared codec, from the
// first, so one codec stands for the whole file.
QTextCodec *readerCodec(const QByteArray &bytes)
{
    // The declaration stands at the start, and the reader reports it before
    // it reads on; the whole file only for a declaration longer than a
    // start.
    const int start = std::min(int(bytes.size()), 1024);
    QXmlStreamReader reader(QByteArray::fromRawData(bytes.constData(), start));
    if (reader.readNext() == QXmlStreamReader::Invalid && start < bytes.size()) {
        reader.clear();
        reader.addData(bytes);
        reader.readNext();
    }
    if (reader.tokenType() == QXmlStreamReader::StartDocument && !reader.documentEncoding().isEmpty()) {
        if (QTextCodec *declared = QTextCodec::codecForName(reader.documentEncoding().toLatin1()))
            return declared;
    }
    int mib = 106; // UTF-8
    if (bytes.size() >= 4) {
        const auto at = [&bytes](int i) { return uchar(bytes.at(i)); };
        if ((at(0) == 0 && at(1) == 0 && at(2) == 0xfe && at(3) == 0xff)
            || (at(0) == 0xff && at(1) == 0xfe && at(2) == 0 && at(3) == 0))
            mib = 1017; // UTF-32 with a byte order mark
        else if (at(0) == 0x3c && at(1) == 0 && at(2) == 0 && at(3) == 0)
            mib = 1019; // UTF-32LE
        else if (at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) == 0x3c)
            mib = 1018; // UTF-32BE
        else if ((at(0) == 0xfe && at(1) == 0xff) || (at(0) == 0xff && at(1) == 0xfe))
            mib = 1015; // UTF-16 with a byte order mark
        else if (at(0) == 0x3c && at(1) == 0)
            mib = 1014; // UTF-16LE
        else if (at(0) == 0 && at(1) == 0x3c)
            mib = 1013; // UTF-16BE
    }
    return QTextCodec::codecForMib(mib);
}

bool isXmlSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Whether the document type declaration at text's start ("<!DOCTYPE")
// holds a name and nothing more: a run of anything but white space, '['
// and '>' between white space, then '>'. A reader takes an internal subset
// only after a '[', and an outside file only after white space that
// follows the name, both before the '>' that ends a bare one; so whatever
// else a reader might make of a bare one, it declares nothing.
bool isBareDocumentType(QStringView text)
{
    int i = int(qstrlen("<!DOCTYPE"));
    const auto skipSpace = [&] {
        while (i < text.size() && isXmlSpace(text[i]))
            ++i;
    };
    skipSpace();
    while (i < text.size() && !isXmlSpace(text[i]) && text[i] != QLatin1Char('>') && text[i] != QLatin1Char('['))
        ++i;
    skipSpace();
    return i < text.size() && text[i] == QLatin1Char('>');
}

// The nodes a DOM parser builds for the reader's token: an element and
// its attributes, a text (white space between elements is dropped), a
// comment, a processing instruction, an entity reference.
int nodesOf(const QXmlStreamReader &reader)
{
    switch (reader.tokenType()) {
    case QXmlStreamReader::StartElement:
        return 1 + int(reader.attributes().size());
    case QXmlStreamReader::Characters:
        return reader.isWhitespace() && !reader.isCDATA() ? 0 : 1;
    case QXmlStreamReader::Comment:
    case QXmlStreamReader::ProcessingInstruction:
    case QXmlStreamReader::EntityReference:
    case QXmlStreamReader::DTD:
        return 1;
    default:
        return 0;
    }
}

XmlRefusal scan(const QByteArray &bytes, int maxNodes)
{
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    XmlRefusal refusal;
    int depth = 0;
    qint64 nodes = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > maxXmlNesting) {
            refusal.reason = QStringLiteral("elements nest deeper than %1 levels").arg(maxXmlNesting);
            refusal.line = int(reader.lineNumber());
            return refusal;
        }
        if (token == QXmlStreamReader::EndElement)
            --depth;
        nodes += nodesOf(reader);
        if (nodes > maxNodes) {
            refusal.reason =
                QStringLiteral("holds more than %1 elements, attributes and texts, far more than a file of its kind")
                    .arg(maxNodes);
            refusal.line = int(reader.lineNumber());
            return refusal;
        }
    }
    if (reader.hasError()) {
        refusal.reason = reader.errorString();
        refusal.line = int(reader.lineNumber());
        refusal.column = int(reader.columnNumber());
    }
    return refusal;
}

} // namespace

XmlRefusal readXmlDocument(const QByteArray &bytes, QDomDocument *document, int maxNodes)
{
    XmlRefusal refusal = checkXmlDocumentType(bytes);
    if (!refusal.refused())
        refusal = scan(bytes, maxNodes);
    if (refusal.refused()) {
        document->clear();
        return refusal;
    }
    QXmlStreamReader reader(bytes);
    if (!document->setContent(&reader, false, &refusal.reason, &refusal.line, &refusal.column)
        && !refusal.refused())
        refusal.reason = QStringLiteral("not a document");
    return refusal;
}

namespace {

// Whether text[at...] begins with what, a text of ASCII characters.
template <typename Char>
bool startsWith(const Char *text, qsizetype size, qsizetype at, const char *what)
{
    for (; *what; ++what, ++at) {
        if (at >= size || text[at] != Char(*what))
            return false;
    }
    return true;
}

// The first position from `from` on where `what` begins, or size.
template <typename Char>
qsizetype find(const Char *text, qsizetype size, qsizetype from, const char *what)
{
    for (qsizetype at = from; at < size; ++at) {
        if (text[at] == Char(*what) && startsWith(text, size, at, what))
            return at;
    }
    return size;
}

// Calls crowded(start, end, line) for each start tag that holds more than
// maxXmlAttributes attributes (start at its '<', end at its '>' or the
// text's end, line where it starts) until it returns false, looking at the
// markup only: a start tag's equals signs outside its quoted values (one
// per attribute), past comments, CDATA sections, processing instructions
// and the document type. Markup is ASCII in every encoding whose bytes this
// sees (the reader's codec for UTF-8, or text decoded), so text may be
// either. What a reader would not read anyway may be counted wrongly; a
// document it reads is counted right.
template <typename Char, typename Crowded>
void findCrowdedTags(const Char *text, qsizetype size, Crowded crowded)
{
    int line = 1;
    const auto skipTo = [&](qsizetype from, const char *end) {
        const qsizetype at = find(text, size, from, end);
        for (qsizetype i = from; i < at; ++i)
            line += text[i] == Char('\n') ? 1 : 0;
        return at + qsizetype(qstrlen(end));
    };
    for (qsizetype at = 0; at < size;) {
        const Char c = text[at];
        if (c == Char('\n'))
            ++line;
        if (c != Char('<')) {
            ++at;
            continue;
        }
        if (startsWith(text, size, at, "<!--")) {
            at = skipTo(at + 4, "-->");
        } else if (startsWith(text, size, at, "<![CDATA[")) {
            at = skipTo(at + 9, "]]>");
        } else if (startsWith(text, size, at, "<?")) {
            at = skipTo(at + 2, "?>");
        } else if (startsWith(text, size, at, "<!") || startsWith(text, size, at, "</")) {
            at = skipTo(at + 2, ">");
        } else {
            const qsizetype start = at;
            const int tagLine = line;
            int attributes = 0;
            Char quote = 0;
            for (++at; at < size && (quote != 0 || text[at] != Char('>')); ++at) {
                const Char t = text[at];
                if (t == Char('\n'))
                    ++line;
                if (quote != 0)
                    quote = t == quote ? Char(0) : quote;
                else if (t == Char('"') || t == Char('\''))
                    quote = t;
                else if (t == Char('='))
                    ++attributes;
            }
            if (attributes > maxXmlAttributes && !crowded(start, at, tagLine))
                return;
        }
    }
}

// Refuses an element that holds more than maxXmlAttributes attributes, at
// its line.
template <typename Char>
XmlRefusal checkAttributeCounts(const Char *text, qsizetype size)
{
    XmlRefusal refusal;
    findCrowdedTags(text, size, [&refusal](qsizetype, qsizetype, int line) {
        refusal.reason = QStringLiteral("an element holds more than %1 attributes").arg(maxXmlAttributes);
        refusal.line = line;
        return false;
    });
    return refusal;
}

// Refuses a document type that declares more than a name, wherever the
// text spells one.
XmlRefusal checkDocumentTypes(const QString &text)
{
    static const char doctype[] = "<!DOCTYPE";
    for (int at = text.indexOf(QLatin1String(doctype)); at >= 0; at = text.indexOf(QLatin1String(doctype), at + 1)) {
        if (isBareDocumentType(QStringView(text).mid(at)))
            continue;
        XmlRefusal refusal;
        refusal.reason = QStringLiteral("the document type declares more than a name (entities, attribute "
                                        "defaults, elements or an outside file); only <!DOCTYPE name> is read");
        refusal.line = int(QStringView(text).left(at).count(QLatin1Char('\n'))) + 1;
        return refusal;
    }
    return XmlRefusal();
}

} // namespace

XmlRefusal checkXmlDocumentType(const QByteArray &bytes)
{
    QTextCodec *codec = readerCodec(bytes);
    // Nearly every file is UTF-8 without a document type, which then shows
    // in its bytes as in its text.
    if (codec->mibEnum() == 106 && !bytes.contains("<!DOCTYPE"))
        return checkAttributeCounts(bytes.constData(), bytes.size());
    const QString text = codec->toUnicode(bytes);
    const XmlRefusal refusal = checkDocumentTypes(text);
    return refusal.refused() ? refusal : checkAttributeCounts(text.utf16(), text.size());
}

XmlText readableXmlText(const QByteArray &bytes)
{
    XmlText result;
    result.text = readerCodec(bytes)->toUnicode(bytes);
    result.refusal = checkDocumentTypes(result.text);
    if (result.refusal.refused()) {
        result.text.clear();
        return result;
    }
    QChar *text = result.text.data();
    findCrowdedTags(result.text.utf16(), result.text.size(), [&result, text](qsizetype start, qsizetype end, int line) {
        if (result.crowded++ == 0)
            result.firstCrowdedLine = line;
        // A self-closing tag goes whole; another keeps its name, so that
        // its end tag still closes it.
        qsizetype from = start;
        if (end >= result.text.size() || text[end - 1] != QLatin1Char('/')) {
            for (++from; from < end && !isXmlSpace(text[from]) && text[from] != QLatin1Char('/'); ++from) {
            }
        }
        for (qsizetype at = from; at < end; ++at) {
            if (text[at] != QLatin1Char('\n'))
                text[at] = QLatin1Char(' ');
        }
        // A whole tag blanked leaves no '>' either.
        if (from == start && end < result.text.size())
            text[end] = QLatin1Char(' ');
        return true;
    });
    return result;
}

} // namespace qel

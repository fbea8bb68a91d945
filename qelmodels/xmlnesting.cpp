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

XmlRefusal scan(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    XmlRefusal refusal;
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > maxXmlNesting) {
            refusal.reason = QStringLiteral("elements nest deeper than %1 levels").arg(maxXmlNesting);
            refusal.line = int(reader.lineNumber());
            return refusal;
        }
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    if (reader.hasError()) {
        refusal.reason = reader.errorString();
        refusal.line = int(reader.lineNumber());
        refusal.column = int(reader.columnNumber());
    }
    return refusal;
}

} // namespace

XmlRefusal readXmlDocument(const QByteArray &bytes, QDomDocument *document)
{
    XmlRefusal refusal = checkXmlDocumentType(bytes);
    if (!refusal.refused())
        refusal = scan(bytes);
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

XmlRefusal checkXmlDocumentType(const QByteArray &bytes)
{
    static const char doctype[] = "<!DOCTYPE";
    QTextCodec *codec = readerCodec(bytes);
    // Nearly every file is UTF-8 without a document type, which then shows
    // in its bytes as in its text.
    if (codec->mibEnum() == 106 && !bytes.contains(doctype))
        return XmlRefusal();
    const QString text = codec->toUnicode(bytes);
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

} // namespace qel

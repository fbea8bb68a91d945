#include "xmlnesting.h"

#include <QDomDocument>
#include <QIODevice>
#include <QXmlStreamReader>

namespace qel {

namespace {

// The first file or identifier outside the document that the DTD just read
// names: its external subset, or an external entity. The reader never
// reads them, and leaves the references to them, and every declaration
// after an external parameter entity, unexpanded.
QString outsideReference(const QXmlStreamReader &reader)
{
    if (!reader.dtdSystemId().isEmpty())
        return reader.dtdSystemId().toString();
    if (!reader.dtdPublicId().isEmpty())
        return reader.dtdPublicId().toString();
    const QXmlStreamEntityDeclarations entities = reader.entityDeclarations();
    for (const QXmlStreamEntityDeclaration &entity : entities) {
        if (!entity.systemId().isEmpty())
            return entity.systemId().toString();
        if (!entity.publicId().isEmpty())
            return entity.publicId().toString();
    }
    return QString();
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
        if (token == QXmlStreamReader::DTD) {
            const QString outside = outsideReference(reader);
            if (!outside.isEmpty()) {
                refusal.reason = QStringLiteral("the DTD refers to \"%1\" outside the file").arg(outside);
                refusal.line = int(reader.lineNumber());
                refusal.column = int(reader.columnNumber());
                return refusal;
            }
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

XmlRefusal readXmlDocument(QIODevice *device, QDomDocument *document)
{
    // Held in memory: both passes read the same bytes, whatever happens to
    // the file meanwhile.
    const QByteArray bytes = device->readAll();
    XmlRefusal refusal = scan(bytes);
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

} // namespace qel

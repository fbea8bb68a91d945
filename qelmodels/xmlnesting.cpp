#include "xmlnesting.h"

#include <QIODevice>
#include <QXmlStreamReader>

namespace qel {

XmlRefusal prescanXml(QIODevice *device)
{
    const qint64 start = device->pos();
    QXmlStreamReader reader(device);
    reader.setNamespaceProcessing(false);
    XmlRefusal refusal;
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > maxXmlNesting) {
            refusal.reason = QStringLiteral("elements nest deeper than %1 levels").arg(maxXmlNesting);
            refusal.line = int(reader.lineNumber());
            break;
        }
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    if (!refusal.refused() && reader.hasError()) {
        refusal.reason = reader.errorString();
        refusal.line = int(reader.lineNumber());
        refusal.column = int(reader.columnNumber());
    }
    device->seek(start);
    return refusal;
}

} // namespace qel

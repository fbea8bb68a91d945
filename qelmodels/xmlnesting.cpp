#include "xmlnesting.h"

#include <QIODevice>
#include <QXmlStreamReader>

namespace qel {

int lineBeyondXmlNesting(QIODevice *device)
{
    const qint64 start = device->pos();
    QXmlStreamReader reader(device);
    int depth = 0;
    int line = 0;
    while (!reader.atEnd() && line == 0) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maxXmlNesting)
                line = int(reader.lineNumber());
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    device->seek(start);
    return line;
}

} // namespace qel

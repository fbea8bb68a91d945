/*
 * Writes a log as one text file, with the component versions first, then the export time and the
 * log text; without a target path it returns false before building anything.
 */
#include "logexport.h"

#include "componentversionblock.h"
#include "exportpath.h"

#include <QDateTime>
#include <QTextStream>

namespace Pelmora {

bool exportLogText(PresentationManager &manager, const QString &text, const QString &fileName,
                   const QString &destination, const QString &format)
{
    const QString path = exportTarget(fileName, destination, format, ExportSuffix::LowerCaseFormat);
    if (path.isEmpty())
        return false;

    QString body;
    QTextStream stream(&body);
    writeComponentVersionBlock(stream, manager);
    stream << "\n\nExported Date/Time: "
           << QDateTime::currentDateTime().toString(QStringLiteral("ddd MMMM d hh:mm:ss t yyyy")) << "\n\n"
           << text << '\n';
    stream.flush();
    // The three bytes are the UTF-8 byte order mark, which toUtf8() does not add.
    return saveExportFile(path, QByteArray("\xef\xbb\xbf") + body.toUtf8());
}

} // namespace Pelmora

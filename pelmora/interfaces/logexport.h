#pragma once

#include <QString>

namespace Pelmora {

class PresentationManager;

// Writes a log viewer's text to destination/fileName, with "." and the
// format in lower case unless the name ends with it (exportTarget): UTF-8
// with a byte-order mark, the component version table, two line breaks,
// the export time, two line breaks, the text and a line break. False, with
// nothing written, for a file name that would leave the destination or
// when the file cannot be written.
bool exportLogText(PresentationManager &manager, const QString &text, const QString &fileName,
                   const QString &destination, const QString &format);

} // namespace Pelmora

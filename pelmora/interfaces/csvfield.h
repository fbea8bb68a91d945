#pragma once

#include "pelmora_export.h"

#include <QString>

namespace Pelmora {

// One field of a comma-separated export (RFC 4180), the one writer of
// every CSV file the program makes: the text as it is, or quoted with its
// quotes doubled when it holds a comma, a quote or a line break, so that
// every reader sees one field. A text that a spreadsheet would run as a
// formula is written as text: an apostrophe before it, and quoted. That is
// judged by the first character a spreadsheet sees, past white space of
// any kind and the invisible format and control characters it passes over
// (a line feed, a byte-order mark, a zero-width space): "=", "+", "-", "@",
// a tab or a carriage return. Numbers ("-3.5", "1e-3", "40%") and the
// placeholder "---" stay as they are.
PELMORA_EXPORT QString csvField(const QString &text);

} // namespace Pelmora

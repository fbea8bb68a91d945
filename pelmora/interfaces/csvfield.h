#pragma once

#include "pelmora_export.h"

#include <QString>

namespace Pelmora {

// One field of a comma-separated export (RFC 4180): the text as it is, or
// quoted with its quotes doubled when it holds a comma, a quote or a line
// break, so that every reader sees one field.
PELMORA_EXPORT QString csvField(const QString &text);

} // namespace Pelmora

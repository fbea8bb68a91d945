#pragma once

#include "qeldpoints_export.h"

#include <QVariant>

namespace qel {

class DPointObject;

// A text typed by a user turned into a value of the point's type (read with
// the default locale): invalid when it does not read as one; any value that
// is not a text, and any value for text and event points, comes back
// unchanged. An IPv4 point takes a dotted address a.b.c.d.
QELDPOINTS_EXPORT QVariant checkDPointType(QVariant value, const DPointObject &point);

} // namespace qel

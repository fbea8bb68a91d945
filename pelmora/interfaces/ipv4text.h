#pragma once

#include "pelmora_export.h"

#include <QString>

namespace Pelmora {

// Dotted IPv4 texts as the settings store and the unit's records take them:
// exactly four decimal numbers 0 to 255 joined by dots, without leading
// zeros, signs, spaces or anything before or after them.
PELMORA_EXPORT bool isDottedIpv4(const QString &text);

// A dotted IPv4 text whose bits are ones followed only by zeros
// (0.0.0.0 and 255.255.255.255 included).
PELMORA_EXPORT bool isContiguousNetmask(const QString &text);

// A mask an interface of the unit's network can have: contiguous, with a
// network part and a host part, so neither 0.0.0.0 nor 255.255.255.255.
PELMORA_EXPORT bool isInterfaceNetmask(const QString &text);

} // namespace Pelmora

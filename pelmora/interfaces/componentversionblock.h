#pragma once

#include "pelmora_export.h"

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
class QTextStream;
QT_END_NAMESPACE

namespace Pelmora {

class PresentationManager;

// The component version table that opens the log, event-log and metering
// exports: one line of the horizontal header texts, then one line per row
// with the display text of every cell. Every field, the last of a line too,
// is followed by ","; each line ends with "\n". Fields are quoted as
// comma-separated files require. A null model writes nothing. The caller
// chooses the stream's codec.
PELMORA_EXPORT void writeComponentVersionBlock(QTextStream &stream, const QAbstractItemModel *versions);

// The same for the version table of the registered About presenter;
// nothing when there is none.
PELMORA_EXPORT void writeComponentVersionBlock(QTextStream &stream, PresentationManager &manager);

} // namespace Pelmora

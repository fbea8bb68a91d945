#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>

namespace Pelmora {

// One key of an alarm sort: compare the cells of a source column by the
// given kind, in the key's own direction.
struct ColumnRoleOrder
{
    // Key kinds besides the plain display value (0).
    static constexpr int SeverityKey = 300; // the severity role's integer
    static constexpr int DateTimeKey = 302; // the display text read as a date-time

    int column = 0;
    int role = 0;
    Qt::SortOrder order = Qt::AscendingOrder;
};

// The keys applied, in order, when the proxy sorts on a column.
using ColumnSortDescription = QHash<int, QList<ColumnRoleOrder>>;

} // namespace Pelmora

Q_DECLARE_METATYPE(Pelmora::ColumnRoleOrder)

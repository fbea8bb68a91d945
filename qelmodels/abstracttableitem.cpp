/*
 * Rows are created without a QObject parent that would delete them.
 */
#include "abstracttableitem.h"

namespace QelModels {

AbstractTableItem::AbstractTableItem()
    : QObject(nullptr)
{
}

AbstractTableItem::~AbstractTableItem() = default;

} // namespace QelModels

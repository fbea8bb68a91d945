/*
 * Defaults for subclasses that override nothing optional: no columns, no role values, and a
 * requested column count is ignored.
 */
#include "modelitemdata.h"

namespace qel {

ModelItemData::ModelItemData(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<ModelItemData *>();
}

ModelItemData::~ModelItemData() = default;

void ModelItemData::setColumnCount(int)
{
}

int ModelItemData::columnCount() const
{
    return 0;
}

QVariant ModelItemData::roleData(int) const
{
    return {};
}

} // namespace qel

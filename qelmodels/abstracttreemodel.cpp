/*
 * Triggers the QML type registration on construction; reset() changes no data but makes views
 * fetch everything again.
 */
#include "abstracttreemodel.h"

#include "qmlregistration.h"

namespace QelModels {

AbstractTreeModel::AbstractTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
{
    registerQmlTypes();
}

AbstractTreeModel::~AbstractTreeModel() = default;

void AbstractTreeModel::reset()
{
    beginResetModel();
    endResetModel();
}

} // namespace QelModels

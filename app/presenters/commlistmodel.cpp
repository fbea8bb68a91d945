/*
 * Gives the communication cards list two columns and adds its own two roles to Qt's default role
 * names.
 */
#include "commlistmodel.h"

namespace App {

CommListModel::CommListModel(QObject *parent)
    : TableModel(2, parent)
{
}

CommListModel::~CommListModel() = default;

QHash<int, QByteArray> CommListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
    names.insert(NameRole, "name");
    names.insert(StatusRole, "status");
    return names;
}

} // namespace App

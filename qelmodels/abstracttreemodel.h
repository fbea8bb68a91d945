#pragma once

#include "qelmodels_export.h"

#include <QAbstractItemModel>

namespace QelModels {

// Base of the tree models of items; adds the tree role numbers.
class QELMODELS_EXPORT AbstractTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Roles {
        LevelRole = Qt::UserRole + 100,        // 356: the node's level
        IsExpandableRole = Qt::UserRole + 101, // 357: whatever the item stored
        IsExpandedRole = Qt::UserRole + 102    // 358: the node's expanded flag
    };
    Q_ENUM(Roles)

    explicit AbstractTreeModel(QObject *parent = nullptr);
    ~AbstractTreeModel() override;

    Q_INVOKABLE int rowIndex(const QModelIndex &index) const { return index.row(); }
    Q_INVOKABLE void reset();
};

} // namespace QelModels

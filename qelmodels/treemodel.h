#pragma once

#include "abstracttreemodel.h"
#include "qelmodels_export.h"

#include <QHash>
#include <QVector>

namespace QelModels {

class AbstractTreeItem;
class TreeItem;

// A tree of owned items with a fixed column count and one header value per
// section and role.
class QELMODELS_EXPORT TreeModel : public AbstractTreeModel
{
    Q_OBJECT
public:
    explicit TreeModel(int columns, QObject *parent = nullptr);
    ~TreeModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QModelIndex index(int row, int column,
                                  const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QModelIndex parent(const QModelIndex &index) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE bool setData(const QModelIndex &index, const QVariant &value,
                             int role = Qt::EditRole) override;
    // The orientation is ignored; storing announces nothing.
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

    // Takes ownership of item. False, leaving the item to the caller, for a
    // null item or a row outside 0..rowCount(parent).
    bool insertChild(const QModelIndex &parent, int row, QelModels::AbstractTreeItem *item);
    bool appendChild(const QModelIndex &parent, QelModels::AbstractTreeItem *item);
    // Unlinks the row's item without deleting it: the caller owns it then.
    // False for an invalid index.
    bool removeRow(const QModelIndex &index);
    // The item of a valid index, else the root.
    QelModels::AbstractTreeItem *itemAt(const QModelIndex &index) const;

public Q_SLOTS:
    void handleItemChanged(QelModels::AbstractTreeItem *item, int column);

private:
    void watch(AbstractTreeItem *item, bool on);

    TreeItem *m_root; // owned
    QVector<QHash<int, QVariant>> m_headers;
};

} // namespace QelModels

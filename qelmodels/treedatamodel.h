#pragma once

#include "qelmodels_export.h"

#include <QAbstractItemModel>
#include <QVector>

namespace qel {

class TreeDataItem;

// A tree filled from plain variant lists and maps (initModel), for QML.
// Each node carries optional item data with its column values; the
// invisible root's item data holds the header values and sets the column
// count.
class QELMODELS_EXPORT TreeDataModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum TreeDataItemRoles {
        EditRole = Qt::EditRole,
        LevelRole = Qt::UserRole + 100,   // 356: the node's level, top-level rows 0
        IsExpandedRole = Qt::UserRole + 101, // 357: the node's expanded flag
        ItemDataRole = Qt::UserRole + 102,   // 358: the node's ModelItemData*
        DPointObjectRole = Qt::UserRole + 103,
        DPointDefRole = Qt::UserRole + 104,
        DescriptionRole = Qt::UserRole + 105,
        WorksheetRole = Qt::UserRole + 106   // 362: passed to the item data
    };
    Q_ENUM(TreeDataItemRoles)

    explicit TreeDataModel(QObject *parent = nullptr);
    ~TreeDataModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QModelIndex index(int row, int column,
                                  const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QModelIndex parent(const QModelIndex &index) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE bool setData(const QModelIndex &index, const QVariant &value,
                             int role = Qt::EditRole) override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    // Replaces the tree by an empty root without columns (a model reset).
    void clear();
    // model: list of maps with "name" and "type" per column; data: list of
    // row maps keyed by column name, each with an optional "items" list of
    // child rows; header_data: list of header values by column.
    Q_INVOKABLE void initModel(const QVariant &model, const QVariant &data,
                               const QVariant &header_data);
    Q_INVOKABLE void initModel(const QVariant &model, const QVariant &data);
    // Appends rows under parent; only columns of type "text" are filled.
    void fillItems(const QList<QVariant> &rows, const QModelIndex &parent,
                   const QVector<QString> &types);
    void setColumnCount(int count, const QModelIndex &parent = QModelIndex());
    // The node of a valid index, else the root.
    TreeDataItem *dataItem(const QModelIndex &index) const;
    QVector<QString> columnNames() const { return m_columnNames; }

    Q_INVOKABLE int rowIndex(const QModelIndex &index) const { return index.row(); }
    Q_INVOKABLE bool isValid(const QModelIndex &index) const;
    Q_INVOKABLE QVariantList findItems(const QString &text, Qt::MatchFlags flags,
                                       int column = 0) const;
    Q_INVOKABLE void reset();
    Q_INVOKABLE int filterColumn() const { return m_filterColumn; }

public Q_SLOTS:
    void onDataChanged(int column, int role);

private:
    void replaceRoot(int columns);

    TreeDataItem *m_root = nullptr; // owned
    int m_filterColumn = 0;
    QVector<QString> m_columnNames;
};

} // namespace qel

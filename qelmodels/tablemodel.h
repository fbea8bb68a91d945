#pragma once

#include "abstracttablemodel.h"
#include "qelmodels_export.h"

#include <QHash>
#include <QList>
#include <QVector>

namespace QelModels {

class AbstractTableItem;

// A flat table of owned row items with a column count fixed at
// construction and one header value per section and role.
class QELMODELS_EXPORT TableModel : public AbstractTableModel
{
    Q_OBJECT
public:
    explicit TableModel(int columns, QObject *parent = nullptr);
    ~TableModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE bool setData(const QModelIndex &index, const QVariant &value,
                             int role = Qt::EditRole) override;
    // The orientation is ignored: both read the same per-section values.
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    // Stores without announcing; views see the value after the next
    // handleLanguageChanged() or reset.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

    // Takes ownership of item. Returns false, and leaves the item to the
    // caller, for a null item or a row outside 0..rowCount().
    bool insertRow(int row, QelModels::AbstractTableItem *item);
    bool appendRow(QelModels::AbstractTableItem *item);
    // Removes and deletes the row's item; false for a row out of range.
    bool removeRow(int row);
    void clear();
    // The row's item, or null for a row out of range.
    QelModels::AbstractTableItem *itemAt(int row) const;

public Q_SLOTS:
    void handleItemChanged(QelModels::AbstractTableItem *item, int column);

private:
    int rowOf(const AbstractTableItem *item) const;

    QVector<QHash<int, QVariant>> m_headers;
    QList<AbstractTableItem *> m_rows; // owned
    // Row of each item for handleItemChanged; rebuilt on demand after a
    // change other than an append.
    mutable QHash<const AbstractTableItem *, int> m_rowIndex;
    mutable bool m_rowIndexValid = false;
};

} // namespace QelModels

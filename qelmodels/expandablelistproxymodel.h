#pragma once

#include "qelmodels_export.h"

#include <QAbstractProxyModel>
#include <QVector>

namespace qel {

// Number of rows visible under parent: its children, plus, for each child
// whose expanded flag (role 357) is set, the rows visible under that child.
QELMODELS_EXPORT int calculateRowCount(QAbstractItemModel *model, QModelIndex parent);

// Shows a tree as the flat list an expandable tree view draws: a row is
// followed by its children while its expanded flag (role 357) is set. The
// tree is walked lazily, one visible row at a time, and the source index of
// every visible row reached so far is cached.
class QELMODELS_EXPORT ExpandableListProxyModel : public QAbstractProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *sourceModel READ sourceModel WRITE setSourceModel
                   NOTIFY modelChanged)
public:
    // The proxy becomes a child of source, so it goes with its source.
    explicit ExpandableListProxyModel(QAbstractItemModel *source = nullptr);
    ~ExpandableListProxyModel() override;

    void setSourceModel(QAbstractItemModel *model) override;

    Q_INVOKABLE QModelIndex index(int row, int column,
                                  const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QModelIndex parent(const QModelIndex &index) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE bool setData(const QModelIndex &index, const QVariant &value,
                             int role = Qt::EditRole) override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    Q_INVOKABLE QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    // Invalid for a row hidden under a collapsed row.
    Q_INVOKABLE QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;

    // The source index of the visible row after index; invalid at the end.
    QModelIndex next(const QModelIndex &index) const;

    Q_INVOKABLE int rowIndex(const QModelIndex &index) const { return index.row(); }
    Q_INVOKABLE QObject *filterModel() const { return sourceModel(); }
    Q_INVOKABLE void reset();

public Q_SLOTS:
    // Drops the cache from the changed row on and tells views to read the
    // list again.
    void modelDataChanged(const QModelIndex &topLeft);
    void modelDataChanged();

Q_SIGNALS:
    void modelChanged();

private:
    // Extends the cache until it holds more than row entries; false when the
    // list ends first.
    bool reach(int row) const;
    void dropCache();
    void prepareLayoutChange();
    // Keeps the first keep cache entries (none for keep <= 0), moves the
    // persistent indexes to their rows' new places and emits layoutChanged.
    void finishLayoutChange(int keep);

    mutable QVector<QModelIndex> m_cache;
    mutable int m_rowCount = -1;
    QVector<QMetaObject::Connection> m_connections;
    // Persistent indexes across a layout change, with the source rows
    // they showed.
    QModelIndexList m_heldProxy;
    QVector<QPersistentModelIndex> m_heldSource;
};

} // namespace qel

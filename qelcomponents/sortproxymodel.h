#pragma once

#include "qelcomponents_export.h"

#include <QSortFilterProxyModel>

namespace qel {

// Sorts and filters a table model by column for QML lists.
class QELCOMPONENTS_EXPORT SortProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant sortModel READ sortModel WRITE setSortModel NOTIFY sortModelChanged)
public:
    explicit SortProxyModel(QObject *parent = nullptr);
    ~SortProxyModel() override;

    QVariant sortModel() const;
    void setSourceModel(QAbstractItemModel *model) override;

    // Column -1 restores the source order.
    Q_INVOKABLE void sortColumn(int column, bool ascending);
    // Case-insensitive regular expression on one column.
    Q_INVOKABLE void filterColumn(int column, const QString &regExp);
    Q_INVOKABLE QVariant item(int row, int column, int role = Qt::DisplayRole) const;
    Q_INVOKABLE int getSourceRowIndex(int proxyRowIndex) const;
    Q_INVOKABLE int getProxyRowIndex(int sourceRowIndex) const;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;

public Q_SLOTS:
    // A null, non-model or unchanged value is ignored.
    void setSortModel(const QVariant &model);

Q_SIGNALS:
    void sortModelChanged(const QVariant &sortModel);

private:
    // Sorts again by the current column. The base class finds the source
    // column of a sort through its first row, so a sort chosen while the
    // source had no rows or no such column is otherwise never applied.
    void resort();

    QMetaObject::Connection m_reset;
    QMetaObject::Connection m_columns;
    QMetaObject::Connection m_firstRows;
};

} // namespace qel

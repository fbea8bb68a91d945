#pragma once

#include "qelcomponents_export.h"

#include <QIdentityProxyModel>

namespace qel {

// Shows the first 20 columns of a table as roles "c0" ... "c19" (256 to 275),
// since QML delegates read roles, not columns.
class QELCOMPONENTS_EXPORT ColumnRolesProxyModel : public QIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *sourceModel READ sourceModel WRITE setSourceModel NOTIFY modelChanged)
public:
    enum { ColumnRoleStart = 256, ColumnRoleCount = 20, ColumnRoleEnd = ColumnRoleStart + ColumnRoleCount - 1 };

    ColumnRolesProxyModel();
    ~ColumnRolesProxyModel() override;

    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // Calls the source's own item(row, column, role), so that over a sort
    // proxy rows count in sorted order.
    Q_INVOKABLE QVariant item(int row, int column, int role = Qt::DisplayRole) const;

Q_SIGNALS:
    void modelChanged();
};

} // namespace qel

/*
 * Passes a source model through unchanged and adds roles that each read the display text of one
 * column in the same row. The added roles are answered in data, while headers, counts and other
 * roles go to the source. With no source set, data and headers are empty and the counts are zero.
 */
#include "columnrolesproxymodel.h"

namespace qel {

ColumnRolesProxyModel::ColumnRolesProxyModel()
{
    // A change of source, also one made through the base class, thus reaches the notify signal of
    // the redeclared property.
    connect(this, &QAbstractProxyModel::sourceModelChanged, this, &ColumnRolesProxyModel::modelChanged);
}

ColumnRolesProxyModel::~ColumnRolesProxyModel() = default;

QHash<int, QByteArray> ColumnRolesProxyModel::roleNames() const
{
    // Qt's default names, whatever the source says, plus the column roles.
    QHash<int, QByteArray> names{{Qt::DisplayRole, "display"}, {Qt::DecorationRole, "decoration"},
                                 {Qt::EditRole, "edit"},       {Qt::ToolTipRole, "toolTip"},
                                 {Qt::StatusTipRole, "statusTip"}, {Qt::WhatsThisRole, "whatsThis"}};
    for (int role = ColumnRoleStart; role <= ColumnRoleEnd; ++role)
        names.insert(role, "c" + QByteArray::number(role - ColumnRoleStart));
    return names;
}

QVariant ColumnRolesProxyModel::data(const QModelIndex &index, int role) const
{
    if (!sourceModel())
        return {};
    const QModelIndex source = mapToSource(index);
    // Role 259 reads column 3, as 259 - 256 = 3. The range begins at Qt::UserRole, so a source's
    // own roles 256 to 275 cannot be read here.
    if (role >= ColumnRoleStart && role <= ColumnRoleEnd) {
        const int column = role - ColumnRoleStart;
        // A column the source lacks gives an invalid index and so an empty value.
        const QModelIndex cell = source.column() == column ? source : source.sibling(source.row(), column);
        return cell.isValid() ? sourceModel()->data(cell, Qt::DisplayRole) : QVariant();
    }
    return sourceModel()->data(source, role);
}

QVariant ColumnRolesProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return sourceModel() ? sourceModel()->headerData(section, orientation, role) : QVariant();
}

// The parent is mapped to the source, so a tree source is counted at the
// right node instead of being handed an index of another model.
int ColumnRolesProxyModel::rowCount(const QModelIndex &parent) const
{
    return sourceModel() ? QIdentityProxyModel::rowCount(parent) : 0;
}

int ColumnRolesProxyModel::columnCount(const QModelIndex &parent) const
{
    return sourceModel() ? QIdentityProxyModel::columnCount(parent) : 0;
}

QVariant ColumnRolesProxyModel::item(int row, int column, int role) const
{
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return {};
    QVariant result;
    // Looked up by name at run time, so a source without an invokable item taking three ints gives
    // an empty value. Row and column are passed on unmapped.
    if (!QMetaObject::invokeMethod(source, "item", Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                                   Q_ARG(int, row), Q_ARG(int, column), Q_ARG(int, role)))
        return {};
    return result;
}

} // namespace qel

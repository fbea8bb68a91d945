/*
 * Narrows a menu history table to the rows of one tab and drops the tab column from view. Rows are
 * matched on the source's untranslated text; translation happens only when data() is read through
 * the proxy. Since filtering shifts row numbers, sourceRow() and proxyRow() convert between the
 * two.
 */
#include "menufiltermodel.h"

#include "menuhistorymodel.h"

#include <QCoreApplication>

namespace Pelmora {

MenuFilterModel::MenuFilterModel(QObject *parent)
    : QelModels::FilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

MenuFilterModel::~MenuFilterModel() = default;

void MenuFilterModel::setFilter(const QString &section)
{
    m_filter = section;
    invalidateFilter();
}

int MenuFilterModel::sourceRow(int proxyRow) const
{
    return mapToSource(index(proxyRow, 0)).row();
}

int MenuFilterModel::proxyRow(int sourceRow) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return -1;
    // A row the filter hides maps to an invalid index, whose row is -1, as without a source.
    return mapFromSource(source->index(sourceRow, 0)).row();
}

QVariant MenuFilterModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const QModelIndex source = mapToSource(index);
    const QVariant value = source.data(role);
    // Returned before the translation, which would turn the number into text.
    if (source.column() == MenuHistoryModel::PressesColumn)
        return value;
    return QCoreApplication::translate("Shell", value.toString().toUtf8().constData());
}

bool MenuFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return false;
    return source->index(sourceRow, MenuHistoryModel::TabColumn, sourceParent).data(Qt::DisplayRole).toString()
           == m_filter;
}

bool MenuFilterModel::filterAcceptsColumn(int sourceColumn, const QModelIndex &) const
{
    return sourceColumn != MenuHistoryModel::TabColumn;
}

} // namespace Pelmora

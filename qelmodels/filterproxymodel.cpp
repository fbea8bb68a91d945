/*
 * Decides which source rows stay by comparing the filter text with the key column's value under
 * the chosen role. Each setter stores a changed setting, emits its signal and then invalidates the
 * base class, which makes it ask filterAcceptsRow afresh. setSourceModel notes whether the source
 * is a tree, and only then does that test descend into children.
 */
#include "filterproxymodel.h"

#include "logging.h"
#include "treedatamodel.h"

namespace QelModels {

FilterProxyModel::FilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

FilterProxyModel::~FilterProxyModel() = default;

void FilterProxyModel::setFilterText(const QString &text)
{
    // An equal value stops here, so a QML binding that writes the same text again does not run the
    // filter again.
    if (text == m_filterText)
        return;
    m_filterText = text;
    // Emitted before invalidate(), so a slot called directly still meets the rows already mapped
    // for the old text.
    Q_EMIT filterTextChanged();
    invalidate();
}

void FilterProxyModel::setFilterMode(int mode)
{
    if (mode == m_filterMode)
        return;
    m_filterMode = mode;
    Q_EMIT filterModeChanged();
    invalidate();
}

void FilterProxyModel::setFilterRole(int role)
{
    if (role == m_filterRole)
        return;
    m_filterRole = role;
    Q_EMIT filterRoleChanged();
    invalidate();
}

void FilterProxyModel::setSourceModel(QAbstractItemModel *model)
{
    // Set before the base class takes the model: its reset makes views ask for rows at once, and
    // filterAcceptsRow needs the flag by then.
    m_sourceIsTree = qobject_cast<qel::TreeDataModel *>(model) != nullptr;
    QSortFilterProxyModel::setSourceModel(model);
}

bool FilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_filterText.isEmpty())
        return true;
    const QAbstractItemModel *source = sourceModel();
    const QModelIndex cell = source->index(sourceRow, filterKeyColumn(), sourceParent);
    const QString text = source->data(cell, m_filterRole).toString();
    if (m_filterMode == ExactMatch) {
        if (text == m_filterText)
            return true;
    } else if (text.contains(m_filterText, Qt::CaseInsensitive)) {
        return true;
    }
    // Without a valid key cell there are no children to look at; walking
    // from an invalid index would start again at the top level.
    if (!m_sourceIsTree || !cell.isValid())
        return false;
    const int children = source->rowCount(cell);
    for (int child = 0; child < children; ++child) {
        // Depth first, ending at the first hit. With the text "ab", a row "x" stays for its child
        // "Cab", while a child "y" beside it goes: ancestors and siblings are not looked at.
        if (filterAcceptsRow(child, cell))
            return true;
    }
    return false;
}

int FilterProxyModel::rowCount(const QModelIndex &parent) const
{
    return QSortFilterProxyModel::rowCount(parent);
}

int FilterProxyModel::columnCount(const QModelIndex &parent) const
{
    return QSortFilterProxyModel::columnCount(parent);
}

QModelIndex FilterProxyModel::index(int row, int column, const QModelIndex &parent) const
{
    return QSortFilterProxyModel::index(row, column, parent);
}

QModelIndex FilterProxyModel::parent(const QModelIndex &index) const
{
    return QSortFilterProxyModel::parent(index);
}

QModelIndex FilterProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    return QSortFilterProxyModel::mapFromSource(sourceIndex);
}

QVariant FilterProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

QVariant FilterProxyModel::data(const QModelIndex &index, int role) const
{
    return QSortFilterProxyModel::data(index, role);
}

bool FilterProxyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    return QSortFilterProxyModel::setData(index, value, role);
}

QVariant FilterProxyModel::data(int row, int role) const
{
    return data(index(row, 0, QModelIndex()), role);
}

bool FilterProxyModel::isValid(const QModelIndex &index) const
{
    // Looks at the index alone: one of another model passes too.
    return index.row() >= 0 && index.column() >= 0 && index.model();
}

void FilterProxyModel::printIndex(const QModelIndex &index) const
{
    const QAbstractItemModel *model = index.model();
    // Asks the index's own model, so source indexes can be printed as well as this proxy's.
    const QModelIndex parentIndex = model ? model->parent(index) : QModelIndex();
    const QVariant value = model ? model->data(index, Qt::DisplayRole) : QVariant();
    qCDebug(lcQelModels).nospace() << "index " << index << "parent " << parentIndex << "data "
                                   << value << '\n';
}

void FilterProxyModel::reset()
{
    beginResetModel();
    endResetModel();
}

void FilterProxyModel::forceSort()
{
    sort(sortColumn(), sortOrder());
}

} // namespace QelModels

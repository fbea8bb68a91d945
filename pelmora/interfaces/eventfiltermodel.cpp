/*
 * Hides rows whose display text in some column equals a text excluded for that column. The
 * exclusions are kept per column and read by filterAcceptsRow; changing them does not refilter by
 * itself, so a caller makes its changes and then calls refilter.
 */
#include "eventfiltermodel.h"

namespace Pelmora {

EventFilterModel::EventFilterModel(QObject *parent)
    : QelModels::FilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

EventFilterModel::~EventFilterModel() = default;

void EventFilterModel::addExcluded(int column, const QString &text)
{
    QStringList &texts = m_excluded[column];
    if (!texts.contains(text))
        texts.append(text);
}

void EventFilterModel::removeExcluded(int column, const QString &text)
{
    auto it = m_excluded.find(column);
    if (it == m_excluded.end())
        return;
    it->removeAll(text);
    // An emptied column is dropped so that filterAcceptsRow no longer fetches its cell for each
    // row.
    if (it->isEmpty())
        m_excluded.erase(it);
}

bool EventFilterModel::isExcluded(int column, const QString &text) const
{
    return m_excluded.value(column).contains(text);
}

void EventFilterModel::clearExcluded()
{
    m_excluded.clear();
}

void EventFilterModel::refilter()
{
    invalidateFilter();
}

bool EventFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return false;
    // One match hides the row. Whole texts are compared, case included: excluding "Door" keeps
    // "Door 2".
    for (auto it = m_excluded.cbegin(); it != m_excluded.cend(); ++it) {
        const QString text = source->index(sourceRow, it.key(), sourceParent).data(Qt::DisplayRole).toString();
        if (it->contains(text))
            return false;
    }
    return true;
}

} // namespace Pelmora

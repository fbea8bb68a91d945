/*
 * Offers the event table through a filter model that hides rows by the text a column shows. init()
 * sets the source table, then rebuildFilter() copies the values of each filter type into
 * m_offered. The screens then name a value by its position in that copy, and setFilter() and
 * isFilterSet() turn the position back into the text the filter model works with. After a run of
 * setFilter() calls, completeFilterChange() has the model filter again.
 */
#include "iupseventlogpresenter.h"

#include "eventfiltermodel.h"
#include "presenterregistration.h"

#include <algorithm>

namespace Pelmora {

IUpsEventLogPresenter::IUpsEventLogPresenter()
    : m_filter(new EventFilterModel(this))
{
    registerPresenterType<IUpsEventLogPresenter>("IUpsEventLogPresenter");
}

IUpsEventLogPresenter::~IUpsEventLogPresenter() = default;

void IUpsEventLogPresenter::init()
{
    QelModels::AbstractTableModel *events = upsEventLogModel();
    if (!events)
        return;
    m_filter->setSourceModel(events);
    m_filter->setDynamicSortFilter(true);
    rebuildFilter();
}

void IUpsEventLogPresenter::handleLanguageChanged()
{
    if (QelModels::AbstractTableModel *events = upsEventLogModel())
        events->handleLanguageChanged();
}

QAbstractItemModel *IUpsEventLogPresenter::eventFilterListModel()
{
    return m_filter;
}

QStringList IUpsEventLogPresenter::filterNames(int)
{
    return {};
}

QHash<int, QByteArray> IUpsEventLogPresenter::filterTypes()
{
    return {};
}

QList<int> IUpsEventLogPresenter::sectionSizes() const
{
    return m_sectionSizes;
}

void IUpsEventLogPresenter::setSectionSizes(const QList<int> &sizes)
{
    // An unchanged list sends no signal, so a view that writes back the sizes it was just told
    // starts no loop.
    if (sizes == m_sectionSizes)
        return;
    m_sectionSizes = sizes;
    Q_EMIT sectionSizesChanged();
}

QList<int> IUpsEventLogPresenter::doubleRowSectionSizes() const
{
    return m_doubleRowSectionSizes;
}

void IUpsEventLogPresenter::setDoubleRowSectionSizes(const QList<int> &sizes)
{
    if (sizes == m_doubleRowSectionSizes)
        return;
    m_doubleRowSectionSizes = sizes;
    Q_EMIT doubleRowSectionSizesChanged();
}

QList<int> IUpsEventLogPresenter::typeList()
{
    // In key order: a hash's own order changes from run to run.
    QList<int> types = filterTypes().keys();
    std::sort(types.begin(), types.end());
    return types;
}

int IUpsEventLogPresenter::typeCount()
{
    return filterTypes().size();
}

QString IUpsEventLogPresenter::typeToString(int index)
{
    // The local copy keeps the bytes alive while constData() is read; an unknown type gives an
    // empty array and so an empty title.
    const QByteArray title = filterTypes().value(index);
    // Up to the first zero byte.
    return QString::fromLatin1(title.constData());
}

int IUpsEventLogPresenter::filtersCount(int filterType) const
{
    return m_offered.value(filterType).size();
}

QString IUpsEventLogPresenter::filterToString(int filterType, int index) const
{
    return m_offered.value(filterType).value(index);
}

void IUpsEventLogPresenter::setFilter(int filterType, int filter, bool enabled)
{
    // A value that is not offered would exclude the rows with empty cells.
    if (filter < 0 || filter >= filtersCount(filterType))
        return;
    // With "Info" and "Alarm" offered for column 2, setFilter(2, 1, true) excludes "Alarm" there,
    // while position 2 has already been refused.
    const QString text = filterToString(filterType, filter);
    if (enabled)
        m_filter->addExcluded(filterType, text);
    else
        m_filter->removeExcluded(filterType, text);
}

bool IUpsEventLogPresenter::isFilterSet(int filterType, int filter) const
{
    return m_filter->isExcluded(filterType, filterToString(filterType, filter));
}

void IUpsEventLogPresenter::completeFilterChange()
{
    m_filter->refilter();
}

void IUpsEventLogPresenter::rebuildFilter()
{
    // Exclusions go together with the offered values: one whose text is no longer offered could
    // not be lifted through setFilter().
    m_offered.clear();
    m_filter->clearExcluded();
    const QList<int> types = filterTypes().keys();
    for (int type : types)
        m_offered.insert(type, filterNames(type));
    m_filter->refilter();
}

} // namespace Pelmora

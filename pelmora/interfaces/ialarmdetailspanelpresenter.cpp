/*
 * Keeps the alarm selection as a current index and a list of indexes, -1 meaning none, and reports
 * changes through a signal that carries one index.
 */
#include "ialarmdetailspanelpresenter.h"

#include "abstracttablemodel.h"
#include "presenterregistration.h"

namespace Pelmora {

IAlarmDetailsPanelPresenter::IAlarmDetailsPanelPresenter()
{
    registerPresenterType<IAlarmDetailsPanelPresenter>("IAlarmDetailsPanelPresenter");
}

IAlarmDetailsPanelPresenter::~IAlarmDetailsPanelPresenter() = default;

void IAlarmDetailsPanelPresenter::handleLanguageChanged()
{
    if (QelModels::AbstractTableModel *details = alarmDetailsModel())
        details->handleLanguageChanged();
}

void IAlarmDetailsPanelPresenter::setSelectedAlarm(int index)
{
    m_selectedAlarm = index;
    // Selecting 3, then 5, then 3 again leaves 3, 5 in the list.
    if (index == -1)
        m_selection.clear();
    else if (!m_selection.contains(index))
        m_selection.append(index);
    Q_EMIT selectedAlarmChanged(index);
    Q_EMIT commentsChanged();
}

void IAlarmDetailsPanelPresenter::setSelection(const QList<int> &selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    // constLast() needs a non-empty list, so an empty one is reported as -1.
    Q_EMIT selectedAlarmChanged(m_selection.isEmpty() ? -1 : m_selection.constLast());
}

void IAlarmDetailsPanelPresenter::clearSelection()
{
    // Both are reset before the signal, so directly connected slots find nothing selected.
    m_selection.clear();
    m_selectedAlarm = -1;
    Q_EMIT selectedAlarmChanged(-1);
}

} // namespace Pelmora

#include "ialarmlistpanelpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IAlarmListPanelPresenter::IAlarmListPanelPresenter(const IFormatsSettings &formatsSettings)
    : m_formatsSettings(formatsSettings)
{
    registerPresenterType<IAlarmListPanelPresenter>("IAlarmListPanelPresenter");
}

IAlarmListPanelPresenter::~IAlarmListPanelPresenter() = default;

void IAlarmListPanelPresenter::selectAlarm(int index)
{
    if (index == -1)
        m_selection.clear();
    else if (!m_selection.contains(index))
        m_selection.append(index);
}

void IAlarmListPanelPresenter::unselectAlarm(int index)
{
    m_selection.removeAll(index);
}

void IAlarmListPanelPresenter::setSelectedAlarms(const QList<int> &alarms)
{
    m_selection = alarms;
}

void IAlarmListPanelPresenter::clearSelection()
{
    m_selection.clear();
}

} // namespace Pelmora

#pragma once

#include "ipresenter.h"

#include <QList>

namespace Pelmora {

class IFormatsSettings;

// Presenter of the alarm list panel: alarm views, filters and the selection.
class PELMORA_EXPORT IAlarmListPanelPresenter : public IPresenter
{
    Q_OBJECT
public:
    enum Severity { Status = 0, Alarm, Fault, MaxNumSeverity };
    Q_ENUM(Severity)
    enum State { Active = 0, Cleared };
    Q_ENUM(State)
    enum Notification { AlarmNotification = 0, WarningNotification, MessageNotification };
    Q_ENUM(Notification)

    explicit IAlarmListPanelPresenter(const IFormatsSettings &formatsSettings);
    ~IAlarmListPanelPresenter() override;

    // Row numbers of the alarm list model, in the order of selection.
    Q_INVOKABLE QList<int> selection() const { return m_selection; }
    // -1 empties the selection; another row is appended when absent.
    Q_INVOKABLE void selectAlarm(int index);
    Q_INVOKABLE void unselectAlarm(int index);
    Q_INVOKABLE void setSelectedAlarms(const QList<int> &alarms);
    Q_INVOKABLE void clearSelection();

Q_SIGNALS:
    void alarmCountChanged();
    void componentFiltersCountChanged();
    void latchingSupportedChanged();

protected:
    const IFormatsSettings &m_formatsSettings; // not owned

private:
    QList<int> m_selection;
};

} // namespace Pelmora

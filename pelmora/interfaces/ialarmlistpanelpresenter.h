#pragma once

#include "columnroleorder.h"
#include "ipresenter.h"

#include <abstracttablemodel.h>

#include <QAbstractItemModel>
#include <QList>
#include <QTimer>

namespace Pelmora {

class ActiveAlarmFilterModel;
class ActiveFaultFilterModel;
class IFormatsSettings;
class SelectedAlarmFilterModel;
class UnacknowledgedAlarmFilterModel;

// Presenter of the alarm list panel: alarm views, filters and the selection.
class PELMORA_EXPORT IAlarmListPanelPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *alarmListModel READ alarmListModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *activeAlarmListModel READ activeAlarmListModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *selectedAlarmListModel READ selectedAlarmListModel CONSTANT)
    Q_PROPERTY(int alarmCount READ alarmCount NOTIFY alarmCountChanged)
    Q_PROPERTY(int activeAlarmCount READ activeAlarmCount NOTIFY alarmCountChanged)
    Q_PROPERTY(int unacknowledgedFaultCount READ unacknowledgedFaultCount NOTIFY alarmCountChanged)
    Q_PROPERTY(int activeFaultCount READ activeFaultCount NOTIFY alarmCountChanged)
public:
    enum Severity { Status = 0, Alarm, Fault, MaxNumSeverity };
    Q_ENUM(Severity)
    enum State { Active = 0, Cleared };
    Q_ENUM(State)
    enum Notification { AlarmNotification = 0, WarningNotification, MessageNotification };
    Q_ENUM(Notification)

    // formatsSettings must outlive the presenter; the active-alarm view
    // reads its date and time formats when it sorts.
    explicit IAlarmListPanelPresenter(const IFormatsSettings &formatsSettings);
    ~IAlarmListPanelPresenter() override;

    // Gives the four views the alarm table as source. Does nothing while
    // there is no alarm table.
    void init() override;
    void handleLanguageChanged() override;

    // The program's alarm table; none here.
    virtual QelModels::AbstractTableModel *alarmListModel() const;
    virtual QAbstractItemModel *activeAlarmListModel() const;
    virtual QAbstractItemModel *selectedAlarmListModel() const;
    // 0 while there is no alarm table.
    virtual int alarmCount() const;
    virtual int activeAlarmCount() const;
    virtual int unacknowledgedFaultCount() const;
    virtual int activeFaultCount() const;
    // Hands the default sort description to the active-alarm view.
    virtual void setColumnSorting();
    void setColumnSortingList(const ColumnSortDescription &description);

    // Component names offered as filters; each equals the component text of
    // that component's alarms. None here.
    virtual int componentFiltersCount() const;
    virtual QString componentFilterToString(int index) const;

    // Row numbers of the alarm list model, in the order of selection.
    Q_INVOKABLE QList<int> selection() const { return m_selection; }
    // -1 empties the selection; another row is appended when absent.
    Q_INVOKABLE virtual void selectAlarm(int index);
    Q_INVOKABLE virtual void unselectAlarm(int index);
    Q_INVOKABLE virtual void setSelectedAlarms(const QList<int> &alarms);
    Q_INVOKABLE virtual void clearSelection();

    // Filters the active-alarm view again after QML changed its filters.
    Q_INVOKABLE void completeFilterChange();

    ActiveAlarmFilterModel *activeAlarmFilterModel() const { return m_activeAlarms; }
    UnacknowledgedAlarmFilterModel *unacknowledgedAlarmFilterModel() const { return m_unacknowledged; }
    SelectedAlarmFilterModel *selectedAlarmFilterModel() const { return m_selectedAlarms; }
    ActiveFaultFilterModel *activeFaultFilterModel() const { return m_activeFaults; }

public Q_SLOTS:
    // One re-sort 1000 ms after the first of a burst of row changes.
    void startForceSort();

Q_SIGNALS:
    void alarmCountChanged();
    void componentFiltersCountChanged();
    void latchingSupportedChanged();

protected:
    const IFormatsSettings &m_formatsSettings; // not owned

private:
    void fillComponentFilters();

    QList<int> m_selection;
    // Children of the presenter.
    ActiveAlarmFilterModel *m_activeAlarms;
    UnacknowledgedAlarmFilterModel *m_unacknowledged;
    SelectedAlarmFilterModel *m_selectedAlarms;
    ActiveFaultFilterModel *m_activeFaults;
    QTimer m_forceSortTimer;
};

} // namespace Pelmora

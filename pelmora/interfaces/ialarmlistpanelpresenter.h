#pragma once

#include "columnroleorder.h"
#include "ipresenter.h"

#include <abstracttablemodel.h>

#include <QAbstractItemModel>
#include <QList>
#include <QTimer>
#include <QVariantList>

namespace Pelmora {

class ActiveAlarmFilterModel;
class ActiveFaultFilterModel;
class IFormatsSettings;
class SelectedAlarmFilterModel;
class UnacknowledgedAlarmFilterModel;

// Presenter of the alarm list panel: four views of the program's alarm
// table, the selection, the severity and component filters, the default
// multi-key sort, the alarm counters and the column widths. The program
// supplies the alarm table, the component names and the notification
// settings.
class PELMORA_EXPORT IAlarmListPanelPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *alarmListModel READ alarmListModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *activeAlarmListModel READ activeAlarmListModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *selectedAlarmListModel READ selectedAlarmListModel NOTIFY selectedAlarmChanged)
    Q_PROPERTY(int alarmCount READ alarmCount NOTIFY alarmCountChanged)
    Q_PROPERTY(int activeAlarmCount READ activeAlarmCount NOTIFY alarmCountChanged)
    Q_PROPERTY(int unacknowledgedFaultCount READ unacknowledgedFaultCount NOTIFY alarmCountChanged)
    Q_PROPERTY(int activeFaultCount READ activeFaultCount NOTIFY alarmCountChanged)
    Q_PROPERTY(bool showActiveFaultCount READ showActiveFaultCount NOTIFY showActiveFaultCountChanged)
    Q_PROPERTY(bool resetFaultActive READ resetFaultActive NOTIFY alarmCountChanged)
    Q_PROPERTY(int selectedAlarm READ selectedAlarm NOTIFY selectedAlarmChanged)
    Q_PROPERTY(Notification notification READ notification WRITE setNotification NOTIFY notificationChanged)
    Q_PROPERTY(bool activateBuzzer READ activateBuzzer WRITE setActivateBuzzer NOTIFY activateBuzzerChanged)
    Q_PROPERTY(int activationDelayTime READ activationDelayTime WRITE setActivationDelayTime
                   NOTIFY activationDelayTimeChanged)
    Q_PROPERTY(bool latching READ latching WRITE setLatching NOTIFY latchingChanged)
    Q_PROPERTY(bool rotate READ rotate WRITE setRotate NOTIFY rotateChanged)
    Q_PROPERTY(QList<int> selection READ selection NOTIFY selectedAlarmChanged)
    Q_PROPERTY(QList<int> alarmListSectionSizes READ alarmListSectionSizes WRITE setAlarmListSectionSizes
                   NOTIFY alarmListSectionSizesChanged)
    Q_PROPERTY(QList<int> alarmListDoubleRowSectionSizes READ alarmListDoubleRowSectionSizes
                   WRITE setAlarmListDoubleRowSectionSizes NOTIFY alarmListDoubleRowSectionSizesChanged)
    Q_PROPERTY(int severityFiltersCount READ severityFiltersCount NOTIFY severityFiltersCountChanged)
    Q_PROPERTY(int componentFiltersCount READ componentFiltersCount NOTIFY componentFiltersCountChanged)
    Q_PROPERTY(bool latchingSupported READ latchingSupported NOTIFY latchingSupportedChanged)
public:
    // A fixed underlying type, so that any number read from a table or QML
    // is a value, if no severity.
    enum Severity : int { Status = 0, Alarm, Fault, MaxNumSeverity };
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
    // Lists every component again under its new name, so that all are shown.
    void handleLanguageChanged() override;

    // The program's alarm table: role 299 acknowledged, 300 severity, 301
    // state; column 3 the component name.
    virtual QelModels::AbstractTableModel *alarmListModel() const = 0;
    virtual QAbstractItemModel *activeAlarmListModel() const;
    virtual QAbstractItemModel *selectedAlarmListModel() const;
    // 0 while there is no alarm table.
    virtual int alarmCount() const;
    virtual int activeAlarmCount() const;
    virtual int unacknowledgedFaultCount() const;
    virtual int activeFaultCount() const;
    virtual bool showActiveFaultCount() const;
    // Whether a fault reset can do anything: while a fault is active.
    virtual bool resetFaultActive() const;
    // Hands the default sort description to the active-alarm view.
    virtual void setColumnSorting();

    // Selections are rows of the alarm table, not of a view.
    // -1 empties the selection; another row is appended unless selected.
    Q_INVOKABLE virtual void selectAlarm(int index);
    // Drops the first occurrence of a selected row; the last row left
    // becomes the selected alarm.
    Q_INVOKABLE virtual void unselectAlarm(int index);
    // The rows in order, duplicates kept; the last one becomes the selected
    // alarm. An empty list clears the selection.
    Q_INVOKABLE virtual void setSelectedAlarms(const QVariantList &selection);
    Q_INVOKABLE virtual void clearSelection();

    virtual QList<int> alarmListSectionSizes() const;
    virtual void setAlarmListSectionSizes(const QList<int> &sizes);
    virtual QList<int> alarmListDoubleRowSectionSizes() const;
    virtual void setAlarmListDoubleRowSectionSizes(const QList<int> &sizes);
    // The alarm selected last, as a row of the alarm table; -1 for none.
    virtual int selectedAlarm() const;

    virtual Notification notification() const = 0;
    virtual bool activateBuzzer() const = 0;
    virtual int activationDelayTime() const = 0;
    virtual bool latching() const = 0;
    virtual bool rotate() const = 0;
    virtual void setNotification(Pelmora::IAlarmListPanelPresenter::Notification notification) = 0;
    virtual void setActivateBuzzer(bool activate) = 0;
    virtual void setActivationDelayTime(int seconds) = 0;
    virtual void setLatching(bool latching) = 0;
    virtual void setRotate(bool rotate) = 0;

    // Component names offered as filters; each equals the column 3 text of
    // that component's alarms. None here.
    virtual int componentFiltersCount() const;
    virtual bool latchingSupported() const;
    Q_INVOKABLE virtual QString componentFilterToString(int index) const;

    // The rows of the alarm table selected, in the order of selection.
    QList<int> selection() const { return m_selection; }

    // Replaces the key lists the active-alarm view sorts by.
    void setColumnSortingList(const ColumnSortDescription &description);

    // The filters change what the active-alarm view shows after
    // completeFilterChange(). A component list that names every component
    // offered means all of them, those whose alarms come later too.
    Q_INVOKABLE void setSeverityFilter(int severity, bool filter);
    Q_INVOKABLE void setComponentFilter(int comp, bool filter);
    Q_INVOKABLE void completeFilterChange();
    // Every severity and every component shown again (a filter set under
    // one user role is not the next one's).
    void showAllAlarms();
    Q_INVOKABLE bool isSeverityFilterSet(int severity) const;
    // True also while no component is listed: then every component passes.
    Q_INVOKABLE bool isComponentFilterSet(int comp) const;
    int severityFiltersCount() const;
    // Empty outside 0 to 2.
    Q_INVOKABLE QString severityFilterToString(int index) const;
    // Translated; empty for a value that is no severity.
    QString severityToString(Pelmora::IAlarmListPanelPresenter::Severity severity) const;

    ActiveAlarmFilterModel *activeAlarmFilterModel() const { return m_activeAlarms; }
    UnacknowledgedAlarmFilterModel *unacknowledgedAlarmFilterModel() const { return m_unacknowledged; }
    SelectedAlarmFilterModel *selectedAlarmFilterModel() const { return m_selectedAlarms; }
    ActiveFaultFilterModel *activeFaultFilterModel() const { return m_activeFaults; }

public Q_SLOTS:
    // Silences the audible alarm.
    virtual void silenceAlarms() = 0;
    // One re-sort of the active-alarm view 1000 ms after the first of a
    // burst of inserted or removed alarms.
    void startForceSort();

Q_SIGNALS:
    void alarmCountChanged();
    void selectedAlarmChanged(int index);
    void notificationChanged();
    void activateBuzzerChanged();
    void activationDelayTimeChanged();
    void latchingChanged();
    void rotateChanged();
    void alarmListSectionSizesChanged();
    void alarmListDoubleRowSectionSizesChanged();
    void severityFiltersCountChanged();
    void componentFiltersCountChanged();
    void latchingSupportedChanged();
    void showActiveFaultCountChanged();

protected:
    const IFormatsSettings &m_formatsSettings; // not owned

private:
    void fillComponentFilters();
    // Shows the new selection in the selected-alarm view and tells QML.
    void selectionChanged(int selected);

    int m_selectedAlarm = -1;
    QList<int> m_selection;
    QList<int> m_alarmListSectionSizes;
    QList<int> m_alarmListDoubleRowSectionSizes;
    // Children of the presenter.
    ActiveAlarmFilterModel *m_activeAlarms;
    UnacknowledgedAlarmFilterModel *m_unacknowledged;
    SelectedAlarmFilterModel *m_selectedAlarms;
    ActiveFaultFilterModel *m_activeFaults;
    QTimer m_forceSortTimer;
};

} // namespace Pelmora

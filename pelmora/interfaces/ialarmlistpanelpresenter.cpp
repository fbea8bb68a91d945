/*
 * Feeds one alarm table into four filter proxies and keeps the selection and filter state that QML
 * reads. init() gives the proxies their source, so it has to run once alarmListModel() returns a
 * table. From then on the table's signals drive the counters and a delayed re-sort. Filter changes
 * are collected by the setters and applied by completeFilterChange(). The selection is held as
 * alarm table rows, and each change to it ends in selectionChanged(), which refreshes the
 * selected-alarm view before QML is told.
 */
#include "ialarmlistpanelpresenter.h"

#include "activealarmfiltermodel.h"
#include "activefaultfiltermodel.h"
#include "presentationlogging.h"
#include "presenterregistration.h"
#include "selectedalarmfiltermodel.h"
#include "unacknowledgedalarmfiltermodel.h"

#include <abstracttablemodel.h>

namespace Pelmora {

namespace {
constexpr int ForceSortDelayMs = 1000;
}

// The proxies exist from construction on, so the getters have an object to return before init().
// The table has to wait for init(), because the pure virtual alarmListModel() cannot be called
// from this constructor.
IAlarmListPanelPresenter::IAlarmListPanelPresenter(const IFormatsSettings &formatsSettings)
    : m_formatsSettings(formatsSettings)
    , m_activeAlarms(new ActiveAlarmFilterModel(formatsSettings, this))
    , m_unacknowledged(new UnacknowledgedAlarmFilterModel(this))
    , m_selectedAlarms(new SelectedAlarmFilterModel(this))
    , m_activeFaults(new ActiveFaultFilterModel(this))
{
    // After its one timeout the timer is inactive again, which is what lets startForceSort() start
    // it for the next burst.
    m_forceSortTimer.setSingleShot(true);
    m_forceSortTimer.setInterval(ForceSortDelayMs);
    connect(&m_forceSortTimer, &QTimer::timeout, m_activeAlarms, &ActiveAlarmFilterModel::forceSort);
    registerPresenterType<IAlarmListPanelPresenter>("IAlarmListPanelPresenter");
}

IAlarmListPanelPresenter::~IAlarmListPanelPresenter() = default;

void IAlarmListPanelPresenter::init()
{
    QelModels::AbstractTableModel *table = alarmListModel();
    if (!table)
        return;

    m_activeAlarms->setSourceModel(table);
    m_activeAlarms->setDynamicSortFilter(true);
    fillComponentFilters();
    m_activeAlarms->invalidate();

    // These three have no component filters to fill, so a source and dynamic filtering are enough.
    const QList<QSortFilterProxyModel *> others = {m_unacknowledged, m_selectedAlarms, m_activeFaults};
    for (QSortFilterProxyModel *view : others) {
        view->setSourceModel(table);
        view->setDynamicSortFilter(true);
    }

    // The unique connections let init() run again on the same table without emitting the signal
    // twice for one change. Qt accepts this flag for member function pointers, not for lambdas.
    connect(table, &QAbstractItemModel::rowsInserted, this, &IAlarmListPanelPresenter::alarmCountChanged,
            Qt::UniqueConnection);
    connect(table, &QAbstractItemModel::rowsRemoved, this, &IAlarmListPanelPresenter::alarmCountChanged,
            Qt::UniqueConnection);
    connect(table, &QAbstractItemModel::modelReset, this, &IAlarmListPanelPresenter::alarmCountChanged,
            Qt::UniqueConnection);
    // Dynamic sorting places each new row by the keys alone; the delayed
    // sort puts the rows back in order once a burst of changes is over.
    connect(table, &QAbstractItemModel::rowsInserted, this, &IAlarmListPanelPresenter::startForceSort,
            Qt::UniqueConnection);
    connect(table, &QAbstractItemModel::rowsRemoved, this, &IAlarmListPanelPresenter::startForceSort,
            Qt::UniqueConnection);

    // A virtual call, so a derived class can put its own key lists in place of the default ones.
    setColumnSorting();
}

void IAlarmListPanelPresenter::handleLanguageChanged()
{
    if (QelModels::AbstractTableModel *table = alarmListModel())
        table->handleLanguageChanged();
    // Every component is shown again, under its new name.
    fillComponentFilters();
}

void IAlarmListPanelPresenter::fillComponentFilters()
{
    // An empty list shows every component, also those listed later.
    const QStringList old = m_activeAlarms->componentList();
    // Walks a copy, since each call may change the view's own list during the loop.
    for (const QString &component : old)
        m_activeAlarms->setComponentFilter(component, false);
}

void IAlarmListPanelPresenter::showAllAlarms()
{
    // Covers the 32 bits that isSeverityFilterSet() can test, not just the three named severities,
    // so an alarm with another severity number is not left filtered out.
    for (int severity = 0; severity < 32; ++severity)
        m_activeAlarms->setSeverityFilter(severity, true);
    fillComponentFilters();
    m_activeAlarms->invalidate();
}

QAbstractItemModel *IAlarmListPanelPresenter::activeAlarmListModel() const
{
    return m_activeAlarms;
}

QAbstractItemModel *IAlarmListPanelPresenter::selectedAlarmListModel() const
{
    return m_selectedAlarms;
}

int IAlarmListPanelPresenter::alarmCount() const
{
    const QelModels::AbstractTableModel *table = alarmListModel();
    return table ? table->rowCount() : 0;
}

int IAlarmListPanelPresenter::activeAlarmCount() const
{
    return m_activeAlarms->rowCount();
}

int IAlarmListPanelPresenter::unacknowledgedFaultCount() const
{
    return m_unacknowledged->rowCount();
}

int IAlarmListPanelPresenter::activeFaultCount() const
{
    return m_activeFaults->rowCount();
}

// Maps each sort column to its keys in order of precedence, every key with a direction of its own.
// For column 3 the display text goes up; equal texts are ordered by severity downwards, and equal
// severities by time downwards, so the newest comes first. Column 0 is the one entry where time
// goes up.
void IAlarmListPanelPresenter::setColumnSorting()
{
    using Key = ColumnRoleOrder;
    constexpr int Display = 0;
    constexpr Qt::SortOrder Up = Qt::AscendingOrder;
    constexpr Qt::SortOrder Down = Qt::DescendingOrder;
    ColumnSortDescription description;
    description.insert(3, {Key{3, Display, Up}, Key{1, Key::SeverityKey, Down}, Key{0, Key::DateTimeKey, Down}});
    description.insert(0, {Key{0, Key::DateTimeKey, Up}, Key{3, Display, Down}, Key{1, Key::SeverityKey, Down}});
    description.insert(1, {Key{1, Key::SeverityKey, Down}, Key{3, Display, Down}, Key{0, Key::DateTimeKey, Down}});
    description.insert(4, {Key{4, Display, Up}, Key{0, Key::DateTimeKey, Down}});
    description.insert(2, {Key{2, Display, Up}, Key{0, Key::DateTimeKey, Down}});
    setColumnSortingList(description);
}

void IAlarmListPanelPresenter::setColumnSortingList(const ColumnSortDescription &description)
{
    m_activeAlarms->setDynamicColumnSorting(description);
}

bool IAlarmListPanelPresenter::showActiveFaultCount() const
{
    return true;
}

bool IAlarmListPanelPresenter::resetFaultActive() const
{
    return activeFaultCount() > 0;
}

// With 0 offered, setComponentFilter() rejects every index and completeFilterChange() leaves the
// component list as it is. An override has to go together with componentFilterToString().
int IAlarmListPanelPresenter::componentFiltersCount() const
{
    return 0;
}

bool IAlarmListPanelPresenter::latchingSupported() const
{
    return true;
}

QString IAlarmListPanelPresenter::componentFilterToString(int index) const
{
    Q_UNUSED(index)
    return QString();
}

// A row that is already selected keeps its place but becomes the selected alarm: with {4, 7},
// selecting 4 leaves {4, 7} and makes selectedAlarm() 4. The signal is sent even when nothing
// changed.
void IAlarmListPanelPresenter::selectAlarm(int index)
{
    m_selectedAlarm = index;
    if (index == -1)
        m_selection.clear();
    else if (!m_selection.contains(index))
        m_selection.append(index);
    selectionChanged(index);
}

// With {4, 7}, dropping 7 makes 4 the selected alarm, and dropping 4 as well gives -1. A row that
// is not selected changes nothing and sends no signal.
void IAlarmListPanelPresenter::unselectAlarm(int index)
{
    if (!m_selection.removeOne(index))
        return;
    m_selectedAlarm = m_selection.isEmpty() ? -1 : m_selection.constLast();
    selectionChanged(m_selectedAlarm);
}

void IAlarmListPanelPresenter::setSelectedAlarms(const QVariantList &selection)
{
    // The empty list is handled apart because constLast() below needs at least one element.
    if (selection.isEmpty()) {
        clearSelection();
        return;
    }
    m_selection.clear();
    m_selection.reserve(selection.size());
    for (const QVariant &row : selection)
        m_selection.append(row.toInt());
    m_selectedAlarm = m_selection.constLast();
    selectionChanged(m_selectedAlarm);
}

void IAlarmListPanelPresenter::clearSelection()
{
    m_selection.clear();
    m_selectedAlarm = -1;
    selectionChanged(-1);
}

// Callers update m_selection and m_selectedAlarm first. The view is invalidated before the signal,
// so a handler that reads the selected-alarm view finds the new rows.
void IAlarmListPanelPresenter::selectionChanged(int selected)
{
    m_selectedAlarms->invalidate();
    Q_EMIT selectedAlarmChanged(selected);
}

QList<int> IAlarmListPanelPresenter::alarmListSectionSizes() const
{
    return m_alarmListSectionSizes;
}

void IAlarmListPanelPresenter::setAlarmListSectionSizes(const QList<int> &sizes)
{
    // Without this check, a view that writes its widths back on the change signal could go round
    // in a loop.
    if (sizes == m_alarmListSectionSizes)
        return;
    m_alarmListSectionSizes = sizes;
    Q_EMIT alarmListSectionSizesChanged();
}

QList<int> IAlarmListPanelPresenter::alarmListDoubleRowSectionSizes() const
{
    return m_alarmListDoubleRowSectionSizes;
}

void IAlarmListPanelPresenter::setAlarmListDoubleRowSectionSizes(const QList<int> &sizes)
{
    if (sizes == m_alarmListDoubleRowSectionSizes)
        return;
    m_alarmListDoubleRowSectionSizes = sizes;
    Q_EMIT alarmListDoubleRowSectionSizesChanged();
}

int IAlarmListPanelPresenter::selectedAlarm() const
{
    return m_selectedAlarm;
}

void IAlarmListPanelPresenter::setSeverityFilter(int severity, bool filter)
{
    m_activeAlarms->setSeverityFilter(severity, filter);
}

void IAlarmListPanelPresenter::setComponentFilter(int comp, bool filter)
{
    // An index past the list would add an empty name, which hides every
    // alarm that names its component.
    if (comp < 0 || comp >= componentFiltersCount()) {
        qCWarning(lcPresentation) << "no component filter" << comp;
        return;
    }
    m_activeAlarms->setComponentFilter(componentFilterToString(comp), filter);
}

void IAlarmListPanelPresenter::completeFilterChange()
{
    // Every component ticked is no choice among them: stored as the list
    // of all, so that a component whose alarm comes later shows too.
    const int count = componentFiltersCount();
    // Starts false when no component is offered; otherwise the loop would run zero times and count
    // as every component ticked.
    bool all = count > 0;
    // Stops at the first name not listed: with three offered and the first two ticked, the third
    // ends the loop and the list stays a real choice.
    for (int i = 0; all && i < count; ++i)
        all = m_activeAlarms->componentList().contains(componentFilterToString(i));
    if (all)
        fillComponentFilters();
    // Comes after the list may have been emptied, so the view filters by the final state.
    m_activeAlarms->invalidate();
}

bool IAlarmListPanelPresenter::isSeverityFilterSet(int severity) const
{
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such numbers
    // are answered before the shift. With mask 5, severity 2 tests bit value 4 and is set, while
    // severity 1 tests 2 and is not.
    if (severity < 0 || severity > 31)
        return false;
    return m_activeAlarms->severityMask() & (1u << severity);
}

bool IAlarmListPanelPresenter::isComponentFilterSet(int comp) const
{
    const QStringList components = m_activeAlarms->componentList();
    return components.isEmpty() || components.contains(componentFilterToString(comp));
}

int IAlarmListPanelPresenter::severityFiltersCount() const
{
    return MaxNumSeverity;
}

QString IAlarmListPanelPresenter::severityFilterToString(int index) const
{
    if (index < 0 || index >= MaxNumSeverity)
        return QString();
    return severityToString(Severity(index));
}

QString IAlarmListPanelPresenter::severityToString(Severity severity) const
{
    // There is no default branch, so a compiler can warn when a new severity lacks a text. Other
    // numbers fall through to the empty string.
    switch (severity) {
    case Status:
        return tr("Status");
    case Alarm:
        return tr("Alarm");
    case Fault:
        return tr("Fault");
    case MaxNumSeverity:
        break;
    }
    return QString();
}

// A running timer is not restarted, so a steady stream of changes cannot put the sort off: changes
// at 0, 300 and 900 ms give one sort at 1000 ms, and a change at 1200 ms starts a new wait.
void IAlarmListPanelPresenter::startForceSort()
{
    if (!m_forceSortTimer.isActive())
        m_forceSortTimer.start();
}

} // namespace Pelmora

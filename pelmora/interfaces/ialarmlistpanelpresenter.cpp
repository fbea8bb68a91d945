#include "ialarmlistpanelpresenter.h"

#include "activealarmfiltermodel.h"
#include "activefaultfiltermodel.h"
#include "presenterregistration.h"
#include "selectedalarmfiltermodel.h"
#include "unacknowledgedalarmfiltermodel.h"

#include <abstracttablemodel.h>

namespace Pelmora {

namespace {
constexpr int ForceSortDelayMs = 1000;
}

IAlarmListPanelPresenter::IAlarmListPanelPresenter(const IFormatsSettings &formatsSettings)
    : m_formatsSettings(formatsSettings)
    , m_activeAlarms(new ActiveAlarmFilterModel(formatsSettings, this))
    , m_unacknowledged(new UnacknowledgedAlarmFilterModel(this))
    , m_selectedAlarms(new SelectedAlarmFilterModel(this))
    , m_activeFaults(new ActiveFaultFilterModel(this))
{
    m_forceSortTimer.setSingleShot(true);
    m_forceSortTimer.setInterval(ForceSortDelayMs);
    connect(&m_forceSortTimer, &QTimer::timeout, m_activeAlarms, &ActiveAlarmFilterModel::forceSort);
    // Dynamic sorting places a new row by the keys alone; the delayed sort
    // puts rows back in order once a burst of changes is over.
    connect(m_activeAlarms, &QAbstractItemModel::rowsInserted, this, &IAlarmListPanelPresenter::startForceSort);
    connect(m_activeAlarms, &QAbstractItemModel::rowsRemoved, this, &IAlarmListPanelPresenter::startForceSort);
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

    const QList<QSortFilterProxyModel *> others = {m_unacknowledged, m_selectedAlarms, m_activeFaults};
    for (QSortFilterProxyModel *view : others) {
        view->setSourceModel(table);
        view->setDynamicSortFilter(true);
    }

    connect(table, &QAbstractItemModel::rowsInserted, this, &IAlarmListPanelPresenter::alarmCountChanged,
            Qt::UniqueConnection);
    connect(table, &QAbstractItemModel::rowsRemoved, this, &IAlarmListPanelPresenter::alarmCountChanged,
            Qt::UniqueConnection);
    connect(table, &QAbstractItemModel::modelReset, this, &IAlarmListPanelPresenter::alarmCountChanged,
            Qt::UniqueConnection);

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
    const QStringList old = m_activeAlarms->componentList();
    for (const QString &component : old)
        m_activeAlarms->setComponentFilter(component, false);
    const int count = componentFiltersCount();
    for (int i = 0; i < count; ++i)
        m_activeAlarms->setComponentFilter(componentFilterToString(i), true);
}

QelModels::AbstractTableModel *IAlarmListPanelPresenter::alarmListModel() const
{
    return nullptr;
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

int IAlarmListPanelPresenter::componentFiltersCount() const
{
    return 0;
}

QString IAlarmListPanelPresenter::componentFilterToString(int index) const
{
    Q_UNUSED(index)
    return QString();
}

void IAlarmListPanelPresenter::selectAlarm(int index)
{
    if (index == -1)
        m_selection.clear();
    else if (!m_selection.contains(index))
        m_selection.append(index);
    m_selectedAlarms->invalidate();
}

void IAlarmListPanelPresenter::unselectAlarm(int index)
{
    m_selection.removeAll(index);
    m_selectedAlarms->invalidate();
}

void IAlarmListPanelPresenter::setSelectedAlarms(const QList<int> &alarms)
{
    if (alarms.isEmpty()) {
        clearSelection();
        return;
    }
    m_selection = alarms;
    m_selectedAlarms->invalidate();
}

void IAlarmListPanelPresenter::clearSelection()
{
    m_selection.clear();
    m_selectedAlarms->invalidate();
}

void IAlarmListPanelPresenter::completeFilterChange()
{
    m_activeAlarms->invalidate();
}

void IAlarmListPanelPresenter::startForceSort()
{
    if (!m_forceSortTimer.isActive())
        m_forceSortTimer.start();
}

} // namespace Pelmora

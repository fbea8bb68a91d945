/*
 * Supplies the alarm list panel with its table model, sort rules, fixed notification settings and
 * component filters, and the alarm details panel with constant answers. Alarms added to or removed
 * from the data model rebuild the filter names, while a settings change is passed on only when it
 * concerns event latching. init() looks up the unit presenter that both the filter names and the
 * latching answer depend on; until then no filters are listed and latching counts as unsupported.
 */
#include "alarmlistpanelpresenter.h"

#include "buzzersilence.h"

#include <alarmentries.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <iformatssettings.h>
#include <ishellpresenter.h>
#include <isettings.h>
#include <presentationmanager.h>

#include <QCollator>

#include <algorithm>

namespace App {

namespace {

// Passes a null model on as a null manager, so callers need to check only the result.
Pelmora::PresentationManager *managerOf(const Model::DataModel *model)
{
    return model ? model->presentationManager() : nullptr;
}

} // namespace

// formatsSettings is dereferenced for the base class and must not be null. model and settings are
// tested before their signals are connected.
AlarmListPanelPresenter::AlarmListPanelPresenter(Model::DataModel *model, Pelmora::ISettings *settings,
                                                 Pelmora::IFormatsSettings *formatsSettings)
    : IAlarmListPanelPresenter(*formatsSettings)
    , m_model(model)
    , m_settings(settings)
    , m_alarms(model, settings, this)
{
    if (m_settings)
        connect(m_settings, &Pelmora::ISettings::valueChanged, this, &AlarmListPanelPresenter::valueChanged);
    if (m_model) {
        Model::AlarmEntries *entries = &m_model->alarmEntries();
        connect(entries, &Model::AlarmEntries::alarmAdded, this, &AlarmListPanelPresenter::updateFilteringComponents);
        connect(entries, &Model::AlarmEntries::alarmRemoved, this,
                &AlarmListPanelPresenter::updateFilteringComponents);
    }
}

AlarmListPanelPresenter::~AlarmListPanelPresenter() = default;

void AlarmListPanelPresenter::init()
{
    Pelmora::PresentationManager *pm = managerOf(m_model);
    // The cast gives null for a presenter of another type, and the QPointer turns null when the
    // presenter is deleted. Users of m_unit therefore test it on each call.
    m_unit = pm ? qobject_cast<ConfigureUnitPresenter *>(pm->configureUnitPresenter()) : nullptr;
    m_alarms.connectSettings();
    IAlarmListPanelPresenter::init();
    if (Pelmora::IShellPresenter *shell = pm ? pm->shellPresenter() : nullptr) {
        // The unique connection lets init() run again without delivering each status change twice.
        connect(shell, &Pelmora::IShellPresenter::statusStateChanged, this,
                &IAlarmListPanelPresenter::alarmCountChanged, Qt::UniqueConnection);
        // Each login and logout starts from the whole list: the next user
        // must not miss faults behind a filter nothing on screen shows.
        connect(shell, &Pelmora::IShellPresenter::userRoleChanged, this, &IAlarmListPanelPresenter::showAllAlarms,
                Qt::UniqueConnection);
    }
}

QelModels::AbstractTableModel *AlarmListPanelPresenter::alarmListModel() const
{
    // The model is a member, so the pointer is valid only while this presenter lives, and the
    // caller must not delete it.
    return const_cast<AppModel::AlarmListModel *>(&m_alarms);
}

bool AlarmListPanelPresenter::showActiveFaultCount() const
{
    return false;
}

bool AlarmListPanelPresenter::resetFaultActive() const
{
    const Pelmora::PresentationManager *pm = managerOf(m_model);
    const Pelmora::IShellPresenter *shell = pm ? pm->shellPresenter() : nullptr;
    return shell && shell->statusState() != Pelmora::IShellPresenter::StatusNormal;
}

// Maps each column to its sort keys, the column itself first and the others to order equal rows.
// Sorting by column 1 puts the highest severity first, then compares columns 3 and 4 as descending
// text, and finally puts the newest alarm first. Column 1 is the only one whose own key sorts
// downwards.
void AlarmListPanelPresenter::setColumnSorting()
{
    using Key = Pelmora::ColumnRoleOrder;
    constexpr int Text = 0;
    constexpr int Severity = Key::SeverityKey;
    constexpr int Time = Key::DateTimeKey;
    constexpr Qt::SortOrder Up = Qt::AscendingOrder;
    constexpr Qt::SortOrder Down = Qt::DescendingOrder;
    Pelmora::ColumnSortDescription description;
    description.insert(0, {Key{0, Time, Up}, Key{3, Text, Down}, Key{4, Text, Down}, Key{1, Severity, Down}});
    description.insert(1, {Key{1, Severity, Down}, Key{3, Text, Down}, Key{4, Text, Down}, Key{0, Time, Down}});
    description.insert(2, {Key{2, Text, Up}, Key{0, Time, Down}});
    description.insert(3, {Key{3, Text, Up}, Key{4, Text, Down}, Key{1, Severity, Down}, Key{0, Time, Down}});
    description.insert(4, {Key{4, Text, Up}, Key{3, Text, Down}, Key{1, Severity, Down}, Key{0, Time, Down}});
    description.insert(5, {Key{5, Text, Up}, Key{0, Time, Down}});
    setColumnSortingList(description);
}

QList<int> AlarmListPanelPresenter::alarmListSectionSizes() const
{
    // One size for each of the columns 0 to 5 that setColumnSorting() describes. They add up to
    // 780, so widening one column widens the table unless another gives way.
    return {200, 35, 40, 120, 145, 240};
}

Pelmora::IAlarmListPanelPresenter::Notification AlarmListPanelPresenter::notification() const
{
    return AlarmNotification;
}

bool AlarmListPanelPresenter::activateBuzzer() const
{
    return true;
}

int AlarmListPanelPresenter::activationDelayTime() const
{
    return 1;
}

bool AlarmListPanelPresenter::latching() const
{
    // Independent of latchingSupported(): this stays false even when the unit's setting makes that
    // one true.
    return false;
}

bool AlarmListPanelPresenter::rotate() const
{
    return true;
}

// The notification settings are fixed on this unit.
void AlarmListPanelPresenter::setNotification(Pelmora::IAlarmListPanelPresenter::Notification) {}
void AlarmListPanelPresenter::setActivateBuzzer(bool) {}
// The argument is dropped and no signal is sent: after a call with 5, activationDelayTime() still
// returns 1.
void AlarmListPanelPresenter::setActivationDelayTime(int) {}
void AlarmListPanelPresenter::setLatching(bool) {}
void AlarmListPanelPresenter::setRotate(bool) {}

int AlarmListPanelPresenter::componentFiltersCount() const
{
    return m_components.size();
}

bool AlarmListPanelPresenter::latchingSupported() const
{
    if (!m_unit)
        return false;
    const int setting = ConfigureUnitPresenter::EventLatchingEnabled;
    const QVariant stored = m_unit->settingValue(ConfigureUnitPresenter::SYSTEM, setting);
    // The stored value is first translated into an option of the setting. Option 0 means no
    // latching, and any other option counts as support.
    return m_unit->optionForValue(setting, stored) != 0;
}

QString AlarmListPanelPresenter::componentFilterToString(int index) const
{
    // value() returns an empty string for an index out of range, so an index kept from before the
    // list shrank does no harm: with three names, index 3 gives an empty text.
    return m_components.value(index);
}

void AlarmListPanelPresenter::silenceAlarms()
{
    silenceBuzzer();
}

void AlarmListPanelPresenter::updateFilteringComponents()
{
    // Cleared before the null checks, so that without a unit presenter the list ends up empty
    // instead of keeping old names.
    m_components.clear();
    if (m_unit && m_model) {
        const Model::AlarmEntries &entries = m_model->alarmEntries();
        for (int i = 0; i < entries.activeCount(); ++i) {
            const Model::AlarmEntry *e = entries.activeAt(i);
            // The alarm table's own component text, which the filter matches.
            const QString name = m_unit->componentName(e->eventCode, e->address, e->side, e->slot, false);
            // Two alarms on one component give one filter. The comparison is exact, so names that
            // differ only in case both stay, although the sort below treats them as equal.
            if (!m_components.contains(name))
                m_components.append(name);
        }
        QCollator collator; // the default locale
        collator.setNumericMode(true);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(m_components.begin(), m_components.end(), collator);
    }
    // Sent after every rebuild, even when the count is the same, for instance after a second alarm
    // on a component already listed.
    Q_EMIT componentFiltersCountChanged();
}

void AlarmListPanelPresenter::valueChanged(const QString &group, const QString &key)
{
    if (group == QLatin1String("SYSTEM")
        && key == ConfigureUnitPresenter::settingKey(ConfigureUnitPresenter::EventLatchingEnabled)) {
        // The signal carries no value; latchingSupported() reads the setting afresh when asked.
        Q_EMIT latchingSupportedChanged();
    }
}

AlarmDetailsPanelPresenter::AlarmDetailsPanelPresenter() = default;
AlarmDetailsPanelPresenter::~AlarmDetailsPanelPresenter() = default;

QelModels::AbstractTableModel *AlarmDetailsPanelPresenter::alarmDetailsModel()
{
    return &m_placeholder;
}

QAbstractItemModel *AlarmDetailsPanelPresenter::componentDetailsModel()
{
    // The same object that alarmDetailsModel() returns, so whatever changes one model shows in the
    // other.
    return &m_placeholder;
}

bool AlarmDetailsPanelPresenter::commentsVisible() const
{
    return true;
}

bool AlarmDetailsPanelPresenter::thresholdButtonVisible() const
{
    return true;
}

bool AlarmDetailsPanelPresenter::clearAlarmButtonVisible() const
{
    return true;
}

bool AlarmDetailsPanelPresenter::acknowledgeAlarmButtonVisible() const
{
    return true;
}

void AlarmDetailsPanelPresenter::setComments(const QString &) {}

QString AlarmDetailsPanelPresenter::comments() const
{
    return QString();
}

QString AlarmDetailsPanelPresenter::componentName() const
{
    return QString();
}

QString AlarmDetailsPanelPresenter::troubleMessage() const
{
    return QString();
}

QStringList AlarmDetailsPanelPresenter::recommendations() const
{
    return {};
}

void AlarmDetailsPanelPresenter::clearAlarm()
{
    // Only announces the request: no alarm is removed from the data model here.
    Q_EMIT alarmsCleared();
}

void AlarmDetailsPanelPresenter::acknowledgeAlarm()
{
    Q_EMIT alarmsAcknowledged();
}

} // namespace App

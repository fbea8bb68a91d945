/*
 * Shows the data model's alarm entries as a flat table that keeps no copy of its own: every cell
 * is worked out on request from the entry, the event texts and the unit configuration. Additions
 * and removals only start a one-shot timer that ends in a model reset, while a clear of the alarms
 * resets at once. Component names stay empty until connectSettings() has fetched the unit
 * configuration.
 */
#include "alarmlistmodel.h"

#include "datamodel.h"

#include <iformatssettings.h>
#include <isettings.h>
#include <presentationmanager.h>
#include <unitconfiguration.h>

namespace AppModel {

AlarmListModel::AlarmListModel(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent)
    : AbstractTableModel(parent)
    , m_model(model)
    , m_settings(settings)
{
    // Without a data model nothing is connected and rowCount() stays 0, so the table is merely
    // empty.
    if (m_model) {
        const Model::AlarmEntries *entries = &m_model->alarmEntries();
        connect(entries, &Model::AlarmEntries::alarmAdded, this, &AlarmListModel::handleAlarmPrepended);
        connect(entries, &Model::AlarmEntries::alarmCleared, this, &AlarmListModel::handleAlarmsChanged);
        connect(entries, &Model::AlarmEntries::alarmRemoved, this, &AlarmListModel::handleAlarmRemoved);
        if (Pelmora::IFormatsSettings *formats = m_model->formatsSettings()) {
            connect(formats, &Pelmora::IFormatsSettings::dateFormatChanged, this, &AlarmListModel::onFormatChanged);
            connect(formats, &Pelmora::IFormatsSettings::timeFormatChanged, this, &AlarmListModel::onFormatChanged);
            connect(formats, &Pelmora::IFormatsSettings::timeZoneChanged, this, &AlarmListModel::onFormatChanged);
        }
    }
    // One shot gives one reset per burst; a repeating timer would go on resetting the view after
    // the first alarm.
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(RefreshDelay);
    connect(&m_refreshTimer, &QTimer::timeout, this, &AlarmListModel::refreshAlarmList);
}

AlarmListModel::~AlarmListModel() = default;

void AlarmListModel::connectSettings()
{
    Pelmora::PresentationManager *pm = m_model ? m_model->presentationManager() : nullptr;
    // When this ends up null, data() gives empty component names and valueChanged() ignores every
    // key.
    m_unit = pm ? App::UnitConfiguration::of(pm->configureUnitPresenter()) : nullptr;
    if (m_settings) {
        // The unique connection lets connectSettings() run again without each change arriving
        // twice.
        connect(m_settings, &Pelmora::ISettings::valueChanged, this, &AlarmListModel::valueChanged,
                Qt::UniqueConnection);
    }
}

void AlarmListModel::scheduleRefresh()
{
    // A running timer is not restarted, so steady alarms cannot put the reset off. Changes at 0,
    // 400 and 900 ms give one reset at about 1000 ms.
    if (!m_refreshTimer.isActive())
        m_refreshTimer.start();
}

void AlarmListModel::handleAlarmPrepended()
{
    scheduleRefresh();
}

void AlarmListModel::handleAlarmRemoved()
{
    scheduleRefresh();
}

void AlarmListModel::handleAlarmsChanged()
{
    // Nothing needs reloading between the two calls, because the views read the data model afresh
    // after a reset.
    beginResetModel();
    endResetModel();
}

void AlarmListModel::refreshAlarmList()
{
    beginResetModel();
    endResetModel();
}

void AlarmListModel::onFormatChanged()
{
    // A new format changes only the text of the first column, so the rows stay and no reset is
    // needed. The empty role list tells views that any role may have changed.
    const int rows = rowCount();
    // An empty table has no cells to announce.
    if (rows > 0)
        Q_EMIT dataChanged(index(0, DateTimeColumn), index(rows - 1, DateTimeColumn), {});
}

void AlarmListModel::valueChanged(const QString &, const QString &key)
{
    using Unit = App::UnitIndex;
    if (!m_unit)
        return;
    if (key == Unit::settingKey(Unit::BoardName) || key == Unit::settingKey(Unit::BreakerLabel))
        scheduleRefresh();
}

int AlarmListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_model ? 0 : m_model->alarmEntries().displayCount();
}

int AlarmListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColumns;
}

QVariant AlarmListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    switch (section) {
    case DateTimeColumn:
        return tr("Date/Time");
    case SeverityIconColumn:
        return QString();
    case IdColumn:
        return tr("ID");
    case ComponentColumn:
        return tr("Component");
    case SubComponentColumn:
        return tr("Sub Component");
    case DescriptionColumn:
        return tr("Description");
    default:
        return {};
    }
}

QVariant AlarmListModel::data(const QModelIndex &index, int role) const
{
    if (!m_model || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Model::AlarmEntries &entries = m_model->alarmEntries();
    // Turns the stored order round: with 5 entries, row 0 reads position 4 and row 4 reads
    // position 0.
    const Model::AlarmEntry *e = entries.displayAt(entries.displayCount() - 1 - index.row());
    if (!e)
        return {};

    // The three custom roles answer alike for every column of a row; only the display role goes on
    // to the column switch.
    switch (role) {
    case Qt::DisplayRole:
        break;
    case AcknowledgedRole:
    case AlarmStateRole:
        return 0;
    case SeverityRole:
        return m_model->eventCategory(e->eventCode);
    default:
        return {};
    }

    switch (index.column()) {
    case DateTimeColumn:
        return QStringLiteral("%1 %2").arg(Model::DataModel::dateText(m_model, e->time),
                                          Model::DataModel::timeText(m_model, e->time));
    case IdColumn:
        return e->eventCode;
    case ComponentColumn:
        return m_unit ? m_unit->componentName(e->eventCode, e->address, e->side, e->slot, false) : QString();
    case SubComponentColumn:
        return m_unit ? m_unit->subComponentName(e->eventCode, e->address, e->side, e->slot, e->subunit)
                      : QString();
    case DescriptionColumn:
        return m_model->eventLongDescription(e->eventCode);
    default:
        return {};
    }
}

QHash<int, QByteArray> AlarmListModel::roleNames() const
{
    return {{AcknowledgedRole, "acknowledged"}, {SeverityRole, "severity"}, {AlarmStateRole, "alarmState"}};
}

} // namespace AppModel

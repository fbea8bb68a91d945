/*
 * Presents the data model's event log as a display-only table. Rows are read straight from the
 * log's records and turned into text cell by cell, with no copy kept here. Changes in the log
 * start a short timer that resets the whole table, while a new date, time or time zone format only
 * announces the date column. Component names need the unit configuration, which
 * setConfigurePresenter fetches; without it those cells are empty.
 */
#include "eventlogmodel.h"

#include "datamodel.h"

#include <eventdblogmodel.h>
#include <iformatssettings.h>
#include <isettings.h>
#include <presentationmanager.h>

namespace App {

namespace {

constexpr int InputNode = 4;
constexpr int CustomerContactString = 154; // its one option, "Disabled", marks an unused contact

// Must match the range DataModel uses, because description expects the long text of these events
// to be a contact's setting.
bool isContactEvent(int code)
{
    return code >= 600 && code <= 609;
}

// Side and slot as the unit configuration's name lookups take them.
struct Source
{
    int side = 0;
    int slot = 0;
};

// Where on its node the record's event happened.
Source sourceOf(const Model::EventDbRecord &r)
{
    // On these nodes component 2 means side 1 and any other component side 0. Node 25 with
    // component 2 and sub component 7 gives side 1, slot 7.
    if (r.sourceMac >= 24 && r.sourceMac <= 29)
        return {r.component == 2 ? 1 : 0, r.subComponent};
    // The input node has no separate side, so the sub component fills both fields.
    if (r.sourceMac == InputNode)
        return {r.subComponent, r.subComponent};
    return {0, r.subComponent};
}

// The qualifier the sub component name is built from.
int subunitOf(const Model::EventDbRecord &r)
{
    // For these two events the first parameter picks the qualifier: 3 gives 16, and 48 to 54 give
    // 17 to 23, so 50 becomes 19. Other values give 0.
    if (r.eventId == 12 || r.eventId == 22) {
        if (r.parametric1 == 3)
            return 16;
        if (r.parametric1 >= 48 && r.parametric1 <= 54)
            return r.parametric1 - 31;
        return 0;
    }
    if (r.eventId == 20 || isContactEvent(r.eventId))
        return 16;
    return 0;
}

} // namespace

// The signals are connected only here, so the log and the format settings must already exist. A
// null model is allowed and leaves the table empty.
EventLogModel::EventLogModel(Model::DataModel *model, QObject *parent)
    : AbstractTableModel(parent)
    , m_model(model)
{
    if (m_model) {
        if (Model::EventDbLogModel *log = m_model->eventLog()) {
            connect(log, &Model::EventDbLogModel::eventRecordsAdded, this, &EventLogModel::handleEventsAdded);
            connect(log, &Model::EventDbLogModel::eventRecordsCleared, this, &EventLogModel::handleEventsCleared);
            connect(log, &Model::EventDbLogModel::eventRecordsRemoved, this, &EventLogModel::handleEventsRemoved);
        }
        if (Pelmora::IFormatsSettings *formats = m_model->formatsSettings()) {
            connect(formats, &Pelmora::IFormatsSettings::dateFormatChanged, this, &EventLogModel::onFormatChanged);
            connect(formats, &Pelmora::IFormatsSettings::timeFormatChanged, this, &EventLogModel::onFormatChanged);
            connect(formats, &Pelmora::IFormatsSettings::timeZoneChanged, this, &EventLogModel::onFormatChanged);
        }
    }
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(RefreshDelay);
    connect(&m_refreshTimer, &QTimer::timeout, this, &EventLogModel::timerRefreshEventLog);
}

EventLogModel::~EventLogModel() = default;

// Views are not told about the change, so cells already shown keep their old names until the next
// refresh.
void EventLogModel::setConfigurePresenter()
{
    Pelmora::PresentationManager *pm = m_model ? m_model->presentationManager() : nullptr;
    m_unit = pm ? UnitConfiguration::of(pm->configureUnitPresenter()) : nullptr;
}

// The running timer is not restarted, so a burst of events causes one refresh and a steady stream
// cannot hold it back.
void EventLogModel::scheduleRefresh()
{
    if (!m_refreshTimer.isActive())
        m_refreshTimer.start();
}

void EventLogModel::handleEventsAdded(int, int)
{
    scheduleRefresh();
}

void EventLogModel::handleEventsRemoved(int, int)
{
    scheduleRefresh();
}

void EventLogModel::handleEventsCleared()
{
    scheduleRefresh();
}

// A full reset suits any mix of additions and removals, which is why the handlers ignore the row
// numbers they are given. Views lose their selection through it.
void EventLogModel::timerRefreshEventLog()
{
    beginResetModel();
    endResetModel();
}

// Does the same reset at once. A timer already running still fires afterwards.
void EventLogModel::handleEventsRefresh()
{
    beginResetModel();
    endResetModel();
}

// Only the date column depends on the formats, so announcing its cells is enough and views keep
// their selection. The empty role list stands for all roles.
void EventLogModel::onFormatChanged()
{
    const int rows = rowCount();
    // An empty table has no cells to announce.
    if (rows > 0)
        Q_EMIT dataChanged(index(0, DateTimeColumn), index(rows - 1, DateTimeColumn), {});
}

int EventLogModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_model || !m_model->eventLog())
        return 0;
    return m_model->eventLog()->records().size();
}

int EventLogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColumns;
}

QVariant EventLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    switch (section) {
    case DateTimeColumn:
        return tr("Date/Time");
    case TypeColumn:
        return tr("Type");
    case IdColumn:
        return tr("ID");
    case StatusColumn:
        return tr("Status");
    case ComponentColumn:
        return tr("Component");
    case SubComponentColumn:
        return tr("SubComp");
    case DescriptionColumn:
        return tr("Description");
    default:
        return {};
    }
}

QVariant EventLogModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.parent().isValid() || index.column() < 0
        || index.column() >= NumColumns || !m_model || !m_model->eventLog()) {
        return {};
    }
    const QList<Model::EventDbRecord *> &records = m_model->eventLog()->records();
    // The log can shrink before the delayed reset reaches the views, so a row they still ask for
    // may lie past the end.
    if (index.row() < 0 || index.row() >= records.size())
        return {};
    const Model::EventDbRecord &r = *records.at(index.row());

    switch (index.column()) {
    case DateTimeColumn:
        return QStringLiteral("%1 %2").arg(Model::DataModel::dateText(m_model, r.dateTime),
                                          Model::DataModel::timeText(m_model, r.dateTime));
    case TypeColumn:
        switch (m_model->eventCategory(r.eventId)) {
        case 1:
            return tr("Alarm");
        case 2:
            return tr("Fault");
        case 0:
            // Category 0 also covers codes that have no descriptor.
            return tr("Status");
        default:
            return QString();
        }
    case IdColumn:
        return QString::number(r.eventId);
    case StatusColumn:
        return r.activeClear ? tr("ON") : tr("OFF");
    case ComponentColumn: {
        const Source s = sourceOf(r);
        return m_unit ? m_unit->componentName(r.eventId, r.sourceMac, s.side, s.slot, true) : QString();
    }
    case SubComponentColumn: {
        const Source s = sourceOf(r);
        return m_unit ? m_unit->subComponentName(r.eventId, r.sourceMac, s.side, s.slot, subunitOf(r))
                      : QString();
    }
    case DescriptionColumn:
        return description(r);
    }
    return {};
}

// Builds the text in steps: the long description, the general name in place of an unused contact's
// text, then the parameters for events that have them.
QString EventLogModel::description(const Model::EventDbRecord &r) const
{
    QString text = m_model->eventLongDescription(r.eventId);
    if (isContactEvent(r.eventId)) {
        const Pelmora::PresentationManager *pm = m_model->presentationManager();
        // Option 0 is "Disabled". If event 602 has that as its contact text, the row shows the
        // event's short description instead of the word.
        if (pm && pm->settings()->optionForValue(CustomerContactString, text, false, QVariantList()) == 0)
            text = m_model->eventShortDescription(r.eventId);
    }
    if (!m_model->eventHasParameters(r.eventId))
        return text;

    const QString unit = m_model->eventUnit(r.eventId);
    const int p1 = r.parametric1;
    const int p2 = r.parametric2;
    switch (r.eventId) {
    case 106:
    case 129:
    case 132:
    case 206:
    case 306:
        // These events show both parameters and no unit, for example "text: 3 7".
        return QStringLiteral("%1: %2 %3").arg(text, QString::number(p1), QString::number(p2));
    case 2: {
        QString source;
        switch (p1) {
        case 1:
            source = tr("Local");
            break;
        case 2:
            source = tr("Remote NO");
            break;
        case 3:
            source = tr("Remote NC");
            break;
        default:
            source = tr("Unknown(%1)").arg(p1);
            break;
        }
        return QStringLiteral("%1: %2").arg(text, source);
    }
    case 15:
        // The parameters are the high and low 16 bits of one number: 1 and 10 give 65546. Widening
        // before the multiplication matters, as 32768 * 65536 no longer fits an int.
        return QStringLiteral("%1: %2%3").arg(text, QString::number(qint64(p1) * 65536 + p2), unit);
    default:
        // Unit and number are joined without a space, so any gap has to be part of the unit text.
        return QStringLiteral("%1: %2%3").arg(text, QString::number(p1), unit);
    }
}

// Replaces the default role names with none, so QML delegates cannot reach the cells by role name.
QHash<int, QByteArray> EventLogModel::roleNames() const
{
    return {};
}

} // namespace App

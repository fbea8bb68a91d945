#include "eventdblogmodel.h"

#include "logging.h"
#include "sqlhelper.h"

#include <QPointer>

namespace Model {

namespace {

EventDbRecord *toRecord(const EventLogRecord &row)
{
    auto *r = new EventDbRecord;
    r->idx = row.Idx;
    r->time = row.Time;
    r->millisecs = row.Millisecs;
    r->dateTime = QDateTime::fromMSecsSinceEpoch(r->time * 1000 + r->millisecs, Qt::UTC);
    r->userLevel = row.UserLevel;
    r->sourceMac = row.SourceMac;
    r->component = row.Component;
    r->subComponent = row.SubComponent;
    r->eventId = row.EventId;
    r->activeClear = row.ActiveClear != 0;
    r->parametric1 = row.Parametric1;
    r->parametric2 = row.Parametric2;
    return r;
}

} // namespace

EventDbLogModel *EventDbLogModel::instance(QObject *parent)
{
    // A QPointer, so that a model deleted with its parent is made again
    // rather than handed out dangling.
    static QPointer<EventDbLogModel> model;
    if (!model)
        model = new EventDbLogModel(QString(), parent);
    return model;
}

EventDbLogModel::EventDbLogModel(const QString &databaseFolder, QObject *parent)
    : AbstractTableModel(parent)
    , m_sql(std::make_unique<SqlHelper>(databaseFolder))
{
}

EventDbLogModel::~EventDbLogModel()
{
    qDeleteAll(m_records);
}

int EventDbLogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_records.size();
}

int EventDbLogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EventDbLogModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    int column = index.column();
    if (role >= ColumnRoleStart && role < ColumnRoleStart + ColumnCount)
        column = role - ColumnRoleStart;
    else if (role != Qt::DisplayRole)
        return {};

    const EventDbRecord &r = *m_records.at(index.row());
    switch (column) {
    case IdxColumn: return r.idx;
    case DateTimeColumn: return r.dateTime;
    case UserLevelColumn: return r.userLevel;
    case SourceMacColumn: return r.sourceMac;
    case ComponentColumn: return r.component;
    case SubComponentColumn: return r.subComponent;
    case EventIdColumn: return r.eventId;
    case ActiveClearColumn: return r.activeClear;
    case Parametric1Column: return r.parametric1;
    case Parametric2Column: return r.parametric2;
    }
    return {};
}

void EventDbLogModel::resetList()
{
    beginResetModel();
    qDeleteAll(m_records);
    m_records.clear();
    endResetModel();
    m_lastTime = 0;
    m_lastMillisecs = 0;
    // The average of no records; keeping the old one would make every later
    // poll of an empty database look like another wipe.
    m_averageTime = 0;
    Q_EMIT eventRecordsCleared();
}

void EventDbLogModel::setUserLevel(int level)
{
    if (level == ServiceUserLevel)
        m_levelFilter = 1;
    else if (m_levelFilter == 1)
        m_levelFilter = 0;
    else
        return;
    resetList();
}

int EventDbLogModel::clearLog()
{
    const int rc = m_sql->deleteAllRecords();
    if (rc != 0) {
        // The rows are still there: an empty list would say they are gone
        // until the next poll brought them back.
        m_clearFailure = m_sql->lastReason();
        qCWarning(lcEventDb).noquote() << "ClearLog error:" << m_clearFailure;
        return rc;
    }
    m_clearFailure.clear();
    resetList();
    return rc;
}

// Reads the rows newer than the last seen stamp into fetched; nothing is
// listed until the whole read succeeded, so a failed read never leaves half
// a batch that the next poll would add again.
bool EventDbLogModel::fetchNewer(int count, QList<EventDbRecord *> &fetched)
{
    const int rc = m_sql->selectNewerRecordsForUserLevel(
        m_lastTime, m_lastMillisecs, count, m_levelFilter, [&](EventLogRecord *row) {
            fetched.append(toRecord(*row));
            return true;
        });
    if (rc == 0)
        return true;
    qCDebug(lcEventDb).nospace() << "Get new records from " << m_lastTime << ":"
                                 << m_lastMillisecs << " NUM " << count << " failed.";
    qDeleteAll(fetched);
    fetched.clear();
    return false;
}

void EventDbLogModel::updateRecords()
{
    m_insertIndex = 0;
    int time = m_lastTime;
    int millisecs = m_lastMillisecs;
    int count = 0;
    const int rc = m_sql->latestRecordsInfo(time, millisecs, count);
    if (rc != 0) {
        qCDebug(lcEventDb).nospace() << "Get latest record failed: " << rc << " Time: "
                                     << m_lastTime << ":" << m_lastMillisecs;
        return;
    }

    QList<EventDbRecord *> fetched;
    const bool newer = count > 0 && (time != m_lastTime || millisecs != m_lastMillisecs);
    // No more than the list keeps is asked for, whatever the file holds.
    if (newer && fetchNewer(qMin(count, int(MaxRecords)), fetched)) {
        // One row insertion for the whole batch keeps views cheap; the
        // per-record signals follow, as their listeners expect.
        if (!fetched.isEmpty()) {
            beginInsertRows(QModelIndex(), 0, fetched.size() - 1);
            for (EventDbRecord *record : qAsConst(fetched))
                m_records.insert(m_insertIndex++, record);
            endInsertRows();
        }
        for (int i = 0; i < fetched.size(); ++i)
            Q_EMIT eventRecordsAdded(0, 0);
        m_lastTime = time;
        m_lastMillisecs = millisecs;

        const int size = m_records.size();
        if (size > MaxRecords) {
            beginRemoveRows(QModelIndex(), MaxRecords, size - 1);
            while (m_records.size() > MaxRecords)
                delete m_records.takeLast();
            endRemoveRows();
            Q_EMIT eventRecordsRemoved(MaxRecords, size - 1);
        }

        qint64 sum = 0;
        for (const EventDbRecord *record : qAsConst(m_records))
            sum += record->time;
        m_averageTime = m_records.isEmpty() ? 0 : double(sum) / m_records.size();
        return;
    }

    // Nothing new: a different average of the newest rows means the
    // database was cleared or replaced behind the model.
    if (m_sql->averageTimeOfLatest(m_levelFilter) != m_averageTime)
        resetList();
}

} // namespace Model

#pragma once

#include "eventdbrecord.h"

#include <abstracttablemodel.h>

#include <QList>

#include <memory>

class SqlHelper;

namespace Model {

// The in-memory window on the event-log database: at most the 1000 newest
// events visible at the current user level, newest first. Each poll
// (updateRecords) adds the rows that arrived since the last one and drops
// the oldest beyond 1000; a database that was cleared or replaced behind
// the model empties it.
//
// Besides the table rows of an item model, the list announces itself
// through eventRecordsAdded, eventRecordsRemoved and eventRecordsCleared,
// which the event log views follow.
class EventDbLogModel : public QelModels::AbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        IdxColumn,
        DateTimeColumn,
        UserLevelColumn,
        SourceMacColumn,
        ComponentColumn,
        SubComponentColumn,
        EventIdColumn,
        ActiveClearColumn,
        Parametric1Column,
        Parametric2Column,
        ColumnCount
    };
    Q_ENUM(Column)

    static constexpr int MaxRecords = 1000;
    static constexpr int ServiceUserLevel = 3;

    // The program's model on "events.sqlite" in the working directory,
    // created with parent on the first call (later parents are ignored).
    static EventDbLogModel *instance(QObject *parent = nullptr);

    // A model on the database in databaseFolder (empty: the working
    // directory).
    explicit EventDbLogModel(const QString &databaseFolder = QString(), QObject *parent = nullptr);
    ~EventDbLogModel() override;

    // Service users (level 3) see rows of UserLevel 0 and 1, everyone else
    // level 0 only. A change of that filter, and any setting of level 3,
    // empties the list so that the next poll fills it afresh.
    void setUserLevel(int level);
    int levelFilter() const { return m_levelFilter; }

    // Deletes every row of the database and empties the list; returns the
    // SQLite result code of the delete. A delete that failed (another
    // writer's lock held past a moment, a journal that cannot be made, a
    // file refused) leaves the list as it is and clearFailure() says why.
    int clearLog();
    // Why the last clearLog() failed, in a few words; empty after one that
    // deleted the rows.
    QString clearFailure() const { return m_clearFailure; }

    // One poll of the database: asks for what the list shows, the newest
    // MaxRecords rows newer than the last seen at most.
    void updateRecords();

    // Newest first; owned by the model.
    const QList<EventDbRecord *> &records() const { return m_records; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // Qt::DisplayRole, or ColumnRoleStart + column for any column.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // Once per record added during a poll, always (0, 0).
    void eventRecordsAdded(int start, int end);
    void eventRecordsCleared();
    // The oldest records from start to end were dropped.
    void eventRecordsRemoved(int start, int end);

private:
    void resetList();
    bool fetchNewer(int count, QList<EventDbRecord *> &fetched);

    int m_insertIndex = 0;
    QList<EventDbRecord *> m_records; // owned
    std::unique_ptr<SqlHelper> m_sql;
    int m_lastTime = 0;
    int m_lastMillisecs = 0;
    int m_levelFilter = 0;
    double m_averageTime = 0;
    QString m_clearFailure;
};

} // namespace Model

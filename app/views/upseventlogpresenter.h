#pragma once

#include <eventlogmodel.h>
#include <iupseventlogpresenter.h>

#include <QTimer>

QT_BEGIN_NAMESPACE
class QTextStream;
QT_END_NAMESPACE

struct EventLogRecord;

namespace Model {
class DataModel;
}

namespace App {

class ConfigureUnitPresenter;

// The event log of the unit: the event table, the status and component
// filters, clearing (service role only) and the comma-separated export.
class UpsEventLogPresenter : public Pelmora::IUpsEventLogPresenter
{
    Q_OBJECT
public:
    static constexpr int FilterRebuildDelay = 1000;
    enum FilterType { StatusFilter = EventLogModel::StatusColumn, ComponentFilter = EventLogModel::ComponentColumn };

    explicit UpsEventLogPresenter(Model::DataModel *model);
    ~UpsEventLogPresenter() override;

    void init() override;
    QelModels::AbstractTableModel *upsEventLogModel() override;
    QStringList exportFormats() override;
    // "OFF" and "ON" for the status; the enabled boards' and subfeeds'
    // names for the component.
    QStringList filterNames(int filterType) override;
    QHash<int, QByteArray> filterTypes() override;

    // The folder of the event database the service role's export reads;
    // empty is the working directory, as the data model's.
    void setDatabaseFolder(const QString &folder) { m_databaseFolder = folder; }

    // One line of the service role's export: seven fields, each followed by
    // ",", then "\n". False, with nothing written, without the unit
    // configuration presenter.
    bool writeEventRecord(QTextStream &out, const EventLogRecord &record) const;

public Q_SLOTS:
    // Only for the service role. A clear that did not happen is said on
    // the message panel, with why.
    void clearEventLog() override;
    // Writes destination/fileName, with "." and the format in lower case
    // unless the name ends with it (Pelmora::exportTarget): the component
    // version table, an empty line, the header and the events (the
    // database's, as many as the unit keeps, for the service role, the
    // table otherwise), UTF-8. False,
    // with an existing file left as it was, for a file name that would
    // leave the destination or when reading or writing fails.
    bool exportFile(const QString &fileName, const QString &destination, const QString &format) override;
    void startFilterRebuild();
    void valueChanged(const QString &group, const QString &key);
    void userRoleChanged();

private:
    ConfigureUnitPresenter *unit() const;
    int currentUserRole() const;
    void writeHeader(QTextStream &out) const;
    void writeTableRows(QTextStream &out) const;
    QString description(const EventLogRecord &record) const;

    Model::DataModel *m_model; // not owned
    EventLogModel m_events;
    QTimer m_filterRebuildTimer;
    QString m_databaseFolder;
};

} // namespace App

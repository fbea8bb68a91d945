#pragma once

#include <abstracttablemodel.h>
#include <unitconfiguration.h>

#include <QPointer>
#include <QTimer>

namespace Model {
class DataModel;
struct EventDbRecord;
}

namespace App {

// The event log screen's table: one row per record that the event database
// model holds, in its order, with time, type, code, status, component, sub
// component and description. Record changes within a second reach the
// view as one reset.
class EventLogModel : public QelModels::AbstractTableModel
{
    Q_OBJECT
public:
    enum Columns {
        DateTimeColumn = 0,
        TypeColumn = 1,
        IdColumn = 2,
        StatusColumn = 3,
        ComponentColumn = 4,
        SubComponentColumn = 5,
        DescriptionColumn = 6,
        NumColumns = 7
    };
    Q_ENUM(Columns)
    static constexpr int RefreshDelay = 1000;

    EventLogModel(Model::DataModel *model, QObject *parent = nullptr);
    ~EventLogModel() override;

    // Takes the unit configuration presenter, which names the components.
    void setConfigurePresenter();

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public Q_SLOTS:
    void handleEventsAdded(int start, int end);
    void handleEventsRemoved(int start, int end);
    void handleEventsCleared();
    void timerRefreshEventLog();
    void handleEventsRefresh();
    void onFormatChanged();

private:
    void scheduleRefresh();
    QString description(const Model::EventDbRecord &record) const;

    Model::DataModel *m_model; // not owned
    UnitConfigurationPointer m_unit; // not owned
    QTimer m_refreshTimer{this};
};

} // namespace App

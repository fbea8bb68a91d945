#pragma once

#include <abstracttablemodel.h>
#include <unitconfiguration.h>

#include <QPointer>
#include <QTimer>

namespace Model {
class DataModel;
}

namespace Pelmora {
class ISettings;
}

namespace AppModel {

// The alarm list: the data model's displayed alarm entries, newest first.
// Besides its columns it answers the roles the shared alarm filters read.
// Alarm changes within a second reach the view as one reset.
class AlarmListModel : public QelModels::AbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        DateTimeColumn,
        SeverityIconColumn,
        IdColumn,
        ComponentColumn,
        SubComponentColumn,
        DescriptionColumn,
        NumColumns
    };
    enum Roles { AcknowledgedRole = 299, SeverityRole = 300, AlarmStateRole = 301 };
    static constexpr int RefreshDelay = 1000;

    AlarmListModel(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent = nullptr);
    ~AlarmListModel() override;

    // Takes the unit configuration presenter, which names the components,
    // and follows the settings' changes of those names.
    void connectSettings();

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void AlarmsCountChanged();

public Q_SLOTS:
    void handleAlarmPrepended();
    void handleAlarmsChanged();
    void handleAlarmRemoved();
    void refreshAlarmList();
    void onFormatChanged();
    void valueChanged(const QString &group, const QString &key);

private:
    void scheduleRefresh();

    Model::DataModel *m_model; // not owned
    QTimer m_refreshTimer{this};
    Pelmora::ISettings *m_settings;               // not owned
    App::UnitConfigurationPointer m_unit; // not owned
};

} // namespace AppModel

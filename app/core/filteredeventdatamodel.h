#pragma once

#include "alarmentries.h"

#include <abstracttablemodel.h>

#include <QList>
#include <QTimer>

namespace Model {
class DataModel;
}

namespace App {

// The active alarms of the board and item selected on the status screen,
// newest match first. The alarm entries mark it dirty when an entry that
// concerns the selection comes or goes; it then rebuilds on its next
// one-second tick. It keeps copies of the matched entries, so its rows
// never point into the alarm lists.
class FilteredEventDataModel : public QelModels::AbstractTableModel
{
    Q_OBJECT
public:
    enum Roles { AcknowledgedRole = 299, SeverityRole = 300, AlarmStateRole = 301 };
    static constexpr int RefreshInterval = 1000;

    FilteredEventDataModel(QObject *parent, Model::DataModel *model);
    ~FilteredEventDataModel() override;

    int selectedBoard() const { return m_board; }
    int selectedItem() const { return m_item; }
    bool isDirty() const { return m_dirty; }
    void setBoard(int board);
    void setItem(int item);
    QList<int> sectionSizes() const;

    // The board of an entry's address and side; -1 when it names none.
    static int boardOfEntry(const Model::AlarmEntry &entry);
    void markDirty(const Model::AlarmEntry &entry);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public Q_SLOTS:
    void handleAlarmsChanged();
    void refreshAlarmList();
    void onFormatChanged();

private:
    void rebuild();

    int m_board = -1;
    int m_item = -1;
    bool m_dirty = false;
    Model::DataModel *m_model; // not owned
    QList<Model::AlarmEntry> m_rows;
    QTimer m_timer{this};
};

} // namespace App

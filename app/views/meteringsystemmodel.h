#pragma once

#include "pendingcells.h"

#include <abstracttablemodel.h>

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QTimer>

#include <utility>
#include <vector>

namespace Model {
class DataModel;
}
namespace Pelmora {
class ISettings;
class Value;
} // namespace Pelmora
namespace model {
class Breaker;
class Mains;
} // namespace model

namespace App {

class ConfigureUnitPresenter;
class SystemMeteringParameterInformationModel;

// The upper table of the metering screen: one row per input, transformer,
// panel board (ordered by logical panel id), panel-type subfeed module and
// stand-alone subfeed breaker (each group ordered by logical breaker id),
// with state, name, frequency, line-to-line voltages, currents, load,
// power, peak current and peak demand. Bursts of board events rebuild the
// rows once, a second after the first; value changes reach views as one
// dataChanged per changed cell range and second.
class MeteringSystemModel : public QelModels::AbstractTableModel
{
    Q_OBJECT
public:
    enum Columns {
        StateColumn = 0,
        ComponentColumn,
        FreqencyColumn,
        PhaseAVoltageColumn,
        PhaseBVoltageColumn,
        PhaseCVoltageColumn,
        PhaseACurrentColumn,
        PhaseBCurrentColumn,
        PhaseCCurrentColumn,
        LoadPercentColumn,
        PowerColumn,
        PeakCurrentColumn,
        PeakDemandColumn,
        NumColumns
    };
    Q_ENUM(Columns)

    enum Roles { SeverityRole = 300, AlarmStateRole = 301 };

    struct MeteringRow
    {
        int board;
        // 0 for an input or transformer, -1 for a panel board, else the
        // subfeed breaker's id.
        int breaker;
    };

    MeteringSystemModel(Model::DataModel *dataModel, Pelmora::ISettings *settings, QObject *parent = nullptr);
    ~MeteringSystemModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // True for a panel board row, whose breakers the sub-metering table shows.
    Q_INVOKABLE bool hasChildren(int index) const;
    // -1 outside the rows.
    Q_INVOKABLE int getBoardFromIndex(int index) const;
    // 0 for inputs and transformers, -1 for panel boards, the breaker id of
    // a subfeed breaker row; -1 outside the rows.
    Q_INVOKABLE int getSubIndexFromIndex(int index) const;

    // The row's board or breaker name; empty outside the rows.
    QString rowName(int row) const;
    // Null for a row without one.
    SystemMeteringParameterInformationModel *parameterModel(int row) const;
    const QList<MeteringRow> &rows() const { return m_rows; }

public Q_SLOTS:
    // Rebuilds the rows a second after the first call of a burst.
    void modelInit();
    // A value at `column` of the row's value list changed.
    void handleUpdate(int row, int column);
    // Announces the pending cells.
    void updateInterval();
    void internalModelInit();

Q_SIGNALS:
    void systemModelChanged();

private:
    ConfigureUnitPresenter *unit() const;
    model::Mains *boardObject(int board) const;
    model::Breaker *breakerObject(const model::Mains &board, int breaker) const;
    void appendRow(int board, int breaker, QObject *object, const QString &name, int kind);
    void clearRows();
    // Connects each value the rows show once, to mark every cell range that
    // shows it.
    void watchValues();
    void markPending(const PendingCells::Range &range)
    {
        if (pendingCells.add(range) && !updateTimer.isActive())
            updateTimer.start();
    }

    Model::DataModel *dataModel;  // not owned
    Pelmora::ISettings *settings; // not owned
    QList<MeteringRow> m_rows;
    QHash<int, SystemMeteringParameterInformationModel *> parameterModels; // owned
    QList<QMetaObject::Connection> connections;
    // The cell ranges each watched value shows, grouped by value and in row
    // order within a group; each value's connection marks its group.
    std::vector<PendingCells::Range> watchedCells;
    quint32 generation = 0; // of watchedCells, for changes queued before a rebuild
    // Filled while the rows are built: a value and one range showing it.
    std::vector<std::pair<Pelmora::Value *, PendingCells::Range>> shownValues;
    PendingCells pendingCells;
    QTimer updateTimer;
    QTimer initTimer;
};

} // namespace App

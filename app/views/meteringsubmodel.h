#pragma once

#include "pendingcells.h"

#include <abstracttablemodel.h>

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>

QT_BEGIN_NAMESPACE
class QTimer;
QT_END_NAMESPACE

namespace Model {
class DataModel;
}
namespace Pelmora {
class ISettings;
}
namespace model {
class Mains;
}

namespace App {

class SubMeteringParameterModel;
class SystemMeteringParameterInformationModel;

// The lower table of the metering screen: for the board of the selected
// system row, one row for the board and one per enabled breaker in slot
// order, with state, name, phase currents, load, power, energy, peak
// current and peak demand. Value changes reach views as one dataChanged
// per changed cell range and second.
class MeteringSubModel : public QelModels::AbstractTableModel
{
    Q_OBJECT
public:
    enum Columns {
        StateColumn = 0,
        ComponentColumn,
        PhaseACurrentColumn,
        PhaseBCurrentColumn,
        PhaseCCurrentColumn,
        LoadColumn,
        PowerColumn,
        EnergyColumn,
        PeakCurrentColumn,
        PeakDemandColumn,
        NumColumns
    };
    Q_ENUM(Columns)

    enum Roles { SeverityRole = 300, AlarmStateRole = 301 };

    MeteringSubModel(Model::DataModel *dataModel, Pelmora::ISettings *settings, QObject *parent = nullptr);
    ~MeteringSubModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // 0 for the board row (any index below 1 is returned as it is), the
    // breaker's slot for a breaker row, -1 past the rows.
    Q_INVOKABLE int getSubIndexFromIndex(int index) const;

    int board() const { return m_board; }
    // Row r (from 1) stands for the breaker in slot breakerSlots()[r - 1].
    const QList<int> &breakerSlots() const { return m_breakerSlots; }

public Q_SLOTS:
    // Shows a board (-1: none); `parentBoard` relays the board row's values.
    void modelInit(int board, App::SystemMeteringParameterInformationModel *parentBoard);
    // A value at `column` of the row's value list changed.
    void handleUpdate(int breaker, int column);
    void updateInterval();

Q_SIGNALS:
    void modelChanged();

private:
    model::Mains *boardObject() const;
    void clearRows();
    // Announces the cells first to last of a row on the next interval.
    void markCells(int row, int first, int last);

    Model::DataModel *dataModel;  // not owned
    Pelmora::ISettings *settings; // not owned
    int m_board = -1;
    QPointer<SystemMeteringParameterInformationModel> parentBoard; // not owned
    QList<int> m_breakerSlots;
    QHash<int, SubMeteringParameterModel *> parameterModels; // owned
    QList<QMetaObject::Connection> connections;
    PendingCells pendingCells;
    QTimer *updateTimer; // child
};

} // namespace App

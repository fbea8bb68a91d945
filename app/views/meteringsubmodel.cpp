/*
 * Feeds the sub-metering table from live model objects: data() reads the board or breaker on each
 * call, and no cell text is stored here. modelInit() rebuilds the slot list, a relay per loaded
 * breaker and the connections, all inside one model reset. A relay then reports a position in its
 * value list, handleUpdate() turns that into a cell range, markCells() queues it and
 * updateInterval() announces what has gathered. The connections capture row numbers, so
 * clearRows() has to cut them before the slot list is refilled.
 */
#include "meteringsubmodel.h"

#include "submeteringparametermodel.h"
#include "systemmeteringparameterinformationmodel.h"

#include <boardindex.h>
#include <breaker.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <mains.h>
#include <presentationmanager.h>

#include <QTimer>

#include <algorithm>
#include <iterator>

namespace App {

namespace {

using Unit = ConfigureUnitPresenter;

// A range of table columns, both ends included; -1 in first marks a value that has no cell in this
// table.
struct Cells
{
    int first;
    int last;
};

// The cells that show the value at a position of a breaker's value list.
const Cells BreakerCells[] = {{0, 0}, {1, 1}, {2, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}};
// The board row is relayed by its system row's value list; frequency and
// voltage (2, 3) are not shown here.
const Cells BoardCells[] = {{0, 0}, {1, 1}, {-1, -1}, {-1, -1}, {2, 4}, {5, 5}, {6, 6}, {8, 8}, {9, 9}};

} // namespace

MeteringSubModel::MeteringSubModel(Model::DataModel *dataModel, Pelmora::ISettings *settings, QObject *parent)
    : QelModels::AbstractTableModel(parent)
    , dataModel(dataModel)
    , settings(settings)
    , updateTimer(new QTimer(this))
{
    updateTimer->setInterval(1000);
    updateTimer->setSingleShot(true);
    connect(updateTimer, &QTimer::timeout, this, &MeteringSubModel::updateInterval);
}

MeteringSubModel::~MeteringSubModel()
{
    clearRows();
}

int MeteringSubModel::rowCount(const QModelIndex &parent) const
{
    // The extra row is the board's and exists even with no board selected, when its cells are
    // empty. The table is flat, so a valid parent gives 0.
    return parent.isValid() ? 0 : m_breakerSlots.size() + 1;
}

int MeteringSubModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColumns;
}

QHash<int, QByteArray> MeteringSubModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{FirstRowHeaderRole, "firstRowHeaderRole"},
                                              {SeverityRole, "severity"},
                                              {AlarmStateRole, "alarmState"}};
    return names;
}

int MeteringSubModel::getSubIndexFromIndex(int index) const
{
    // With breaker slots 2, 5 and 9, index 0 gives 0, index 2 gives slot 5 and index 4 gives -1.
    if (index < 1)
        return index;
    return index <= m_breakerSlots.size() ? m_breakerSlots.at(index - 1) : -1;
}

model::Mains *MeteringSubModel::boardObject() const
{
    // Presence is checked first because asking the data model for a board without an object queues
    // its creation, which merely reading a cell must not set off.
    return dataModel && dataModel->isBoardPresent(m_board) ? dataModel->board(m_board) : nullptr;
}

QVariant MeteringSubModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this || index.column() >= NumColumns)
        return {};
    if (role != SeverityRole && role != Qt::DisplayRole)
        return {};
    const model::Mains *b = boardObject();
    // A board that is missing or not a panel board leaves the rows in place with empty cells.
    if (!b || !b->panelBoard)
        return {};
    const int column = index.column();
    if (index.row() == 0) {
        if (role == SeverityRole)
            return column == StateColumn ? QVariant(b->state.value()) : QVariant();
        switch (column) {
        case ComponentColumn:
            return b->name();
        case PhaseACurrentColumn:
            return b->current.value1Str();
        case PhaseBCurrentColumn:
            return b->current.value2Str();
        case PhaseCCurrentColumn:
            return b->current.value3Str();
        case LoadColumn:
            return b->load.valueStr();
        case PowerColumn:
            return b->realPower.valueStr();
        case EnergyColumn:
            return b->energy.valueStr();
        case PeakCurrentColumn:
            return b->peakCurrent.maxValueStr();
        case PeakDemandColumn:
            return b->peakDemand.valueStr();
        default:
            return {};
        }
    }
    // A row shows the breaker of its slot, the one it is selected by.
    if (index.row() > m_breakerSlots.size())
        return {};
    const QSharedPointer<model::Breaker> k = b->breaker(m_breakerSlots.at(index.row() - 1));
    if (!k)
        return {};
    if (role == SeverityRole)
        return column == StateColumn ? QVariant(k->state.value()) : QVariant();
    switch (column) {
    case ComponentColumn:
        return QStringLiteral("%1 %2").arg(k->number).arg(k->name());
    case PhaseACurrentColumn:
        return k->current.value1Str();
    case PhaseBCurrentColumn:
        return k->current.value2Str();
    case PhaseCCurrentColumn:
        return k->current.value3Str();
    case LoadColumn:
        return k->currentLoad.maxValueStr();
    case PowerColumn:
        return k->realPower.valueStr();
    case EnergyColumn:
        return k->energy.valueStr();
    case PeakCurrentColumn:
        return k->peakCurrent.maxValueStr();
    case PeakDemandColumn:
        return k->peakDemand.valueStr();
    default:
        return {};
    }
}

QVariant MeteringSubModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // In this role the section numbers the cells of the upper header row, not the Columns enum:
    // section 1 is "Current (Amps)", while column 1 is the component.
    if (role == FirstRowHeaderRole) {
        switch (section) {
        case 0:
            return QString();
        case 1:
            return tr("Current (Amps)");
        case 2:
            return tr("Current");
        case 3:
            return tr("Power");
        case 4:
            return tr("Energy");
        case 5:
        case 6:
            return tr("Peak");
        default:
            return {};
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    const bool subfeed = m_board >= BoardIndex::START_SFM;
    switch (section) {
    case StateColumn:
        return QString();
    case ComponentColumn:
        return tr("Component");
    case PhaseACurrentColumn:
        return subfeed ? tr("Ph. A") : tr("L1");
    case PhaseBCurrentColumn:
        return subfeed ? tr("Ph. B") : tr("L2");
    case PhaseCCurrentColumn:
        return subfeed ? tr("Ph. C") : tr("L3");
    case LoadColumn:
        return tr("(%)");
    case PowerColumn:
        return tr("(kW)");
    case EnergyColumn:
        return tr("(kWh)");
    case PeakCurrentColumn:
        return tr("Current");
    case PeakDemandColumn:
        return tr("Demand");
    default:
        return {};
    }
}

void MeteringSubModel::clearRows()
{
    // Connections go first, as their lambdas hold row numbers that mean something else once the
    // slots change. Disconnecting a handle whose sender is already deleted does nothing in Qt.
    // Queued cells are dropped below for the same reason: they refer to the old rows.
    for (const QMetaObject::Connection &connection : qAsConst(connections))
        disconnect(connection);
    connections.clear();
    m_breakerSlots.clear();
    qDeleteAll(parameterModels);
    parameterModels.clear();
    pendingCells.clear();
}

void MeteringSubModel::modelInit(int board, SystemMeteringParameterInformationModel *parentBoard)
{
    beginResetModel();
    Pelmora::PresentationManager *pm = dataModel ? dataModel->presentationManager() : nullptr;
    const auto *unit = pm ? qobject_cast<ConfigureUnitPresenter *>(pm->configureUnitPresenter()) : nullptr;
    clearRows();
    m_board = board;
    this->parentBoard = parentBoard;
    if (unit && BoardIndex::isValid(board)) {
        m_breakerSlots = unit->breakerList(Unit::UnitBoards(board));
        std::sort(m_breakerSlots.begin(), m_breakerSlots.end());
        // A non-null unit implies a non-null data model, so dataModel is used unchecked here. For
        // a disabled board the slot rows remain but get no relays.
        model::Mains *b = unit->isBoardEnabled(Unit::UnitBoards(board)) ? dataModel->board(board) : nullptr;
        if (b) {
            // The board row borrows the relay passed in by the caller. If its owner deletes it, Qt
            // removes this connection by itself.
            if (parentBoard) {
                connections.append(connect(parentBoard, &SystemMeteringParameterInformationModel::changed, this,
                                           [this](int position) { handleUpdate(0, position); }));
            }
            // The board's energy is shown here only, so its system row does
            // not relay it.
            connections.append(connect(&b->energy, &Pelmora::Value::changed, this,
                                       [this]() { markCells(0, EnergyColumn, EnergyColumn); }));
            for (int row = 1; row <= m_breakerSlots.size(); ++row) {
                const QSharedPointer<model::Breaker> breaker = b->breaker(m_breakerSlots.at(row - 1));
                // A slot without a breaker object gets no relay but keeps its row number, so the
                // rows after it still match data().
                if (!breaker)
                    continue;
                auto *relay = new SubMeteringParameterModel(dataModel, settings, this, breaker.data(),
                                                            QString::number(breaker->number));
                parameterModels.insert(row, relay);
                connections.append(connect(relay, &SubMeteringParameterModel::changed, this,
                                           [this, row](int position) { handleUpdate(row, position); }));
            }
        }
    }
    endResetModel();
    Q_EMIT modelChanged();
}

void MeteringSubModel::handleUpdate(int breaker, int column)
{
    // The parameter named breaker is a row number, and column is a position in that row's value
    // list, not a table column. Position 7 on row 0 gives cell 8, the peak current; position 2 on
    // row 3 gives cells 2 to 4, the phase currents.
    const int row = breaker;
    if (row < 0 || row >= rowCount() || column < 0)
        return;
    Cells cells{-1, -1};
    if (row == 0 && column < int(std::size(BoardCells)))
        cells = BoardCells[column];
    else if (row > 0 && column < int(std::size(BreakerCells)))
        cells = BreakerCells[column];
    if (cells.first >= 0)
        markCells(row, cells.first, cells.last);
}

void MeteringSubModel::markCells(int row, int first, int last)
{
    // A running timer is left alone: start() would begin its second anew, and steady changes could
    // then put off the announcement for good.
    if (pendingCells.add({row, first, last}) && !updateTimer->isActive())
        updateTimer->start();
}

void MeteringSubModel::updateInterval()
{
    const std::vector<PendingCells::Range> ranges = pendingCells.take();
    for (const PendingCells::Range &range : ranges) {
        // The empty role list tells views that any role may have changed, so the severity of the
        // state cell is refreshed along with the texts.
        if (range.row < rowCount())
            Q_EMIT dataChanged(index(range.row, range.firstColumn), index(range.row, range.lastColumn), {});
    }
}

} // namespace App

/*
 * Builds the system metering table and reports its changes. modelInit() only arms a timer;
 * internalModelInit() then lists inputs, transformers, panel boards, subfeed panels and subfeed
 * breakers in that order, and appendRow() gives each row a relay and notes which value shows in
 * which cells. watchValues() must follow the last appendRow(), as it turns those notes into one
 * connection per distinct value. A change marks cells for updateInterval(), which emits
 * dataChanged for the collected ranges, while data() reads the texts from the live board or
 * breaker.
 */
#include "meteringsystemmodel.h"

#include "systemmeteringparameterinformationmodel.h"

#include <boardindex.h>
#include <breaker.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <mains.h>
#include <presentationmanager.h>
#include <value.h>

#include <QVariantMap>

#include <algorithm>
#include <functional>
#include <iterator>
#include <tuple>

namespace App {

namespace {

using Unit = ConfigureUnitPresenter;

// One row waiting for its place in a group ordered by logical id; equal
// ids (which the configuration's validation rejects) keep every entry,
// by board and then breaker.
struct Keyed
{
    // The logical id from the configuration; breaker is -1 when the entry stands for a whole
    // board.
    int key;
    int board;
    int breaker;
    bool operator<(const Keyed &other) const
    {
        return std::tie(key, board, breaker) < std::tie(other.key, other.board, other.breaker);
    }
};

// The table cells that show the value at a position of a row's value list.
bool cellsOfPosition(int position, int &first, int &last)
{
    // Position 3, the voltages, covers cells 3 to 5 and position 4, the currents, cells 6 to 8, so
    // later positions lag four behind their cells: 5 is the load in cell 9. An unknown position
    // leaves first and last untouched.
    static const int firsts[] = {0, 1, 2, 3, 6, 9, 10, 11, 12};
    static const int lasts[] = {0, 1, 2, 5, 8, 9, 10, 11, 12};
    if (position < 0 || position >= int(std::size(firsts)))
        return false;
    first = firsts[position];
    last = lasts[position];
    return true;
}

using BoardIndex::isInput;
using BoardIndex::isTransformer;

} // namespace

MeteringSystemModel::MeteringSystemModel(Model::DataModel *dataModel, Pelmora::ISettings *settings,
                                         QObject *parent)
    : QelModels::AbstractTableModel(parent)
    , dataModel(dataModel)
    , settings(settings)
{
    updateTimer.setInterval(1000);
    updateTimer.setSingleShot(true);
    connect(&updateTimer, &QTimer::timeout, this, &MeteringSystemModel::updateInterval);
    initTimer.setInterval(1000);
    initTimer.setSingleShot(true);
    connect(&initTimer, &QTimer::timeout, this, &MeteringSystemModel::internalModelInit);
}

MeteringSystemModel::~MeteringSystemModel()
{
    clearRows();
}

int MeteringSystemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int MeteringSystemModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColumns;
}

QHash<int, QByteArray> MeteringSystemModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{FirstRowHeaderRole, "firstRowHeaderRole"},
                                              {SeverityRole, "severity"},
                                              {AlarmStateRole, "alarmState"}};
    return names;
}

ConfigureUnitPresenter *MeteringSystemModel::unit() const
{
    Pelmora::PresentationManager *pm = dataModel ? dataModel->presentationManager() : nullptr;
    return pm ? qobject_cast<ConfigureUnitPresenter *>(pm->configureUnitPresenter()) : nullptr;
}

model::Mains *MeteringSystemModel::boardObject(int board) const
{
    return dataModel && dataModel->isBoardPresent(board) ? dataModel->board(board) : nullptr;
}

model::Breaker *MeteringSystemModel::breakerObject(const model::Mains &board, int breaker) const
{
    // The plain pointer does not keep the breaker alive; it relies on the board holding its own
    // reference for as long as the caller uses it.
    return board.breaker(breaker).data();
}

QVariant MeteringSystemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= m_rows.size() || index.column() >= NumColumns)
        return {};
    if (role != SeverityRole && role != Qt::DisplayRole)
        return {};
    const MeteringRow &row = m_rows.at(index.row());
    const model::Mains *b = boardObject(row.board);
    if (!b)
        return {};
    // Panel boards, inputs and transformers show the board's own state and
    // name; a subfeed breaker row its breaker's.
    const bool panel = row.breaker == -1;
    // An input row mixes both sources: state and name come from the board, but currents, load,
    // power and peaks from the breaker in slot 0. A transformer row also carries breaker 0 yet
    // reads its meters from the board, so k stays null for it.
    const bool boardRow = panel || isInput(row.board) || isTransformer(row.board);
    const bool boardMeters = panel || isTransformer(row.board);
    const model::Breaker *k = boardRow && !isInput(row.board) ? nullptr : breakerObject(*b, row.breaker);
    const int column = index.column();

    if (role == SeverityRole) {
        if (column != StateColumn)
            return {};
        if (boardRow)
            return b->state.value();
        return k ? QVariant(k->state.value()) : QVariant();
    }
    switch (column) {
    case StateColumn:
        return {};
    case ComponentColumn:
        if (boardRow)
            return b->name();
        return k ? QVariant(k->name()) : QVariant();
    case FreqencyColumn:
        return b->frequency.valueStr();
    case PhaseAVoltageColumn:
        return b->voltageLineToLine.value1Str();
    case PhaseBVoltageColumn:
        return b->voltageLineToLine.value2Str();
    case PhaseCVoltageColumn:
        return b->voltageLineToLine.value3Str();
    default:
        break;
    }
    if (boardMeters) {
        switch (column) {
        case PhaseACurrentColumn:
            return b->current.value1Str();
        case PhaseBCurrentColumn:
            return b->current.value2Str();
        case PhaseCCurrentColumn:
            return b->current.value3Str();
        case LoadPercentColumn:
            return b->load.valueStr();
        case PowerColumn:
            return b->realPower.valueStr();
        case PeakCurrentColumn:
            return b->peakCurrent.maxValueStr();
        case PeakDemandColumn:
            return b->peakDemand.valueStr();
        default:
            return {};
        }
    }
    // Only input and subfeed breaker rows get this far. A missing breaker empties their meter
    // cells, while the board's frequency and voltages handled above still show.
    if (!k)
        return {};
    switch (column) {
    case PhaseACurrentColumn:
        return k->current.value1Str();
    case PhaseBCurrentColumn:
        return k->current.value2Str();
    case PhaseCCurrentColumn:
        return k->current.value3Str();
    case LoadPercentColumn:
        return k->currentLoad.maxValueStr();
    case PowerColumn:
        return k->realPower.valueStr();
    case PeakCurrentColumn:
        return k->peakCurrent.maxValueStr();
    case PeakDemandColumn:
        return k->peakDemand.valueStr();
    default:
        return {};
    }
}

QVariant MeteringSystemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == FirstRowHeaderRole) {
        switch (section) {
        case 0:
            return QString();
        case 1:
            return tr("Voltage L-L (Volts)");
        case 2:
            return tr("Current (Amps)");
        case 3:
            return tr("Current");
        case 4:
            return tr("Power");
        case 5:
        case 6:
            return tr("Peak");
        default:
            return {};
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case StateColumn:
        return QString();
    case ComponentColumn:
        return tr("Component");
    case FreqencyColumn:
        return tr("Freq");
    case PhaseAVoltageColumn:
    case PhaseACurrentColumn:
        return tr("Ph. A");
    case PhaseBVoltageColumn:
    case PhaseBCurrentColumn:
        return tr("Ph. B");
    case PhaseCVoltageColumn:
    case PhaseCCurrentColumn:
        return tr("Ph. C");
    case LoadPercentColumn:
        return tr("(%)");
    case PowerColumn:
        return tr("(kW)");
    case PeakCurrentColumn:
        return tr("Curr.");
    case PeakDemandColumn:
        return tr("Demand");
    default:
        return {};
    }
}

bool MeteringSystemModel::hasChildren(int index) const
{
    // Breaker -1 is kept for rows that stand for a whole panel board; inputs and transformers have
    // 0, subfeed breakers their slot.
    return index >= 0 && index < m_rows.size() && m_rows.at(index).breaker == -1;
}

int MeteringSystemModel::getBoardFromIndex(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index).board : -1;
}

int MeteringSystemModel::getSubIndexFromIndex(int index) const
{
    // A result of -1 is ambiguous: it means a panel board row as well as an index outside the
    // table. hasChildren() tells the two apart.
    return index >= 0 && index < m_rows.size() ? m_rows.at(index).breaker : -1;
}

QString MeteringSystemModel::rowName(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const MeteringRow &r = m_rows.at(row);
    const model::Mains *b = boardObject(r.board);
    if (!b)
        return {};
    if (r.breaker == -1 || isInput(r.board) || isTransformer(r.board))
        return b->name();
    const model::Breaker *k = r.breaker >= 1 ? breakerObject(*b, r.breaker) : nullptr;
    return k ? k->name() : QString();
}

SystemMeteringParameterInformationModel *MeteringSystemModel::parameterModel(int row) const
{
    // Null for a row that does not exist. The next rebuild deletes the relay, so a caller that
    // keeps it needs a guarded pointer such as QPointer.
    return parameterModels.value(row);
}

void MeteringSystemModel::modelInit()
{
    // A pending rebuild is not pushed back: it runs one second after the first request, however
    // many follow, and reads the configuration as it is by then.
    if (!initTimer.isActive())
        initTimer.start();
}

void MeteringSystemModel::handleUpdate(int row, int column)
{
    int first = 0;
    int last = 0;
    // Here column is a position in the row's value list: handleUpdate(4, 3) marks cells 3 to 5 of
    // row 4. Rows and positions outside the table are ignored.
    if (row < 0 || row >= m_rows.size() || !cellsOfPosition(column, first, last))
        return;
    markPending({row, first, last});
}

void MeteringSystemModel::updateInterval()
{
    const std::vector<PendingCells::Range> ranges = pendingCells.take();
    for (const PendingCells::Range &range : ranges) {
        // The empty role list covers the severity role too, so a state change in cell 0 reaches
        // views by the same route as the texts.
        if (range.row < m_rows.size())
            Q_EMIT dataChanged(index(range.row, range.firstColumn), index(range.row, range.lastColumn), {});
    }
}

void MeteringSystemModel::clearRows()
{
    for (const QMetaObject::Connection &connection : qAsConst(connections))
        disconnect(connection);
    connections.clear();
    // Disconnecting does not recall a call Qt has already queued, so the count is raised to let
    // the old lambdas recognise themselves as stale. Without it they would apply their from and to
    // to a list that has since been emptied or refilled.
    ++generation;
    watchedCells.clear();
    shownValues.clear();
    m_rows.clear();
    qDeleteAll(parameterModels);
    parameterModels.clear();
    pendingCells.clear();
}

void MeteringSystemModel::appendRow(int board, int breaker, QObject *object, const QString &name, int kind)
{
    const int row = m_rows.size();
    m_rows.append({board, breaker});
    auto *relay = new SystemMeteringParameterInformationModel(dataModel, settings, this, object, name, kind);
    parameterModels.insert(row, relay);
    const QList<Pelmora::Value *> &values = relay->valueList();
    // Notes each value with its cells for watchValues(). Positions without a mapped cell are
    // skipped and so not watched.
    for (int position = 0; position < values.size(); ++position) {
        int first = 0;
        int last = 0;
        if (cellsOfPosition(position, first, last))
            shownValues.push_back({values.at(position), {row, first, last}});
    }
}

void MeteringSystemModel::watchValues()
{
    // A board's frequency and voltages show on each of its subfeed breaker
    // rows: one connection marks them all, where a relay per row would
    // take a signal per row.
    std::stable_sort(shownValues.begin(), shownValues.end(),
                     [](const auto &a, const auto &b) { return std::less<Pelmora::Value *>()(a.first, b.first); });
    // After the sort, equal pointers stand side by side. If rows 5, 6 and 7 share one board's
    // frequency and it sorts first, entries 0 to 2 of watchedCells are theirs, and a single
    // connection holds from 0 and to 3.
    watchedCells.reserve(shownValues.size());
    for (auto group = shownValues.cbegin(); group != shownValues.cend();) {
        const auto end = std::find_if(group, shownValues.cend(),
                                      [value = group->first](const auto &entry) { return entry.first != value; });
        const size_t from = watchedCells.size();
        for (auto it = group; it != end; ++it)
            watchedCells.push_back(it->second);
        const size_t to = watchedCells.size();
        // A change queued from another thread before a rebuild is dropped.
        connections.append(connect(group->first, &Pelmora::Value::changed, this, [this, from, to, g = generation]() {
            if (g != generation)
                return;
            for (size_t i = from; i < to; ++i)
                markPending(watchedCells[i]);
        }));
        group = end;
    }
    shownValues.clear();
    shownValues.shrink_to_fit();
}

void MeteringSystemModel::internalModelInit()
{
    beginResetModel();
    clearRows();
    const ConfigureUnitPresenter *config = unit();
    // Asking the data model for a board that has no object yet queues it,
    // and its creation rebuilds the table again.
    const auto object = [this, config](int board) -> model::Mains * {
        // Gives null for a missing unit or a disabled board. The lambdas below use config
        // unchecked, so they may be called only after this one has returned a board.
        if (!config || !dataModel || !config->isBoardEnabled(Unit::UnitBoards(board)))
            return nullptr;
        return dataModel->board(board);
    };
    const auto setting = [config](int board, int setting) {
        return config->settingValue(Unit::UnitBoards(board), setting).toInt();
    };
    const auto breakerSetting = [config, &setting](int board, int slot, int member) {
        // Each breaker slot has its own offset into the board's settings: with an offset of 40 for
        // the slot, member 3 reads setting 43.
        return setting(board, member + config->getBreakerSettingOffset(Unit::UnitBoards(board), slot));
    };

    // Breaker 0 keeps these rows from counting as panel boards in hasChildren(), and for an input
    // it is also the slot data() reads the meters from.
    for (int board : {int(BoardIndex::INPUT_1), int(BoardIndex::INPUT_2)}) {
        if (model::Mains *b = object(board)) {
            appendRow(board, 0, b, QStringLiteral("%1 %2").arg(tr("Input")).arg(board - BoardIndex::INPUT_1),
                      SystemMeteringParameterInformationModel::InputKind);
        }
    }
    for (int board : {int(BoardIndex::START_XFM), int(BoardIndex::XFMLAST)}) {
        if (model::Mains *b = object(board)) {
            appendRow(board, 0, b, QStringLiteral("%1 %2").arg(tr("Transformer")).arg(board),
                      SystemMeteringParameterInformationModel::BoardKind);
        }
    }

    // Three lists, since each group is sorted by its own ids: a subfeed panel with id 1 still
    // comes after a panel board with id 9.
    QList<Keyed> panels;
    QList<Keyed> subfeedPanels;
    QList<Keyed> subfeedBreakers;
    for (int board = BoardIndex::START_PBM; board <= BoardIndex::PBMLAST; ++board) {
        // The call to object() has to come first: it rejects a null config before isPanelBoard()
        // is called on it.
        if (object(board) && config->isPanelBoard(Unit::UnitBoards(board)))
            panels.append({setting(board, Unit::LogicalPanelID), board, -1});
    }
    for (int board = BoardIndex::START_SFM; board <= BoardIndex::SFMLAST; ++board) {
        const model::Mains *b = object(board);
        if (!b)
            continue;
        // A subfeed board set up as a panel board gets a single row, ordered by the logical id of
        // its slot 0; otherwise each loaded breaker gets a row.
        if (config->isPanelBoard(Unit::UnitBoards(board))) {
            subfeedPanels.append({breakerSetting(board, 0, Unit::LogicalBreakerID), board, -1});
            continue;
        }
        for (auto it = b->breakers().cbegin(); it != b->breakers().cend(); ++it) {
            if (it.value())
                subfeedBreakers.append({breakerSetting(board, it.key(), Unit::LogicalBreakerID), board, it.key()});
        }
    }
    // Ids 3, 1 and 1 on boards 4, 6 and 5 come out as boards 5, 6, 4.
    std::sort(panels.begin(), panels.end());
    std::sort(subfeedPanels.begin(), subfeedPanels.end());
    std::sort(subfeedBreakers.begin(), subfeedBreakers.end());
    for (const QList<Keyed> *group : {&panels, &subfeedPanels}) {
        for (const Keyed &entry : *group) {
            appendRow(entry.board, -1, dataModel->board(entry.board), QStringLiteral("PBM%1").arg(entry.board),
                      SystemMeteringParameterInformationModel::BoardKind);
        }
    }
    for (const Keyed &entry : qAsConst(subfeedBreakers)) {
        model::Mains *b = dataModel->board(entry.board);
        appendRow(entry.board, entry.breaker, b->breaker(entry.breaker).data(), QStringLiteral("SFM%1").arg(entry.board),
                  SystemMeteringParameterInformationModel::BoardKind);
    }
    // Runs once the last row is in, as a value shared by several rows gets its one connection from
    // the complete list.
    watchValues();
    endResetModel();
    // Sent after the reset has ended, so that receivers find the new rows and relays in place.
    Q_EMIT systemModelChanged();
}

} // namespace App

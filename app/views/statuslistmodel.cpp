/*
 * Keeps one parameter table per board, or one per breaker for subfeed modules without a mains, and
 * presents them as a flat list of visible tree rows. Setting changes, processed boards and input
 * name changes lead to boardConfigChanged(), which replaces or drops entries in the two table
 * hashes and starts the timer. On timeout buildModel() gathers the tables in display order into a
 * new tree and puts it behind the proxy. Row counts and cell data are read from that proxy, so the
 * hashes reach the view only through a build. initialize() must run first: it fills the name map
 * and connects the timer.
 */
#include "statuslistmodel.h"

#include <boardindex.h>
#include <boardparameterinformationmodel.h>
#include <breakerparameterinformationmodel.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <input.h>
#include <mains.h>
#include <parametermodeltree.h>
#include <presentationmanager.h>

#include <algorithm>

namespace App {

namespace {
using Unit = ConfigureUnitPresenter;
using Board = ConfigureUnitPresenter::UnitBoards;
} // namespace

StatusListModel::StatusListModel(Pelmora::ISettings &settings, QObject *parent)
    : QelModels::AbstractTableModel(parent)
    , m_dataModel(Model::currentDataModel())
    , m_settings(settings)
{
    m_buildTimer.setSingleShot(true);
    m_buildTimer.setInterval(BuildDelay);
    connect(&m_treeProxy, &QAbstractItemModel::dataChanged, this, &StatusListModel::handleValueChanged);
}

StatusListModel::~StatusListModel()
{
    // The name connections call back into this object, and QObject would cut them only in its own
    // destructor, after the members here are gone.
    m_boardTables.clear();
    m_subfeedTables.clear();
    for (const QMetaObject::Connection &connection : qAsConst(m_inputConnections))
        disconnect(connection);
    m_inputConnections.clear();
    // The proxy holds indexes into the tree.
    m_treeProxy.setProxyModel(nullptr);
}

void StatusListModel::initialize()
{
    // valueChanged() finds boards through this map, so until it is filled every setting change is
    // ignored.
    for (int b = BoardIndex::INPUT_1; b <= BoardIndex::SFMLAST; ++b)
        m_boardByName.insert(QString::fromLatin1(unitBoardNames[b]), b);
    m_buildTimer.start();
    // Unique connections keep a second initialize() from running each slot twice per signal.
    connect(&m_buildTimer, &QTimer::timeout, this, &StatusListModel::buildModel, Qt::UniqueConnection);
    connect(&m_settings, &Pelmora::ISettings::valueChanged, this, &StatusListModel::valueChanged,
            Qt::UniqueConnection);
    if (m_dataModel) {
        connect(m_dataModel, &Model::DataModel::boardProcessed, this, &StatusListModel::boardConfigChanged,
                Qt::UniqueConnection);
    }
}

int StatusListModel::rowCount(const QModelIndex &parent) const
{
    // The tree is already flattened by the proxy, so no row has children of its own here.
    return parent.isValid() ? 0 : m_treeProxy.rowCount();
}

int StatusListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_treeProxy.columnCount();
}

QVariant StatusListModel::data(const QModelIndex &index, int role) const
{
    // A row number of another model says nothing about the proxy's rows, so such an index gives an
    // empty value.
    if (!index.isValid() || index.model() != this)
        return {};
    return m_treeProxy.data(m_treeProxy.index(index.row(), index.column()), role);
}

QVariant StatusListModel::headerData(int, Qt::Orientation, int) const
{
    return {};
}

QHash<int, QByteArray> StatusListModel::roleNames() const
{
    static const QHash<int, QByteArray> names = {
        {LevelRole, "level"}, {IsExpandableRole, "isExpandable"},
        {IsExpandedRole, "isExpanded"}, {ItemTypeRole, "itemType"},
        {NameRole, "name"}, {StatusRole, "status"},
        {UomRole, "uom"}, {ValueRole, "value"}};
    return names;
}

Unit *StatusListModel::configureUnit() const
{
    // The cast also gives null when the manager's presenter is of another type, so callers must
    // check the result.
    if (!m_dataModel || !m_dataModel->presentationManager())
        return nullptr;
    return qobject_cast<Unit *>(m_dataModel->presentationManager()->configureUnitPresenter());
}

void StatusListModel::onToggleTreeItem(int row)
{
    // One toggle can show or hide many rows at once. The proxy's row count changes between the two
    // reset calls, so views read everything again.
    beginResetModel();
    m_treeProxy.onToggleTreeItem(row);
    endResetModel();
}

void StatusListModel::handleLanguageChanged()
{
    for (const Table &table : qAsConst(m_boardTables))
        table->handleLanguageChanged();
    for (const QHash<int, Table> &tables : qAsConst(m_subfeedTables)) {
        for (const Table &table : tables)
            table->handleLanguageChanged();
    }
}

// Only settings that decide whether a board is listed, or its name or place, replace its table.
// Which keys count depends on the kind of board, and groups that name no known board are ignored.
void StatusListModel::valueChanged(const QString &group, const QString &key)
{
    const auto found = m_boardByName.constFind(Unit::boardNameFromGroup(group));
    if (found == m_boardByName.constEnd())
        return;
    const int board = found.value();
    const auto isKey = [&key](int setting) { return key == Unit::settingKey(setting); };

    if (BoardIndex::isInput(board)) {
        // A change to either input refreshes both. The two calls share one rebuild, because the
        // second finds the timer already running.
        if (isKey(Unit::Enabled) || isKey(Unit::BoardName)) {
            boardConfigChanged(BoardIndex::INPUT_1);
            boardConfigChanged(BoardIndex::INPUT_2);
        }
    } else if (BoardIndex::isTransformer(board)) {
        if (isKey(Unit::Enabled) || isKey(Unit::BoardName))
            boardConfigChanged(board);
    } else if (BoardIndex::isPbm(board)) {
        // The logical panel number counts because buildModel() sorts the panels by it.
        if (isKey(Unit::Enabled) || isKey(Unit::PanelInstalled) || isKey(Unit::LogicalPanelID)
            || isKey(Unit::BoardName)) {
            boardConfigChanged(board);
        }
    } else if (BoardIndex::isSfm(board)) {
        // Any breaker of the module counts: only the board part of the
        // group was looked up.
        if (isKey(Unit::Enabled) || isKey(Unit::BreakerEnabled) || isKey(Unit::BoardName)
            || isKey(Unit::LogicalBreakerID) || isKey(Unit::BreakerLabel)) {
            boardConfigChanged(board);
        }
    }
}

// Needs a data model, which boardConfigChanged() has checked. The connections are kept in a list
// because Qt cannot make a connection to a lambda unique; without dropping the old ones, each call
// would add another rebuild per name change.
void StatusListModel::watchInputNames()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_inputConnections))
        disconnect(connection);
    m_inputConnections.clear();
    m_input1 = m_dataModel->inputBoard(0);
    m_input2 = m_dataModel->inputBoard(1);
    if (m_input1) {
        m_inputConnections.append(connect(&m_input1->nameValue, &Pelmora::Value::changed, this,
                                          [this] { boardConfigChanged(BoardIndex::INPUT_1); }));
    }
    if (m_input2) {
        m_inputConnections.append(connect(&m_input2->nameValue, &Pelmora::Value::changed, this,
                                          [this] { boardConfigChanged(BoardIndex::INPUT_2); }));
    }
}

// An enabled board gets either one table for the whole board or, for a subfeed module that is no
// panel board, one table per breaker. A disabled board loses both.
void StatusListModel::boardConfigChanged(int board)
{
    Unit *unit = configureUnit();
    if (!unit || !m_dataModel)
        return;
    const Board b = Board(board);
    bool shown = false;
    if (board >= BoardIndex::INPUT_1 && board <= BoardIndex::XFMLAST)
        shown = true;
    else if (BoardIndex::isPbm(board))
        shown = unit->isBoardEnabled(b);
    else if (BoardIndex::isSfm(board))
        shown = unit->isPanelBoard(b);
    // Compared as an option index, not as the raw setting value: option 1 means enabled.
    const bool enabled = unit->optionForValue(Unit::Enabled, unit->settingValue(b, Unit::Enabled)) == 1;

    m_boardTables.remove(board);
    if (enabled) {
        model::Mains *object = m_dataModel->board(board);
        if (!object)
            return;
        if (shown) {
            m_boardTables.insert(board, Table(new BoardParameterInformationModel(
                                                m_dataModel, &m_settings, this,
                                                QString::fromLatin1(unitBoardNames[board]), board)));
            // A module that has become a panel board must lose its breaker tables, or buildModel()
            // would list it both as a panel and as subfeeds.
            m_subfeedTables.remove(board);
            // The input's board object may be a new one, so its name is followed afresh.
            if (BoardIndex::isInput(board))
                watchInputNames();
        } else {
            if (!BoardIndex::isSfm(board))
                return;
            QHash<int, Table> tables;
            for (auto it = object->breakers().cbegin(); it != object->breakers().cend(); ++it) {
                tables.insert(it.key(), Table(new BreakerParameterInformationModel(
                                                m_dataModel, &m_settings, this, unsigned(it.key()), board)));
            }
            if (tables.isEmpty())
                return;
            m_subfeedTables.insert(board, tables);
        }
    } else {
        m_subfeedTables.remove(board);
    }
    // A running timer is left alone, so a steady stream of changes cannot put off the build.
    // Changes at 0, 0.4 and 0.9 seconds give one build at 1 second.
    if (!m_buildTimer.isActive())
        m_buildTimer.start();
}

void StatusListModel::buildModel()
{
    beginResetModel();
    // The proxy has to let go of the old tree before the reset below releases it.
    m_treeProxy.clearModel();
    m_treeProxy.setProxyModel(nullptr);
    m_tree.reset();

    QList<Table> tables;
    Unit *unit = configureUnit();
    // Without a unit configuration each number is 0.
    const auto number = [unit](int board, int setting) {
        return unit ? unit->settingValue(Board(board), setting).toInt() : 0;
    };
    const auto breakerNumber = [unit, &number](int board, int breaker) {
        // A negative offset means the board has no such breaker block; adding to it would read an
        // unrelated setting.
        const int offset = unit ? unit->getBreakerSettingOffset(Board(board), breaker) : -1;
        return offset < 0 ? 0 : number(board, offset + Unit::LogicalBreakerID);
    };

    for (int board = BoardIndex::INPUT_1; board <= BoardIndex::XFMLAST; ++board) {
        if (const Table table = m_boardTables.value(board))
            tables.append(table);
    }
    // Ordered by logical number; a number taken twice lists its first board.
    QMap<int, Table> panels;
    // With logical numbers 2, 1 and 2 on three boards, the second board comes first, then the
    // first, and the third is left out.
    for (int board = BoardIndex::START_PBM; board <= BoardIndex::PBMLAST; ++board) {
        const Table table = m_boardTables.value(board);
        const int id = number(board, Unit::LogicalPanelID);
        if (table && !panels.contains(id))
            panels.insert(id, table);
    }
    tables.append(panels.values());
    QMap<int, Table> subfeedPanels;
    for (int board = BoardIndex::START_SFM; board <= BoardIndex::SFMLAST; ++board) {
        const Table table = m_boardTables.value(board);
        // Asked again at build time, because the module may have changed kind since its table was
        // made.
        if (!table || !unit || !unit->isPanelBoard(Board(board)))
            continue;
        // A module's mains is breaker 0, and its logical number places the whole panel.
        const int id = breakerNumber(board, 0);
        if (!subfeedPanels.contains(id))
            subfeedPanels.insert(id, table);
    }
    tables.append(subfeedPanels.values());
    QMap<int, Table> subfeeds;
    for (int board = BoardIndex::START_SFM; board <= BoardIndex::SFMLAST; ++board) {
        const QHash<int, Table> breakers = m_subfeedTables.value(board);
        // Hash keys come in no fixed order. Sorting them makes the lowest breaker of the lowest
        // board win a number taken twice, the same way on every build.
        QList<int> ids = breakers.keys();
        std::sort(ids.begin(), ids.end());
        for (int breaker : qAsConst(ids)) {
            const int id = breakerNumber(board, breaker);
            if (!subfeeds.contains(id))
                subfeeds.insert(id, breakers.value(breaker));
        }
    }
    // One map spans all modules, so subfeeds of different modules mix by logical number.
    tables.append(subfeeds.values());

    m_tree.reset(new Pelmora::ParameterModelTree(this, tables));
    m_treeProxy.setProxyModel(m_tree.data());
    // Done before the reset ends, so views that read on the reset signal already find the new
    // rows.
    m_treeProxy.initIndexes(QModelIndex());
    endResetModel();
}

void StatusListModel::handleValueChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                         const QVector<int> &roles)
{
    // Proxy rows and rows here match one to one, so only the owning model of the index changes.
    const QModelIndex first = index(topLeft.row(), topLeft.column());
    const QModelIndex last = index(bottomRight.row(), bottomRight.column());
    if (first.isValid() && last.isValid())
        Q_EMIT dataChanged(first, last, roles);
}

} // namespace App

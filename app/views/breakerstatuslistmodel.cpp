/*
 * Serves a flat list of board and breaker ids as a table whose cells are looked up in the live
 * objects by role, whatever the column. buildModel takes the rows and connects the values behind
 * them, and a changed value comes back through handleUpdate as dataChanged for its row. The
 * connections remember row numbers, not objects, so they hold only for the list they were made
 * with and are renewed with it. On a panel board breaker id 0 means the mains.
 */
#include "breakerstatuslistmodel.h"

#include "logging.h"

#include <boardindex.h>
#include <breaker.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <mains.h>
#include <presentationmanager.h>

namespace App {

namespace {

struct Row
{
    int board = -1;
    int breaker = -1;
};

// A key the map lacks reads as 0, not as the -1 of Row, because toInt() on an invalid variant
// gives 0.
Row rowOf(const QVariantList &items, int row)
{
    const QVariantMap item = items.value(row).toMap();
    return {item.value(QStringLiteral("board")).toInt(), item.value(QStringLiteral("breaker")).toInt()};
}

} // namespace

BreakerStatusListModel::BreakerStatusListModel(QObject *parent, Model::DataModel *model)
    : QelModels::AbstractTableModel(parent)
    , m_dataModel(model)
{
}

BreakerStatusListModel::~BreakerStatusListModel()
{
    // The connected lambdas call handleUpdate on this object, so they are cut while its members
    // still exist.
    disconnectItems();
}

int BreakerStatusListModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children.
    return parent.isValid() ? 0 : m_items.size();
}

int BreakerStatusListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BreakerStatusListModel::headerData(int, Qt::Orientation, int) const
{
    return {};
}

QHash<int, QByteArray> BreakerStatusListModel::roleNames() const
{
    static const QHash<int, QByteArray> names = {
        {LevelRole, "level"}, {IsExpandableRole, "isExpandable"},
        {IsExpandedRole, "isExpanded"}, {ItemTypeRole, "itemType"},
        {NameRole, "name"}, {StatusRole, "status"},
        {UomRole, "uom"}, {ValueRole, "value"}};
    return names;
}

QList<int> BreakerStatusListModel::sectionSizes() const
{
    return {30, 30, -1};
}

QList<int> BreakerStatusListModel::headerSectionSizes() const
{
    return {65, 0, -1};
}

// Null without a data model or presentation manager, or when the presenter is of another type;
// isPanelBoard then answers false for every board.
ConfigureUnitPresenter *BreakerStatusListModel::configureUnit() const
{
    if (!m_dataModel || !m_dataModel->presentationManager())
        return nullptr;
    return qobject_cast<ConfigureUnitPresenter *>(m_dataModel->presentationManager()->configureUnitPresenter());
}

bool BreakerStatusListModel::isPanelBoard(int board) const
{
    const ConfigureUnitPresenter *unit = configureUnit();
    return unit && unit->isPanelBoard(ConfigureUnitPresenter::UnitBoards(board));
}

QVariant BreakerStatusListModel::data(const QModelIndex &index, int role) const
{
    // The row is checked against the current list because an index kept from before a rebuild may
    // lie past its end.
    if (!index.isValid() || index.model() != this || index.row() >= m_items.size() || !m_dataModel)
        return {};
    const Row row = rowOf(m_items, index.row());
    model::Mains *board = m_dataModel->board(row.board);
    if (!board)
        return {};

    switch (role) {
    case LevelRole:
        return 0;
    case IsExpandableRole:
    case IsExpandedRole:
        return false;
    case ItemTypeRole:
        return 1;
    case NameRole:
        // A subfeed board that is no panel shows no number; other rows show the breaker id, 0 for
        // the mains.
        if (BoardIndex::isSfm(row.board) && !isPanelBoard(row.board))
            return QString();
        return row.breaker;
    case StatusRole:
        // Only a panel board has its own state behind id 0. On other boards id 0 is looked up like
        // any breaker id.
        if (row.breaker == 0 && isPanelBoard(row.board))
            return board->stateCode();
        if (const QSharedPointer<model::Breaker> breaker = board->breaker(row.breaker))
            return breaker->stateCode();
        return {};
    case ValueRole:
        if (row.breaker == 0 && isPanelBoard(row.board))
            return QStringLiteral("MAIN PANEL FEED");
        if (const QSharedPointer<model::Breaker> breaker = board->breaker(row.breaker))
            return breaker->name();
        return {};
    default:
        // Qt's own roles (sizes, fonts, decorations) have no answer here;
        // a text in their place would break views that ask for them.
        if (role < Qt::UserRole)
            return {};
        qCDebug(lcViews) << "unmapped role:" << role;
        return QStringLiteral("Unmapped Role");
    }
}

void BreakerStatusListModel::disconnectItems()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_itemConnections))
        QObject::disconnect(connection);
    m_itemConnections.clear();
}

void BreakerStatusListModel::buildModel(const QVariantList &items)
{
    // Rows and connections change inside one reset, so views do not read the new list with the old
    // row count.
    beginResetModel();
    disconnectItems();
    m_items = items;
    if (m_dataModel) {
        for (int r = 0; r < m_items.size(); ++r) {
            const Row row = rowOf(m_items, r);
            model::Mains *board = m_dataModel->board(row.board);
            // The row stays in the list without a connection, and data() answers nothing for it
            // while the board is absent.
            if (!board)
                continue;
            auto update = [this, r] { handleUpdate(r); };
            if (row.breaker == 0 && isPanelBoard(row.board)) {
                // The text of a mains row is fixed, so its state is the one value to watch; a
                // breaker row also follows its name.
                m_itemConnections.append(connect(&board->state, &Pelmora::Value::changed, this, update));
            } else if (const QSharedPointer<model::Breaker> breaker = board->breaker(row.breaker)) {
                m_itemConnections.append(connect(&breaker->state, &Pelmora::Value::changed, this, update));
                m_itemConnections.append(connect(&breaker->nameValue, &Pelmora::Value::changed, this, update));
            }
        }
    }
    endResetModel();
    // Sent after the reset has ended, so receivers already find the new rows.
    Q_EMIT currentModelChanged();
}

void BreakerStatusListModel::handleUpdate(int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    // Spans the full row because each column answers from the same roles; only the state and the
    // name can change without a rebuild.
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1), {StatusRole, ValueRole});
}

} // namespace App

/*
 * Shows a tree of TreeDataItem nodes to views as a Qt item model, with the node pointer stored in
 * each index. The root is no row itself: it stands for the invalid index and holds the header
 * values and the column count. initModel replaces the root, sets the headers and then adds the
 * rows recursively through insertRows and setData. A node's change signal comes back to
 * onDataChanged, which turns it into a signal for the views.
 */
#include "treedatamodel.h"

#include "modelitemdata.h"
#include "qmlregistration.h"
#include "treedataitem.h"

namespace qel {

TreeDataModel::TreeDataModel(QObject *parent)
    : QAbstractItemModel(parent)
{
    QelModels::registerQmlTypes();
    m_root = new TreeDataItem(nullptr);
    connect(m_root, &TreeDataItem::dataChanged, this, &TreeDataModel::onDataChanged);
}

TreeDataModel::~TreeDataModel()
{
    // The root has no QObject parent, so it is freed here, and its destructor takes the whole tree
    // along.
    delete m_root;
}

TreeDataItem *TreeDataModel::dataItem(const QModelIndex &index) const
{
    // The pointer in another model's index is no node of this tree, so such an index must not be
    // cast.
    if (index.isValid() && index.model() == this)
        return static_cast<TreeDataItem *>(index.internalPointer());
    return m_root;
}

int TreeDataModel::rowCount(const QModelIndex &parent) const
{
    // Children hang under the first column only, as views expect.
    if (parent.column() > 0)
        return 0;
    return dataItem(parent)->childCount();
}

int TreeDataModel::columnCount(const QModelIndex &) const
{
    // The count is the same under every parent, whatever item data the nodes there hold.
    return m_root->columnCount();
}

QModelIndex TreeDataModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex checks against rowCount and columnCount, so a parent in column 1, which reports no
    // rows, yields no child index.
    if (!hasIndex(row, column, parent))
        return {};
    TreeDataItem *child = dataItem(parent)->child(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TreeDataModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    TreeDataItem *parentNode = dataItem(index)->parentItem();
    // Top-level nodes hang under the root, so their parent is the invalid index. Deeper ones get a
    // parent in column 0, the only column where rowCount reports children.
    if (!parentNode || parentNode == m_root)
        return {};
    return createIndex(parentNode->index(), 0, parentNode);
}

QVariant TreeDataModel::data(const QModelIndex &index, int role) const
{
    // dataItem would answer an invalid index with the root, so it is turned away first.
    if (!index.isValid())
        return {};
    const TreeDataItem *node = dataItem(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case WorksheetRole:
        return node->data(index.column(), role);
    case LevelRole:
        return node->level();
    case IsExpandedRole:
        return node->isExpanded();
    case ItemDataRole:
        return QVariant::fromValue(node->itemData());
    default:
        return {};
    }
}

bool TreeDataModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    TreeDataItem *node = dataItem(index);
    switch (role) {
    case IsExpandedRole:
        node->setExpanded(value.toBool());
        Q_EMIT dataChanged(index, index, {IsExpandedRole});
        return true;
    case ItemDataRole:
        // Anything that is not item data detaches (and deletes) the old one.
        node->setItemData(qobject_cast<ModelItemData *>(value.value<QObject *>()));
        Q_EMIT dataChanged(index, index, {ItemDataRole});
        return true;
    default:
        // This branch emits nothing itself: a change signal from the node reaches the views
        // through onDataChanged.
        node->setData(index.column(), value);
        return true;
    }
}

QVariant TreeDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return m_root->data(section, Qt::DisplayRole);
}

bool TreeDataModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                                  int role)
{
    if (orientation != Qt::Horizontal || role != Qt::EditRole)
        return false;
    // A section past the columns is not stored; announcing it would name a
    // section the views do not have.
    if (section < 0 || section >= columnCount() || !m_root->setData(section, value))
        return false;
    Q_EMIT headerDataChanged(Qt::Horizontal, section, section);
    return true;
}

bool TreeDataModel::insertRows(int row, int count, const QModelIndex &parent)
{
    TreeDataItem *node = dataItem(parent);
    if (count < 1 || row < 0 || row > node->childCount() || parent.column() > 0)
        return false;
    // The last row is inclusive: 3 rows inserted at row 2 are announced as 2 to 4.
    beginInsertRows(parent, row, row + count - 1);
    const QList<TreeDataItem *> created = node->insertChildren(row, count);
    // Without this connection a new node's changes would not reach the views.
    for (TreeDataItem *child : created)
        connect(child, &TreeDataItem::dataChanged, this, &TreeDataModel::onDataChanged);
    endInsertRows();
    return true;
}

void TreeDataModel::replaceRoot(int columns)
{
    // Indexes handed out so far point to nodes about to be deleted, so the swap has to happen
    // inside a model reset.
    beginResetModel();
    delete m_root;
    m_root = new TreeDataItem(nullptr);
    connect(m_root, &TreeDataItem::dataChanged, this, &TreeDataModel::onDataChanged);
    // clear passes -1, which leaves the root without item data, and columnCount then gives 0.
    if (columns >= 0)
        m_root->setColumnCount(columns);
    endResetModel();
}

void TreeDataModel::clear()
{
    replaceRoot(-1);
}

void TreeDataModel::initModel(const QVariant &model, const QVariant &data,
                              const QVariant &header_data)
{
    QVector<QString> names;
    QVector<QString> types;
    const QVariantList columns = model.toList();
    for (const QVariant &column : columns) {
        const QVariantMap description = column.toMap();
        names.append(description.value(QStringLiteral("name")).toString());
        types.append(description.value(QStringLiteral("type")).toString());
    }
    // fillItems looks up row values by these names and pairs them by position with the types, so
    // both lists keep the column order.
    m_columnNames = names;
    const QVariantList rows = data.toList();

    // The columns must exist before the headers are set, since setHeaderData refuses sections past
    // them: with 2 columns, a third header is dropped.
    replaceRoot(names.size());

    if (!header_data.isNull()) {
        const QVariantList headers = header_data.toList();
        for (int i = 0; i < headers.size(); ++i)
            setHeaderData(i, Qt::Horizontal, headers.at(i), Qt::EditRole);
    }
    fillItems(rows, QModelIndex(), types);
}

void TreeDataModel::initModel(const QVariant &model, const QVariant &data)
{
    initModel(model, data, QVariant());
}

void TreeDataModel::fillItems(const QList<QVariant> &rows, const QModelIndex &parent,
                              const QVector<QString> &types)
{
    const QString text = QStringLiteral("text");
    const QString items = QStringLiteral("items");
    for (const QVariant &entry : rows) {
        // The current row count is the next free row, so each entry is appended after those
        // already there.
        const int r = rowCount(parent);
        if (!insertRows(r, 1, parent))
            continue;
        const QVariantMap values = entry.toMap();
        for (int i = 0; i < m_columnNames.size(); ++i) {
            const QString value = values.value(m_columnNames.at(i)).toString();
            // With columns a of type "text" and b of another type, a row with a = "x" and b = 5
            // stores only "x". Empty values are not stored either.
            if (!value.isEmpty() && types.value(i) == text)
                setData(index(r, i, parent), QVariant(value), Qt::EditRole);
        }
        // Child rows go under column 0, because insertRows refuses a parent in another column.
        const auto children = values.constFind(items);
        if (children != values.constEnd())
            fillItems(children->toList(), index(r, 0, parent), types);
    }
}

void TreeDataModel::setColumnCount(int count, const QModelIndex &)
{
    m_root->setColumnCount(count);
}

bool TreeDataModel::isValid(const QModelIndex &index) const
{
    return index.row() >= 0 && index.column() >= 0 && index.model();
}

QVariantList TreeDataModel::findItems(const QString &text, Qt::MatchFlags flags, int column) const
{
    QVariantList found;
    // An empty tree or a column out of range gives no valid start, and so an empty list.
    const QModelIndex start = index(0, column, QModelIndex());
    if (!start.isValid())
        return found;
    // The -1 asks for every hit instead of a limited number. Rows below the top level are searched
    // only when flags include Qt::MatchRecursive.
    const QModelIndexList hits = match(start, Qt::DisplayRole, QVariant(text), -1, flags);
    for (const QModelIndex &hit : hits)
        found.append(QVariant::fromValue(hit));
    return found;
}

void TreeDataModel::reset()
{
    // The nodes stay as they are; the views drop their indexes and read the model again.
    beginResetModel();
    endResetModel();
}

void TreeDataModel::onDataChanged(int column, int role)
{
    // The item data's signal is relayed by the node, so sender() is the node and tells which row
    // changed. Called outside a signal, this finds no node and returns.
    auto *node = qobject_cast<TreeDataItem *>(sender());
    if (!node || column < 0 || column >= columnCount())
        return;
    if (node == m_root) {
        // The root's item data holds the header values.
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
        return;
    }
    const int row = node->index();
    // A node that its parent does not list has row -1, and no cell can be named for it.
    if (row < 0)
        return;
    const QModelIndex cell = createIndex(row, column, node);
    Q_EMIT dataChanged(cell, cell, {role});
}

} // namespace qel

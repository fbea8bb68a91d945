/*
 * Keeps one node of a tree: its place among parent and children, and optional item data with the
 * column values. Reads and writes go to that item data, whose change signal is passed on as the
 * node's own. Item data is made on the first write; until then the node has no values and takes
 * its column count from its ancestors.
 */
#include "treedataitem.h"

#include "modelitemdata.h"
#include "rowmodelitemdata.h"

namespace qel {

TreeDataItem::TreeDataItem(TreeDataItem *parent)
    : QObject(nullptr)
    , m_parent(parent)
{
}

TreeDataItem::~TreeDataItem()
{
    // Nodes have no QObject parent, so children are freed here, each deleting its own subtree.
    qDeleteAll(m_children);
    delete m_itemData;
}

void TreeDataItem::setItemData(ModelItemData *data)
{
    // Without this check, setting the same object again would delete it and keep the pointer.
    if (data == m_itemData)
        return;
    if (m_itemData) {
        disconnect(m_itemData, &ModelItemData::dataChanged, this, &TreeDataItem::dataChanged);
        delete m_itemData;
    }
    m_itemData = data;
    if (m_itemData)
        connect(m_itemData, &ModelItemData::dataChanged, this, &TreeDataItem::dataChanged);
}

TreeDataItem *TreeDataItem::child(int row) const
{
    return row >= 0 && row < m_children.size() ? m_children.at(row) : nullptr;
}

int TreeDataItem::index() const
{
    if (!m_parent)
        return 0;
    return m_parent->m_children.indexOf(const_cast<TreeDataItem *>(this));
}

void TreeDataItem::ensureItemData()
{
    if (!m_itemData)
        setItemData(new RowModelItemData);
}

void TreeDataItem::setColumnCount(int count)
{
    ensureItemData();
    m_itemData->setColumnCount(count);
}

int TreeDataItem::columnCount() const
{
    for (const TreeDataItem *node = this; node; node = node->m_parent) {
        if (node->m_itemData)
            return node->m_itemData->columnCount();
    }
    return 0;
}

bool TreeDataItem::setData(int column, const QVariant &value)
{
    if (!m_itemData) {
        ensureItemData();
        // The parent is asked because the fresh item data would answer for itself: under a root
        // with 3 columns it is sized to 3.
        if (m_parent)
            m_itemData->setColumnCount(m_parent->columnCount());
    }
    return m_itemData->setData(column, value);
}

QVariant TreeDataItem::data(int column, int role) const
{
    return m_itemData ? m_itemData->data(column, role) : QVariant();
}

QList<TreeDataItem *> TreeDataItem::insertChildren(int position, int count)
{
    if (position < 0 || position > m_children.size())
        position = m_children.size();
    QList<TreeDataItem *> created;
    created.reserve(qMax(count, 0));
    for (int i = 0; i < count; ++i) {
        auto *child = new TreeDataItem(this);
        // A root starts at -1, so its children get 0 and theirs 1.
        child->m_level = m_level + 1;
        m_children.insert(position + i, child);
        created.append(child);
    }
    return created;
}

} // namespace qel

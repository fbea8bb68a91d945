#pragma once

#include "qelmodels_export.h"

#include <QList>
#include <QObject>
#include <QVariant>

namespace qel {

class ModelItemData;

// A node of a TreeDataModel: owns its children and its item data.
class QELMODELS_EXPORT TreeDataItem : public QObject
{
    Q_OBJECT
public:
    explicit TreeDataItem(TreeDataItem *parent = nullptr);
    ~TreeDataItem() override;

    TreeDataItem *parentItem() const { return m_parent; }
    int level() const { return m_level; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded) { m_expanded = expanded; }

    // Takes ownership of data and deletes the item data held before.
    void setItemData(ModelItemData *data);
    ModelItemData *itemData() const { return m_itemData; }

    TreeDataItem *child(int row) const;
    int childCount() const { return m_children.size(); }
    // Row among the parent's children; 0 without parent, -1 when the parent
    // does not list this node.
    int index() const;

    // Gives the node item data when it has none, then sizes it.
    void setColumnCount(int count);
    // Column count of the nearest item data from here up to the root.
    int columnCount() const;
    bool setData(int column, const QVariant &value);
    QVariant data(int column, int role) const;

    // Creates count children at position (at the end for a negative
    // position or one past the end) and returns them.
    QList<TreeDataItem *> insertChildren(int position, int count);

Q_SIGNALS:
    void dataChanged(int column, int role);

private:
    void ensureItemData();

    QList<TreeDataItem *> m_children; // owned
    TreeDataItem *m_parent = nullptr; // not owned
    int m_level = -1;
    bool m_expanded = false;
    ModelItemData *m_itemData = nullptr; // owned
};

} // namespace qel

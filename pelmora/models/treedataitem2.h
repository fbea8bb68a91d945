#pragma once

#include "pelmora_export.h"

#include <QList>
#include <QObject>
#include <QVariant>

namespace Pelmora {

// A node of a TreeDataModel2. The node owns its children; the parent link
// is plain. Whoever creates a node appends it to its parent.
class PELMORA_EXPORT TreeDataItem2 : public QObject
{
    Q_OBJECT
public:
    explicit TreeDataItem2(TreeDataItem2 *parent);
    ~TreeDataItem2() override;

    virtual int columnCount() const = 0;
    virtual QVariant data(int column, int role) const = 0;
    virtual int type() const = 0;
    virtual void setExpanded(bool expanded);

    // Does not set the child's parent or level.
    void appendChild(TreeDataItem2 *child);
    TreeDataItem2 *child(int row) const;
    int childCount() const { return m_children.count(); }
    // 0 without a parent, -1 when the parent does not list this node.
    int rowInParent() const;
    bool isExpandable() const { return !m_children.isEmpty(); }
    QList<TreeDataItem2 *> &getListChildren() { return m_children; }

    TreeDataItem2 *parentItem() const { return m_parent; }
    int level() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    bool isExpanded() const { return m_expanded; }

Q_SIGNALS:
    // The node's shown data changed.
    void itemChanged(Pelmora::TreeDataItem2 *pItem);

private:
    TreeDataItem2 *m_parent; // not owned
    QList<TreeDataItem2 *> m_children;
    int m_level = 0;
    bool m_expanded = false;
};

} // namespace Pelmora

#pragma once

#include "qelmodels_export.h"

#include <QList>
#include <QObject>
#include <QVariant>

namespace QelModels {

// A node of a TreeModel with children, a level and an expanded flag.
class QELMODELS_EXPORT AbstractTreeItem : public QObject
{
    Q_OBJECT
public:
    AbstractTreeItem();
    ~AbstractTreeItem() override;

    void setParentItem(AbstractTreeItem *item) { m_parent = item; }
    AbstractTreeItem *parentItem() const { return m_parent; }
    int level() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    int childCount() const { return m_children.size(); }
    // Null outside 0..childCount() - 1.
    AbstractTreeItem *childItem(int row) const;
    int indexOfChild(const AbstractTreeItem *item) const;

    // Adopts child one level below this node; a null child is ignored.
    void insertChild(int row, AbstractTreeItem *child);
    void appendChild(AbstractTreeItem *child);
    // Unlinks the child without deleting it: the caller owns it then.
    void removeChild(int row);

    // 358: the expanded flag, 356: the level; nothing else.
    virtual QVariant data(int column, int role) const;
    // Only role 358 (the expanded flag) is taken.
    virtual void setData(int column, const QVariant &value, int role);

Q_SIGNALS:
    void itemChanged(QelModels::AbstractTreeItem *item, int column);

private:
    AbstractTreeItem *m_parent = nullptr; // not owned
    int m_level = -1;
    QList<AbstractTreeItem *> m_children; // owned
    bool m_expanded = false;
};

} // namespace QelModels

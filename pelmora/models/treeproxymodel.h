#pragma once

#include "gapbuffer.h"
#include "pelmora_export.h"

#include <QAbstractProxyModel>
#include <QHash>
#include <QList>
#include <QVector>

QT_BEGIN_NAMESPACE
class QTextStream;
QT_END_NAMESPACE

namespace Pelmora {

class TreeDataItem2;
class TreeDataModel2;

// Shows the visible part of a TreeDataModel2 as one flat list in display
// order. Opening a row inserts its children right below it; closing it
// removes every row of its subtree.
class PELMORA_EXPORT TreeProxyModel : public QAbstractProxyModel
{
    Q_OBJECT
    Q_PROPERTY(Pelmora::TreeDataModel2 *proxyModel READ proxyModel WRITE setProxyModel
                   NOTIFY proxyModelChanged)
public:
    explicit TreeProxyModel(QObject *parent = nullptr);
    ~TreeProxyModel() override;

    TreeDataModel2 *proxyModel() const;
    // Does not fill the rows: call initIndexes() afterwards.
    void setProxyModel(TreeDataModel2 *model);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    Q_INVOKABLE void shrinkAllItems();
    // Drops every row without notifying views; callers wrap it in a reset.
    Q_INVOKABLE void clearModel();

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Rows become the direct children of the source parent; their levels
    // are shifted so that these rows report level 1.
    virtual void initIndexes(const QModelIndex &sourceParent);
    virtual void handleLanguageChanged();
    virtual void exportToFile(QTextStream &stream);
    virtual bool expandNode(const QModelIndex &sourceIndex, int row);

    bool shrinkNode(const QModelIndex &sourceIndex, int row);
    // An index counts as its own descendant.
    static bool isDescendant(const QModelIndex &ancestor, const QModelIndex &index);

    int levelOffset() const { return m_levelOffset; }

public Q_SLOTS:
    void onToggleTreeItem(int row);
    void onItemChanged(Pelmora::TreeDataItem2 *pItem);

Q_SIGNALS:
    void proxyModelChanged();

protected:
    // A model reset that may be nested inside a subclass's own reset, so
    // views see one reset for a whole rebuild.
    void beginRebuild();
    void endRebuild();

private:
    QModelIndex storedIndex(int row) const;
    static TreeDataItem2 *itemOf(const QModelIndex &sourceIndex);
    // Whether the node of index is ancestor or lies below it, by the nodes'
    // own parent links.
    static bool isBelow(const TreeDataItem2 *ancestor, const QModelIndex &index);
    // The first row that shows the node, or -1.
    int rowOf(const TreeDataItem2 *item) const;
    void rowsChanged() { m_rowIndexValid = false; }
    void follow(TreeDataItem2 *item);
    void sourceDestroyed();

    // A shown row: its source index and how far below the top rows it is.
    // The rows a node shows below it are the deeper rows that follow it.
    struct Row
    {
        QModelIndex index;
        int depth = 0;
    };
    GapBuffer<Row> m_rows;
    // Nodes whose itemChanged is connected. A node is connected when it is
    // first shown and stays so while hidden (its changes then find no row)
    // until the rows are cleared, so toggling makes and breaks no
    // connections. Children are connected by parent: how many of each
    // opened node's children are.
    QVector<TreeDataItem2 *> m_followed;
    QHash<const TreeDataItem2 *, int> m_followedChildren;
    // Node to row, rebuilt on the first look-up after the rows changed.
    mutable QHash<const TreeDataItem2 *, int> m_rowIndex;
    mutable bool m_rowIndexValid = false;
    int m_levelOffset = 0;
    int m_rebuildDepth = 0;
    QMetaObject::Connection m_sourceDestroyed;
};

} // namespace Pelmora

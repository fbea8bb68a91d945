/*
 * Declares the adapter between the node classes and Qt's item views: the Qt overrides answer from
 * the nodes, while subclasses supply the root and may add roles.
 */
#pragma once

#include "pelmora_export.h"

#include <QAbstractItemModel>
#include <QHash>

QT_BEGIN_NAMESPACE
class QTextStream;
QT_END_NAMESPACE

namespace Pelmora {

class TreeDataItem2;

// A tree model over TreeDataItem2 nodes. Subclasses create the root, which
// is never shown: its children are the top-level rows.
class PELMORA_EXPORT TreeDataModel2 : public QAbstractItemModel
{
    Q_OBJECT
public:
    // The values lie above Qt::UserRole (256), so they do not collide with Qt's own roles. A
    // subclass numbers its roles from LastRole on; NumRoles is a count and not a role.
    enum ItemRoles {
        LevelRole = 356,
        IsExpandableRole = 357,
        IsExpandedRole = 358,
        LastRole = 359, // first role of a subclass
        NumRoles = 3
    };
    Q_ENUM(ItemRoles)

    explicit TreeDataModel2(QObject *parent = nullptr);
    ~TreeDataModel2() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    virtual void initModel(void *data);

    TreeDataItem2 *getRootItem() const { return m_rootItem; }
    QModelIndex getModelIndex(TreeDataItem2 *item) const;
    void getChildrenIndexes(const QModelIndex &parent, QList<QModelIndex> &indexes) const;

public Q_SLOTS:
    virtual void handleLanguageChanged();
    // The base writes nothing.
    virtual void exportToFile(QTextStream &stream);

protected:
    TreeDataItem2 *itemFor(const QModelIndex &parent) const;

    // Owned: the destructor deletes it, and the nodes below go with it. While it is null the model
    // reports no rows and no columns.
    TreeDataItem2 *m_rootItem = nullptr;
    QHash<int, QByteArray> m_roleNames;
};

} // namespace Pelmora

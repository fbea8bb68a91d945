#pragma once

#include "treedatamodel2.h"

#include <QList>
#include <QSharedPointer>

namespace Pelmora {

class BaseParameterModel;

// A list of parameter tables as one tree: a branch per table, a leaf per
// value, and the component tables as branches one level lower. Built once,
// in the constructor; shown through a TreeProxyModel.
class PELMORA_EXPORT ParameterModelTree : public TreeDataModel2
{
    Q_OBJECT
public:
    // The numbers of the one-line details model, which delegates share.
    enum ParameterRoles {
        ItemTypeRole = LastRole,
        NameRole,
        StatusRole,
        UomRole,
        ValueRole,
        ParameterLastRole
    };
    Q_ENUM(ParameterRoles)

    enum ItemKind {
        ItemComponent = 1, // a table with a status
        ItemProperty = 2   // a value, or a table without a status
    };
    Q_ENUM(ItemKind)

    ParameterModelTree(QObject *parent, const QList<QSharedPointer<BaseParameterModel>> &tables);
    ~ParameterModelTree() override;

    // The top-level row of the first table with this lookup name; 0 when
    // none matches.
    int rowForComponentId(const QString &id) const;

    QList<QSharedPointer<BaseParameterModel>> modelList() const { return m_modelList; }

public Q_SLOTS:
    // Every table with its values and component values, one tab per level.
    void exportToFile(QTextStream &stream) override;

private:
    QList<QSharedPointer<BaseParameterModel>> m_modelList;
};

} // namespace Pelmora

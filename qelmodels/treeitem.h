#pragma once

#include "abstracttreeitem.h"
#include "qelmodels_export.h"

#include <QHash>
#include <QVector>

namespace QelModels {

// A tree node holding, for each of a fixed number of columns, a value per
// role.
class QELMODELS_EXPORT TreeItem : public AbstractTreeItem
{
    Q_OBJECT
public:
    explicit TreeItem(int columns);
    ~TreeItem() override;

    int columnCount() const { return m_columns.size(); }
    QVariant data(int column, int role) const override;
    void setData(int column, const QVariant &value, int role) override;

private:
    QVector<QHash<int, QVariant>> m_columns;
};

} // namespace QelModels

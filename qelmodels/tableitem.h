#pragma once

#include "abstracttableitem.h"
#include "qelmodels_export.h"

#include <QVector>

namespace QelModels {

// A table row holding, for each of a fixed number of columns, a value per
// role.
class QELMODELS_EXPORT TableItem : public AbstractTableItem
{
    Q_OBJECT
public:
    explicit TableItem(int columns);
    ~TableItem() override;

    int columnCount() const { return m_columnCount; }

    // Invalid when the role was never set or the column is out of range.
    QVariant data(int column, int role) const override;
    // False for a column out of range. Emits itemChanged on every stored
    // value, also when it equals the old one.
    bool setData(int column, const QVariant &value, int role) override;

private:
    struct Value
    {
        int column;
        int role;
        QVariant value;
    };
    // A row holds only a few values, so one short vector searched in order
    // is smaller and faster to build than a map per column.
    QVector<Value> m_values;
    int m_columnCount;
};

} // namespace QelModels

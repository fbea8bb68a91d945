#pragma once

#include "qelmodels_export.h"

#include <QObject>
#include <QVariant>

namespace QelModels {

// One row of a TableModel. It reports changes of its own cells, which the
// model turns into dataChanged.
class QELMODELS_EXPORT AbstractTableItem : public QObject
{
    Q_OBJECT
public:
    AbstractTableItem();
    ~AbstractTableItem() override;

    virtual QVariant data(int column, int role) const = 0;
    virtual bool setData(int column, const QVariant &value, int role) = 0;

Q_SIGNALS:
    void itemChanged(QelModels::AbstractTableItem *item, int column);
};

} // namespace QelModels

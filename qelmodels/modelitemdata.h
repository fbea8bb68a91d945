#pragma once

#include "qelmodels_export.h"

#include <QObject>
#include <QVariant>

namespace qel {

// The column values of one node of a TreeDataModel. Subclasses that change
// on their own emit dataChanged, which the model announces for the node.
class QELMODELS_EXPORT ModelItemData : public QObject
{
    Q_OBJECT
public:
    explicit ModelItemData(QObject *parent = nullptr);
    ~ModelItemData() override;

    virtual void setColumnCount(int count);
    virtual int columnCount() const;
    virtual QVariant data(int column, int role) const = 0;
    virtual bool setData(int column, const QVariant &value) = 0;
    virtual QVariant roleData(int role) const;

Q_SIGNALS:
    void dataChanged(int column, int role);
};

} // namespace qel

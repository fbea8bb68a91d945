#pragma once

#include "modelitemdata.h"
#include "qelmodels_export.h"

#include <QVector>

namespace qel {

// Default item data: one value per column, the same for every role.
class QELMODELS_EXPORT RowModelItemData : public ModelItemData
{
    Q_OBJECT
public:
    explicit RowModelItemData(QObject *parent = nullptr);
    ~RowModelItemData() override;

    // Values below count are kept; new ones are invalid.
    void setColumnCount(int count) override;
    int columnCount() const override;
    QVariant data(int column, int role) const override;
    // False outside the columns. Emits nothing.
    bool setData(int column, const QVariant &value) override;

private:
    int m_columnCount = 0;
    QVector<QVariant> m_values;
};

} // namespace qel

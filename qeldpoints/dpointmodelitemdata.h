#pragma once

#include "qeldpoints_export.h"

#include <modelitemdata.h>

namespace qel {

class DPointDef;
class DPointObject;

// One data point as a row of a TreeDataModel: display name, value, and a
// combined text of its display hints. An edit of the value is converted to
// the point's type and stored in the point.
class QELDPOINTS_EXPORT DPointModelItemData : public ModelItemData
{
public:
    explicit DPointModelItemData(DPointObject *point);
    ~DPointModelItemData() override;

    int columnCount() const override;
    QVariant data(int column, int role) const override;
    bool setData(int column, const QVariant &value) override;
    QVariant roleData(int role) const override;

    DPointDef *getDPointDef() const;

private:
    DPointObject *m_point = nullptr; // not owned
};

} // namespace qel

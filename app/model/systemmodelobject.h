#pragma once

#include "modelobject.h"

namespace model {

// The unit as a whole, beside its boards.
class SystemModelObject : public ModelObject
{
    Q_OBJECT
public:
    explicit SystemModelObject(QObject *parent);
    ~SystemModelObject() override;
};

} // namespace model

#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the unit operations screen.
class PELMORA_EXPORT IUnitOperationsPresenter : public IPresenter
{
    Q_OBJECT
public:
    IUnitOperationsPresenter();
    ~IUnitOperationsPresenter() override;
};

} // namespace Pelmora

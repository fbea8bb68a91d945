#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the system operations screen.
class PELMORA_EXPORT ISystemOperationsPresenter : public IPresenter
{
    Q_OBJECT
public:
    ISystemOperationsPresenter();
    ~ISystemOperationsPresenter() override;
};

} // namespace Pelmora

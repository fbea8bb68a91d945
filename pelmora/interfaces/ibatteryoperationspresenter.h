#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the battery operations screen.
class PELMORA_EXPORT IBatteryOperationsPresenter : public IPresenter
{
    Q_OBJECT
public:
    IBatteryOperationsPresenter();
    ~IBatteryOperationsPresenter() override;
};

} // namespace Pelmora

#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the battery readings screen.
class PELMORA_EXPORT IBatteryReadingsPresenter : public IPresenter
{
    Q_OBJECT
public:
    IBatteryReadingsPresenter();
    ~IBatteryReadingsPresenter() override;
};

} // namespace Pelmora

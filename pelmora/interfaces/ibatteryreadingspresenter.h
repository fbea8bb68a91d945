#pragma once

#include "ipresenter.h"

namespace Pelmora {

class PELMORA_EXPORT IBatteryReadingsPresenter : public IPresenter
{
    Q_OBJECT
public:
    IBatteryReadingsPresenter();
    ~IBatteryReadingsPresenter() override;
};

} // namespace Pelmora

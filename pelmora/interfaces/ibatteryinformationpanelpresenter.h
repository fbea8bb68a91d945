#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the battery information panel.
class PELMORA_EXPORT IBatteryInformationPanelPresenter : public IPresenter
{
    Q_OBJECT
public:
    IBatteryInformationPanelPresenter();
    ~IBatteryInformationPanelPresenter() override;
};

} // namespace Pelmora

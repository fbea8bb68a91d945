#pragma once

#include "ipresenter.h"

namespace Pelmora {

class ISettings;

class PELMORA_EXPORT IBatterySettingsPresenter : public IPresenter
{
    Q_OBJECT
public:
    explicit IBatterySettingsPresenter(ISettings &settings);
    ~IBatterySettingsPresenter() override;

protected:
    ISettings &m_settings;
};

} // namespace Pelmora

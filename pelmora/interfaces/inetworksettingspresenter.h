#pragma once

#include "ipresenter.h"

namespace Pelmora {

class ISettings;

class PELMORA_EXPORT INetworkSettingsPresenter : public IPresenter
{
    Q_OBJECT
public:
    explicit INetworkSettingsPresenter(ISettings &settings);
    ~INetworkSettingsPresenter() override;

protected:
    ISettings &m_settings;
};

} // namespace Pelmora

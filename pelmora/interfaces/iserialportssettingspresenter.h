#pragma once

#include "ipresenter.h"

namespace Pelmora {

class ISettings;

class PELMORA_EXPORT ISerialPortsSettingsPresenter : public IPresenter
{
    Q_OBJECT
public:
    explicit ISerialPortsSettingsPresenter(ISettings &settings);
    ~ISerialPortsSettingsPresenter() override;

protected:
    ISettings &m_settings;
};

} // namespace Pelmora

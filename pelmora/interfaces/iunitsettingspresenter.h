#pragma once

#include "ipresenter.h"

namespace Pelmora {

class ISettings;

// Presenter of the unit properties screen.
class PELMORA_EXPORT IUnitSettingsPresenter : public IPresenter
{
    Q_OBJECT
public:
    explicit IUnitSettingsPresenter(ISettings &settings);
    ~IUnitSettingsPresenter() override;

protected:
    ISettings &m_settings;
};

} // namespace Pelmora

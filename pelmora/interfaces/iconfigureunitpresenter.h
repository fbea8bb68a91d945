#pragma once

#include "ipresenter.h"

namespace Pelmora {

class ISettings;

class PELMORA_EXPORT IConfigureUnitPresenter : public IPresenter
{
    Q_OBJECT
public:
    explicit IConfigureUnitPresenter(ISettings &settings);
    ~IConfigureUnitPresenter() override;

protected:
    ISettings &m_settings;
};

} // namespace Pelmora

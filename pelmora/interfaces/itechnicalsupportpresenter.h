#pragma once

#include "ipresenter.h"

namespace Pelmora {

class ISettings;

class PELMORA_EXPORT ITechnicalSupportPresenter : public IPresenter
{
    Q_OBJECT
public:
    explicit ITechnicalSupportPresenter(ISettings &settings);
    ~ITechnicalSupportPresenter() override;

protected:
    ISettings &m_settings;
};

} // namespace Pelmora

#pragma once

#include "ipresenter.h"

namespace Pelmora {

class ISettings;

class PELMORA_EXPORT IStatusControlPresenter : public IPresenter
{
    Q_OBJECT
public:
    explicit IStatusControlPresenter(ISettings &settings);
    ~IStatusControlPresenter() override;

protected:
    ISettings &m_settings;
};

} // namespace Pelmora

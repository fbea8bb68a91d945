#pragma once

#include "ipresenter.h"

namespace Pelmora {

class ISettings;

class PELMORA_EXPORT IStatusPanelPresenter : public IPresenter
{
    Q_OBJECT
public:
    explicit IStatusPanelPresenter(ISettings &settings);
    ~IStatusPanelPresenter() override;

protected:
    ISettings &m_settings;
};

} // namespace Pelmora

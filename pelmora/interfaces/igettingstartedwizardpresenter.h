#pragma once

#include "ipresenter.h"

namespace Pelmora {

class ISettings;

class PELMORA_EXPORT IGettingStartedWizardPresenter : public IPresenter
{
    Q_OBJECT
public:
    explicit IGettingStartedWizardPresenter(ISettings &settings);
    ~IGettingStartedWizardPresenter() override;

protected:
    ISettings &m_settings;
};

} // namespace Pelmora

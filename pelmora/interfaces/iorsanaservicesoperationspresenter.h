#pragma once

#include "ipresenter.h"

namespace Pelmora {

class ISettings;
class PresentationManager;
class IFormatsSettings;

class PELMORA_EXPORT IOrsanaServicesOperationsPresenter : public IPresenter
{
    Q_OBJECT
public:
    IOrsanaServicesOperationsPresenter(PresentationManager &manager, ISettings &settings, const IFormatsSettings &formatsSettings);
    ~IOrsanaServicesOperationsPresenter() override;

protected:
    PresentationManager &m_manager; // not owned
    ISettings &m_settings;
    const IFormatsSettings &m_formatsSettings; // not owned
};

} // namespace Pelmora

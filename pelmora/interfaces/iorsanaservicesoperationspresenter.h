#pragma once

#include "ipresenter.h"

namespace Pelmora {

class IFormatsSettings;
class ISettings;
class PresentationManager;

// Presenter of the remote-service operations screen.
class PELMORA_EXPORT IOrsanaServicesOperationsPresenter : public IPresenter
{
    Q_OBJECT
public:
    IOrsanaServicesOperationsPresenter(PresentationManager &manager, ISettings &settings,
                                       const IFormatsSettings &formatsSettings);
    ~IOrsanaServicesOperationsPresenter() override;

    Q_INVOKABLE virtual bool setModeSupported();
    Q_INVOKABLE virtual bool manualCallSupported();
    Q_INVOKABLE virtual bool resetDelaySupported();

Q_SIGNALS:
    void isManualCallInitatingChanged();
    void isDelayedCallResettingChanged();
    void scheduledCallIntervalChanged();
    void firstCallDateChanged();

protected:
    PresentationManager &m_manager; // not owned
    ISettings &m_settings;
    const IFormatsSettings &m_formatsSettings; // not owned
};

} // namespace Pelmora

#pragma once

#include "ipresenter.h"

#include <abstracttablemodel.h>

namespace Pelmora {

class IFormatsSettings;
class OrsanaServicesStatusModel;
class ISettings;
class PresentationManager;

// Presenter of the remote-service operations screen.
class PELMORA_EXPORT IOrsanaServicesOperationsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *statusModel READ statusModel NOTIFY statusChanged)
public:
    IOrsanaServicesOperationsPresenter(PresentationManager &manager, ISettings &settings,
                                       const IFormatsSettings &formatsSettings);
    ~IOrsanaServicesOperationsPresenter() override;

    void handleLanguageChanged() override;

    // The remote-service status table, kept current by the program.
    virtual QelModels::AbstractTableModel *statusModel() const;
    OrsanaServicesStatusModel *orsanaServicesStatusModel() const { return m_statusModel; }

    Q_INVOKABLE virtual bool setModeSupported();
    Q_INVOKABLE virtual bool manualCallSupported();
    Q_INVOKABLE virtual bool resetDelaySupported();
    // Makes the status views read the clock row again.
    Q_INVOKABLE virtual void update();

Q_SIGNALS:
    void statusChanged();
    void isManualCallInitatingChanged();
    void isDelayedCallResettingChanged();
    void scheduledCallIntervalChanged();
    void firstCallDateChanged();

protected:
    PresentationManager &m_manager; // not owned
    ISettings &m_settings;
    const IFormatsSettings &m_formatsSettings; // not owned
    OrsanaServicesStatusModel *m_statusModel; // child of the presenter
};

} // namespace Pelmora

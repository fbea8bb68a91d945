#pragma once

#include "ipresenter.h"

#include <abstracttablemodel.h>

#include <QDateTime>
#include <QStringList>
#include <QUrl>

namespace QelModels {
class TableModel;
}

namespace Pelmora {

class IFormatsSettings;
class OrsanaServicesStatusModel;
class ISettings;
class PresentationManager;

// Presenter of the remote-service operations screen: the operation list
// (the "Actions" row only for a logged-in user), the status table and the
// support texts. The program carries out the actions and keeps the status
// table current.
class PELMORA_EXPORT IOrsanaServicesOperationsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *operationListModel READ operationListModel NOTIFY operationListChanged)
    Q_PROPERTY(int selectedOperation READ selectedOperation WRITE setSelectedOperation NOTIFY selectedOperationChanged)
    Q_PROPERTY(QUrl selectedOperationPanel READ selectedOperationPanel NOTIFY selectedOperationChanged)
    Q_PROPERTY(QelModels::AbstractTableModel *statusModel READ statusModel NOTIFY statusChanged)
    Q_PROPERTY(QStringList support READ support NOTIFY supportChanged)
    Q_PROPERTY(int scheduledCallInterval READ scheduledCallInterval WRITE setScheduledCallInterval
                   NOTIFY scheduledCallIntervalChanged)
    Q_PROPERTY(QDateTime dateEndTime READ dateEndTime WRITE setDateEndTime NOTIFY firstCallDateChanged)
    Q_PROPERTY(QDateTime firstCallDate READ firstCallDate WRITE setFirstCallDate NOTIFY firstCallDateChanged)
    Q_PROPERTY(bool isManualCallInitating READ isManualCallInitating NOTIFY isManualCallInitatingChanged)
    Q_PROPERTY(bool isDelayedCallResetting READ isDelayedCallResetting NOTIFY isDelayedCallResettingChanged)
public:
    // Rows of the operation list.
    enum Operation { StatusOperation = 0, SupportOperation, ActionsOperation };

    IOrsanaServicesOperationsPresenter(PresentationManager &manager, ISettings &settings,
                                       const IFormatsSettings &formatsSettings);
    ~IOrsanaServicesOperationsPresenter() override;

    // Follows the shell's user role from here on.
    void init() override;
    void handleLanguageChanged() override;

    virtual QelModels::AbstractTableModel *operationListModel() const;
    // The panel of the selected operation; empty outside the list.
    virtual QUrl selectedOperationPanel() const;
    virtual void setSelectedOperation(int operation);
    virtual int selectedOperation() const;
    // The remote-service status table, kept current by the program.
    virtual QelModels::AbstractTableModel *statusModel() const;
    // The local support name, then its contact information.
    virtual QStringList support() const;
    // Between the service and the sampling mode.
    Q_INVOKABLE virtual void setServiceMaintenanceMode() = 0;
    Q_INVOKABLE virtual bool setModeSupported();
    Q_INVOKABLE virtual void cleanOrsanaDataBuffer() = 0;
    Q_INVOKABLE virtual bool cleanBuffersSupported();
    Q_INVOKABLE virtual void initiateManualCall() = 0;
    Q_INVOKABLE virtual bool manualCallSupported();
    Q_INVOKABLE virtual void resetDelayedCall() = 0;
    Q_INVOKABLE virtual bool resetDelaySupported();
    // Minutes between scheduled calls.
    virtual int scheduledCallInterval() = 0;
    virtual void setScheduledCallInterval(int minutes) = 0;
    Q_INVOKABLE virtual bool setCallIntervalSupported();
    virtual QDateTime firstCallDate() = 0;
    virtual void setFirstCallDate(const QDateTime &date) = 0;
    Q_INVOKABLE virtual bool setFirstCallSupported();
    // End time of the call window.
    virtual QDateTime dateEndTime() = 0;
    virtual void setDateEndTime(const QDateTime &time) = 0;
    // True while a manual call request is pending.
    virtual bool isManualCallInitating() = 0;
    // True while a delayed-call reset is pending.
    virtual bool isDelayedCallResetting() = 0;

    // Makes the status views read the clock row again.
    Q_INVOKABLE void update();

    OrsanaServicesStatusModel *orsanaServicesStatusModel() const { return m_statusModel; }

public Q_SLOTS:
    // "Status" and "Support", and "Actions" for any role above observer.
    void loadOperations();

Q_SIGNALS:
    void operationListChanged();
    void selectedOperationChanged();
    void statusChanged();
    void supportChanged();
    void scheduledCallIntervalChanged();
    void firstCallDateChanged();
    void isManualCallInitatingChanged();
    void isDelayedCallResettingChanged();

protected:
    // Whether the current user may use the actions: the rule that decides
    // the "Actions" row. False without a shell presenter.
    bool actionsAllowed() const;

    PresentationManager &m_manager; // not owned
    ISettings &m_settings;
    const IFormatsSettings &m_formatsSettings; // not owned
    OrsanaServicesStatusModel *m_statusModel; // child of the presenter
    QelModels::TableModel *m_operations;       // child of the presenter

private:
    void translateOperations();

    int m_selectedOperation = StatusOperation;
};

} // namespace Pelmora

#pragma once

#include <iorsanaservicesoperationspresenter.h>

#include <QDateTime>

namespace Model {
class DataModel;
}

namespace App {

// The remote-service screen on the data model's remote-service state and the
// call-scheduling fields of the communication card records.
class OrsanaServicesOperationsPresenter : public Pelmora::IOrsanaServicesOperationsPresenter
{
    Q_OBJECT
    Q_PROPERTY(int serviceMaintenanceMode READ serviceMaintenanceMode NOTIFY serviceMaintenanceModeChanged)
public:
    OrsanaServicesOperationsPresenter(Model::DataModel *model, Pelmora::ISettings &settings,
                                      const Pelmora::IFormatsSettings &formats);
    ~OrsanaServicesOperationsPresenter() override;

    void init() override;
    void handleLanguageChanged() override;

    int serviceMaintenanceMode() const;

    // The actions do nothing for an observer, who has no "Actions" row.
    Q_INVOKABLE void setServiceMaintenanceMode() override;
    Q_INVOKABLE void cleanOrsanaDataBuffer() override;
    Q_INVOKABLE bool cleanBuffersSupported() override;
    Q_INVOKABLE void initiateManualCall() override;
    Q_INVOKABLE void resetDelayedCall() override;
    Q_INVOKABLE bool setCallIntervalSupported() override;
    Q_INVOKABLE bool setFirstCallSupported() override;

    int scheduledCallInterval() override;
    void setScheduledCallInterval(int minutes) override;
    QDateTime firstCallDate() override;
    void setFirstCallDate(const QDateTime &date) override;
    QDateTime dateEndTime() override;
    void setDateEndTime(const QDateTime &time) override;
    bool isManualCallInitating() override;
    bool isDelayedCallResetting() override;

public Q_SLOTS:
    void onOperatingStatusChanged();
    void onOperatingModeChanged();
    void onNextCallChanged();
    void onCallDelayChanged();
    void onConnectionStatusChanged();
    void onCallTypeChanged();

Q_SIGNALS:
    void serviceMaintenanceModeChanged();

private:
    // The record of card 1 when its remote service is enabled, else card 0.
    static unsigned selectedCard();
    static QDateTime reportedNextCall(unsigned card);
    void writeNextCall(const QString &text, unsigned card);

    Model::DataModel *m_model; // not owned
};

} // namespace App

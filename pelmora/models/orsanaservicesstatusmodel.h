#pragma once

#include "pelmora_export.h"

#include <abstracttablemodel.h>

#include <QDateTime>
#include <QList>
#include <QVariant>

namespace Pelmora {

class IFormatsSettings;

// Labels and values of the remote service's state: operating status and
// mode, the clock, the last and next calls, delay counter, call interval,
// connection state and call type. While the service is disabled only the
// first row is shown.
class PELMORA_EXPORT OrsanaServicesStatusModel : public QelModels::AbstractTableModel
{
    Q_OBJECT
public:
    enum StatusRows {
        StatusRow = 0,
        OperatingModeRow,
        CurrentDateTimeRow,
        LastCallRow,
        NextScheduledCallRow,
        DelayCounterRow,
        CallIntervalRow,
        ConnectionStatusRow,
        CallTypeRow
    };
    Q_ENUM(StatusRows)
    // The value enumerations take any number the device sends; those outside
    // the lists show as "---".
    enum OperatingStatus : int { Disabled = 0, Enabled, OrsanaCommunicationFailure, DeviceCommunicationFailure };
    Q_ENUM(OperatingStatus)
    enum OperatingMode : int { NormalMode = 0, ServiceMode };
    Q_ENUM(OperatingMode)
    enum ConnectionStatus : int {
        NotConnected = 0,
        WaitingForConnection,
        Connected,
        SendingDataStage1,
        SendingDataStage2,
        ReceivingData,
        UpsOnlineSession,
        ClosingConnection,
        CallDelayed,
        SendingMeasures
    };
    Q_ENUM(ConnectionStatus)
    enum CallType : int { UndefinedCall = 0, EmergencyCall, RoutineCall, ManualCall, BufferFullCall };
    Q_ENUM(CallType)

    // formats must outlive the model.
    explicit OrsanaServicesStatusModel(const IFormatsSettings &formats, QObject *parent = nullptr);
    ~OrsanaServicesStatusModel() override;

    // Shows the given kinds, in this order, each back at its initial value.
    // An empty list is refused.
    virtual void setSupportedStatuses(const QList<StatusRows> &rows);
    // The first row showing the kind, or -1.
    int findRowFromView(StatusRows kind) const;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Each setter stores a changed value of its kind and announces it; a
    // kind that is not shown is left alone.
    void setOperatingStatus(OperatingStatus status);
    void setOperatingMode(OperatingMode mode);
    void setLastCall(const QDateTime &dateTime);
    void setNextCall(const QDateTime &dateTime);
    void setCallDelay(int delay);
    void setCallInterval(int minutes);
    void setConnectionStatus(ConnectionStatus status);
    void setCallType(CallType type);

public Q_SLOTS:
    // Makes views read the clock row again.
    void update();
    void onFormatsChanged();

private:
    void init();
    void initData();
    void setValue(StatusRows kind, const QVariant &value);
    bool collapsed() const;
    QString dateTimeText(const QDateTime &dateTime) const;

    const IFormatsSettings &m_formats; // not owned
    QList<StatusRows> m_rows;
    QList<QVariant> m_values;
};

} // namespace Pelmora

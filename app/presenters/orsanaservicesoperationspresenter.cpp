/*
 * Links the remote-service screen with two sources: the live values of the data model's orsana
 * object and the call schedule in the communication card records. A change of a live value runs a
 * slot that converts it for the status model, or emits the signal of a property derived from it.
 * User actions go the other way, to the data model or into a card record, and are dropped unless
 * actionsAllowed permits them. The schedule is read from the card at each call, not kept here. The
 * model must have its presentation manager before construction.
 */
#include "orsanaservicesoperationspresenter.h"

#include "logging.h"

#include <datamodel.h>
#include <gbldata.h>
#include <orsana.h>
#include <orsanaservicesstatusmodel.h>
#include <recordtext.h>
#include <statusrecords.h>

#include <cstddef>
#include <cstring>

namespace App {

namespace {

using Status = Pelmora::OrsanaServicesStatusModel;

// The setters build this same pattern from two halves, and writeNextCall compares the result byte
// for byte with the reported text, so a change here has to be made there as well.
const QString dateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// The fields are pinned to their byte offsets: the build stops if one of them moves, for example
// through a longer field ahead of them.
static_assert(offsetof(CommCardRecord, orsanaCfgEnable) == 640);
static_assert(offsetof(CommCardRecord, orsanaNextCallDateTime) == 799);
static_assert(offsetof(CommCardRecord, orsanaCallInterval) == 850);
static_assert(offsetof(CommCardRecord, orsanaNextCallTimeSet) == 860);

CommCardRecord readCard(unsigned card)
{
    CommCardRecord record;
    GblDataReadCommCardRecord(&record, card);
    return record;
}

// The field need not end in a zero byte: the text stops at the first zero or at the field's size,
// whichever comes first.
QByteArray reportedText(const CommCardRecord &record)
{
    const char *text = record.orsanaNextCallDateTime;
    return QByteArray(text, int(qstrnlen(text, sizeof record.orsanaNextCallDateTime)));
}

} // namespace

OrsanaServicesOperationsPresenter::OrsanaServicesOperationsPresenter(Model::DataModel *model,
                                                                     Pelmora::ISettings &settings,
                                                                     const Pelmora::IFormatsSettings &formats)
    : IOrsanaServicesOperationsPresenter(*model->presentationManager(), settings, formats)
    , m_model(model)
{
    model::Orsana *orsana = m_model->orsana();
    using Self = OrsanaServicesOperationsPresenter;
    // Both option values lead to one slot, since the operating status depends on the pair.
    connect(&orsana->optionEnabled, &Pelmora::Value::changed, this, &Self::onOperatingStatusChanged);
    connect(&orsana->optionPresent, &Pelmora::Value::changed, this, &Self::onOperatingStatusChanged);
    connect(&orsana->operationMode, &Pelmora::Value::changed, this, &Self::onOperatingModeChanged);
    connect(&orsana->nextScheduledCall, &Pelmora::Value::changed, this, &Self::onNextCallChanged);
    connect(&orsana->callRescheduledCountdown, &Pelmora::Value::changed, this, &Self::onCallDelayChanged);
    connect(&orsana->connectionStatus, &Pelmora::Value::changed, this, &Self::onConnectionStatusChanged);
    connect(&orsana->callType, &Pelmora::Value::changed, this, &Self::onCallTypeChanged);
    // A second connection of operationMode: this one notifies the property, which reads the data
    // model, while the one above updates the status model.
    connect(&orsana->operationMode, &Pelmora::Value::changed, this, &Self::serviceMaintenanceModeChanged);
}

OrsanaServicesOperationsPresenter::~OrsanaServicesOperationsPresenter() = default;

void OrsanaServicesOperationsPresenter::init()
{
    const QList<Status::StatusRows> rows{Status::StatusRow,         Status::OperatingModeRow,
                                         Status::CurrentDateTimeRow, Status::NextScheduledCallRow,
                                         Status::DelayCounterRow,    Status::ConnectionStatusRow,
                                         Status::CallTypeRow};
    IOrsanaServicesOperationsPresenter::init();
    orsanaServicesStatusModel()->setSupportedStatuses(rows);
}

void OrsanaServicesOperationsPresenter::handleLanguageChanged()
{
    IOrsanaServicesOperationsPresenter::handleLanguageChanged();
}

// The raw value of the data model; onOperatingModeChanged shows zero as service mode and anything
// else as normal mode.
int OrsanaServicesOperationsPresenter::serviceMaintenanceMode() const
{
    return m_model->orsana()->operationMode.value();
}

// Takes no target mode: the data model is asked to switch, and the screen follows when
// operationMode changes.
void OrsanaServicesOperationsPresenter::setServiceMaintenanceMode()
{
    if (actionsAllowed())
        m_model->orsanaSwitchOperatingMode();
}

void OrsanaServicesOperationsPresenter::cleanOrsanaDataBuffer()
{
    if (actionsAllowed())
        m_model->orsanaResetData();
}

bool OrsanaServicesOperationsPresenter::cleanBuffersSupported()
{
    return true;
}

void OrsanaServicesOperationsPresenter::initiateManualCall()
{
    if (actionsAllowed())
        m_model->orsanaManualCallRequest();
}

void OrsanaServicesOperationsPresenter::resetDelayedCall()
{
    if (actionsAllowed())
        m_model->orsanaResetDelayedCall();
}

bool OrsanaServicesOperationsPresenter::setCallIntervalSupported()
{
    return true;
}

bool OrsanaServicesOperationsPresenter::setFirstCallSupported()
{
    return true;
}

unsigned OrsanaServicesOperationsPresenter::selectedCard()
{
    return readCard(1).orsanaCfgEnable != 0 ? 1 : 0;
}

// An empty report gives the present time. A text that does not match the format gives an invalid
// QDateTime, which the setters replace by the present and the getters pass on.
QDateTime OrsanaServicesOperationsPresenter::reportedNextCall(unsigned card)
{
    const QByteArray text = reportedText(readCard(card));
    if (text.isEmpty())
        return QDateTime::currentDateTime();
    return QDateTime::fromString(QString::fromUtf8(text), dateTimeFormat);
}

int OrsanaServicesOperationsPresenter::scheduledCallInterval()
{
    return readCard(selectedCard()).orsanaCallInterval;
}

// The status model gets the new interval at once, while scheduledCallInterval goes on reading the
// card record.
void OrsanaServicesOperationsPresenter::setScheduledCallInterval(int minutes)
{
    if (!actionsAllowed())
        return;
    orsanaServicesStatusModel()->setCallInterval(minutes);
    m_model->setOrsanaCallInterval(minutes);
}

QDateTime OrsanaServicesOperationsPresenter::firstCallDate()
{
    return reportedNextCall(selectedCard());
}

// The same value as firstCallDate: date and time are edited apart, and each of the two setters
// takes only its own part.
QDateTime OrsanaServicesOperationsPresenter::dateEndTime()
{
    return reportedNextCall(selectedCard());
}

void OrsanaServicesOperationsPresenter::setFirstCallDate(const QDateTime &date)
{
    if (!actionsAllowed())
        return;
    // The card is chosen once and passed on, so that the report read and the record written belong
    // to the same card even if the selection changes in between.
    const unsigned card = selectedCard();
    QDateTime current = reportedNextCall(card);
    // An unreadable report counts as none: the other part is the present.
    if (!current.isValid())
        current = QDateTime::currentDateTime();
    // Only the day comes from the argument: a reported time of 08:30:00 is written again behind
    // the new day. setDateEndTime does the reverse and keeps the day.
    writeNextCall(date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
                          + current.toString(QStringLiteral("hh:mm:ss")),
                  card);
}

void OrsanaServicesOperationsPresenter::setDateEndTime(const QDateTime &time)
{
    if (!actionsAllowed())
        return;
    const unsigned card = selectedCard();
    QDateTime current = reportedNextCall(card);
    if (!current.isValid())
        current = QDateTime::currentDateTime();
    writeNextCall(current.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
                          + time.toString(QStringLiteral("hh:mm:ss")),
                  card);
}

// The record is read, changed in one field and written back whole. A time equal to the reported
// one is not written. The request goes into orsanaNextCallTimeSet, while the getters read
// orsanaNextCallDateTime, so they show it only once the report has changed.
void OrsanaServicesOperationsPresenter::writeNextCall(const QString &text, unsigned card)
{
    CommCardRecord record = readCard(card);
    const QByteArray bytes = text.toUtf8();
    if (bytes == reportedText(record))
        return;
    setRecordUtf8(record.orsanaNextCallTimeSet, text);
    GblDataWriteCommCardRecord(&record, card);
}

bool OrsanaServicesOperationsPresenter::isManualCallInitating()
{
    return m_model->orsana()->callType.value() == Status::ManualCall;
}

// True at a countdown of 0. The change signal comes with each step of the countdown, also from 30
// to 29, where the answer stays false.
bool OrsanaServicesOperationsPresenter::isDelayedCallResetting()
{
    return m_model->orsana()->callRescheduledCountdown.value() == 0;
}

void OrsanaServicesOperationsPresenter::onOperatingStatusChanged()
{
    const model::Orsana *orsana = m_model->orsana();
    Status::OperatingStatus status = Status::Disabled;
    // A disabled option is shown as disabled whether or not the device is present; only an enabled
    // one without a device counts as a communication failure.
    if (orsana->optionEnabled.value())
        status = orsana->optionPresent.value() ? Status::Enabled : Status::DeviceCommunicationFailure;
    orsanaServicesStatusModel()->setOperatingStatus(status);
}

void OrsanaServicesOperationsPresenter::onOperatingModeChanged()
{
    orsanaServicesStatusModel()->setOperatingMode(
            m_model->orsana()->operationMode.value() ? Status::NormalMode : Status::ServiceMode);
}

void OrsanaServicesOperationsPresenter::onNextCallChanged()
{
    orsanaServicesStatusModel()->setNextCall(m_model->orsana()->nextScheduledCall.dateTime);
}

void OrsanaServicesOperationsPresenter::onCallDelayChanged()
{
    Q_EMIT isDelayedCallResettingChanged();
    orsanaServicesStatusModel()->setCallDelay(m_model->orsana()->callRescheduledCountdown.value());
}

void OrsanaServicesOperationsPresenter::onConnectionStatusChanged()
{
    const int status = m_model->orsana()->connectionStatus.value();
    // The moment the connection is reported counts as the last call, in UTC, whereas the schedule
    // uses local time. Other statuses leave the last call as it was.
    if (status == Status::Connected)
        orsanaServicesStatusModel()->setLastCall(QDateTime::currentDateTimeUtc());
    orsanaServicesStatusModel()->setConnectionStatus(Status::ConnectionStatus(status));
}

void OrsanaServicesOperationsPresenter::onCallTypeChanged()
{
    Q_EMIT isManualCallInitatingChanged();
    // The number is cast as it is, so the data model's values must agree with the enumeration, as
    // with the connection status above.
    orsanaServicesStatusModel()->setCallType(Status::CallType(m_model->orsana()->callType.value()));
}

} // namespace App

// The data model's event texts, event log clearing, remote-service relays
// and the list of firmware versions offered for upgrade.

#include "datamodel.h"
#include "datamodellogging.h"

#include <eventdblogmodel.h>
#include <eventdescriptortable.h>
#include <isettings.h>
#include <ishellpresenter.h>
#include <orsana.h>
#include <presentationmanager.h>

#include <cstdio>

namespace Model {

namespace {

constexpr int FirstInternalContactEvent = 600;
constexpr int LastInternalContactEvent = 607;
constexpr int LastContactEvent = 609;
// Event code minus these gives the contact's text setting: 608/609 the
// customer contacts (154, 155), 600..607 the internal ones (156..163).
constexpr int CustomerContactOffset = 454;
constexpr int InternalContactOffset = 444;
// SQLite's generic failure code, for a log that was never opened.
constexpr int SqliteError = 1;

// The customer and internal contacts form one unbroken run, 600 to 609, so a single range test
// covers both groups.
bool isContactEvent(int code)
{
    return code >= FirstInternalContactEvent && code <= LastContactEvent;
}

// The lookup uses constFind, which adds nothing for an unknown code. Callers get null then and
// must supply their own fallback.
const EventDescriptor *descriptor(int code)
{
    const auto it = eventDescriptorTable.constFind(code);
    return it == eventDescriptorTable.constEnd() ? nullptr : &it.value();
}

// The table's English text is itself the key, looked up in DataModel's translation context. A text
// without a translation comes back unchanged.
QString translated(const QString &text)
{
    return DataModel::tr(text.toUtf8().constData());
}

// Shared by the two free functions at the end of the namespace. It holds at most one entry,
// because the setter clears it before appending.
QStringList g_upgradeVersions;

} // namespace

// Contact events are answered from the user's settings and never reach the descriptor table: 603
// reads setting 159 and 609 reads 155. Without a presentation manager their text is empty.
QString DataModel::eventLongDescription(int code) const
{
    if (isContactEvent(code)) {
        if (!m_presentationManager)
            return QString();
        const int setting = code > LastInternalContactEvent ? code - CustomerContactOffset
                                                            : code - InternalContactOffset;
        return m_presentationManager->settings()->settingValue(setting).toString();
    }
    if (const EventDescriptor *d = descriptor(code))
        return translated(d->longName);
    // An unknown code stays recognisable on screen, for example as "Long Desc 700".
    return QStringLiteral("Long Desc %1").arg(code);
}

// Contact events get no special handling here, so they yield the table's general name.
// EventLogModel::description relies on that when a contact has no text of its own.
QString DataModel::eventShortDescription(int code) const
{
    if (const EventDescriptor *d = descriptor(code))
        return translated(d->shortName);
    return QStringLiteral("Short Desc %1").arg(code);
}

QString DataModel::eventShortDescriptionWithContacts(int code) const
{
    return isContactEvent(code) ? eventLongDescription(code) : eventShortDescription(code);
}

// An unknown code gives 0, which the event log table shows as "Status".
int DataModel::eventCategory(int code) const
{
    const EventDescriptor *d = descriptor(code);
    return d ? d->category : 0;
}

QString DataModel::eventUnit(int code) const
{
    if (const EventDescriptor *d = descriptor(code))
        return translated(d->unit);
    return QStringLiteral("Unit %1").arg(code);
}

// False for an unknown code, so the log's description then stops before it asks for a unit.
bool DataModel::eventHasParameters(int code) const
{
    const EventDescriptor *d = descriptor(code);
    return d && d->hasParameters;
}

// Returns -1 for an unknown code, which keeps it apart from bit 0.
int DataModel::eventAlarmBit(int code) const
{
    const EventDescriptor *d = descriptor(code);
    return d ? d->alarmBit : -1;
}

// Clears in two places: the boards are told over the bus, then the local database is emptied. The
// result covers only the database, with 0 for success.
int DataModel::clearEventLog()
{
    std::fputs("Sending clear Event Log to PBMs\n", stdout);
    std::fflush(stdout);

    const char payload[] = {1, 0};
    // Sent before the log is looked up, so the request goes out even when the local log is not
    // open.
    sendCanMessage(2, 63, 0, 23, false, true, payload, int(sizeof payload), true);

    EventDbLogModel *log = eventLog();
    if (!log) {
        qCWarning(lcDataModel) << "clearEventLog: the event log is not open";
        return SqliteError;
    }
    const int result = log->clearLog();
    if (result != 0)
        qCDebug(lcDataModel) << "Database error";
    return result;
}

// The signal carries the mode opposite to the current one: 0 when operationMode is set, 1 when it
// is not. The stored value is not changed here.
void DataModel::orsanaSwitchOperatingMode()
{
    if (m_orsana->operationMode.value()) {
        qCDebug(lcDataModel) << "SET SERVICE MODE";
        Q_EMIT orsanaServiceModeResetStart(0);
    } else {
        qCDebug(lcDataModel) << "SET SAMPLING MODE";
        Q_EMIT orsanaServiceModeResetStart(1);
    }
}

void DataModel::orsanaResetDelayedCall()
{
    qCDebug(lcDataModel) << "RESET DELAYED CALL";
    Q_EMIT orsanaResetDelayedCallStart();
}

void DataModel::orsanaManualCallRequest()
{
    qCDebug(lcDataModel) << "MANUAL CALL REQUEST";
    Q_EMIT orsanaManualCallStart();
}

void DataModel::orsanaResetData()
{
    qCDebug(lcDataModel) << "RESET ORSANA DATA";
    Q_EMIT orsanaResetDataStart();
}

// An unchanged value raises no signal, which stops a control that writes the value back from
// looping. The member is set before the signal, so slots already read the new interval.
void DataModel::setOrsanaCallInterval(int minutes)
{
    if (minutes == m_orsanaCallInterval)
        return;
    m_orsanaCallInterval = minutes;
    Q_EMIT orsanaIntervalValueChanged(minutes);
}

void DataModel::setOrsanaStatus(int status)
{
    if (status == m_orsanaStatus)
        return;
    m_orsanaStatus = status;
    Q_EMIT orsanaStatusChanged();
}

// Null empties the list and announces only that. A non-null entry becomes the sole list item and
// also raises usbInserted. The list is updated even when there is no shell to notify.
void setAvailableUpgradeVersion(const char *entry)
{
    g_upgradeVersions.clear();
    Pelmora::IShellPresenter *shell = currentShellPresenter();
    if (!entry) {
        if (shell)
            Q_EMIT shell->availableUpgradeVersionsChanged();
        return;
    }
    // Kept as a copy: the caller's text need not outlive the list.
    g_upgradeVersions.append(*entry ? QString::fromUtf8(entry) : QString());
    if (shell) {
        // The list is already final here, so a slot that calls availableUpgradeVersions sees the
        // new entry.
        Q_EMIT shell->availableUpgradeVersionsChanged();
        Q_EMIT shell->usbInserted();
    }
}

QStringList availableUpgradeVersions()
{
    return g_upgradeVersions;
}

} // namespace Model

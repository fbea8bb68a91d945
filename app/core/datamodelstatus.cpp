// The data model's status messages and the status header they decide.

#include "datamodel.h"
#include "statusmessage.h"

#include <gbldata.h>
#include <isettings.h>
#include <ishellpresenter.h>
#include <presentationmanager.h>

#include <iterator>

namespace Model {

namespace {

// The position in this table is the message's index in m_yellowMessages, so entries must not be
// reordered or merged even where texts repeat. The macro only marks a text for translation; the
// lookup happens in retranslateStatusMessages.
const char *const yellowTexts[DataModel::NumYellowMessages] = {
    QT_TRANSLATE_NOOP("Model::DataModel", "Overvoltage"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Undervoltage"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Transformer Overtemperature"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Transformer Phase Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Transformer Neutral Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Transformer Overload"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Subfeed Panel Phase Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Subfeed Panel Neutral Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Subfeed Phase Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Subfeed Neutral Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Panel Phase Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Panel Neutral Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Branch Phase Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Branch Neutral Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "System Power Anomaly"),
    QT_TRANSLATE_NOOP("Model::DataModel", "System Communication Error"),
    QT_TRANSLATE_NOOP("Model::DataModel", "System Communication Error"),
    QT_TRANSLATE_NOOP("Model::DataModel", "System Communication Error"),
};

// Null where the text comes from an input contact setting.
const char *const redTexts[DataModel::NumRedMessages] = {
    QT_TRANSLATE_NOOP("Model::DataModel", "Overvoltage"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Undervoltage"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Phase Loss"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Phase Rotation Error"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Frequency Deviation"),
    QT_TRANSLATE_NOOP("Model::DataModel", "High Voltage THD"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Transformer Overtemperature"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Temperature Sensor Failure"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Transformer Phase Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Transformer Neutral Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Transformer Ground Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Transformer Overload"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Main Input Tripped"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Main Input Tripped"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Breaker Accessory Error"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Breaker Open Fail"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Breaker Accessory Error"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Breaker Open Fail"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Subfeed Panel Phase Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Subfeed Panel Neutral Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Subfeed Panel Ground Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Subfeed Panel Phase Undercurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Subfeed Panel Main Tripped"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Subfeed Phase Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Subfeed Neutral Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Subfeed Ground Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Subfeed Phase Undercurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Subfeed Tripped"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Panel Phase Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Panel Neutral Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Panel Ground Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Panel Phase Undercurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Panel Main Tripped"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Branch Phase Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Branch Neutral Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Branch Ground Overcurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "Branch Phase Undercurrent"),
    QT_TRANSLATE_NOOP("Model::DataModel", "System Communication Error"),
    QT_TRANSLATE_NOOP("Model::DataModel", "System Communication Error"),
    QT_TRANSLATE_NOOP("Model::DataModel", "System Configuration Error"),
    QT_TRANSLATE_NOOP("Model::DataModel", "System Configuration Error"),
    QT_TRANSLATE_NOOP("Model::DataModel", "System Firmware Incompatibility"),
    QT_TRANSLATE_NOOP("Model::DataModel", "System Communication Error"),
    QT_TRANSLATE_NOOP("Model::DataModel", "System Communication Error"),
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, // internal contacts 1-8
    nullptr, nullptr, // customer contacts 1 and 2
    QT_TRANSLATE_NOOP("Model::DataModel", "EPO Active"),
};

static_assert(std::size(yellowTexts) == DataModel::NumYellowMessages);
static_assert(std::size(redTexts) == DataModel::NumRedMessages);

// These are the positions of the null entries in redTexts: 44 to 51 for the internal contacts, 52
// and 53 for the customer ones. A text inserted ahead of them means moving both constants.
constexpr int FirstContactMessage = 44;
constexpr int FirstCustomerMessage = 52;
// Addition settings of the contact texts.
constexpr int InternalContactString = 156;
// In the settings the customer contacts come before the internal ones, the reverse of the message
// order, so each group needs its own base.
constexpr int CustomerContactString = 154;

// Meant only for messages 44 to 53. Message 46 gives 156 + 46 - 44 = 158, and message 53 gives 154
// + 53 - 52 = 155.
int contactSetting(int message)
{
    return message < FirstCustomerMessage ? InternalContactString + message - FirstContactMessage
                                          : CustomerContactString + message - FirstCustomerMessage;
}

} // namespace

// Must run only once. It appends to the lists, and retranslateStatusMessages uses list positions
// as indexes into the text tables, so the lists must not outgrow them. The messages are created
// with this object as parent and get their texts from the final call.
void DataModel::createStatusMessages()
{
    for (int i = 0; i < NumYellowMessages; ++i)
        m_yellowMessages.append(new StatusMessage(this));
    for (int i = 0; i < NumRedMessages; ++i)
        m_redMessages.append(new StatusMessage(this));
    retranslateStatusMessages();
}

// Sets each text afresh from the tables or the settings. The loops follow the list sizes, so a
// call before the messages exist does nothing. As the contact names are read again too, this also
// picks up a renamed contact.
void DataModel::retranslateStatusMessages()
{
    for (int i = 0; i < m_yellowMessages.size(); ++i)
        m_yellowMessages.at(i)->setMessage(tr(yellowTexts[i]));
    // The settings may be missing, in which case the contact messages get an empty text and the
    // others are unaffected.
    const Pelmora::ISettings *settings = m_presentationManager ? m_presentationManager->settings() : nullptr;
    for (int i = 0; i < m_redMessages.size(); ++i) {
        // A null entry is the mark of a contact message, so contactSetting is asked only for the
        // indexes it can map.
        if (redTexts[i]) {
            m_redMessages.at(i)->setMessage(tr(redTexts[i]));
        } else {
            // The user's own contact names, shown as stored.
            m_redMessages.at(i)->setMessage(settings ? settings->settingValue(contactSetting(i)).toString()
                                                     : QString());
        }
    }
}

// The language argument is not needed, because tr uses whichever translators are installed. The
// new translator therefore has to be in place before this runs.
void DataModel::onLanguageChanged(const QString &)
{
    retranslateStatusMessages();
}

// Many messages can change in one go, so the header is worked out once per timer run. Further
// changes while the timer is active neither restart it nor add another run.
void DataModel::onStatusHeaderChange()
{
    if (!m_statusHeaderTimer.isActive())
        m_statusHeaderTimer.start();
}

// Works out the overall state from the messages' reference counts and puts it in two places: the
// system info record and the shell's header. Nothing is remembered between runs, so the result
// depends only on the counts and the test mode at this moment.
void DataModel::onStatusHeaderTimeout()
{
    SystemInfoRecord info;
    // The record is written back whole further down, so it has to be read first. Otherwise its
    // other fields would be overwritten with defaults.
    GblDataReadSystemInfoRecord(&info);

    // A message counts as active while at least one reference is held on it. The search stops at
    // the first such message, since the header needs to know only whether there is one.
    auto held = [](const QList<StatusMessage *> &messages) {
        for (const StatusMessage *message : messages) {
            if (message->refCount() > 0)
                return true;
        }
        return false;
    };

    // Status and colour are set in pairs in each branch, so the stored record and the header
    // cannot disagree. Normal and green remain when nothing is held.
    quint16 status = SystemInfoRecord::StatusNormal;
    auto code = Pelmora::IShellPresenter::Green;
    // Red is tested first, so one held red message outweighs any number of yellow ones.
    if (held(m_redMessages)) {
        status = SystemInfoRecord::StatusAlarm;
        code = Pelmora::IShellPresenter::Red;
    } else if (held(m_yellowMessages) || info.testModeActive != 0) {
        // An active test mode is enough for a warning without any yellow message, but it never
        // hides an alarm.
        status = SystemInfoRecord::StatusWarning;
        code = Pelmora::IShellPresenter::Yellow;
    }
    info.systemStatus = status;
    // Written before the shell is looked up, so the record is kept current even when there is no
    // header to update.
    GblDataWriteSystemInfoRecord(&info);

    if (m_presentationManager) {
        if (Pelmora::IShellPresenter *shell = m_presentationManager->shellPresenter())
            shell->setStatusMessagesType(code, QString());
    }
}

} // namespace Model

/*
 * Shows and edits the settings of one current contact and passes on to the unit what the store
 * takes in. The setters only write to the store, after a check of range and role; its
 * settingChanged then comes back through followSetting, which first lets tellBoards compare the
 * stored values with m_told and then signals the screen. Differences in enabling or form end in
 * one timer, a changed delay in a signal of its own, a message in the input contact record. Call
 * init once after construction: it fills the contact list and connects role and label changes.
 */
#include "inputcontactsettingspresenter.h"

#include "logging.h"

#include <datamodel.h>
#include <gbldata.h>
#include <ishellpresenter.h>
#include <isettings.h>
#include <presentationmanager.h>
#include <recordtext.h>
#include <rolegate.h>
#include <settings.h>

#include <tableitem.h>

namespace App {

namespace {

// The message ids of the ten contacts must follow each other without a gap, contact 2 being
// InputContactCustomer1String + 2; the form and delay ids below rely on the same order.
int messageSetting(int contact)
{
    return Settings::InputContactCustomer1String + contact;
}

int formSetting(int contact)
{
    return Settings::InputContactCustomer1Type + contact;
}

int delaySetting(int contact)
{
    return Settings::InputContactCustomer1Delay + contact;
}

// The record lists the internal contacts first, then the external two.
int recordSlot(int contact)
{
    // Contact 2 goes to slot 0 and contact 9 to slot 7, while contacts 0 and 1 take the record's
    // last two slots.
    return contact < InputContactSettingsPresenter::NumExternalContacts
            ? InputContactRecord::NumContacts - InputContactSettingsPresenter::NumExternalContacts + contact
            : contact - InputContactSettingsPresenter::NumExternalContacts;
}

Pelmora::IShellPresenter *shellOf(const Model::DataModel *model)
{
    const Pelmora::PresentationManager *manager = model ? model->presentationManager() : nullptr;
    return manager ? manager->shellPresenter() : nullptr;
}

} // namespace

InputContactSettingsPresenter::InputContactSettingsPresenter(Model::DataModel *model, Pelmora::ISettings *settings)
    : m_model(model)
    , m_settings(settings)
{
    // The end of the burst of store changes under way (an import, a Save).
    m_sendTimer.setInterval(0);
    m_sendTimer.setSingleShot(true);
    connect(&m_sendTimer, &QTimer::timeout, this, &InputContactSettingsPresenter::onSendCustomerEventConfigTimer);
    // What the screen shows is the store's, for the current contact: it
    // follows a change of either, whoever writes the store (a setter, an
    // import, a rolled-back cache).
    connect(this, &IInputContactSettingsPresenter::currentContactChanged, this,
            &InputContactSettingsPresenter::announceContact);
    // The state stored at the start counts as told. Without this baseline, renaming an enabled
    // contact would be compared with the default of a disabled one and ask for a needless send.
    if (m_settings) {
        for (int contact = 0; contact < NumContacts; ++contact)
            m_told[contact] = storedContact(contact);
        connect(m_settings, &Pelmora::ISettings::settingChanged, this,
                &InputContactSettingsPresenter::followSetting);
    }
}

InputContactSettingsPresenter::~InputContactSettingsPresenter() = default;

// Not to be called twice: each call would connect the same signals again, and the list would be
// rebuilt once more per change.
void InputContactSettingsPresenter::init()
{
    buildContactList();
    if (Pelmora::IShellPresenter *shell = shellOf(m_model)) {
        connect(shell, &Pelmora::IShellPresenter::userRoleChanged, this,
                &InputContactSettingsPresenter::userRoleChanged);
    }
    // A custom label renames the contact in the list at once.
    if (m_settings) {
        connect(m_settings, &Pelmora::ISettings::customLabelChanged, this,
                &InputContactSettingsPresenter::buildContactList);
    }
}

// Whether the stored message counts as a preset depends on the option texts, so it can change with
// the language although the message does not.
void InputContactSettingsPresenter::handleLanguageChanged()
{
    buildContactList();
    Q_EMIT defaultMessageChanged();
    Q_EMIT predefinedStringsChanged();
    Q_EMIT presetChanged();
}

void InputContactSettingsPresenter::announceContact()
{
    // The interface relays a new message, preset or delay as a contact
    // change too; only another contact is announced here.
    if (currentContact() == m_shownContact)
        return;
    // Remembered before the signals, so that a handler which leads back here finds the contact
    // already announced.
    m_shownContact = currentContact();
    Q_EMIT messageChanged();
    Q_EMIT presetChanged();
    Q_EMIT defaultMessageChanged();
    Q_EMIT contactTypeChanged();
    Q_EMIT delayChanged();
    Q_EMIT predefinedStringsChanged();
}

// The unit's side comes first and covers all contacts, the screen's signals only the current one:
// an import into contact 5 while contact 0 is shown reaches the unit, but emits no messageChanged.
void InputContactSettingsPresenter::followSetting(int setting)
{
    tellBoards(setting);
    const int contact = currentContact();
    if (!isValidContact(contact))
        return;
    if (setting == messageSetting(contact)) {
        Q_EMIT messageChanged();
        Q_EMIT presetChanged();
    } else if (setting == formSetting(contact)) {
        Q_EMIT contactTypeChanged();
    } else if (setting == delaySetting(contact)) {
        Q_EMIT delayChanged();
    }
}

// Needs a store, which the callers test first. Whether a contact is enabled has no setting of its
// own; it follows from the message.
InputContactSettingsPresenter::ContactState InputContactSettingsPresenter::storedContact(int contact) const
{
    ContactState state;
    state.enabled = !isDisabledMessage(m_settings->settingValue(messageSetting(contact)).toString());
    state.form = m_settings->settingValue(formSetting(contact)).toString();
    state.delay = m_settings->settingValue(delaySetting(contact)).toDouble();
    return state;
}

void InputContactSettingsPresenter::tellBoards(int setting)
{
    // A value held back by the write cache is not stored yet: the boards
    // learn of it when the cache is written through.
    if (!m_settings || m_settings->useSettingsCache())
        return;
    // Finds the contact that owns the setting; an id that is no contact's message, form or delay
    // leaves -1, and nothing is told.
    int contact = -1;
    for (int c = 0; c < NumContacts && contact < 0; ++c) {
        if (setting == messageSetting(c) || setting == formSetting(c) || setting == delaySetting(c))
            contact = c;
    }
    if (contact < 0)
        return;
    const ContactState stored = storedContact(contact);
    ContactState &told = m_told[contact];
    if (setting == messageSetting(contact)) {
        // Enabling or disabling a contact changes the unit's contact masks.
        if (stored.enabled != told.enabled)
            scheduleSend();
        // Done for each message change, also when the contact stays enabled: a mere renaming
        // updates the record and the status messages but asks for no configuration send.
        writeRecordName(contact, m_settings->settingValue(setting).toString());
        if (m_model)
            m_model->retranslateStatusMessages();
    } else if (setting == formSetting(contact)) {
        // A new form of a disabled contact is only noted in m_told; enabling the contact later
        // asks for the send.
        if (stored.form != told.form && stored.enabled)
            scheduleSend();
    } else if (stored.delay != told.delay) {
        // Only the delay is left here, as the search above matched one of the three ids. This
        // signal does not wait for the timer and is emitted for a disabled contact too.
        Q_EMIT inputContactDelaySendRequested(contact, stored.delay);
    }
    told = stored;
}

// False for a freely typed text, and also without a store, when the list of presets is empty.
bool InputContactSettingsPresenter::preset() const
{
    return isValidContact(currentContact()) && predefinedStrings().contains(message());
}

QAbstractItemModel *InputContactSettingsPresenter::model() const
{
    return const_cast<QelModels::TableModel *>(&m_contacts);
}

QString InputContactSettingsPresenter::message() const
{
    if (!m_settings || !isValidContact(currentContact()))
        return {};
    return m_settings->settingValue(messageSetting(currentContact())).toString();
}

QString InputContactSettingsPresenter::defaultMessage() const
{
    if (!m_settings || !isValidContact(currentContact()))
        return {};
    return m_settings->settingLabel(messageSetting(currentContact()), true);
}

QString InputContactSettingsPresenter::nameValidRegEx() const
{
    // The store's rule, whole: the screen tests a text with it as it is.
    const int setting = messageSetting(isValidContact(currentContact()) ? currentContact() : 0);
    // The group keeps the anchors around the whole rule: for a rule a|b, ^a|b$ would accept ax,
    // while ^(?:a|b)$ does not. Without a valid contact the rule of contact 0 is given.
    return m_settings ? QStringLiteral("^(?:%1)$").arg(m_settings->regExValidator(setting)) : QString();
}

QString InputContactSettingsPresenter::contactType() const
{
    if (!m_settings || !isValidContact(currentContact()))
        return {};
    return m_settings->settingValue(formSetting(currentContact())).toString();
}

// The channel is the contact's translated label, the same text that the list shows.
QString InputContactSettingsPresenter::channel() const
{
    return defaultMessage();
}

double InputContactSettingsPresenter::delay() const
{
    if (!m_settings || !isValidContact(currentContact()))
        return 0;
    return m_settings->settingValue(delaySetting(currentContact())).toDouble();
}

void InputContactSettingsPresenter::setPreset(bool)
{
    // Whether a message is a preset follows from the message itself.
}

// The setters store; what the boards must learn follows from the store's
// change, whoever made it (tellBoards).
void InputContactSettingsPresenter::setMessage(const QString &message)
{
    if (currentContactWritable())
        m_settings->setSettingValue(messageSetting(currentContact()), message);
}

void InputContactSettingsPresenter::setContactType(const QString &type)
{
    if (currentContactWritable() && type != contactType())
        m_settings->setSettingValue(formSetting(currentContact()), type);
}

void InputContactSettingsPresenter::setDelay(double seconds)
{
    if (currentContactWritable())
        m_settings->setSettingValue(delaySetting(currentContact()), seconds);
}

QStringList InputContactSettingsPresenter::predefinedStrings() const
{
    if (!m_settings || !isValidContact(currentContact()))
        return {};
    return m_settings->optionsForSetting(messageSetting(currentContact()));
}

QStringList InputContactSettingsPresenter::predefinedTypes() const
{
    // The store's options of the form, which every contact shares.
    return m_settings ? m_settings->valuesForSetting(formSetting(0)) : QStringList();
}

// The limits of the first internal contact serve all ten. The cast drops a fraction, so 99.9 would
// become 99.
int InputContactSettingsPresenter::delayTimeMax() const
{
    return m_settings ? int(m_settings->maximumValue(Settings::InputContactInternal1Delay)) : 0;
}

int InputContactSettingsPresenter::delayTimeMin() const
{
    return m_settings ? int(m_settings->minimumValue(Settings::InputContactInternal1Delay)) : 0;
}

QString InputContactSettingsPresenter::textRefusal(const QVariant &, const QString &text) const
{
    if (!m_settings || !isValidContact(currentContact()))
        return {};
    return m_settings->valueRefusal(messageSetting(currentContact()), text);
}

// Without a store or a valid contact there is no rule to break, so each text fits, in line with
// the empty answer of textRefusal.
bool InputContactSettingsPresenter::textFits(const QVariant &, const QString &text) const
{
    return !m_settings || !isValidContact(currentContact())
            || m_settings->textFits(messageSetting(currentContact()), text);
}

// The selection is tested against the new role's count: with contact 5 selected and two contacts
// listed, 5 >= 2 sets it back to 0. The new list is announced last, when list and selection agree.
void InputContactSettingsPresenter::userRoleChanged()
{
    buildContactList();
    if (currentContact() >= listedContactCount())
        setCurrentContact(0);
    Q_EMIT modelChanged();
}

void InputContactSettingsPresenter::onSendCustomerEventConfigTimer()
{
    Q_EMIT contactConfigurationSendRequested();
}

// A true result also tells the setters that m_settings is set. Store and range are tested before
// the role, so a contact that does not exist is logged here and RoleGate is not asked.
bool InputContactSettingsPresenter::currentContactWritable() const
{
    const int contact = currentContact();
    if (!m_settings || !isValidContact(contact)) {
        qCWarning(lcPresenters) << "Input contact" << contact << "does not exist; nothing changed";
        return false;
    }
    return Pelmora::RoleGate::require(shellOf(m_model), contactOperation(contact));
}

Pelmora::IShellPresenter::Operation InputContactSettingsPresenter::contactOperation(int contact)
{
    return contact >= NumExternalContacts ? Pelmora::IShellPresenter::ChangeInternalInputContacts
                                          : Pelmora::IShellPresenter::ChangeInputContacts;
}

int InputContactSettingsPresenter::listedContactCount() const
{
    // The contacts of the roles the user holds: the internal ones are the
    // service user's.
    const Pelmora::IShellPresenter::Operation internal = contactOperation(NumExternalContacts);
    // The first internal contact, 2, stands for all eight when the role is looked up.
    return Pelmora::RoleGate::holds(Pelmora::RoleGate::currentRole(shellOf(m_model)), Pelmora::RoleGate::roleFor(internal))
            ? NumContacts
            : NumExternalContacts;
}

// Needs a store, which both callers, storedContact and writeRecordName, have. The options of
// contact 0 are asked whichever contact the text belongs to.
bool InputContactSettingsPresenter::isDisabledMessage(const QString &text) const
{
    // Every contact's first option is "Disabled"; it may be stored in
    // English or, when picked from the preset list, in the shown language.
    const int setting = Settings::InputContactCustomer1String;
    return m_settings->optionForValue(setting, text, false, {}) == 0
            || m_settings->optionForValue(setting, text, true, {}) == 0;
}

// Row n is contact n, and a role with fewer rights just ends the list earlier. Clearing comes
// before the test, so that the list is empty without a store.
void InputContactSettingsPresenter::buildContactList()
{
    m_contacts.clear();
    if (!m_settings)
        return;
    const int count = listedContactCount();
    for (int contact = 0; contact < count; ++contact) {
        auto *row = new QelModels::TableItem(1);
        row->setData(0, m_settings->settingLabel(messageSetting(contact), true), Qt::DisplayRole);
        m_contacts.appendRow(row);
    }
}

// The timer fires when control returns to the event loop, so an import that enables several
// contacts in one go asks for a single send.
void InputContactSettingsPresenter::scheduleSend()
{
    if (!m_sendTimer.isActive())
        m_sendTimer.start();
}

// The record holds the names of all contacts, so it is read, changed in one slot and written back
// whole. After a failed read nothing is written, as the other names would be lost.
void InputContactSettingsPresenter::writeRecordName(int contact, const QString &message)
{
    InputContactRecord record;
    if (GblDataReadInputContactRecord(&record) != 0) {
        qCWarning(lcPresenters) << "Input contact record unreadable; name not written";
        return;
    }
    // A disabled contact gets an empty name in the record, not the option's text.
    const QString name = isDisabledMessage(message) ? QString() : message;
    setRecordUtf8(record.messages[recordSlot(contact)], name);
    if (GblDataWriteInputContactRecord(&record) != 0)
        qCWarning(lcPresenters) << "Input contact record not written";
}

} // namespace App

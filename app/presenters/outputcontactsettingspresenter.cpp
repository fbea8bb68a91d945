/*
 * Edits the source and hold time of one selected output contact at a time and asks for a new
 * contact configuration when stored values change. The setters write to the store after checks of
 * selection, role and EPO assignment; the store's signal reaches tellBoards, which compares the
 * stored configuration with m_told and starts the timer that emits the request. Whether EPO is
 * installed or assigned comes from the unit configuration presenter, which init looks up, so the
 * EPO rules apply only after init.
 */
#include "outputcontactsettingspresenter.h"

#include "logging.h"

#include <configureunitpresenter.h>
#include <datamodel.h>
#include <isettings.h>
#include <presentationmanager.h>
#include <rolegate.h>
#include <settings.h>

#include <tableitem.h>

#include <QtMath>

namespace App {

namespace {

using Unit = ConfigureUnitPresenter;

// The source ids must follow each other in contact order, and so must the hold ids below: index 1,
// the second contact, has OutputContact1ContactSource + 1.
int sourceSetting(int contact)
{
    return Settings::OutputContact1ContactSource + contact;
}

int holdSetting(int contact)
{
    return Settings::OutputContact1HoldDuration + contact;
}

} // namespace

OutputContactSettingsPresenter::OutputContactSettingsPresenter(Model::DataModel *model,
                                                               Pelmora::ISettings *settings)
    : m_model(model)
    , m_settings(settings)
{
    buildContactList();
    // One send carries every change of a burst (a source chosen with its
    // hold time set back, an import).
    m_sendTimer.setSingleShot(true);
    m_sendTimer.setInterval(0);
    connect(&m_sendTimer, &QTimer::timeout, this, &OutputContactSettingsPresenter::contactConfigurationSendRequested);
    if (m_settings) {
        // The values stored at the start count as sent, so a notification without a real change
        // asks for nothing.
        m_told = storedConfiguration();
        connect(m_settings, &Pelmora::ISettings::settingChanged, this, &OutputContactSettingsPresenter::tellBoards);
    }
}

OutputContactSettingsPresenter::~OutputContactSettingsPresenter() = default;

// To be called once: a second call would connect the store's signals again and announce each
// change twice.
void OutputContactSettingsPresenter::init()
{
    const Pelmora::PresentationManager *manager = m_model ? m_model->presentationManager() : nullptr;
    m_unit = manager ? qobject_cast<Unit *>(manager->configureUnitPresenter()) : nullptr;
    if (!m_unit)
        qCWarning(lcPresenters) << "Output contacts: no unit configuration; EPO is neither offered nor enforced";
    if (m_settings) {
        connect(m_settings, &Pelmora::ISettings::valueChanged, this,
                &OutputContactSettingsPresenter::valueChanged);
        // The hold time shown is the store's, whoever writes it (the
        // setter, an import, a rolled-back cache).
        connect(m_settings, &Pelmora::ISettings::settingChanged, this, [this](int setting) {
            // The selection is looked up at each signal, so one connection serves whichever
            // contact is selected then.
            if (hasValidSelection() && setting == holdSetting(selectedOutputContact()))
                Q_EMIT selectedOutputContactDelayTimeChanged();
        });
    }
}

void OutputContactSettingsPresenter::handleLanguageChanged()
{
    buildContactList();
    Q_EMIT selectedOutputContactNameChanged();
}

QAbstractItemModel *OutputContactSettingsPresenter::outputContactListModel() const
{
    return const_cast<QelModels::TableModel *>(&m_contacts);
}

void OutputContactSettingsPresenter::setSelectedOutputContact(int index)
{
    // Choosing the same contact again announces nothing. Otherwise the base class takes the index
    // first, so that the handlers of the two signals read the new contact's name and hold time.
    if (index == selectedOutputContact())
        return;
    IOutputContactSettingsPresenter::setSelectedOutputContact(index);
    Q_EMIT selectedOutputContactNameChanged();
    Q_EMIT selectedOutputContactDelayTimeChanged();
}

// The limits of the first contact serve them all, as in delayTimeMin.
double OutputContactSettingsPresenter::delayTimeMax() const
{
    return m_settings ? m_settings->maximumValue(Settings::OutputContact1HoldDuration) : 0;
}

double OutputContactSettingsPresenter::delayTimeMin() const
{
    return m_settings ? m_settings->minimumValue(Settings::OutputContact1HoldDuration) : 0;
}

double OutputContactSettingsPresenter::delayTimeStep() const
{
    // A constant of the screen, read before a contact is chosen: the hold
    // times share their decimals.
    if (!m_settings)
        return 1;
    // One step of the last decimal: 1 decimal gives 0.1, 2 give 0.01 and none gives 1.
    return qPow(10.0, -m_settings->decimals(Settings::OutputContact1HoldDuration));
}

QString OutputContactSettingsPresenter::delayTimeUom() const
{
    return QStringLiteral("s");
}

QString OutputContactSettingsPresenter::delayTimeLabel() const
{
    return tr("Shunt Trip Duration");
}

int OutputContactSettingsPresenter::outputContactCount() const
{
    return NumContacts;
}

double OutputContactSettingsPresenter::selectedOutputContactDelayTime() const
{
    if (!m_settings || !hasValidSelection())
        return 0;
    // As the contact configuration frame sends it.
    const int setting = holdSetting(selectedOutputContact());
    return m_settings->takenNumber(setting, m_settings->settingValue(setting));
}

// Needs a store: the callers test m_settings and the selection before this call, and that order
// must stay.
bool OutputContactSettingsPresenter::mayChange() const
{
    return Pelmora::RoleGate::require(m_settings->presentationManager(), Pelmora::IShellPresenter::ChangeOutputContacts);
}

void OutputContactSettingsPresenter::setSelectedOutputContactDelayTime(double delayTime)
{
    if (!m_settings || !hasValidSelection() || !mayChange())
        return;
    // A contact assigned to EPO keeps its hold time even when the user's role may change output
    // contacts.
    if (getReadOnly()) {
        qCWarning(lcPresenters) << "Output contact" << selectedOutputContact() + 1
                                << "is assigned to EPO; its hold time is kept";
        return;
    }
    m_settings->setSettingValue(holdSetting(selectedOutputContact()), delayTime);
}

QString OutputContactSettingsPresenter::selectedOutputContactName() const
{
    if (!m_settings || !hasValidSelection())
        return {};
    return m_settings->settingLabel(sourceSetting(selectedOutputContact()), true);
}

// Only the EPO source has a hold time to edit; setFilterActive puts it back to the default for the
// other sources.
bool OutputContactSettingsPresenter::delayVisible(int curIndex) const
{
    return curIndex == EpoSource;
}

bool OutputContactSettingsPresenter::getReadOnly() const
{
    if (!m_unit || !hasValidSelection())
        return false;
    // The EPO assignment ids follow each other like the contacts, so the selected index is added
    // to the first. The second option of the list means assigned, and the options of the first
    // contact serve each of them.
    const QString assigned =
            m_unit->settingValue(Unit::SYSTEM, Unit::EPOOutputContact1 + selectedOutputContact()).toString();
    return assigned == m_unit->optionList(Unit::SYSTEM, Unit::EPOOutputContact1).value(1);
}

// An empty text means that the source is not offered, because the index is outside the list or
// because EPO is not installed; setFilterActive refuses the source on it.
QString OutputContactSettingsPresenter::getFilter(int index) const
{
    if (!m_settings)
        return {};
    const QStringList sources = m_settings->optionsForSetting(Settings::OutputContact1ContactSource);
    if (index < 0 || index >= sources.size())
        return {};
    if (index == EpoSource) {
        // Option 1 means installed. Without a unit configuration EPO counts as not installed.
        const bool installed = m_unit
                && m_unit->optionForValueBoard(Unit::SYSTEM, Unit::EPOInstalled,
                                               m_unit->settingValue(Unit::SYSTEM, Unit::EPOInstalled))
                        == 1;
        if (!installed)
            return {};
    }
    return sources.at(index);
}

// The stored source is turned into its option index first, so the comparison does not depend on
// the shown language.
bool OutputContactSettingsPresenter::getFilterActive(int index) const
{
    if (!m_settings || !hasValidSelection())
        return false;
    const int setting = sourceSetting(selectedOutputContact());
    return m_settings->optionForValue(setting, m_settings->settingValue(setting), false, {}) == index;
}

void OutputContactSettingsPresenter::setFilterActive(int index, bool newVal)
{
    // Switching a source off does nothing: a contact has one source, and choosing another replaces
    // it.
    if (!newVal || !m_settings || !hasValidSelection() || !mayChange())
        return;
    const int contact = selectedOutputContact();
    if (getReadOnly()) {
        qCWarning(lcPresenters) << "Output contact" << contact + 1 << "is assigned to EPO; its source is kept";
        return;
    }
    if (getFilter(index).isEmpty()) {
        qCWarning(lcPresenters) << "Output contact" << contact + 1 << ": source" << index << "is not offered";
        return;
    }
    // The hold time is hidden for sources other than EPO, so a value left from EPO would stay
    // unseen; it goes back to the default first.
    if (index != EpoSource)
        setSelectedOutputContactDelayTime(m_settings->defaultValueForSetting(holdSetting(contact)).toDouble());
    m_settings->setSettingValue(sourceSetting(contact), m_settings->valueForOption(sourceSetting(contact), index));
}

// Source and hold time alternate: contact n has them at 2n and 2n + 1, so index 1 has 2 and 3.
// Needs a store.
QVariantList OutputContactSettingsPresenter::storedConfiguration() const
{
    QVariantList values;
    for (int contact = 0; contact < NumContacts; ++contact)
        values << m_settings->settingValue(sourceSetting(contact)) << m_settings->settingValue(holdSetting(contact));
    return values;
}

// Runs for each changed setting of the store; the range test drops those of other screens before
// the whole configuration is read.
void OutputContactSettingsPresenter::tellBoards(int setting)
{
    // A value held back by the write cache is not stored yet.
    if (setting < Settings::OutputContactContactSourceStart || setting > Settings::OutputContactHoldDurationLast
        || m_settings->useSettingsCache())
        return;
    const QVariantList stored = storedConfiguration();
    if (stored == m_told)
        return;
    // Noted before the send goes out, so a further notification with the same values stops above.
    // A value changed and set back within one burst still asks for one send.
    m_told = stored;
    if (!m_sendTimer.isActive())
        m_sendTimer.start();
}

// The sources carry no severity, so each index gives -1 here and an empty text below.
int OutputContactSettingsPresenter::getFilterSeverity(int) const
{
    return -1;
}

QString OutputContactSettingsPresenter::getFilterSeverityString(int) const
{
    return {};
}

void OutputContactSettingsPresenter::valueChanged(const QString &group, const QString &key)
{
    if (group != Unit::settingGroup(Unit::SYSTEM, Unit::EPOInstalled))
        return;
    if (key == Unit::settingKey(Unit::EPOOutputContact1) || key == Unit::settingKey(Unit::EPOOutputContact2)
        || key == Unit::settingKey(Unit::EPOInstalled)) {
        // The selection is the same; it is announced again so that the screen can ask getReadOnly
        // and getFilter anew, whose answers depend on these settings.
        Q_EMIT selectedOutputContactChanged(selectedOutputContact());
    }
}

// The selection can be out of range, as before a contact is chosen; the getters then give empty or
// zero values and the setters store nothing.
bool OutputContactSettingsPresenter::hasValidSelection() const
{
    return selectedOutputContact() >= 0 && selectedOutputContact() < NumContacts;
}

// Row n is contact n, the index that setSelectedOutputContact takes. Without a store the list
// stays empty.
void OutputContactSettingsPresenter::buildContactList()
{
    m_contacts.clear();
    if (!m_settings)
        return;
    for (int contact = 0; contact < NumContacts; ++contact) {
        auto *row = new QelModels::TableItem(1);
        row->setData(0, m_settings->settingLabel(sourceSetting(contact), true), Qt::DisplayRole);
        m_contacts.appendRow(row);
    }
}

} // namespace App

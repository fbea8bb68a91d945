/*
 * Guards the saving of the wizard's edits and tracks whether the wizard is shown. beginEditing()
 * records the user's role, validateField() collects refused entries, and both save methods go
 * through saveAllowed() before they flush the settings cache. Visibility lives in the settings
 * store; the presenter remembers only the value it last announced, so that a change made elsewhere
 * is signalled too, and signalled once.
 */
#include "igettingstartedwizardpresenter.h"

#include "ishellpresenter.h"
#include "isettings.h"
#include "presentationlogging.h"
#include "presenterregistration.h"
#include "rolegate.h"

#include <QStringList>

namespace Pelmora {

// Reading visible() in the initialiser list works because m_settings is declared before
// m_announcedVisible. A flag that is already set at construction is therefore not announced as a
// change.
IGettingStartedWizardPresenter::IGettingStartedWizardPresenter(ISettings &settings)
    : m_settings(settings)
    , m_announcedVisible(visible())
{
    registerPresenterType<IGettingStartedWizardPresenter>("IGettingStartedWizardPresenter");
    // The flag is written by more than setVisible(): setting a unit up ends
    // the welcome page too.
    connect(&m_settings, &ISettings::settingChanged, this, [this](int setting) {
        if (setting == ISettings::GettingStartedVisible)
            announceVisible();
    });
    connect(&m_settings, &ISettings::unitSetUpChanged, this, &IGettingStartedWizardPresenter::settingUpChanged);
}

bool IGettingStartedWizardPresenter::settingUp() const
{
    return RoleGate::unitNeverSetUp(m_settings.presentationManager());
}

IGettingStartedWizardPresenter::~IGettingStartedWizardPresenter() = default;

void IGettingStartedWizardPresenter::handleLanguageChanged()
{
    Q_EMIT reloadOptions();
}

QVariantList IGettingStartedWizardPresenter::invalidFields()
{
    return m_invalidFields;
}

bool IGettingStartedWizardPresenter::skipAllowed()
{
    return true;
}

bool IGettingStartedWizardPresenter::importSupported()
{
    return false;
}

bool IGettingStartedWizardPresenter::visible() const
{
    // Not offered over a settings file that could not be read.
    return !m_settings.fileContentUnknown() && m_settings.settingValue(ISettings::GettingStartedVisible).toBool();
}

void IGettingStartedWizardPresenter::setLocked(bool locked)
{
    // A change shows the wizard to whoever is at the screen: the Service
    // menu's wizard's operation.
    if (locked == m_locked
        || !m_settings.operationAllowed(IShellPresenter::ConfigureBoards,
                                        QStringLiteral("the getting started wizard's lock")))
        return;
    m_locked = locked;
    Q_EMIT lockedChanged();
}

void IGettingStartedWizardPresenter::setLockedMsg(const QString &message)
{
    if (message == m_lockedMsg)
        return;
    m_lockedMsg = message;
    Q_EMIT lockedMsgChanged();
}

QString IGettingStartedWizardPresenter::saveQuestion()
{
    return {};
}

QString IGettingStartedWizardPresenter::fieldRefusal(int field, const QString &contents)
{
    return isFieldValid(field, contents) ? QString() : tr("is not valid");
}

void IGettingStartedWizardPresenter::beginEditing()
{
    m_editingRole = m_settings.userRole();
    clearInvalidFields();
}

void IGettingStartedWizardPresenter::endEditing()
{
    m_editingRole = ISettings::NoUserRole;
    clearInvalidFields();
}

void IGettingStartedWizardPresenter::clearInvalidFields()
{
    // The texts go before the early return, and the signal is sent only when the list really had
    // entries.
    m_invalidTexts.clear();
    if (m_invalidFields.isEmpty())
        return;
    m_invalidFields.clear();
    Q_EMIT invalidFieldsChanged();
}

bool IGettingStartedWizardPresenter::roleMaySave() const
{
    const int role = m_settings.userRole();
    // Roles compare by number: if role 2 began the edits, role 3 may save and role 1 may not. With
    // no role recorded there is no lower limit.
    if (m_editingRole == ISettings::NoUserRole || role >= m_editingRole)
        return true;
    qCWarning(lcPresentation).noquote() << "Getting started settings not saved: the wizard was opened by the"
                                        << IShellPresenter::name(IShellPresenter::UserRole(m_editingRole))
                                        << "role, the user is now"
                                        << IShellPresenter::name(IShellPresenter::UserRole(role));
    return false;
}

bool IGettingStartedWizardPresenter::saveAllowed()
{
    // The checks run in a fixed order and the first that fails supplies the message, so a dropped
    // role hides any complaint about fields.
    if (!roleMaySave()) {
        m_saveRefusal = tr("Nothing was saved: the user who began the wizard is no longer logged in.");
        return false;
    }
    if (!maySetUp()) {
        m_saveRefusal = tr("Nothing was saved: this unit is set up, and only a service user may configure it.");
        return false;
    }
    // A value the user typed that its rule refused was stored nowhere: the
    // save would leave the field as it was.
    QStringList refused;
    for (const QVariant &field : qAsConst(m_invalidFields)) {
        const int setting = field.toInt();
        const QString text = m_invalidTexts.value(setting);
        // The refusal text ends a sentence such as: Name: "x" is not valid. Passing all three
        // strings to one arg() call keeps a "%1" typed by the user from being replaced in turn.
        refused << tr("%1: \"%2\" %3")
                           .arg(m_settings.settingLabel(setting), ISettings::shownText(text), fieldRefusal(setting, text));
    }
    if (!refused.isEmpty()) {
        m_saveRefusal = tr("Nothing was saved: %1.").arg(refused.join(QLatin1String("; ")));
        return false;
    }
    // This also clears the reason of an earlier refusal, so saveRefusal() is empty after a save
    // that was allowed.
    m_saveRefusal = setUpRefusal();
    if (!m_saveRefusal.isEmpty())
        return false;
    return true;
}

bool IGettingStartedWizardPresenter::saveUnitSettings()
{
    // A refusal returns before the flush, so this call writes none of the cached edits.
    if (!saveAllowed())
        return false;
    m_settings.flushCache();
    return true;
}

bool IGettingStartedWizardPresenter::saveNetworkSettings()
{
    if (!saveAllowed())
        return false;
    m_settings.flushCache();
    return true;
}

// Keeps the list and the texts in step. Typing bad, worse and then good contents into field 7 adds
// 7 once, replaces its text, and then removes both; invalidFieldsChanged() is emitted twice, since
// the second refusal leaves the list as it was.
bool IGettingStartedWizardPresenter::validateField(int field, const QString &contents)
{
    const bool valid = isFieldValid(field, contents);
    if (valid)
        m_invalidTexts.remove(field);
    else
        m_invalidTexts.insert(field, contents);
    const QVariant value(field);
    if (valid && m_invalidFields.contains(value)) {
        m_invalidFields.removeAll(value);
        Q_EMIT invalidFieldsChanged();
    } else if (!valid && !m_invalidFields.contains(value)) {
        m_invalidFields.append(value);
        Q_EMIT invalidFieldsChanged();
    }
    return valid;
}

bool IGettingStartedWizardPresenter::maySetUp() const
{
    return true;
}

QString IGettingStartedWizardPresenter::setUpRefusal() const
{
    return {};
}

void IGettingStartedWizardPresenter::setVisible(bool visible)
{
    if (visible == this->visible() || !maySetUp())
        return;
    // The cache flag is put back as it was found, so the wizard's other edits go on being cached
    // after this one direct write.
    const bool cached = m_settings.useSettingsCache();
    m_settings.setUseSettingsCacheFlag(false);
    m_settings.setSettingValue(ISettings::GettingStartedVisible, visible);
    m_settings.setUseSettingsCacheFlag(cached);
    // If the store has already reported the change, the connected slot has announced it and this
    // call finds nothing new.
    announceVisible();
}

void IGettingStartedWizardPresenter::announceVisible()
{
    // Read afresh instead of taken from the caller, because the answer also depends on whether the
    // settings file could be read.
    const bool now = visible();
    if (now == m_announcedVisible)
        return;
    m_announcedVisible = now;
    Q_EMIT visibleChanged(now);
}

} // namespace Pelmora

/*
 * Holds the number of the contact being edited and gives default answers for the editing limits,
 * the preset texts and the text rule. The contact's message, type and delay come from a subclass
 * through pure virtual methods; when it emits their change signals, the connections made here pass
 * delay, message and preset changes on as currentContactChanged().
 */
#include "iinputcontactsettingspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IInputContactSettingsPresenter::IInputContactSettingsPresenter()
{
    registerPresenterType<IInputContactSettingsPresenter>("InputContactSettingsPresenter");
    // The details panel resets itself on currentContactChanged, so a new
    // delay, message or preset must refresh it too.
    connect(this, &IInputContactSettingsPresenter::delayChanged,
            this, &IInputContactSettingsPresenter::currentContactChanged);
    connect(this, &IInputContactSettingsPresenter::messageChanged,
            this, &IInputContactSettingsPresenter::currentContactChanged);
    connect(this, &IInputContactSettingsPresenter::presetChanged,
            this, &IInputContactSettingsPresenter::currentContactChanged);
}

IInputContactSettingsPresenter::~IInputContactSettingsPresenter() = default;

int IInputContactSettingsPresenter::delayDecimals() const
{
    return 0;
}

bool IInputContactSettingsPresenter::delayVisible() const
{
    return true;
}

QStringList IInputContactSettingsPresenter::predefinedStrings() const
{
    return {QStringLiteral("String A"), QStringLiteral("String B"), QStringLiteral("String C")};
}

QStringList IInputContactSettingsPresenter::predefinedTypes() const
{
    return {};
}

int IInputContactSettingsPresenter::delayTimeMax() const
{
    // With delayTimeMin() at 0 and no decimals, the default range holds two values, 0 and 1
    // second.
    return 1;
}

int IInputContactSettingsPresenter::delayTimeMin() const
{
    return 0;
}

QString IInputContactSettingsPresenter::textRefusal(const QVariant &, const QString &) const
{
    return {};
}

bool IInputContactSettingsPresenter::textFits(const QVariant &, const QString &) const
{
    return true;
}

void IInputContactSettingsPresenter::setCurrentContact(int contact)
{
    // Choosing the current contact again emits nothing, so the details panel is not reset by it.
    if (contact == m_currentContact)
        return;
    m_currentContact = contact;
    Q_EMIT currentContactChanged();
}

} // namespace Pelmora

/*
 * Keeps the selected relay's index and gives defaults for the delay field: steps of 1.0, no unit
 * or label text, delay shown, editing allowed. A derived presenter overrides what differs.
 */
#include "ioutputcontactsettingspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IOutputContactSettingsPresenter::IOutputContactSettingsPresenter()
{
    registerPresenterType<IOutputContactSettingsPresenter>("IOutputContactSettingsPresenter");
}

IOutputContactSettingsPresenter::~IOutputContactSettingsPresenter() = default;

void IOutputContactSettingsPresenter::setSelectedOutputContact(int index)
{
    // Stops a binding that writes the same index back from emitting again. The index is not
    // range-checked, and -1 clears the selection.
    if (index == m_selectedOutputContact)
        return;
    m_selectedOutputContact = index;
    Q_EMIT selectedOutputContactChanged(index);
}

int IOutputContactSettingsPresenter::selectedOutputContact() const
{
    return m_selectedOutputContact;
}

double IOutputContactSettingsPresenter::delayTimeStep() const
{
    return 1.0;
}

QString IOutputContactSettingsPresenter::delayTimeUom() const
{
    return {};
}

QString IOutputContactSettingsPresenter::delayTimeLabel() const
{
    return {};
}

bool IOutputContactSettingsPresenter::delayVisible(int) const
{
    return true;
}

bool IOutputContactSettingsPresenter::getReadOnly() const
{
    return false;
}

} // namespace Pelmora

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
    if (index == m_selectedOutputContact)
        return;
    m_selectedOutputContact = index;
    Q_EMIT selectedOutputContactChanged(index);
}

int IOutputContactSettingsPresenter::selectedOutputContact() const
{
    return m_selectedOutputContact;
}

} // namespace Pelmora

#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the output relays.
class PELMORA_EXPORT IOutputContactSettingsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(int selectedOutputContact READ selectedOutputContact WRITE setSelectedOutputContact
                   NOTIFY selectedOutputContactChanged)
public:
    IOutputContactSettingsPresenter();
    ~IOutputContactSettingsPresenter() override;

    virtual void setSelectedOutputContact(int index);
    // -1 until the list panel selects a relay.
    virtual int selectedOutputContact() const;

Q_SIGNALS:
    void selectedOutputContactNameChanged();
    void selectedOutputContactChanged(int index);
    void selectedOutputContactDelayTimeChanged();
    void delayVisibleChanged(int curIndex);

private:
    int m_selectedOutputContact = -1;
};

} // namespace Pelmora

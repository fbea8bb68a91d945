#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the customer input contacts. Known to QML as
// "InputContactSettingsPresenter".
class PELMORA_EXPORT IInputContactSettingsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(int currentContact READ currentContact WRITE setCurrentContact NOTIFY currentContactChanged)
    Q_PROPERTY(int delayDecimals READ delayDecimals NOTIFY delayDecimalsChanged)
    Q_PROPERTY(bool delayVisible READ delayVisible NOTIFY delayVisibleChanged)
public:
    IInputContactSettingsPresenter();
    ~IInputContactSettingsPresenter() override;

    virtual int delayDecimals() const;
    virtual bool delayVisible() const;

    int currentContact() const { return m_currentContact; }
    void setCurrentContact(int contact);

Q_SIGNALS:
    void currentContactChanged();
    void modelChanged();
    void messageChanged();
    void delayChanged();
    void presetChanged();
    void delayDecimalsChanged();
    void delayVisibleChanged();

private:
    int m_currentContact = 0;
};

} // namespace Pelmora

#pragma once

#include "ipresenter.h"

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>

namespace Pelmora {

// Presenter of the customer input contacts: message, contact form and delay
// of the contact being edited. Known to QML as
// "InputContactSettingsPresenter".
class PELMORA_EXPORT IInputContactSettingsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(int currentContact READ currentContact WRITE setCurrentContact NOTIFY currentContactChanged)
    Q_PROPERTY(bool preset READ preset WRITE setPreset NOTIFY presetChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(QString defaultMessage READ defaultMessage NOTIFY defaultMessageChanged)
    Q_PROPERTY(QString nameValidRegEx READ nameValidRegEx CONSTANT)
    Q_PROPERTY(QString contactType READ contactType WRITE setContactType NOTIFY contactTypeChanged)
    Q_PROPERTY(QAbstractItemModel *model READ model NOTIFY modelChanged)
    Q_PROPERTY(double delay READ delay WRITE setDelay NOTIFY delayChanged)
    Q_PROPERTY(int delayDecimals READ delayDecimals NOTIFY delayDecimalsChanged)
    Q_PROPERTY(QString channel READ channel NOTIFY currentContactChanged)
    Q_PROPERTY(bool delayVisible READ delayVisible NOTIFY delayVisibleChanged)
    Q_PROPERTY(QStringList predefinedStrings READ predefinedStrings NOTIFY predefinedStringsChanged)
    Q_PROPERTY(QStringList predefinedTypes READ predefinedTypes NOTIFY predefinedTypesChanged)
    Q_PROPERTY(int delayTimeMax READ delayTimeMax CONSTANT)
    Q_PROPERTY(int delayTimeMin READ delayTimeMin CONSTANT)
public:
    IInputContactSettingsPresenter();
    ~IInputContactSettingsPresenter() override;

    // True when the message is one of the preset texts.
    virtual bool preset() const = 0;
    // The input contacts, one column.
    virtual QAbstractItemModel *model() const = 0;
    virtual QString message() const = 0;
    // The text a custom message starts from.
    virtual QString defaultMessage() const = 0;
    // A typed message must match it.
    virtual QString nameValidRegEx() const = 0;
    virtual QString contactType() const = 0;
    // Name of the current contact, the details panel's title.
    virtual QString channel() const = 0;
    // Seconds.
    virtual double delay() const = 0;
    virtual int delayDecimals() const;
    virtual void setPreset(bool preset) = 0;
    virtual void setMessage(const QString &message) = 0;
    virtual void setContactType(const QString &type) = 0;
    virtual void setDelay(double seconds) = 0;
    virtual bool delayVisible() const;
    virtual QStringList predefinedStrings() const;
    // Empty: no contact form is offered.
    virtual QStringList predefinedTypes() const;
    virtual int delayTimeMax() const;
    virtual int delayTimeMin() const;
    // The rule of the current contact's message, which the screen and its
    // keyboard ask (a text rule: the key is the caller's, not read here):
    // why `text` may not be stored, empty when it may; and whether it fits
    // the room the message has. Here every text passes.
    Q_INVOKABLE virtual QString textRefusal(const QVariant &key, const QString &text) const;
    Q_INVOKABLE virtual bool textFits(const QVariant &key, const QString &text) const;

    int currentContact() const { return m_currentContact; }
    void setCurrentContact(int contact);

Q_SIGNALS:
    void currentContactChanged();
    void presetChanged();
    void messageChanged();
    void defaultMessageChanged();
    void contactTypeChanged();
    void modelChanged();
    void delayChanged();
    void delayDecimalsChanged();
    void delayVisibleChanged();
    void predefinedStringsChanged();
    void predefinedTypesChanged();

private:
    int m_currentContact = 0;
};

} // namespace Pelmora

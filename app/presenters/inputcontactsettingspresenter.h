#pragma once

#include <iinputcontactsettingspresenter.h>
#include <ishellpresenter.h>

#include <tablemodel.h>

#include <QTimer>

namespace Model {
class DataModel;
}

namespace Pelmora {
class ISettings;
}

namespace App {

// The unit's ten input contacts: two external (customer) contacts, 0 and 1,
// and eight internal ones, 2 to 9. Each has a message, a contact form and a
// delay in seconds, kept in the settings store. What the unit must learn
// follows the stored values, whoever stores them (these setters, an import,
// the write cache's flush): a message goes into the input contact record, a
// changed delay is sent to the unit at once, and a change that enables or
// disables a contact, or the form of an enabled one, asks for the contact
// configuration once the burst of changes is stored (the data model sends
// one for the requests of every contact screen).
//
// Service users list and edit all ten contacts, everybody else only the
// external two. A contact outside 0..9 reads empty and takes no write.
class InputContactSettingsPresenter : public Pelmora::IInputContactSettingsPresenter
{
    Q_OBJECT
public:
    static constexpr int NumContacts = 10;
    static constexpr int NumExternalContacts = 2;

    InputContactSettingsPresenter(Model::DataModel *model, Pelmora::ISettings *settings);
    ~InputContactSettingsPresenter() override;

    void init() override;
    void handleLanguageChanged() override;

    bool preset() const override;
    QAbstractItemModel *model() const override;
    QString message() const override;
    QString defaultMessage() const override;
    QString nameValidRegEx() const override;
    QString contactType() const override;
    QString channel() const override;
    double delay() const override;
    void setPreset(bool preset) override;
    void setMessage(const QString &message) override;
    void setContactType(const QString &type) override;
    void setDelay(double seconds) override;
    QStringList predefinedStrings() const override;
    QStringList predefinedTypes() const override;
    int delayTimeMax() const override;
    int delayTimeMin() const override;

    // The store's rule of the current contact's message, which the screen
    // and its keyboard ask; the key is not read.
    QString textRefusal(const QVariant &key, const QString &text) const override;
    bool textFits(const QVariant &key, const QString &text) const override;

    bool isSendScheduled() const { return m_sendTimer.isActive(); }

Q_SIGNALS:
    // The unit is to be sent the contact configuration (masks, sources and
    // hold times of every contact); start-up connects it to the data model.
    void contactConfigurationSendRequested();
    // The unit is to be sent the delays of the contact's group, the given
    // contact's delay replaced by seconds.
    void inputContactDelaySendRequested(int contact, double seconds);

public Q_SLOTS:
    // Lists the contacts the new role may edit and announces the new list.
    void userRoleChanged();

private Q_SLOTS:
    // The configuration send that changes of the form or message ask for.
    void onSendCustomerEventConfigTimer();

private:
    // What the unit was last told of a contact, or had at the start.
    struct ContactState
    {
        bool enabled = false;
        QString form;
        double delay = 0;
    };

    void announceContact();
    void followSetting(int setting);
    ContactState storedContact(int contact) const;
    void tellBoards(int setting);
    bool isValidContact(int contact) const { return contact >= 0 && contact < NumContacts; }
    // A valid current contact that the current user may change.
    bool currentContactWritable() const;
    // What a change of the contact needs: the two external contacts are the
    // administrator's, the internal ones the service user's.
    static Pelmora::IShellPresenter::Operation contactOperation(int contact);
    int listedContactCount() const;
    bool isDisabledMessage(const QString &text) const;
    void buildContactList();
    void scheduleSend();
    void writeRecordName(int contact, const QString &message);

    Model::DataModel *m_model;      // not owned
    Pelmora::ISettings *m_settings; // not owned
    QelModels::TableModel m_contacts{1, this};
    QTimer m_sendTimer{this};
    int m_shownContact = 0; // the contact whose values were last announced
    ContactState m_told[NumContacts];
};

} // namespace App

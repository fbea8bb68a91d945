#include "presenterfixture.h"

#include <inputcontactsettingspresenter.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using Contacts = App::InputContactSettingsPresenter;
using A = App::Settings;

namespace {

InputContactRecord contactRecord()
{
    InputContactRecord record;
    GblDataReadInputContactRecord(&record);
    return record;
}

QByteArray recordBytes(const InputContactRecord &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
}

// The name field of a contact: internal contacts first, then external.
QByteArray recordName(int contact)
{
    const InputContactRecord record = contactRecord();
    const int slot = contact < 2 ? 8 + contact : contact - 2;
    return QByteArray(record.messages[slot]);
}

QStringList rows(const QAbstractItemModel *model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, 0).data().toString());
    return texts;
}

} // namespace

class tst_InputContactSettingsPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Service users list all ten contacts, everybody else the external two;
    // a custom label names the contact in the list and the details.
    void contactList();
    // A message change writes setting and record; only enabling or
    // disabling a contact sends the configuration, once, 500 ms later.
    void messageChanges();
    // The form is sent only for an enabled contact, the delay at once.
    void formAndDelay();
    // Writes for a contact that does not exist or that the user may not
    // change store and send nothing.
    void refusedWrites_data();
    void refusedWrites();
    // A name is measured in the 29 bytes its record keeps: one that fits
    // reaches the record whole, one that does not is refused.
    void nameMeasuredInBytes_data();
    void nameMeasuredInBytes();
    // What another writer stores (an import, a flushed cache) reaches the
    // record and the unit as a setter's change does, once per change; a
    // value the store refuses, or holds in its write cache, does not.
    void storedChangesTellTheUnit();
    void presetMessages();

private:
    QStringList m_sendLog;
    std::unique_ptr<PresenterFixture> m_fixture;
    Contacts *m_contacts = nullptr; // owned by the fixture's manager
};

void tst_InputContactSettingsPresenter::init()
{
    m_fixture = std::make_unique<PresenterFixture>();
    // The contacts are Setup's: an administrator's.
    m_fixture->setRole(Pelmora::IShellPresenter::AdminRole);
    m_contacts = new Contacts(m_fixture->model.get(), m_fixture->store.get());
    m_fixture->pm->registerInputContactSettingsPresenter(m_contacts);
    m_sendLog.clear();
    connect(m_contacts, &Contacts::contactConfigurationSendRequested, this,
            [this] { m_sendLog.append(QStringLiteral("configuration")); });
    connect(m_contacts, &Contacts::inputContactDelaySendRequested, this, [this](int contact, double seconds) {
        m_sendLog.append(QStringLiteral("delay %1 %2").arg(contact).arg(seconds));
    });
    m_contacts->init();
}

void tst_InputContactSettingsPresenter::cleanup()
{
    m_fixture.reset();
    m_contacts = nullptr;
}

void tst_InputContactSettingsPresenter::contactList()
{
    QAbstractItemModel *list = m_contacts->model();
    QAbstractItemModelTester tester(list);
    QSignalSpy modelChanged(m_contacts, &Pelmora::IInputContactSettingsPresenter::modelChanged);
    const QStringList external = {QStringLiteral("External Input Contact 1"),
                                  QStringLiteral("External Input Contact 2")};

    QCOMPARE(rows(list), external);
    m_fixture->setRole(Pelmora::IShellPresenter::OperatorRole);
    QCOMPARE(rows(list), external);
    m_fixture->setRole(Pelmora::IShellPresenter::AdminRole);
    QCOMPARE(rows(list), external);
    modelChanged.clear();

    m_fixture->setRole(Pelmora::IShellPresenter::ServiceRole);
    QCOMPARE(modelChanged.count(), 1);
    QCOMPARE(list->rowCount(), 10);
    QCOMPARE(list->index(2, 0).data().toString(), QStringLiteral("Internal Input Contact 1"));
    QCOMPARE(list->index(9, 0).data().toString(), QStringLiteral("Internal Input Contact 8"));

    m_fixture->store->setCustomLabel(A::CustomLabelsName,
                                     qMakePair(m_fixture->store->keyForSetting(A::InputContactInternal2String),
                                               QVariant(QStringLiteral("Pump Room"))));
    QCOMPARE(list->index(3, 0).data().toString(), QStringLiteral("Pump Room"));
    m_contacts->setCurrentContact(3);
    QCOMPARE(m_contacts->channel(), QStringLiteral("Pump Room"));
    QCOMPARE(m_contacts->defaultMessage(), QStringLiteral("Pump Room"));

    // Logging out of service drops the internal contacts and the selection
    // of one.
    m_fixture->setRole(Pelmora::IShellPresenter::AdminRole);
    QCOMPARE(rows(list), external);
    QCOMPARE(m_contacts->currentContact(), 0);
}

void tst_InputContactSettingsPresenter::messageChanges()
{
    m_fixture->setRole(Pelmora::IShellPresenter::ServiceRole);
    m_contacts->setCurrentContact(3); // internal contact 2, "Fan Fault"
    QCOMPARE(m_contacts->message(), QStringLiteral("Fan Fault"));
    const quint16 counter = contactRecord().counter;

    m_contacts->setMessage(QStringLiteral("Ground Fault"));
    QCOMPARE(m_fixture->store->settingValue(A::InputContactInternal2String).toString(),
             QStringLiteral("Ground Fault"));
    QCOMPARE(recordName(3), QByteArray("Ground Fault"));
    QCOMPARE(contactRecord().counter, quint16(counter + 1));
    QVERIFY(!m_contacts->isSendScheduled());

    // Unchanged text: the record is written again, still nothing is sent.
    m_contacts->setMessage(QStringLiteral("Ground Fault"));
    QCOMPARE(contactRecord().counter, quint16(counter + 2));
    QVERIFY(!m_contacts->isSendScheduled());

    m_contacts->setMessage(QStringLiteral("Disabled"));
    QCOMPARE(recordName(3), QByteArray());
    QVERIFY(m_contacts->isSendScheduled());
    // Re-enabling within the wait is carried by the same send.
    m_contacts->setMessage(QStringLiteral("TVSS Status"));
    QVERIFY(m_sendLog.isEmpty());
    QTRY_COMPARE(m_sendLog, QStringList{QStringLiteral("configuration")});
    QVERIFY(!m_contacts->isSendScheduled());
    QCOMPARE(recordName(3), QByteArray("TVSS Status"));
    // Other contacts' names are left alone.
    QCOMPARE(recordName(2), QByteArray());
}

void tst_InputContactSettingsPresenter::formAndDelay()
{
    m_contacts->setCurrentContact(0); // external contact 1, disabled
    QCOMPARE(m_contacts->contactType(), QStringLiteral("Form A"));
    m_contacts->setContactType(QStringLiteral("Form B"));
    QCOMPARE(m_fixture->store->settingValue(A::InputContactCustomer1Type).toString(), QStringLiteral("Form B"));
    QVERIFY(!m_contacts->isSendScheduled());

    m_contacts->setMessage(QStringLiteral("Door Open"));
    QTRY_COMPARE(m_sendLog.size(), 1);
    m_contacts->setContactType(QStringLiteral("Form B")); // unchanged
    QVERIFY(!m_contacts->isSendScheduled());
    m_contacts->setContactType(QStringLiteral("Form A"));
    QVERIFY(m_contacts->isSendScheduled());
    QTRY_COMPARE(m_sendLog.size(), 2);

    m_sendLog.clear();
    m_contacts->setCurrentContact(1);
    m_contacts->setDelay(12);
    QCOMPARE(m_sendLog, QStringList{QStringLiteral("delay 1 12")});
    QCOMPARE(m_fixture->store->settingValue(A::InputContactCustomer2Delay).toInt(), 12);
    QCOMPARE(m_contacts->delay(), 12.0);
    QVERIFY(!m_contacts->isSendScheduled());
    QCOMPARE(m_contacts->delayTimeMin(), 0);
    QCOMPARE(m_contacts->delayTimeMax(), 255);
}

void tst_InputContactSettingsPresenter::refusedWrites_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<int>("contact");

    QTest::newRow("contact 10") << Pelmora::IShellPresenter::ServiceRole << 10;
    QTest::newRow("contact -1") << Pelmora::IShellPresenter::ServiceRole << -1;
    QTest::newRow("operator, internal contact") << Pelmora::IShellPresenter::OperatorRole << 5;
    QTest::newRow("administrator, internal contact") << Pelmora::IShellPresenter::AdminRole << 2;
    QTest::newRow("observer, external contact") << Pelmora::IShellPresenter::ObserverRole << 0;
    QTest::newRow("operator, external contact") << Pelmora::IShellPresenter::OperatorRole << 1;
}

void tst_InputContactSettingsPresenter::refusedWrites()
{
    QFETCH(Role, role);
    QFETCH(int, contact);

    m_fixture->setRole(role);
    m_contacts->setCurrentContact(contact);
    const QByteArray record = recordBytes(contactRecord());
    QVariantList before;
    for (int setting = A::InputContactCustomer1String; setting <= A::InputContactInternal8Delay; ++setting)
        before.append(m_fixture->store->settingValue(setting));

    m_contacts->setMessage(QStringLiteral("Ground Fault"));
    m_contacts->setMessage(QStringLiteral("Disabled"));
    m_contacts->setContactType(QStringLiteral("Form B"));
    m_contacts->setDelay(30);

    QCOMPARE(recordBytes(contactRecord()), record);
    QVariantList after;
    for (int setting = A::InputContactCustomer1String; setting <= A::InputContactInternal8Delay; ++setting)
        after.append(m_fixture->store->settingValue(setting));
    QCOMPARE(after, before);
    QVERIFY(!m_contacts->isSendScheduled());
    QVERIFY(m_sendLog.isEmpty());
    if (contact < 0 || contact > 9) {
        QCOMPARE(m_contacts->message(), QString());
        QCOMPARE(m_contacts->channel(), QString());
        QVERIFY(!m_contacts->preset());
    }
}

void tst_InputContactSettingsPresenter::nameMeasuredInBytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("stored");

    // A name is measured in the record's 29 bytes: one that takes more is
    // refused, and the record keeps the name it held; one that fits goes
    // in whole.
    const QString ascii27(27, QLatin1Char('a'));
    const QString ascii28(28, QLatin1Char('b'));
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("28 ASCII + 2-byte character") << ascii28 + QChar(0xe9) << QByteArray();
    QTest::newRow("27 ASCII + 3-byte character") << ascii27 + QChar(0x20ac) << QByteArray();
    QTest::newRow("27 ASCII + 2-byte character fits") << ascii27 + QChar(0xe9) << (ascii27 + QChar(0xe9)).toUtf8();
    QTest::newRow("29 ASCII") << QString(29, QLatin1Char('c')) << QByteArray(29, 'c');
    QTest::newRow("4-byte character across the end") << QString(26, QLatin1Char('e')) + emoji << QByteArray();
    QTest::newRow("4-byte character at the end") << QString(25, QLatin1Char('e')) + emoji
                                                 << (QString(25, QLatin1Char('e')) + emoji).toUtf8();
}

void tst_InputContactSettingsPresenter::nameMeasuredInBytes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, stored);

    m_contacts->setCurrentContact(1);
    const QString before = m_contacts->message();
    m_contacts->setMessage(name);
    QCOMPARE(recordName(1), stored);
    QVERIFY(QString::fromUtf8(recordName(1)).toUtf8() == stored); // valid UTF-8
    // The settings store keeps the whole text, or what it held.
    QCOMPARE(m_contacts->message(), stored.isEmpty() ? before : name);
}

void tst_InputContactSettingsPresenter::presetMessages()
{
    m_fixture->setRole(Pelmora::IShellPresenter::ServiceRole);
    m_contacts->setCurrentContact(2);
    QCOMPARE(m_contacts->predefinedStrings(),
             (QStringList{QStringLiteral("Disabled"), QStringLiteral("TVSS Status"), QStringLiteral("Fan Fault"),
                          QStringLiteral("Ground Fault")}));
    QCOMPARE(m_contacts->message(), QStringLiteral("TVSS Status"));
    QVERIFY(m_contacts->preset());
    m_contacts->setMessage(QStringLiteral("Chiller Alarm"));
    QVERIFY(!m_contacts->preset());
    m_contacts->setMessage(QStringLiteral("tvss status"));
    QVERIFY(!m_contacts->preset());

    m_contacts->setCurrentContact(0);
    QCOMPARE(m_contacts->predefinedStrings(), QStringList{QStringLiteral("Disabled")});
    QCOMPARE(m_contacts->predefinedTypes(), (QStringList{QStringLiteral("Form A"), QStringLiteral("Form B")}));
    QCOMPARE(m_contacts->nameValidRegEx(), QStringLiteral("^(?:.*\\S.*)$"));
}

void tst_InputContactSettingsPresenter::storedChangesTellTheUnit()
{
    // The internal contacts are the service user's.
    m_fixture->setRole(Pelmora::IShellPresenter::ServiceRole);
    Pelmora::ISettings &store = *m_fixture->store;
    const QByteArray before = recordBytes(contactRecord());
    QVERIFY(!store.setSettingValue(A::InputContactCustomer1String, QString(30, QLatin1Char('d'))));
    QVERIFY(!store.setSettingValue(A::InputContactCustomer1Delay, 256));
    QCOMPARE(recordBytes(contactRecord()), before);
    QVERIFY(!m_contacts->isSendScheduled());

    QVERIFY(store.setSettingValue(A::InputContactCustomer1String, QStringLiteral("Door Open")));
    QCOMPARE(recordName(0), QByteArray("Door Open"));
    QVERIFY(m_contacts->isSendScheduled());
    QVERIFY(store.setSettingValue(A::InputContactInternal8Delay, 40));
    QVERIFY(store.setSettingValue(A::InputContactInternal8Delay, 40)); // unchanged: nothing more
    QCOMPARE(m_sendLog, QStringList{QStringLiteral("delay 9 40")});
    QTRY_COMPARE(m_sendLog.size(), 2);
    QCOMPARE(m_sendLog.last(), QStringLiteral("configuration"));

    // Held back by the cache: stored, and told, when written through.
    m_sendLog.clear();
    store.setUseSettingsCacheFlag(true);
    QVERIFY(store.setSettingValue(A::InputContactCustomer1Type, QStringLiteral("Form B")));
    QVERIFY(store.setSettingValue(A::InputContactCustomer2Delay, 9));
    QVERIFY(!m_contacts->isSendScheduled());
    QVERIFY(m_sendLog.isEmpty());
    store.flushCache();
    store.setUseSettingsCacheFlag(false);
    QCOMPARE(m_sendLog, QStringList{QStringLiteral("delay 1 9")});
    QVERIFY(m_contacts->isSendScheduled());
    QTRY_COMPARE(m_sendLog.size(), 2);
}

QTEST_GUILESS_MAIN(tst_InputContactSettingsPresenter)

#include "tst_inputcontactsettingspresenter.moc"

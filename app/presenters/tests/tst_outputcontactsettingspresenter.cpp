#include "presenterfixture.h"

#include <outputcontactsettingspresenter.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using Contacts = App::OutputContactSettingsPresenter;
using A = App::Settings;

class tst_OutputContactSettingsPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Without a selected contact the getters answer empty and the setters
    // write nothing; selecting announces the new contact once.
    void selection();
    // "EPO" is offered while the unit has EPO installed; a change of the
    // unit's EPO settings makes the screen read the contact again.
    void epoOffered();
    // A contact assigned to the EPO output is read-only and takes no write.
    void epoAssignedContactReadOnly();
    // Choosing a source: other sources reset the hold time first, "EPO"
    // keeps it. Each stored change of a source or hold time sends the
    // configuration, once for a burst; a choice that changes nothing sends
    // nothing.
    void chooseSource();
    // Below the administrator neither the source nor the hold time changes,
    // and nothing is sent.
    void refusedBelowTheAdministrator_data();
    void refusedBelowTheAdministrator();
    // What another writer stores (an import, a flushed cache) is sent as a
    // screen's choice is; a value held in the write cache is not.
    void storedChangesSent();

private:
    void setUnit(int setting, const char *value)
    {
        m_fixture->unit->setSettingValue(Unit::SYSTEM, setting, QString::fromLatin1(value));
    }
    QStringList offered() const
    {
        QStringList sources;
        for (int index = 0; index < 7; ++index)
            sources.append(m_contacts->getFilter(index));
        return sources;
    }

    int m_sends = 0;
    std::unique_ptr<PresenterFixture> m_fixture;
    Contacts *m_contacts = nullptr; // owned by the fixture's manager
};

void tst_OutputContactSettingsPresenter::init()
{
    m_fixture = std::make_unique<PresenterFixture>();
    // The contacts are Setup's: an administrator's.
    m_fixture->setRole(Pelmora::IShellPresenter::AdminRole);
    m_contacts = new Contacts(m_fixture->model.get(), m_fixture->store.get());
    m_fixture->pm->registerOutputContactSettingsPresenter(m_contacts);
    m_sends = 0;
    connect(m_contacts, &Contacts::contactConfigurationSendRequested, this, [this] { ++m_sends; });
    m_contacts->init();
}

void tst_OutputContactSettingsPresenter::cleanup()
{
    m_fixture.reset();
    m_contacts = nullptr;
}

void tst_OutputContactSettingsPresenter::selection()
{
    QAbstractItemModelTester tester(m_contacts->outputContactListModel());
    QCOMPARE(m_contacts->outputContactListModel()->rowCount(), 2);
    QCOMPARE(m_contacts->outputContactListModel()->index(1, 0).data().toString(), QStringLiteral("Output Contact 2"));

    QCOMPARE(m_contacts->selectedOutputContact(), -1);
    QCOMPARE(m_contacts->selectedOutputContactName(), QString());
    QCOMPARE(m_contacts->selectedOutputContactDelayTime(), 0.0);
    // The slider reads its step once, before a contact is chosen: the hold
    // times' tenths of a second.
    QCOMPARE(m_contacts->delayTimeStep(), 0.1);
    QVERIFY(!m_contacts->getFilterActive(1));
    m_contacts->setFilterActive(2, true);
    m_contacts->setSelectedOutputContactDelayTime(3.0);
    QCOMPARE(m_sends, 0);
    QCOMPARE(m_fixture->store->settingValue(A::OutputContact1ContactSource).toString(),
             QStringLiteral("Summary (Any active alarm)"));

    QSignalSpy selected(m_contacts, &Pelmora::IOutputContactSettingsPresenter::selectedOutputContactChanged);
    QSignalSpy name(m_contacts, &Pelmora::IOutputContactSettingsPresenter::selectedOutputContactNameChanged);
    QSignalSpy delay(m_contacts, &Pelmora::IOutputContactSettingsPresenter::selectedOutputContactDelayTimeChanged);
    m_contacts->setSelectedOutputContact(1);
    m_contacts->setSelectedOutputContact(1);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(name.count(), 1);
    QCOMPARE(delay.count(), 1);
    QCOMPARE(m_contacts->selectedOutputContactName(), QStringLiteral("Output Contact 2"));
    QCOMPARE(m_contacts->selectedOutputContactDelayTime(), 0.5);
    QCOMPARE(m_contacts->delayTimeStep(), 0.1);
    QVERIFY(m_contacts->getFilterActive(0)); // "None"
    QVERIFY(!m_contacts->getFilterActive(1));
    QVERIFY(m_contacts->delayVisible(5));
    QVERIFY(!m_contacts->delayVisible(0));

    // A source outside the options is not stored.
    QVERIFY(!m_fixture->store->setSettingValue(A::OutputContact2ContactSource, QStringLiteral("Smoke")));
    QVERIFY(m_contacts->getFilterActive(0));
    QCoreApplication::processEvents();
    QCOMPARE(m_sends, 0);
}

void tst_OutputContactSettingsPresenter::epoOffered()
{
    m_contacts->setSelectedOutputContact(0);
    QStringList expected = {QStringLiteral("None"),
                            QStringLiteral("Summary (Any active alarm)"),
                            QStringLiteral("Transformer Overtemp Warning"),
                            QStringLiteral("Transformer Overtemp Alarm"),
                            QStringLiteral("Breaker Trip (Bell asserted)"),
                            QString(),
                            QString()};
    QCOMPARE(offered(), expected);
    m_contacts->setFilterActive(Contacts::EpoSource, true);
    QCOMPARE(m_sends, 0);

    QSignalSpy selected(m_contacts, &Pelmora::IOutputContactSettingsPresenter::selectedOutputContactChanged);
    setUnit(Unit::EPOInstalled, "Yes");
    QVERIFY(selected.count() >= 1);
    QCOMPARE(selected.last().first().toInt(), 0);
    expected[5] = QStringLiteral("EPO");
    QCOMPARE(offered(), expected);

    selected.clear();
    m_fixture->store->setSettingValue(A::OutputContact2ContactSource, QStringLiteral("None"));
    QCOMPARE(selected.count(), 0);
}

void tst_OutputContactSettingsPresenter::epoAssignedContactReadOnly()
{
    setUnit(Unit::EPOInstalled, "Yes");
    setUnit(Unit::EPOOutputContact1, "Yes");
    setUnit(Unit::EPOOutputContact2, "No");
    QCOMPARE(m_fixture->unit->settingValue(Unit::SYSTEM, Unit::EPOOutputContact1).toString(), QStringLiteral("Yes"));
    // The unit configuration makes the assigned contact follow EPO itself.
    const QVariant source = m_fixture->store->settingValue(A::OutputContact1ContactSource);
    const QVariant hold = m_fixture->store->settingValue(A::OutputContact1HoldDuration);

    m_contacts->setSelectedOutputContact(0);
    QVERIFY(m_contacts->getReadOnly());
    QSignalSpy delay(m_contacts, &Pelmora::IOutputContactSettingsPresenter::selectedOutputContactDelayTimeChanged);
    m_contacts->setFilterActive(2, true);
    m_contacts->setSelectedOutputContactDelayTime(2.0);
    QCOMPARE(m_sends, 0);
    QCOMPARE(delay.count(), 0);
    QCOMPARE(m_fixture->store->settingValue(A::OutputContact1ContactSource), source);
    QCOMPARE(m_fixture->store->settingValue(A::OutputContact1HoldDuration), hold);

    m_contacts->setSelectedOutputContact(1);
    QVERIFY(!m_contacts->getReadOnly());
    m_contacts->setFilterActive(Contacts::EpoSource, true);
    QTRY_COMPARE(m_sends, 1);
    QCOMPARE(m_fixture->store->settingValue(A::OutputContact2ContactSource).toString(), QStringLiteral("EPO"));
}

void tst_OutputContactSettingsPresenter::chooseSource()
{
    setUnit(Unit::EPOInstalled, "Yes");
    setUnit(Unit::EPOOutputContact2, "No");
    m_contacts->setSelectedOutputContact(1);

    m_contacts->setFilterActive(Contacts::EpoSource, true);
    QTRY_COMPARE(m_sends, 1);
    m_contacts->setSelectedOutputContactDelayTime(2.5);
    QCOMPARE(m_fixture->store->settingValue(A::OutputContact2HoldDuration).toDouble(), 2.5);
    QTRY_COMPARE(m_sends, 2);
    QVERIFY(m_contacts->getFilterActive(Contacts::EpoSource));

    // "EPO" again keeps the hold time and changes nothing to send.
    m_contacts->setFilterActive(Contacts::EpoSource, true);
    QCOMPARE(m_contacts->selectedOutputContactDelayTime(), 2.5);

    // Unchecking does nothing.
    m_contacts->setFilterActive(3, false);
    QCoreApplication::processEvents();
    QCOMPARE(m_sends, 2);
    QVERIFY(m_contacts->getFilterActive(Contacts::EpoSource));

    // The hold time is back at its default before the source is stored.
    QList<QPair<QString, double>> order;
    connect(m_fixture->store.get(), &Pelmora::ISettings::settingChanged, this, [&](int setting) {
        if (setting == A::OutputContact2ContactSource || setting == A::OutputContact2HoldDuration)
            order.append({m_fixture->store->settingValue(A::OutputContact2ContactSource).toString(),
                          m_fixture->store->settingValue(A::OutputContact2HoldDuration).toDouble()});
    });
    m_contacts->setFilterActive(3, true);
    QTRY_COMPARE(m_sends, 3);
    QCoreApplication::processEvents();
    QCOMPARE(m_sends, 3); // the hold time and the source in one send
    QVERIFY(m_contacts->getFilterActive(3));
    QCOMPARE(m_contacts->selectedOutputContactDelayTime(), 0.5);
    QVERIFY(!order.isEmpty());
    QCOMPARE(order.first(), qMakePair(QStringLiteral("EPO"), 0.5));
    QCOMPARE(order.last(), qMakePair(QStringLiteral("Transformer Overtemp Alarm"), 0.5));

    // Contact 0 is untouched.
    QCOMPARE(m_fixture->store->settingValue(A::OutputContact1ContactSource).toString(),
             QStringLiteral("Summary (Any active alarm)"));
}

void tst_OutputContactSettingsPresenter::refusedBelowTheAdministrator_data()
{
    QTest::addColumn<Role>("role");
    QTest::newRow("observer") << Pelmora::IShellPresenter::ObserverRole;
    QTest::newRow("operator") << Pelmora::IShellPresenter::OperatorRole;
}

void tst_OutputContactSettingsPresenter::refusedBelowTheAdministrator()
{
    QFETCH(Role, role);
    m_contacts->setSelectedOutputContact(1);
    m_fixture->setRole(role);
    const QVariant source = m_fixture->store->settingValue(A::OutputContact2ContactSource);
    const QVariant hold = m_fixture->store->settingValue(A::OutputContact2HoldDuration);
    QTest::ignoreMessage(QtWarningMsg, "changing an output contact refused: it needs the administrator role");
    m_contacts->setFilterActive(1, true);
    QTest::ignoreMessage(QtWarningMsg, "changing an output contact refused: it needs the administrator role");
    m_contacts->setSelectedOutputContactDelayTime(2.5);
    QCOMPARE(m_fixture->store->settingValue(A::OutputContact2ContactSource), source);
    QCOMPARE(m_fixture->store->settingValue(A::OutputContact2HoldDuration), hold);
    QCOMPARE(m_sends, 0);
}

void tst_OutputContactSettingsPresenter::storedChangesSent()
{
    Pelmora::ISettings &store = *m_fixture->store;
    QVERIFY(store.setSettingValue(A::OutputContact1ContactSource, QStringLiteral("Transformer Overtemp Alarm")));
    QVERIFY(store.setSettingValue(A::OutputContact2HoldDuration, 1.5));
    QTRY_COMPARE(m_sends, 1);

    // Held back by the cache: stored, and sent, only when written through.
    store.setUseSettingsCacheFlag(true);
    QVERIFY(store.setSettingValue(A::OutputContact2ContactSource, QStringLiteral("Summary (Any active alarm)")));
    QVERIFY(store.setSettingValue(A::OutputContact1HoldDuration, 4.0));
    QCoreApplication::processEvents();
    QCOMPARE(m_sends, 1);
    store.flushCache();
    store.setUseSettingsCacheFlag(false);
    QTRY_COMPARE(m_sends, 2);

    // A rolled-back cache leaves the stored values, and nothing to send.
    store.setUseSettingsCacheFlag(true);
    QVERIFY(store.setSettingValue(A::OutputContact1ContactSource, QStringLiteral("None")));
    store.setUseSettingsCache(false);
    QCoreApplication::processEvents();
    QCOMPARE(m_sends, 2);
}

QTEST_GUILESS_MAIN(tst_OutputContactSettingsPresenter)

#include "tst_outputcontactsettingspresenter.moc"

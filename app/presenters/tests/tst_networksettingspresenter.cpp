/*
 * Runs the network settings presenter against an in-memory settings store and checks both what the
 * presenter answers and what reaches the store. init() replaces the store before every test row,
 * and the tests then build a local presenter on it, initialise it and select an interface by row
 * number; one test skips these steps on purpose. Announcements are counted with signal spies
 * created after the setup, so writes and signals from the setup are not counted. The _data
 * functions supply the rows that Qt Test feeds to the test of the same name.
 */
#include "networksettingspresenter.h"

#include "gbldata.h"
#include "memorysettings.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using App::NetworkSettingsPresenter;

class tst_NetworkSettingsPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    // An empty store shows eth0 and can0 enabled, everything on DHCP and
    // the CAN bit rate at 125000.
    void defaults_data();
    void defaults();
    // An unchanged bit rate is written and announced only with force; one
    // out of range never.
    void setBitrate_data();
    void setBitrate();
    // Without a selected interface the bit rate is not written anywhere.
    void bitrateWithoutInterface_data();
    void bitrateWithoutInterface();
    // A static interface needs an address and a mask; the gateway may
    // stay empty.
    void staticNeedsAddressAndMask_data();
    void staticNeedsAddressAndMask();
    // Back to DHCP the static values go; a static interface keeps them.
    void dhcpClearsStaticValues();

private:
    // Presenters hold on to this store while a test runs. They are locals of the test functions,
    // so they are gone before init() replaces the store for the next row.
    std::unique_ptr<MemorySettings> m_settings;
};

void tst_NetworkSettingsPresenter::init()
{
    release_share();
    m_settings = std::make_unique<MemorySettings>();
}

void tst_NetworkSettingsPresenter::defaults_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("bitrate"); // stored after init; 0: none

    QTest::newRow("eth0") << 0 << "Enabled" << 0;
    QTest::newRow("eth1") << 1 << "Disabled" << 0;
    // Both CAN rows expect a stored 125000, although can1 is disabled: the default bit rate is
    // written whatever the status. For the Ethernet rows the key is missing, and toInt() of a
    // missing value gives the 0.
    QTest::newRow("can0") << 2 << "Enabled" << 125000;
    QTest::newRow("can1") << 3 << "Disabled" << 125000;
}

void tst_NetworkSettingsPresenter::defaults()
{
    QFETCH(int, row);
    QFETCH(QString, status);
    QFETCH(int, bitrate);

    NetworkSettingsPresenter presenter(*m_settings);
    presenter.init();
    presenter.setSelectedInterface(row);
    // The second half of the list entry is the name that prefixes the store's keys: row 2 gives
    // "can0" and so the key "can0/Bitrate".
    const QString name = presenter.supportedInterfaces().at(row).second;
    // The presenter answers with an index into its list of texts. value() gives an empty text for
    // an unknown index, so a bad index fails the comparison.
    QCOMPARE(presenter.statuses().value(presenter.currentStatus()), status);
    QCOMPARE(presenter.ipConfigs().value(presenter.currentIpConfig()), QStringLiteral("DHCP"));
    // Holds for the Ethernet rows too, where no bit rate is stored.
    QCOMPARE(presenter.currentBitrate(), 125000);
    QCOMPARE(m_settings->stored.value(name + QStringLiteral("/Bitrate")).toInt(), bitrate);
    // Nothing but the CAN bit rates is written by init.
    QVERIFY(!m_settings->stored.contains(name + QStringLiteral("/status")));
    QCOMPARE(presenter.defaultStatus(QStringLiteral("wlan0")), QVariant(QStringLiteral("Disabled")));
}

void tst_NetworkSettingsPresenter::setBitrate_data()
{
    QTest::addColumn<bool>("force");
    QTest::newRow("without force") << false;
    QTest::newRow("with force") << true;
}

void tst_NetworkSettingsPresenter::setBitrate()
{
    QFETCH(bool, force);
    NetworkSettingsPresenter presenter(*m_settings);
    presenter.init();
    // Row 2 is can0. init() has already stored 125000 for it, which makes the first call below the
    // unchanged case; the spies come after this so that they miss that write.
    presenter.setSelectedInterface(2);
    QSignalSpy stored(m_settings.get(), &Pelmora::ISettings::valueChanged);
    QSignalSpy announced(&presenter, &NetworkSettingsPresenter::currentBitrateChanged);

    presenter.setBitrate(125000, force);
    QCOMPARE(stored.count(), force ? 1 : 0);
    QCOMPARE(announced.count(), force ? 1 : 0);

    // The one-argument slot, as QML writes the property.
    QVERIFY(presenter.setProperty("currentBitrate", 250000));
    QCOMPARE(m_settings->stored.value(QStringLiteral("can0/Bitrate")), QVariant(250000));
    // 250000 differs from the stored 125000, so it is announced without force as well: 1 + 1 = 2
    // after the forced write above, 0 + 1 = 1 otherwise.
    QCOMPARE(announced.count(), force ? 2 : 1);
    QCOMPARE(announced.last().at(0).toInt(), 250000);

    // Out of range, forced or not, nothing is written or announced.
    for (const int refused : {-5, 1000001}) {
        // The expected warning has to be registered before the call that logs it, once per refused
        // value. Qt Test fails the test if the message never comes, so the warning itself is
        // checked too.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^network interface \"can0\" refused bit rate")));
        presenter.setBitrate(refused, force);
    }
    QCOMPARE(m_settings->stored.value(QStringLiteral("can0/Bitrate")), QVariant(250000));
    QCOMPARE(announced.count(), force ? 2 : 1);
}

void tst_NetworkSettingsPresenter::bitrateWithoutInterface_data()
{
    QTest::addColumn<bool>("initialised");
    QTest::addColumn<int>("selection");
    // Three ways to have no interface: nothing initialised yet, an explicit -1, and 4, which is
    // one past the last row, 3.
    QTest::newRow("before init") << false << -1;
    QTest::newRow("-1 after init") << true << -1;
    QTest::newRow("past the list") << true << 4;
}

void tst_NetworkSettingsPresenter::bitrateWithoutInterface()
{
    QFETCH(bool, initialised);
    QFETCH(int, selection);

    NetworkSettingsPresenter presenter(*m_settings);
    if (initialised)
        presenter.init();
    presenter.setSelectedInterface(selection);
    // Taken after init(), which stores the CAN defaults itself, so the comparison below shows only
    // what setBitrate() would add.
    const QMap<QString, QVariant> before = m_settings->stored;
    QSignalSpy announced(&presenter, &NetworkSettingsPresenter::currentBitrateChanged);

    presenter.setBitrate(250000, true);
    presenter.setBitrate(500000);
    QCOMPARE(m_settings->stored, before);
    // Keys are the interface name plus "/Bitrate"; with an empty name the write would land under
    // this bare key.
    QVERIFY(!m_settings->stored.contains(QStringLiteral("/Bitrate")));
    QCOMPARE(announced.count(), 0);
}

void tst_NetworkSettingsPresenter::staticNeedsAddressAndMask_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("address and mask") << "10.0.0.5" << "255.255.255.0" << "" << true;
    QTest::newRow("with a gateway") << "10.0.0.5" << "255.255.255.0" << "10.0.0.1" << true;
    // The refused rows with one empty field carry a gateway, which shows that a gateway does not
    // make up for a missing address or mask.
    QTest::newRow("empty address") << "" << "255.255.255.0" << "10.0.0.1" << false;
    QTest::newRow("empty mask") << "10.0.0.5" << "" << "10.0.0.1" << false;
    QTest::newRow("nothing") << "" << "" << "" << false;
}

void tst_NetworkSettingsPresenter::staticNeedsAddressAndMask()
{
    QFETCH(QString, address);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(bool, accepted);

    NetworkSettingsPresenter presenter(*m_settings);
    presenter.init();
    presenter.setSelectedInterface(0);
    // What the panel writes on Save: the address rows, then the method.
    presenter.setIpAddr(address);
    presenter.setNetMask(mask);
    presenter.setGateway(gateway);
    QSignalSpy announced(&presenter, &NetworkSettingsPresenter::currentIPConfigChanged);
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("static.*needs an address and a mask")));
    // Index 1 is "Static", 0 is "DHCP". The switch is judged by the address and mask already set,
    // so the setters have to run first.
    presenter.setIpConfig(1);

    QCOMPARE(presenter.currentIpConfig(), accepted ? 1 : 0);
    // After a refused switch the key reads as an empty text, while the presenter goes on answering
    // DHCP.
    QCOMPARE(m_settings->stored.value(QStringLiteral("eth0/IpConfig")).toString(),
             accepted ? QStringLiteral("Static") : QString());
    QCOMPARE(announced.count(), accepted ? 1 : 0);
    if (!accepted)
        return;
    // Nor can a static interface lose its address or mask.
    for (const char *property : {"currentIpAddr", "currentNetMask"}) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("static.*needs an address and a mask")));
        presenter.setProperty(property, QString());
    }
    QCOMPARE(presenter.currentIpAddr(), address);
    QCOMPARE(presenter.currentNetMask(), mask);
    presenter.setGateway(QString());
    QCOMPARE(presenter.currentGateway(), QString());
}

void tst_NetworkSettingsPresenter::dhcpClearsStaticValues()
{
    NetworkSettingsPresenter presenter(*m_settings);
    presenter.init();
    presenter.setSelectedInterface(0);
    presenter.setIpAddr(QStringLiteral("10.0.0.5"));
    presenter.setNetMask(QStringLiteral("255.255.255.0"));
    presenter.setIpConfig(1);
    QCOMPARE(presenter.currentIpConfig(), 1);

    // The panel's order for a switch to DHCP: the method, then the values.
    presenter.setIpConfig(0);
    // The empty values are accepted because the method is already DHCP. In the reverse order the
    // interface would still be static and the address and mask would be kept, with a warning.
    presenter.setIpAddr(QString());
    presenter.setNetMask(QString());
    // toString() makes a removed key and a stored empty text equal, so either way of clearing
    // passes.
    QCOMPARE(m_settings->stored.value(QStringLiteral("eth0/IpAddr")).toString(), QString());
    QCOMPARE(m_settings->stored.value(QStringLiteral("eth0/Netmask")).toString(), QString());
}

QTEST_GUILESS_MAIN(tst_NetworkSettingsPresenter)
#include "tst_networksettingspresenter.moc"

/*
 * Checks INetworkSettingsPresenter against MemorySettings, an in-memory store whose entries are
 * addressed as "group/key", such as "eth0/IpConfig". A test fills the store, lets the presenter
 * run init(), selects an interface and then writes through setters or properties. It compares
 * three things: what the store holds, what the store announced through valueChanged, and what the
 * presenter announced to the screens. Spies are made after the setup steps unless init() itself is
 * being tested, so they count just the action in question. The last tests follow the same data
 * into an ini file, the interface table and QML bindings.
 */
#include "inetworksettingspresenter.h"
#include "memorysettings.h"
#include "abstracttablemodel.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Pelmora::INetworkSettingsPresenter;

namespace {

// These numbers are both the rows of the interface table and the values of selectedInterface, so
// their order must match the order in which the presenter lists the interfaces.
enum Row { Eth0, Eth1, Can0, Can1 };

// Reads the display text of one column from top to bottom, so a test can compare a whole column
// with a list.
QStringList column(const QAbstractItemModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

// Every store write after the spy was made, as "group/key".
QStringList writes(const QSignalSpy &spy)
{
    // The store's signal carries the group first and the key second. Label changes are left out,
    // so the result lists interface settings alone.
    QStringList keys;
    for (const QList<QVariant> &change : spy) {
        if (change.at(1).toString() != QLatin1String("CustomLabels"))
            keys << change.at(0).toString() + QLatin1Char('/') + change.at(1).toString();
    }
    return keys;
}

} // namespace

class tst_NetworkSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this before each test function and before each data row. It is unrelated to the
    // presenter's own init().
    void init();

    // init lists the four interfaces under their labels, writes each CAN
    // bit rate back, announces each configuration and selects eth0 once.
    void initSelectsFirstInterface();
    void bitRateRange_data();
    void bitRateRange();
    // Under DHCP address and mask read (and export) empty; the gateway not.
    void dhcpHidesAddressAndMask_data();
    void dhcpHidesAddressAndMask();
    // Without force an unchanged status or bit rate writes and announces
    // nothing; with force both happen.
    void forceFlags_data();
    void forceFlags();
    // The IP configuration is announced on every write but stored only
    // when it changes.
    void ipConfigAnnouncedOnEveryWrite();
    // Address texts are stored and announced when they differ from what reads.
    void addressSetters();
    // Only an empty text or dotted IPv4 (a contiguous mask), and bit rates
    // in range, are stored; anything else is refused with a warning and
    // leaves the store and the screens as they were.
    void refusesInvalidValues_data();
    void refusesInvalidValues();
    // A store change of the shown interface's configuration is announced;
    // other interfaces and keys leave selection and screens alone.
    void storeChange_data();
    void storeChange();
    // With the selection outside the list no setter writes or announces.
    void selectionOutsideList_data();
    void selectionOutsideList();
    // An option index of -1 or past its list is never used to read it.
    void indexOutsideList_data();
    void indexOutsideList();
    // The export writes six keys per interface and keeps the selection.
    void exportWritesIni();
    // Labels show in column 0; cleared, the interface name.
    void customLabels();
    // The screens' bindings read and write every member through QML.
    void qmlUsesEveryMember();

private:
    // Gives a presenter that has already been initialised on the current store. It works on
    // *m_settings, so it must be gone before the store is replaced.
    std::unique_ptr<INetworkSettingsPresenter> makePresenter();

    std::unique_ptr<MemorySettings> m_settings;
};

void tst_NetworkSettings::init()
{
    // A new store per row keeps values written by one test out of the next.
    m_settings = std::make_unique<MemorySettings>();
}

std::unique_ptr<INetworkSettingsPresenter> tst_NetworkSettings::makePresenter()
{
    // What init() announces is over before the caller can attach a spy, so a test of those signals
    // has to build its presenter itself, as initSelectsFirstInterface() does.
    auto presenter = std::make_unique<INetworkSettingsPresenter>(*m_settings);
    presenter->init();
    return presenter;
}

void tst_NetworkSettings::initSelectsFirstInterface()
{
    // Only can1 gets a stored rate, so the two CAN interfaces show both cases: a default of 125000
    // for can0 and the stored 250000 for can1.
    m_settings->setValue(QStringLiteral("can1"), QStringLiteral("Bitrate"), 250000);
    m_settings->setValue(QStringLiteral("eth1"), QStringLiteral("IpConfig"), QStringLiteral("Static"));
    m_settings->setCustomLabel(QStringLiteral("Network Interfaces"), qMakePair(QStringLiteral("eth1"), QVariant("Service")));

    INetworkSettingsPresenter presenter(*m_settings);
    // The model tester checks the table's consistency at every change. It is attached before
    // init(), so the filling of the table is checked too.
    QAbstractItemModelTester tester(presenter.networkInterfaceModel());
    // Before init() nothing is selected and the option lists are empty.
    QCOMPARE(presenter.selectedInterface(), -1);
    QVERIFY(presenter.statuses().isEmpty());
    QSignalSpy selected(&presenter, &INetworkSettingsPresenter::selectedInterfaceChanged);
    QSignalSpy bitrate(&presenter, &INetworkSettingsPresenter::currentBitrateChanged);
    QSignalSpy config(&presenter, &INetworkSettingsPresenter::currentIPConfigChanged);
    QSignalSpy stored(m_settings.get(), &Pelmora::ISettings::valueChanged);
    presenter.init();

    QCOMPARE(presenter.selectedInterface(), 0);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 0);
    // One signal per CAN interface, in list order; the Ethernet interfaces add none here.
    QCOMPARE(bitrate.count(), 2);
    QCOMPARE(bitrate.at(0).at(0).toInt(), 125000);
    QCOMPARE(bitrate.at(1).at(0).toInt(), 250000);
    // One signal per Ethernet interface, carrying the index into ipConfigs(): 0 for DHCP, which
    // eth0 has by default, and 1 for the Static stored for eth1.
    QCOMPARE(config.count(), 2);
    QCOMPARE(config.at(0).at(0).toInt(), 0);
    QCOMPARE(config.at(1).at(0).toInt(), 1);
    // The two bit rates are the whole of what init() writes besides labels. For can0 this puts the
    // default into the store, where there was no entry before.
    QCOMPARE(writes(stored), QStringList({"can0/Bitrate", "can1/Bitrate"}));
    QCOMPARE(m_settings->stored.value(QStringLiteral("can0/Bitrate")), QVariant(125000));
    QCOMPARE(m_settings->stored.value(QStringLiteral("can1/Bitrate")), QVariant(250000));

    const QAbstractItemModel &table = *presenter.networkInterfaceModel();
    QCOMPARE(table.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(table.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Interface"));
    // Column 0 shows the label and column 1 keeps the interface name, so a renamed interface can
    // still be told by its name.
    QCOMPARE(column(table, 0), QStringList({"eth0", "Service", "can0", "can1"}));
    QCOMPARE(column(table, 1), QStringList({"eth0", "eth1", "can0", "can1"}));
    // All four interfaces have a label entry after init(), although the test set one for eth1
    // alone. The keys come back sorted, not in table order.
    QCOMPARE(m_settings->getCustomLabelList(QStringLiteral("Network Interfaces")).keys(),
             QStringList({"can0", "can1", "eth0", "eth1"}));
    QCOMPARE(presenter.statuses(), QStringList({"Disabled", "Enabled"}));
    QCOMPARE(presenter.ipConfigs(), QStringList({"DHCP", "Static"}));
    QCOMPARE(presenter.type(), int(INetworkSettingsPresenter::EthernetInterface));
    presenter.setSelectedInterface(Can0);
    // The type follows the selection: the first two rows are Ethernet, the last two CAN.
    QCOMPARE(presenter.type(), int(INetworkSettingsPresenter::CanInterface));
    QCOMPARE(presenter.currentStatus(), 0);
}

void tst_NetworkSettings::bitRateRange_data()
{
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<bool>("valid");
    // The rows sit on both sides of each limit: 0 and 1000000 are valid themselves, and -1 and
    // 1000001 are the first values outside.
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("0") << 0 << true;
    QTest::newRow("125000") << 125000 << true;
    QTest::newRow("1000000") << 1000000 << true;
    QTest::newRow("1000001") << 1000001 << false;
}

void tst_NetworkSettings::bitRateRange()
{
    QFETCH(int, bitrate);
    QFETCH(bool, valid);
    // init() is not called, since the range check does not depend on the interface list.
    INetworkSettingsPresenter presenter(*m_settings);
    QCOMPARE(presenter.isBitRateValid(bitrate), valid);
}

void tst_NetworkSettings::dhcpHidesAddressAndMask_data()
{
    QTest::addColumn<QString>("ipConfig");
    QTest::addColumn<bool>("shown");
    QTest::newRow("DHCP") << "DHCP" << false;
    QTest::newRow("Static") << "Static" << true;
}

void tst_NetworkSettings::dhcpHidesAddressAndMask()
{
    QFETCH(QString, ipConfig);
    QFETCH(bool, shown);
    const QString eth0 = QStringLiteral("eth0");
    // The address and mask are stored in both rows. What is tested is that DHCP hides them on
    // reading, not that they are missing.
    m_settings->setValue(eth0, QStringLiteral("IpConfig"), ipConfig);
    m_settings->setValue(eth0, QStringLiteral("IpAddr"), QStringLiteral("10.0.0.5"));
    m_settings->setValue(eth0, QStringLiteral("Netmask"), QStringLiteral("255.255.255.0"));
    m_settings->setValue(eth0, QStringLiteral("Gateway"), QStringLiteral("10.0.0.1"));
    auto presenter = makePresenter();

    const QString address = shown ? QStringLiteral("10.0.0.5") : QString();
    const QString mask = shown ? QStringLiteral("255.255.255.0") : QString();
    QCOMPARE(presenter->currentIpAddr(), address);
    // The active address follows the same rule as the configured one.
    QCOMPARE(presenter->activeIP(), address);
    QCOMPARE(presenter->currentNetMask(), mask);
    QCOMPARE(presenter->currentGateway(), QStringLiteral("10.0.0.1"));

    QTemporaryDir dir;
    QSettings out(dir.filePath(QStringLiteral("export.ini")), QSettings::IniFormat);
    // The export must hide the same values as the getters, so a file written under DHCP does not
    // carry the old static address.
    QVERIFY(presenter->exportSettings(out));
    QCOMPARE(out.value(QStringLiteral("eth0/IpAddr")).toString(), address);
    QCOMPARE(out.value(QStringLiteral("eth0/Netmask")).toString(), mask);
    QCOMPARE(out.value(QStringLiteral("eth0/Gateway")).toString(), QStringLiteral("10.0.0.1"));
}

void tst_NetworkSettings::forceFlags_data()
{
    QTest::addColumn<bool>("bitrate"); // else the status
    QTest::addColumn<bool>("force");
    QTest::newRow("status") << false << false;
    QTest::newRow("status forced") << false << true;
    QTest::newRow("bit rate") << true << false;
    QTest::newRow("bit rate forced") << true << true;
}

void tst_NetworkSettings::forceFlags()
{
    QFETCH(bool, bitrate);
    QFETCH(bool, force);
    auto presenter = makePresenter();
    // A CAN interface is used because both a status and a bit rate can be set on it, so one
    // selection serves all four rows.
    presenter->setSelectedInterface(Can1);
    QSignalSpy stored(m_settings.get(), &Pelmora::ISettings::valueChanged);
    QSignalSpy announced(presenter.get(), bitrate ? SIGNAL(currentBitrateChanged(int)) : SIGNAL(currentStatusChanged(int)));

    // The value in force is written back, status 0 or bit rate 125000, so that force is the one
    // thing that can cause a write.
    const int value = bitrate ? presenter->currentBitrate() : presenter->currentStatus();
    if (bitrate)
        presenter->setBitrate(value, force);
    else
        presenter->setStatus(value, force);

    const QString key = bitrate ? QStringLiteral("can1/Bitrate") : QStringLiteral("can1/status");
    // With force the store is written even though the value is the same; without it the list stays
    // empty.
    QCOMPARE(writes(stored), force ? QStringList(key) : QStringList());
    QCOMPARE(announced.count(), force ? 1 : 0);
    if (force)
        QCOMPARE(announced.at(0).at(0).toInt(), value);

    // A new value is written and announced without force.
    const int other = bitrate ? 500000 : 1;
    if (bitrate)
        presenter->setBitrate(other);
    else
        presenter->setStatus(other);
    // The spy has been counting since before the first write, so a forced row already stands at 1
    // and reaches 2 here.
    QCOMPARE(announced.count(), force ? 2 : 1);
    QCOMPARE(announced.last().at(0).toInt(), other);
    QCOMPARE(presenter->property(bitrate ? "currentBitrate" : "currentStatus").toInt(), other);
}

void tst_NetworkSettings::ipConfigAnnouncedOnEveryWrite()
{
    auto presenter = makePresenter();
    // What Static needs.
    presenter->setIpAddr(QStringLiteral("10.0.0.5"));
    // Both texts are written while eth0 is still under DHCP. The spies are made after them, so
    // these writes do not appear in the counts.
    presenter->setNetMask(QStringLiteral("255.255.255.0"));
    QSignalSpy stored(m_settings.get(), &Pelmora::ISettings::valueChanged);
    QSignalSpy config(presenter.get(), &INetworkSettingsPresenter::currentIPConfigChanged);

    // The unchanged index 0 is written back: the store stays silent, but the screens are told
    // once.
    presenter->setIpConfig(presenter->currentIpConfig());
    QCOMPARE(writes(stored), QStringList());
    QCOMPARE(config.count(), 1);
    QCOMPARE(config.at(0).at(0).toInt(), 0);

    presenter->setProperty("currentIpConfig", 1);
    QCOMPARE(writes(stored), QStringList({"eth0/IpConfig"}));
    // The store holds the option's text, not its index, so 1 becomes "Static".
    QCOMPARE(m_settings->stored.value(QStringLiteral("eth0/IpConfig")).toString(), QStringLiteral("Static"));
    QCOMPARE(config.count(), 2);
    QCOMPARE(config.at(1).at(0).toInt(), 1);
}

void tst_NetworkSettings::addressSetters()
{
    auto presenter = makePresenter();
    QSignalSpy stored(m_settings.get(), &Pelmora::ISettings::valueChanged);
    QSignalSpy address(presenter.get(), &INetworkSettingsPresenter::currentIPAddrChanged);
    QSignalSpy mask(presenter.get(), &INetworkSettingsPresenter::currentNetMaskChanged);
    QSignalSpy gateway(presenter.get(), &INetworkSettingsPresenter::currentGatewayChanged);

    // Empty texts read under DHCP already, so clearing changes nothing.
    presenter->setIpAddr(QString());
    presenter->setNetMask(QString());
    presenter->setGateway(QString());
    QCOMPARE(writes(stored), QStringList());

    // These are stored although the interface is under DHCP. The signal carries the written text,
    // while currentIpAddr() goes on reading empty until the configuration becomes Static.
    presenter->setIpAddr(QStringLiteral("192.168.1.2"));
    presenter->setNetMask(QStringLiteral("255.255.0.0"));
    presenter->setGateway(QStringLiteral("192.168.1.1"));
    // The repeated gateway equals what already reads, so it adds neither a store entry nor a
    // signal.
    presenter->setGateway(QStringLiteral("192.168.1.1"));
    QCOMPARE(writes(stored), QStringList({"eth0/IpAddr", "eth0/Netmask", "eth0/Gateway"}));
    QCOMPARE(address.count(), 1);
    QCOMPARE(address.at(0).at(0).toString(), QStringLiteral("192.168.1.2"));
    QCOMPARE(mask.count(), 1);
    QCOMPARE(gateway.count(), 1);
    QCOMPARE(gateway.at(0).at(0).toString(), QStringLiteral("192.168.1.1"));

    // Switching to Static brings the address and mask written earlier into view, which shows that
    // they were kept and not dropped.
    presenter->setIpConfig(1);
    QCOMPARE(presenter->currentIpAddr(), QStringLiteral("192.168.1.2"));
    QCOMPARE(presenter->currentNetMask(), QStringLiteral("255.255.0.0"));
}

void tst_NetworkSettings::refusesInvalidValues_data()
{
    // The setters are reached by property name, so one test body serves addresses, masks, gateways
    // and bit rates.
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");

    const QByteArray address("currentIpAddr");
    const QByteArray mask("currentNetMask");
    const QByteArray gateway("currentGateway");
    const QByteArray bitrate("currentBitrate");
    QTest::newRow("address") << address << QVariant("192.168.1.20") << true;
    // Accepted as an address, while the same text is refused as a mask further down.
    QTest::newRow("address 0.0.0.0") << address << QVariant("0.0.0.0") << true;
    // The interface is static: it keeps its address and mask.
    QTest::newRow("empty address") << address << QVariant("") << false;
    QTest::newRow("address with a command") << address << QVariant("1.2.3.4; reboot") << false;
    // The whole text has to match. In a regular expression, an end anchor of $ would also match
    // just before a final newline and let this one through.
    QTest::newRow("address with a final newline") << address << QVariant("10.0.0.1\n") << false;
    // Refused for its form: read as numbers, the parts would be 10, 0, 0 and 1.
    QTest::newRow("address with leading zeros") << address << QVariant("010.000.000.001") << false;
    QTest::newRow("address part above 255") << address << QVariant("10.0.0.256") << false;
    QTest::newRow("address of three parts") << address << QVariant("10.0.1") << false;
    QTest::newRow("address with a space") << address << QVariant(" 10.0.0.1") << false;
    QTest::newRow("address with a sign") << address << QVariant("+10.0.0.1") << false;
    // The last character is a digit outside ASCII, which a check for Unicode digits would accept.
    QTest::newRow("address in other digits") << address << QVariant(QStringLiteral("10.0.0.\u0661")) << false;
    // In binary, 252 is 11111100, so this mask is 22 ones followed by 10 zeros: one unbroken
    // network part and a host part.
    QTest::newRow("mask") << mask << QVariant("255.255.252.0") << true;
    // The rule the screen shows: a mask with a network and a host part.
    QTest::newRow("host mask") << mask << QVariant("255.255.255.255") << false;
    // All zeros leaves no network part, just as all ones leaves no host part.
    QTest::newRow("no mask") << mask << QVariant("0.0.0.0") << false;
    QTest::newRow("empty mask") << mask << QVariant("") << false;
    QTest::newRow("not a mask") << mask << QVariant("not a mask") << false;
    // The ones stop after the first part and start again in the third, so there is no single
    // boundary between network and host.
    QTest::newRow("mask with a gap") << mask << QVariant("255.0.255.0") << false;
    // Here 24 ones are followed by seven zeros and a last one, so the gap lies within the final
    // part.
    QTest::newRow("mask with a low bit") << mask << QVariant("255.255.255.1") << false;
    QTest::newRow("mask with a final newline") << mask << QVariant("255.255.255.0\n") << false;
    QTest::newRow("gateway") << gateway << QVariant("10.0.0.254") << true;
    // Unlike the address and the mask, the gateway may be cleared on a static interface.
    QTest::newRow("empty gateway") << gateway << QVariant("") << true;
    // The text after the line break has the form of an ini group header, which is not part of an
    // address.
    QTest::newRow("gateway with a new group") << gateway << QVariant("10.0.0.1\n[eth9]") << false;
    QTest::newRow("gateway name") << gateway << QVariant("gateway.local") << false;
    // Both limits of the range must pass through the setter as well, not just through
    // isBitRateValid().
    QTest::newRow("bit rate 0") << bitrate << QVariant(0) << true;
    QTest::newRow("bit rate 1000000") << bitrate << QVariant(1000000) << true;
    QTest::newRow("bit rate -5") << bitrate << QVariant(-5) << false;
    QTest::newRow("bit rate 1000001") << bitrate << QVariant(1000001) << false;
}

void tst_NetworkSettings::refusesInvalidValues()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);

    const bool can = property == "currentBitrate";
    const QString group = can ? QStringLiteral("can0") : QStringLiteral("eth0");
    // Static makes the address and mask read as stored, so the comparisons below see real texts
    // and not the empty ones DHCP would give.
    m_settings->setValue(QStringLiteral("eth0"), QStringLiteral("IpConfig"), QStringLiteral("Static"));
    m_settings->setValue(QStringLiteral("eth0"), QStringLiteral("IpAddr"), QStringLiteral("10.0.0.5"));
    m_settings->setValue(QStringLiteral("eth0"), QStringLiteral("Netmask"), QStringLiteral("255.255.255.0"));
    m_settings->setValue(QStringLiteral("eth0"), QStringLiteral("Gateway"), QStringLiteral("10.0.0.1"));
    auto presenter = makePresenter();
    presenter->setSelectedInterface(can ? Can0 : Eth0);
    // The copy is taken after init(), which writes the CAN bit rates itself; an earlier copy would
    // differ even when nothing was stored.
    const QMap<QString, QVariant> before = m_settings->stored;
    const QVariant shown = presenter->property(property.constData());
    QSignalSpy stored(m_settings.get(), &Pelmora::ISettings::valueChanged);
    const QMetaObject &meta = *presenter->metaObject();
    // The spy watches the property's own notify signal, so the row does not need to name it.
    QSignalSpy announced(presenter.get(),
                         meta.property(meta.indexOfProperty(property.constData())).notifySignal());

    // The expected warning has to be registered before the write. If it does not come, QTest fails
    // the row, so the warning is part of what is checked.
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^network interface \"%1\" refused").arg(group)));
    // Written as the screens write: through the property.
    QVERIFY(presenter->setProperty(property.constData(), value));

    // setProperty() above reports true even for a refused value, because the property exists and
    // the type fits. The refusal shows just in the checks that follow.
    if (accepted) {
        // The accepted values all differ from the starting ones, so one announcement is due.
        QCOMPARE(presenter->property(property.constData()), value);
        QCOMPARE(announced.count(), 1);
    } else {
        // Comparing the contents catches a changed value, and the signal count catches a value
        // that was written and then put back.
        QCOMPARE(m_settings->stored, before);
        QCOMPARE(stored.count(), 0);
        QCOMPARE(announced.count(), 0);
        QCOMPARE(presenter->property(property.constData()), shown);
    }
}

void tst_NetworkSettings::storeChange_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("announced");

    // The rule is not tied to Ethernet: a CAN interface's configuration is announced too when it
    // is the one shown.
    QTest::newRow("shown can1, IpConfig") << int(Can1) << "can1" << "IpConfig" << true;
    QTest::newRow("shown eth0, IpConfig") << int(Eth0) << "eth0" << "IpConfig" << true;
    // The key is right but the interface is not on screen, so announcing it would put another
    // interface's value in front of the user.
    QTest::newRow("shown eth0, can1 IpConfig") << int(Eth0) << "can1" << "IpConfig" << false;
    QTest::newRow("shown can1, other key") << int(Can1) << "can1" << "status" << false;
    // Group and key are compared with regard to case, so neither "ipconfig" nor "CAN1" counts as a
    // match.
    QTest::newRow("shown can1, key case") << int(Can1) << "can1" << "ipconfig" << false;
    QTest::newRow("shown can1, group case") << int(Can1) << "CAN1" << "IpConfig" << false;
    QTest::newRow("shown can1, unknown group") << int(Can1) << "wlan0" << "IpConfig" << false;
}

void tst_NetworkSettings::storeChange()
{
    QFETCH(int, shown);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(bool, announced);

    auto presenter = makePresenter();
    // The selection is made before the spies, so the signals it causes are not counted.
    presenter->setSelectedInterface(shown);
    QSignalSpy selected(presenter.get(), &INetworkSettingsPresenter::selectedInterfaceChanged);
    QSignalSpy config(presenter.get(), &INetworkSettingsPresenter::currentIPConfigChanged);
    QSignalSpy stored(m_settings.get(), &Pelmora::ISettings::valueChanged);

    // This writes straight to the store, as another part of the program could, and not through the
    // presenter.
    m_settings->setValue(group, key, QStringLiteral("Static"));

    QCOMPARE(presenter->selectedInterface(), shown);
    QCOMPARE(selected.count(), 0);
    // The argument is the new option index: "Static" arrives as 1.
    QCOMPARE(config.count(), announced ? 1 : 0);
    if (announced)
        QCOMPARE(config.at(0).at(0).toInt(), 1);
    // Announcing writes nothing back.
    QCOMPARE(stored.count(), 1);
}

void tst_NetworkSettings::selectionOutsideList_data()
{
    QTest::addColumn<bool>("initialised");
    QTest::addColumn<int>("selection");
    // Without init() there is no interface to select; in the other two rows the list is filled and
    // the index alone is wrong.
    QTest::newRow("before init") << false << -1;
    QTest::newRow("-1 from QML") << true << -1;
    // The four interfaces have the indexes 0 to 3, so 4 is the first one past the end.
    QTest::newRow("past the list") << true << 4;
}

void tst_NetworkSettings::selectionOutsideList()
{
    QFETCH(bool, initialised);
    QFETCH(int, selection);

    INetworkSettingsPresenter presenter(*m_settings);
    if (initialised)
        presenter.init();
    presenter.setSelectedInterface(selection);
    // With no interface to ask, type() answers Ethernet.
    QCOMPARE(presenter.type(), int(INetworkSettingsPresenter::EthernetInterface));
    const QMap<QString, QVariant> before = m_settings->stored;
    QSignalSpy stored(m_settings.get(), &Pelmora::ISettings::valueChanged);
    // A QSignalSpy cannot be copied into a QList, so the list holds shared pointers to the spies.
    QList<std::shared_ptr<QSignalSpy>> announced;
    for (const char *signal : {SIGNAL(currentStatusChanged(int)), SIGNAL(currentIPConfigChanged(int)),
                               SIGNAL(currentIPAddrChanged(QString)), SIGNAL(currentNetMaskChanged(QString)),
                               SIGNAL(currentGatewayChanged(QString)), SIGNAL(currentBitrateChanged(int))})
        announced.append(std::make_shared<QSignalSpy>(&presenter, signal));

    // The values are ones that would be accepted for a selected interface, and force is set where
    // it exists. Neither the range checks nor the unchanged-value rule can therefore be the reason
    // for the silence.
    presenter.setStatus(1, true);
    presenter.setIpConfig(1);
    presenter.setIpAddr(QStringLiteral("10.1.1.1"));
    presenter.setNetMask(QStringLiteral("255.0.0.0"));
    presenter.setGateway(QStringLiteral("10.1.1.254"));
    presenter.setBitrate(250000, true);

    QCOMPARE(stored.count(), 0);
    // The contents are compared as well as the signals, so a change to the store that was not
    // announced would be noticed.
    QCOMPARE(m_settings->stored, before);
    for (const auto &spy : qAsConst(announced))
        QCOMPARE(spy->count(), 0);
}

void tst_NetworkSettings::indexOutsideList_data()
{
    QTest::addColumn<bool>("status"); // else the IP configuration
    QTest::addColumn<int>("index");
    // Both option lists have two entries, 0 and 1, so -1 and 2 are the nearest indexes outside.
    QTest::newRow("status -1") << true << -1;
    QTest::newRow("status 2") << true << 2;
    QTest::newRow("IP configuration -1") << false << -1;
    QTest::newRow("IP configuration 2") << false << 2;
}

void tst_NetworkSettings::indexOutsideList()
{
    QFETCH(bool, status);
    QFETCH(int, index);

    auto presenter = makePresenter();
    QSignalSpy stored(m_settings.get(), &Pelmora::ISettings::valueChanged);
    QSignalSpy announced(presenter.get(), status ? SIGNAL(currentStatusChanged(int)) : SIGNAL(currentIPConfigChanged(int)));
    // force is set for the status, so the index check has to come before the rule that a forced
    // value is written.
    if (status)
        presenter->setStatus(index, true);
    else
        presenter->setIpConfig(index);
    QCOMPARE(stored.count(), 0);
    QCOMPARE(announced.count(), 0);

    // A stored text that is no option reads -1 and exports empty.
    m_settings->setValue(QStringLiteral("eth0"), status ? QStringLiteral("status") : QStringLiteral("IpConfig"),
                         QStringLiteral("Bogus"));
    // Reading looks the stored text up in the options, and -1 stands for not found. It is the same
    // index that the setters refuse.
    QCOMPARE(status ? presenter->currentStatus() : presenter->currentIpConfig(), -1);
    QTemporaryDir dir;
    QSettings out(dir.filePath(QStringLiteral("export.ini")), QSettings::IniFormat);
    QVERIFY(presenter->exportSettings(out));
    const QString key = status ? QStringLiteral("eth0/status") : QStringLiteral("eth0/IpConfig");
    // The key must be present with an empty value, which is not the same as a missing key.
    QVERIFY(out.contains(key));
    QCOMPARE(out.value(key).toString(), QString());
}

void tst_NetworkSettings::exportWritesIni()
{
    auto presenter = makePresenter();
    // Two interfaces are changed, one of each kind, and the other two keep their defaults, so the
    // file shows both cases side by side.
    presenter->setSelectedInterface(Can0);
    presenter->setStatus(1);
    presenter->setBitrate(500000);
    presenter->setSelectedInterface(Eth1);
    presenter->setIpAddr(QStringLiteral("10.0.0.5"));
    presenter->setNetMask(QStringLiteral("255.255.255.0"));
    // Static comes after the address and mask because it needs both; the gateway can follow at any
    // time.
    presenter->setIpConfig(1);
    presenter->setGateway(QStringLiteral("10.0.0.1"));
    QSignalSpy selected(presenter.get(), &INetworkSettingsPresenter::selectedInterfaceChanged);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.ini"));
    {
        // The inner block ends the life of the QSettings object, whose destructor writes pending
        // values to disk. Without it the file could still be incomplete when it is read below.
        QSettings out(path, QSettings::IniFormat);
        QVERIFY(presenter->exportSettings(out));
    }
    // The export covers all four interfaces, yet the user's selection must come out unchanged and
    // without a signal, or the screen would jump.
    QCOMPARE(presenter->selectedInterface(), int(Eth1));
    QCOMPARE(selected.count(), 0);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every interface has the same six keys whatever its kind, so eth0 carries a bit rate and can0
    // an IP configuration. Groups and keys appear in sorted order, which puts the CAN interfaces
    // first and "status" after the capitalised keys.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("[can0]\n"
                            "Bitrate=500000\n"
                            "Gateway=\n"
                            "IpAddr=\n"
                            "IpConfig=DHCP\n"
                            "Netmask=\n"
                            "status=Enabled\n"
                            "\n"
                            "[can1]\n"
                            "Bitrate=125000\n"
                            "Gateway=\n"
                            "IpAddr=\n"
                            "IpConfig=DHCP\n"
                            "Netmask=\n"
                            "status=Disabled\n"
                            "\n"
                            "[eth0]\n"
                            "Bitrate=125000\n"
                            "Gateway=\n"
                            "IpAddr=\n"
                            "IpConfig=DHCP\n"
                            "Netmask=\n"
                            "status=Disabled\n"
                            "\n"
                            "[eth1]\n"
                            "Bitrate=125000\n"
                            "Gateway=10.0.0.1\n"
                            "IpAddr=10.0.0.5\n"
                            "IpConfig=Static\n"
                            "Netmask=255.255.255.0\n"
                            "status=Disabled\n"));
}

void tst_NetworkSettings::customLabels()
{
    auto presenter = makePresenter();
    const QAbstractItemModel &table = *presenter->networkInterfaceModel();
    // The tester's constructor takes a non-const model, hence the cast.
    QAbstractItemModelTester tester(const_cast<QAbstractItemModel *>(&table));
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
    const QString group = QStringLiteral("Network Interfaces");

    // The new label must show up without another init(), so the table has to follow label changes
    // in the store.
    m_settings->setCustomLabel(group, qMakePair(QStringLiteral("can0"), QVariant("Bus A")));
    QCOMPARE(column(table, 0), QStringList({"eth0", "eth1", "Bus A", "can1"}));
    // One signal covers the whole first column, rows 0 to 3, although the label of row 2 alone has
    // changed.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), table.index(0, 0));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), table.index(3, 0));

    // An invalid variant removes the label, and the cell falls back to the interface name.
    m_settings->setCustomLabel(group, qMakePair(QStringLiteral("can0"), QVariant()));
    QCOMPARE(column(table, 0), QStringList({"eth0", "eth1", "can0", "can1"}));
    m_settings->setCustomLabel(QStringLiteral("Serial Ports"), qMakePair(QStringLiteral("eth0"), QVariant("x")));
    // Setting and clearing the label made two signals. The label in the other group adds none,
    // even though its key "eth0" is also the name of an interface.
    QCOMPARE(changed.count(), 2);
}

void tst_NetworkSettings::qmlUsesEveryMember()
{
    auto presenter = makePresenter();
    QQmlEngine engine;
    QList<QQmlError> warnings;
    // Errors in bindings do not stop the component; the engine reports them as warnings. They are
    // collected here so that the final check can fail on them.
    connect(&engine, &QQmlEngine::warnings, this, [&](const QList<QQmlError> &w) { warnings += w; });
    // The context property must exist before the component is created, because the bindings are
    // evaluated for the first time then.
    engine.rootContext()->setContextProperty(QStringLiteral("presenter"), presenter.get());
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml 2.15
        QtObject {
            property int rows: presenter.networkInterfaceModel.rowCount()
            property int selected: presenter.selectedInterface
            property int kind: presenter.type
            property var options: [presenter.optionsForValues(presenter.statuses), presenter.ipConfigs]
            property var values: [presenter.currentStatus, presenter.mac, presenter.currentIpConfig,
                                  presenter.currentIpAddr, presenter.currentNetMask,
                                  presenter.currentGateway, presenter.currentBitrate]
            property var flags: [presenter.canStatusReadOnly, presenter.bitRateReadOnly,
                                 presenter.isBitRateValid(1000000), presenter.isBitRateValid(1000001)]
            property var live: [presenter.activeStatus(), presenter.activeIP()]
            function saveEthernet() {
                presenter.currentIpAddr = "10.0.0.2"
                presenter.currentNetMask = "255.0.0.0"
                presenter.currentGateway = "10.0.0.1"
                presenter.currentStatus = 1
                presenter.currentIpConfig = 1
            }
            function saveCan() {
                presenter.selectedInterface = 3
                presenter.currentBitrate = parseInt("250000", 10)
                presenter.currentStatus = 1
            }
        })",
                      QUrl());
    // create() returns null when the QML does not compile or cannot be built, and the caller owns
    // the object it returns.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QCOMPARE(root->property("rows").toInt(), 4);
    QCOMPARE(root->property("selected").toInt(), 0);
    QCOMPARE(root->property("options").toList().at(0).toStringList(), QStringList({"Disabled", "Enabled"}));
    // In the order of the binding: status, mac, configuration, address, mask, gateway and bit
    // rate. The empty texts are what an unconfigured interface reads under DHCP.
    QCOMPARE(root->property("values").toList(), QVariantList({0, QString(), 0, QString(), QString(), QString(), 125000}));
    // The last two entries are the range check on either side of the upper limit.
    QCOMPARE(root->property("flags").toList(), QVariantList({false, false, true, false}));

    // saveEthernet() sets the address and mask before the configuration, the order that Static
    // needs.
    QVERIFY(QMetaObject::invokeMethod(root.get(), "saveEthernet"));
    // The values come from the binding, so they show that the notify signals made QML read again.
    // The list is one binding, so the change to Static also re-reads the address and mask that
    // DHCP had hidden.
    QCOMPARE(root->property("values").toList(),
             QVariantList({1, QString(), 1, "10.0.0.2", "255.0.0.0", "10.0.0.1", 125000}));
    // These two are method calls, which give a binding nothing to listen to. They keep their first
    // results, although eth0 now has a static address.
    QCOMPARE(root->property("live").toList(), QVariantList({QString(), QString()}));
    QVERIFY(QMetaObject::invokeMethod(root.get(), "saveCan"));
    // Selecting index 3 moved the screen to can1, and the binding on the type followed.
    QCOMPARE(root->property("kind").toInt(), int(INetworkSettingsPresenter::CanInterface));
    // parseInt() yields a JavaScript number, which has to reach the store as the integer 250000.
    QCOMPARE(m_settings->stored.value(QStringLiteral("can1/Bitrate")), QVariant(250000));
    QCOMPARE(m_settings->stored.value(QStringLiteral("can1/status")).toString(), QStringLiteral("Enabled"));
    // Reports the first collected warning, if there is one, as the reason for the failure.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
}

// QTEST_MAIN creates the application object that the QML engine in the last test runs under.
QTEST_MAIN(tst_NetworkSettings)
#include "tst_networksettings.moc"

/*
 * Tests the serial port presenter against a settings store kept in memory. makePresenter() passes
 * in a list of port names and calls init(), which skips the console port, loads the rest from the
 * store and leaves the last one current. Tests then choose a port by its row and change it through
 * properties, through the store or on the QSerialPort object itself, and compare the three with
 * each other and with the signals sent. Since the names belong to no real device, line settings
 * are checked on closed ports. Export, translation and QML bindings are tested on the same setup.
 */
#include "iserialportssettingspresenter.h"
#include "memorysettings.h"
#include "abstracttablemodel.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

using Pelmora::ISerialPortsSettingsPresenter;

namespace {

// Names that are no device on any machine stand in for the unit's ports: an
// attempt to open one would fail and leave its error on the port object.
const QStringList unitPorts = {QStringLiteral("ttyO0"), QStringLiteral("ttyO1"), QStringLiteral("ttyO3"),
                               QStringLiteral("ttyLAB0")};

// The presenter hands out option indexes, so this looks up its QSerialPort child to see the values
// really set. The object belongs to the presenter; the result is null when no port has that exact
// name.
QSerialPort *portObject(const ISerialPortsSettingsPresenter &presenter, const QString &name)
{
    const auto ports = presenter.findChildren<QSerialPort *>();
    for (QSerialPort *port : ports) {
        if (port->portName() == name)
            return port;
    }
    return nullptr;
}

// Texts come back in row order, so comparing the list also checks the order of the ports.
QStringList column(const QAbstractItemModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

// A unit whose ports have no "8" data bits option: the port's own value then
// has no option index.
class SevenBitPorts : public ISerialPortsSettingsPresenter
{
public:
    using ISerialPortsSettingsPresenter::ISerialPortsSettingsPresenter;
    // Takes effect because the list is read after construction; a virtual call from the base class
    // constructor would not reach this override.
    QStringList dataBits() const override { return {QStringLiteral("7")}; }
};

// Translates two texts of one context, enough to tell a translated option and header from those
// that stay as they are.
class GermanTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char * = nullptr, int = -1) const override
    {
        // Texts of other contexts are left alone, so the same word elsewhere would stay
        // untranslated.
        if (qstrcmp(context, "Pelmora::ISerialPortsSettingsPresenter") != 0)
            return {};
        if (qstrcmp(sourceText, "None") == 0)
            return QStringLiteral("Keine");
        if (qstrcmp(sourceText, "Name") == 0)
            return QStringLiteral("Bezeichnung");
        // A null string means "no translation", and Qt then uses the source text. An empty but
        // non-null string would be shown as it is.
        return {};
    }
    // The base class reports empty when no file is loaded, and installTranslator() returns false
    // for an empty translator.
    bool isEmpty() const override { return false; }
};

} // namespace

// Rows in the tests below refer to the ports after skipping: with unitPorts, 0 is ttyO1, 1 is
// ttyO3 and 2 is ttyLAB0.
class tst_SerialPortsSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Gives each test and each data row an empty store, so that a new presenter starts from its
    // defaults.
    void init();

    // init lists every port but the console port, in the given order, with
    // its location, registers a custom label per port and leaves the last
    // port current without announcing it.
    void listsPorts_data();
    void listsPorts();
    // Without any port every getter answers -1, the setters and the export
    // do nothing, and the address is allowed.
    void noPort();
    // Stored texts load as option indexes; texts that are no option fall back
    // to the default's index.
    void loadsStoredSettings_data();
    void loadsStoredSettings();
    // A fresh store only receives what differs from a new entry and port.
    void freshStoreReceivesDifferences();
    // A line setting is kept on the port object without opening the device,
    // stored and announced once; choosing it again changes nothing.
    void lineSettingApplied_data();
    void lineSettingApplied();
    // Type and address are stored and announced once; RS-485 takes an address.
    void typeAndAddress();
    // An address outside 1..255 is refused with a warning and stored
    // nowhere; one stored so loads as the default.
    void addressOutsideRange_data();
    void addressOutsideRange();
    // An index of -1 or past its list is never used to read the list.
    void indexOutsideList_data();
    void indexOutsideList();
    // A value without an option reads -1 and exports as an empty text.
    void valueWithoutOption();
    // A store change reloads that port; only the current port is announced,
    // and the current index stays on the port the screens show.
    void storeChangeReloadsPort();
    // Custom labels show in column 0 and as the name; cleared, the port name.
    void customLabels();
    // The export writes every port from the ports themselves, keeps the
    // current index and ends up as one INI section per port.
    void exportWritesIni();
    // Option texts and headers follow the installed translation.
    void translations();
    // The screens' bindings read and write every member through QML.
    void qmlUsesEveryMember();

private:
    // The presenter returned has been through init(), so spies created afterwards miss the values
    // it stored while loading. Tests about loading create their spy first.
    std::unique_ptr<ISerialPortsSettingsPresenter> makePresenter(const QStringList &ports = unitPorts);

    // Belongs to the test object and so outlives the presenters, which are locals of the test
    // functions and hold a reference to it.
    std::unique_ptr<MemorySettings> m_settings;
};

void tst_SerialPortsSettings::init()
{
    m_settings = std::make_unique<MemorySettings>();
}

std::unique_ptr<ISerialPortsSettingsPresenter> tst_SerialPortsSettings::makePresenter(const QStringList &ports)
{
    auto presenter = std::make_unique<ISerialPortsSettingsPresenter>(*m_settings);
    // The names have to be in place before init(), which builds the table from them.
    presenter->setAvailablePorts(ports);
    presenter->init();
    return presenter;
}

void tst_SerialPortsSettings::listsPorts_data()
{
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QStringList>("listed");

    // Of the four names ttyO0 is dropped, and the others keep their order.
    QTest::newRow("console port skipped") << unitPorts
                                          << QStringList{"ttyO1", "ttyO3", "ttyLAB0"};
    // A name is skipped when it contains "ttyO0" anywhere, in any case: "ttyO01" does, while
    // "ttyO10" has a 1 after the O and stays.
    QTest::newRow("any case, any place") << QStringList{"TTYO0", "xttyo0", "ttyO01", "ttyO10"}
                                         << QStringList{"ttyO10"};
    QTest::newRow("none") << QStringList() << QStringList();
}

void tst_SerialPortsSettings::listsPorts()
{
    QFETCH(QStringList, ports);
    QFETCH(QStringList, listed);

    // Built by hand instead of with makePresenter(), because the tester and the spy have to be
    // attached before init() fills the table.
    auto presenter = std::make_unique<ISerialPortsSettingsPresenter>(*m_settings);
    QAbstractItemModelTester tester(presenter->serialPorts());
    QSignalSpy index(presenter.get(), &ISerialPortsSettingsPresenter::currentIndexChanged);
    presenter->setAvailablePorts(ports);
    presenter->init();

    const QAbstractItemModel &table = *presenter->serialPorts();
    QCOMPARE(table.columnCount(), 2);
    QCOMPARE(table.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(table.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Location"));
    QCOMPARE(column(table, 0), listed);
    QStringList locations;
    // The location is the device path, for instance /dev/ttyO3, and does not depend on a custom
    // label.
    for (const QString &name : listed)
        locations << QStringLiteral("/dev/") + name;
    QCOMPARE(column(table, 1), locations);
    // Three ports give 2 and one gives 0; without ports the difference is -1 and qMax turns it
    // into 0.
    QCOMPARE(presenter->currentIndex(), qMax(0, listed.size() - 1));
    QCOMPARE(index.count(), 0);
    QStringList labelled = listed;
    // The labels come back sorted by port name, so the expected list is sorted too: ttyLAB0 goes
    // before ttyO1.
    labelled.sort();
    QCOMPARE(m_settings->getCustomLabelList(QStringLiteral("Serial Ports")).keys(), labelled);
}

void tst_SerialPortsSettings::noPort()
{
    auto presenter = makePresenter({});
    QSignalSpy stored(m_settings.get(), &Pelmora::ISettings::valueChanged);

    for (const char *property : {"currentType", "currentCommAddress", "currentBaudRate", "currentDataBits",
                                 "currentFlowControl", "currentParity", "currentStopBits"}) {
        // True means that the property exists and its setter was called, not that the value was
        // accepted. The read that follows shows that it was not.
        QVERIFY(presenter->setProperty(property, 1));
        QCOMPARE(presenter->property(property).toInt(), -1);
    }
    // The index is 0 even for an empty table, so it does not prove that there is a port.
    QCOMPARE(presenter->currentIndex(), 0);
    QVERIFY(presenter->name().isEmpty());
    QVERIFY(presenter->portName().isEmpty());
    QVERIFY(presenter->commAddressAllowed());
    QCOMPARE(stored.count(), 0);

    QTemporaryDir dir;
    QSettings out(dir.filePath(QStringLiteral("export.ini")), QSettings::IniFormat);
    // Having nothing to write still counts as success.
    QVERIFY(presenter->exportSettings(out));
    QVERIFY(out.allKeys().isEmpty());
}

// A row stores one text for one port and names the property that should show it; the last two
// columns are the index read for that port and for one without the setting.
void tst_SerialPortsSettings::loadsStoredSettings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("unstored"); // what a port without the setting reads

    const QByteArray type("currentType"), address("currentCommAddress"), baud("currentBaudRate"),
        bits("currentDataBits"), flow("currentFlowControl"), parity("currentParity"), stop("currentStopBits");
    QTest::newRow("type RS-485") << "type" << QVariant("RS-485") << type << 1 << 0;
    // The default is RS-232 at index 0, so an unknown type reads the same as a missing one.
    QTest::newRow("type unknown: default") << "type" << QVariant("RS-422") << type << 0 << 0;
    // The address is no option index: the stored number itself is read, and a port without one has
    // address 1.
    QTest::newRow("address") << "commAddress" << QVariant(42) << address << 42 << 1;
    QTest::newRow("baud 57600") << "baudRate" << QVariant("57600") << baud << 6 << 7;
    // "12345" is not in the list, so the default 115200 at index 7 is taken. It differs from 0,
    // which shows that the fallback is not simply the first option.
    QTest::newRow("baud bad: 115200") << "baudRate" << QVariant("12345") << baud << 7 << 7;
    // A number is compared by its text: 2400 matches the option "2400" at index 1.
    QTest::newRow("baud as number") << "baudRate" << QVariant(2400) << baud << 1 << 7;
    QTest::newRow("data bits 7") << "dataBits" << QVariant("7") << bits << 2 << 3;
    QTest::newRow("flow Hardware") << "flowControl" << QVariant("Hardware") << flow << 1 << 0;
    QTest::newRow("parity Mark") << "parity" << QVariant("Mark") << parity << 4 << 0;
    QTest::newRow("parity bad: None") << "parity" << QVariant("Bogus") << parity << 0 << 0;
    QTest::newRow("stop bits 1.5") << "stopBits" << QVariant("1.5") << stop << 1 << 0;
}

void tst_SerialPortsSettings::loadsStoredSettings()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QByteArray, property);
    QFETCH(int, expected);
    QFETCH(int, unstored);

    // Stored before the presenter exists, so that init() itself has to read it.
    m_settings->setValue(QStringLiteral("ttyO3"), key, stored);
    auto presenter = makePresenter();
    // init() leaves the last port current, so the port under test is selected by its row.
    presenter->setCurrentIndex(1);
    QCOMPARE(presenter->portName(), QStringLiteral("ttyO3"));
    QCOMPARE(presenter->property(property.constData()).toInt(), expected);
    // The other ports keep their defaults.
    presenter->setCurrentIndex(0);
    QCOMPARE(presenter->property(property.constData()).toInt(), unstored);
}

void tst_SerialPortsSettings::freshStoreReceivesDifferences()
{
    // Created before the presenter, because the writes of interest happen inside init().
    QSignalSpy stored(m_settings.get(), &Pelmora::ISettings::valueChanged);
    auto presenter = makePresenter();

    QStringList keys;
    for (const QList<QVariant> &change : qAsConst(stored)) {
        // Registering the custom labels is also reported through valueChanged; those entries are
        // left out here.
        if (change.at(1).toString() != QLatin1String("CustomLabels"))
            keys << change.at(0).toString() + QLatin1Char('/') + change.at(1).toString();
    }
    // Two writes per port. A new QSerialPort starts at 9600 baud, so the default of 115200 is a
    // difference, whereas settings that already agree are not written.
    QCOMPARE(keys, QStringList({"ttyO1/commAddress", "ttyO1/baudRate", "ttyO3/commAddress", "ttyO3/baudRate",
                                "ttyLAB0/commAddress", "ttyLAB0/baudRate"}));
    // The address is stored as a number, the baud rate as the text of its option.
    QCOMPARE(m_settings->stored.value(QStringLiteral("ttyO1/commAddress")), QVariant(1));
    QCOMPARE(m_settings->stored.value(QStringLiteral("ttyO1/baudRate")), QVariant(QStringLiteral("115200")));
    QSerialPort *port = portObject(*presenter, QStringLiteral("ttyO1"));
    QVERIFY(port);
    QCOMPARE(port->baudRate(), 115200);
    // QSerialPort accepts settings while closed and applies them when it is opened, so loading
    // needs no device.
    QVERIFY(!port->isOpen());
}

void tst_SerialPortsSettings::lineSettingApplied_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    // The chosen texts differ from the defaults, so that writing them is a real change.
    QTest::newRow("baud rate") << QByteArray("currentBaudRate") << "baudRate" << "57600";
    QTest::newRow("data bits") << QByteArray("currentDataBits") << "dataBits" << "6";
    QTest::newRow("flow control") << QByteArray("currentFlowControl") << "flowControl" << "Software";
    QTest::newRow("parity") << QByteArray("currentParity") << "parity" << "Odd";
    QTest::newRow("stop bits") << QByteArray("currentStopBits") << "stopBits" << "2";
}

void tst_SerialPortsSettings::lineSettingApplied()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, key);
    QFETCH(QString, text);

    auto presenter = makePresenter();
    presenter->setCurrentIndex(0);
    QSerialPort *port = portObject(*presenter, QStringLiteral("ttyO1"));
    QVERIFY(port);
    // Taking the property and its notify signal from the meta-object lets one body serve the five
    // settings.
    const QMetaProperty meta = presenter->metaObject()->property(presenter->metaObject()->indexOfProperty(property));
    QSignalSpy announced(presenter.get(), meta.notifySignal());
    QVERIFY(announced.isValid());
    QSignalSpy stored(m_settings.get(), &Pelmora::ISettings::valueChanged);

    // The list property is named like the store key, except for the baud rate, whose key
    // "baudRate" goes with the list "baudRates".
    const QByteArray listName = key == QLatin1String("baudRate") ? "baudRates" : key.toLatin1();
    // Found by text, so the test does not depend on the order of the options: "57600" currently
    // gives 6.
    const int index = presenter->property(listName.constData()).toStringList().indexOf(text);
    QVERIFY(index >= 0);

    QVERIFY(meta.write(presenter.get(), index));
    QCOMPARE(meta.read(presenter.get()).toInt(), index);
    QCOMPARE(announced.count(), 1);
    // The signal carries the option's index, while the store receives its text.
    QCOMPARE(announced.at(0).at(0).toInt(), index);
    QCOMPARE(stored.count(), 1);
    QCOMPARE(m_settings->stored.value(QStringLiteral("ttyO1/") + key).toString(), text);
    QVERIFY(!port->isOpen());
    // Trying to open the unknown device would have left an error here.
    QCOMPARE(port->error(), QSerialPort::NoError);
    if (key == QLatin1String("baudRate")) {
        // QSerialPort keeps one rate per direction, and a change has to reach both.
        QCOMPARE(port->baudRate(QSerialPort::Input), 57600);
        QCOMPARE(port->baudRate(QSerialPort::Output), 57600);
    }

    // The same option again: nothing applied, stored or announced.
    QVERIFY(meta.write(presenter.get(), index));
    // The counts are still those of the first write.
    QCOMPARE(announced.count(), 1);
    QCOMPARE(stored.count(), 1);
}

void tst_SerialPortsSettings::typeAndAddress()
{
    auto presenter = makePresenter();
    presenter->setCurrentIndex(0);
    QSignalSpy type(presenter.get(), &ISerialPortsSettingsPresenter::currentTypeChanged);
    QSignalSpy address(presenter.get(), &ISerialPortsSettingsPresenter::currentCommAddressChanged);
    // A port without a stored type is RS-232, which takes no address.
    QVERIFY(!presenter->commAddressAllowed());

    presenter->setCurrentType(1);
    presenter->setCurrentType(1);
    // One signal for two calls. The presenter also listens to the store, so its own write coming
    // back must not announce the type a second time.
    QCOMPARE(type.count(), 1);
    QCOMPARE(type.at(0).at(0).toInt(), 1);
    QCOMPARE(m_settings->stored.value(QStringLiteral("ttyO1/type")).toString(), QStringLiteral("RS-485"));
    QVERIFY(presenter->commAddressAllowed());

    presenter->setCurrentCommAddress(200);
    presenter->setCurrentCommAddress(200);
    QCOMPARE(address.count(), 1);
    QCOMPARE(address.at(0).at(0).toInt(), 200);
    // Unlike the type, the address is stored as the number itself and not as a text.
    QCOMPARE(m_settings->stored.value(QStringLiteral("ttyO1/commAddress")), QVariant(200));
    QCOMPARE(presenter->currentCommAddress(), 200);

    // Back to RS-232 through the store, as an import would do it.
    m_settings->setValue(QStringLiteral("ttyO1"), QStringLiteral("type"), QStringLiteral("RS-232"));
    QCOMPARE(presenter->currentType(), 0);
    // One signal from the setter and one from the store change, which reaches the screens because
    // ttyO1 is the port shown.
    QCOMPARE(type.count(), 2);
    QVERIFY(!presenter->commAddressAllowed());
}

// Both ends of the range, the values right next to them, and two that lie far outside.
void tst_SerialPortsSettings::addressOutsideRange_data()
{
    QTest::addColumn<QVariant>("address");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("1") << QVariant(1) << true;
    QTest::newRow("255") << QVariant(255) << true;
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("-40") << QVariant(-40) << false;
    QTest::newRow("256") << QVariant(256) << false;
    QTest::newRow("70000") << QVariant(70000) << false;
}

void tst_SerialPortsSettings::addressOutsideRange()
{
    QFETCH(QVariant, address);
    QFETCH(bool, accepted);

    auto presenter = makePresenter();
    presenter->setCurrentIndex(0);
    // A valid address other than the default 1: after a refusal 17 must still be there, which
    // tells keeping the old value from falling back to the default. The port is still RS-232, so
    // the setter works even while no address is allowed.
    presenter->setCurrentCommAddress(17);
    // A copy of the whole store, so a refused address written under any key would be noticed.
    const QMap<QString, QVariant> before = m_settings->stored;
    QSignalSpy announced(presenter.get(), &ISerialPortsSettingsPresenter::currentCommAddressChanged);
    // Has to be announced before the call that warns. Qt Test also fails the test if the expected
    // warning does not come.
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^serial port \"ttyO1\" refused")));
    // Written as the screens write: through the property.
    presenter->setProperty("currentCommAddress", address);
    QCOMPARE(presenter->currentCommAddress(), accepted ? address.toInt() : 17);
    // The spy was created after 17 was set, so an accepted address accounts for exactly one
    // signal.
    QCOMPARE(announced.count(), accepted ? 1 : 0);
    if (!accepted)
        QCOMPARE(m_settings->stored, before);

    // Stored so (by an import, say), it loads as the default address.
    m_settings->stored.insert(QStringLiteral("ttyO3/commAddress"), address);
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^serial port \"ttyO3\" stored")));
    // The address went straight into the store's map, without setValue() and its signal, so it
    // takes a new presenter to read it.
    auto reloaded = makePresenter();
    reloaded->setCurrentIndex(1);
    // A stored 256 or -40 reads as 1; there is no earlier address to keep, as there was for the
    // setter.
    QCOMPARE(reloaded->currentCommAddress(), accepted ? address.toInt() : 1);
}

void tst_SerialPortsSettings::indexOutsideList_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("index");

    for (const char *property : {"currentType", "currentBaudRate", "currentDataBits", "currentFlowControl",
                                 "currentParity", "currentStopBits"}) {
        // The property name becomes part of the row name, so a failure tells which setter was at
        // fault.
        QTest::addRow("%s -1", property) << QByteArray(property) << -1;
        // 9 is past the end of the longest of these lists as well, the baud rates.
        QTest::addRow("%s past the list", property) << QByteArray(property) << 9;
        QTest::addRow("%s far past the list", property) << QByteArray(property) << 1000;
    }
}

void tst_SerialPortsSettings::indexOutsideList()
{
    QFETCH(QByteArray, property);
    QFETCH(int, index);

    auto presenter = makePresenter();
    presenter->setCurrentIndex(0);
    // Remembered instead of written out, because the default index differs between properties: 7
    // for the baud rate, 0 for the parity.
    const int before = presenter->property(property.constData()).toInt();
    QSignalSpy stored(m_settings.get(), &Pelmora::ISettings::valueChanged);
    const QMetaProperty meta = presenter->metaObject()->property(presenter->metaObject()->indexOfProperty(property));
    QSignalSpy announced(presenter.get(), meta.notifySignal());

    // The write itself succeeds because the setter exists; that the index was ignored shows in the
    // value, the store and the signal.
    QVERIFY(meta.write(presenter.get(), index));
    QCOMPARE(meta.read(presenter.get()).toInt(), before);
    QCOMPARE(stored.count(), 0);
    QCOMPARE(announced.count(), 0);
}

void tst_SerialPortsSettings::valueWithoutOption()
{
    SevenBitPorts presenter(*m_settings);
    presenter.setAvailablePorts({QStringLiteral("ttyO1")});
    presenter.init();

    // The default "8" is no option either, so the port keeps 8 data bits.
    QCOMPARE(portObject(presenter, QStringLiteral("ttyO1"))->dataBits(), QSerialPort::Data8);
    // 8 data bits have no place in a list holding just "7", so the getter answers -1 and not some
    // neighbouring option.
    QCOMPARE(presenter.currentDataBits(), -1);
    // With no option text for the value there is nothing to store, and the key is left out.
    QVERIFY(!m_settings->stored.contains(QStringLiteral("ttyO1/dataBits")));

    QTemporaryDir dir;
    QSettings out(dir.filePath(QStringLiteral("export.ini")), QSettings::IniFormat);
    QVERIFY(presenter.exportSettings(out));
    // Checked on its own because value() also returns an empty string for a missing key.
    QVERIFY(out.contains(QStringLiteral("ttyO1/dataBits")));
    QCOMPARE(out.value(QStringLiteral("ttyO1/dataBits")).toString(), QString());
    // One setting without an option does not stop the others from being exported.
    QCOMPARE(out.value(QStringLiteral("ttyO1/baudRate")).toString(), QStringLiteral("115200"));
}

void tst_SerialPortsSettings::storeChangeReloadsPort()
{
    auto presenter = makePresenter();
    presenter->setCurrentIndex(0); // ttyO1 shown
    QSignalSpy index(presenter.get(), &ISerialPortsSettingsPresenter::currentIndexChanged);
    QSignalSpy baud(presenter.get(), &ISerialPortsSettingsPresenter::currentBaudRateChanged);
    QSignalSpy type(presenter.get(), &ISerialPortsSettingsPresenter::currentTypeChanged);

    // Another port: applied to it, silently, without moving the selection.
    m_settings->setValue(QStringLiteral("ttyO3"), QStringLiteral("baudRate"), QStringLiteral("19200"));
    m_settings->setValue(QStringLiteral("ttyO3"), QStringLiteral("type"), QStringLiteral("RS-485"));
    // The hidden port's own object already has the new rate, although no screen has been told.
    QCOMPARE(portObject(*presenter, QStringLiteral("ttyO3"))->baudRate(), 19200);
    QCOMPARE(presenter->currentIndex(), 0);
    QCOMPARE(presenter->portName(), QStringLiteral("ttyO1"));
    // Index 7 is the 115200 of ttyO1; reloading ttyO3 must not leak into the port shown.
    QCOMPARE(presenter->currentBaudRate(), 7);
    QCOMPARE(baud.count(), 0);
    QCOMPARE(type.count(), 0);
    // Another port shown: its settings are announced with it.
    presenter->setCurrentIndex(1);
    // 19200 has index 4, taken over silently above and now read for the first time.
    QCOMPARE(presenter->currentBaudRate(), 4);
    QCOMPARE(presenter->currentType(), 1);
    // The single signal comes from the change of port and carries 4, the new port's value.
    QCOMPARE(baud.count(), 1);
    QCOMPARE(baud.at(0).at(0).toInt(), 4);
    QCOMPARE(type.count(), 1);
    baud.clear();

    // The shown port: announced.
    m_settings->setValue(QStringLiteral("ttyO3"), QStringLiteral("baudRate"), QStringLiteral("4800"));
    QCOMPARE(baud.count(), 1);
    // 4800 has index 2, announced right away since ttyO3 is now the port shown.
    QCOMPARE(baud.at(0).at(0).toInt(), 2);

    // Unknown groups and keys, and a group that differs in case, are ignored.
    m_settings->setValue(QStringLiteral("TTYO3"), QStringLiteral("baudRate"), QStringLiteral("9600"));
    // Keys are compared with their case, so "BaudRate" is not the port's "baudRate".
    m_settings->setValue(QStringLiteral("ttyO3"), QStringLiteral("BaudRate"), QStringLiteral("9600"));
    m_settings->setValue(QStringLiteral("ttyO9"), QStringLiteral("baudRate"), QStringLiteral("9600"));
    QCOMPARE(presenter->currentBaudRate(), 2);
    // The one signal belongs to setCurrentIndex(1); none of the store changes moved the selection.
    QCOMPARE(index.count(), 1);
}

void tst_SerialPortsSettings::customLabels()
{
    // Set before the presenter exists: registering the ports in init() must keep a label that is
    // already there.
    m_settings->setCustomLabel(QStringLiteral("Serial Ports"), qMakePair(QStringLiteral("ttyO3"), QVariant("Modbus")));
    auto presenter = makePresenter();
    const QAbstractItemModel &table = *presenter->serialPorts();
    QAbstractItemModelTester tester(const_cast<QAbstractItemModel *>(&table));
    QCOMPARE(column(table, 0), QStringList({"ttyO1", "Modbus", "ttyLAB0"}));

    // Created after init(), so that only label changes made from here on are counted.
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
    presenter->setCurrentIndex(0);
    m_settings->setCustomLabel(QStringLiteral("Serial Ports"), qMakePair(QStringLiteral("ttyO1"), QVariant("Console")));
    QCOMPARE(presenter->name(), QStringLiteral("Console"));
    // The label replaces the displayed name alone; the port name, which is also the group in the
    // store, stays the same.
    QCOMPARE(presenter->portName(), QStringLiteral("ttyO1"));
    // One signal covers column 0 from the first row to the last, even though a single label
    // changed.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), table.index(0, 0));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), table.index(2, 0));

    // An empty label counts as none, and the name falls back to the port name.
    m_settings->setCustomLabel(QStringLiteral("Serial Ports"), qMakePair(QStringLiteral("ttyO1"), QVariant("")));
    QCOMPARE(presenter->name(), QStringLiteral("ttyO1"));
    // Another group's labels are not ours.
    m_settings->setCustomLabel(QStringLiteral("Network Interfaces"), qMakePair(QStringLiteral("ttyO1"), QVariant("x")));
    // Two signals for the two edits in "Serial Ports"; the same port name under the network group
    // adds none.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(column(table, 0), QStringList({"ttyO1", "Modbus", "ttyLAB0"}));
}

void tst_SerialPortsSettings::exportWritesIni()
{
    auto presenter = makePresenter({QStringLiteral("ttyO1"), QStringLiteral("ttyO3")});
    presenter->setCurrentIndex(1);
    // The changes go to row 1, ttyO3, while ttyO1 keeps its defaults, so a mix-up of the two ports
    // would show in the file.
    presenter->setCurrentType(1);
    presenter->setCurrentCommAddress(17);
    presenter->setCurrentParity(1);
    // Changed on the port alone: the export reads the ports, not the store.
    portObject(*presenter, QStringLiteral("ttyO1"))->setStopBits(QSerialPort::TwoStop);
    // The other port becomes current before the export, which has to go through both ports without
    // leaving a different one selected.
    presenter->setCurrentIndex(0);
    QSignalSpy index(presenter.get(), &ISerialPortsSettingsPresenter::currentIndexChanged);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.ini"));
    {
        // QSettings writes its remaining changes when it is destroyed, so this block has to end
        // before the file is read.
        QSettings out(path, QSettings::IniFormat);
        QVERIFY(presenter->exportSettings(out));
    }
    QCOMPARE(presenter->currentIndex(), 0);
    QCOMPARE(presenter->portName(), QStringLiteral("ttyO1"));
    // Not even a short-lived change of the index may reach the screens during the export.
    QCOMPARE(index.count(), 0);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared as a whole: one section per port, keys in alphabetical order, texts instead of
    // indexes. Parity index 1 gives Even, and the stop bits of ttyO1 are the 2 set on the port
    // object. The line ends are those QSettings writes on Unix.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("[ttyO1]\n"
                            "baudRate=115200\n"
                            "commAddress=1\n"
                            "dataBits=8\n"
                            "flowControl=None\n"
                            "parity=None\n"
                            "stopBits=2\n"
                            "type=RS-232\n"
                            "\n"
                            "[ttyO3]\n"
                            "baudRate=115200\n"
                            "commAddress=17\n"
                            "dataBits=8\n"
                            "flowControl=None\n"
                            "parity=Even\n"
                            "stopBits=1\n"
                            "type=RS-485\n"));
}

void tst_SerialPortsSettings::translations()
{
    auto presenter = makePresenter();
    GermanTranslator translator;
    // Returns true because the translator claims not to be empty.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    presenter->handleLanguageChanged();
    // "None" is the one option the translator knows; the rest come back as their source texts.
    QCOMPARE(presenter->optionsForValues(presenter->parity()),
             QStringList({"Keine", "Even", "Odd", "Space", "Mark", "Unknown"}));
    QCOMPARE(presenter->serialPorts()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Bezeichnung"));
    // The lists themselves stay untranslated: they are what is stored.
    QCOMPARE(presenter->parity().constFirst(), QStringLiteral("None"));
    // Keeps the translation out of later tests. If a check fails before this line, the
    // translator's destructor removes it.
    QCoreApplication::removeTranslator(&translator);
}

void tst_SerialPortsSettings::qmlUsesEveryMember()
{
    auto presenter = makePresenter();
    QQmlEngine engine;
    QList<QQmlError> warnings;
    // A binding to a missing member only causes a warning and leaves the value undefined, so the
    // warnings are collected and must be empty at the end.
    connect(&engine, &QQmlEngine::warnings, this, [&](const QList<QQmlError> &w) { warnings += w; });
    // Set before the component is created, because the bindings look up "presenter" on their first
    // evaluation.
    engine.rootContext()->setContextProperty(QStringLiteral("presenter"), presenter.get());
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml 2.15
        QtObject {
            property int rows: presenter.serialPorts.rowCount()
            property int index: presenter.currentIndex
            property string name: presenter.name
            property bool allowed: presenter.commAddressAllowed
            property var options: [presenter.optionsForValues(presenter.types),
                                   presenter.baudRates, presenter.dataBits, presenter.flowControl,
                                   presenter.parity, presenter.stopBits]
            property var values: [presenter.currentType, presenter.currentCommAddress,
                                  presenter.currentBaudRate, presenter.currentDataBits,
                                  presenter.currentFlowControl, presenter.currentParity,
                                  presenter.currentStopBits]
            function save() {
                presenter.currentIndex = 1
                presenter.currentType = 1
                presenter.currentCommAddress = 9
                presenter.currentBaudRate = 3
                presenter.currentDataBits = 2
                presenter.currentFlowControl = 1
                presenter.currentParity = 2
                presenter.currentStopBits = 2
            }
        })",
                      QUrl());
    // create() returns null when the QML does not compile, and the message then says why. The root
    // is declared after the engine and so is destroyed before it.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QCOMPARE(root->property("rows").toInt(), 3);
    // The last of the three listed ports is current after init().
    QCOMPARE(root->property("index").toInt(), 2);
    QCOMPARE(root->property("name").toString(), QStringLiteral("ttyLAB0"));
    QCOMPARE(root->property("options").toList().at(0).toStringList(), QStringList({"RS-232", "RS-485"}));
    // The defaults in the order of the QML list: RS-232, address 1, 115200 baud at index 7, 8 data
    // bits at index 3, then index 0 for flow control, parity and stop bits.
    QCOMPARE(root->property("values").toList(),
             QVariantList({0, 1, 7, 3, 0, 0, 0}));

    // save() changes the index first, so the assignments after it go to ttyO3 and not to ttyLAB0.
    QVERIFY(QMetaObject::invokeMethod(root.get(), "save"));
    QCOMPARE(root->property("name").toString(), QStringLiteral("ttyO3"));
    // The screens re-read the address flag with the port, not with the type.
    QCOMPARE(root->property("allowed").toBool(), false);
    QVERIFY(presenter->commAddressAllowed());
    // The bindings follow through the notify signals, so the values written by save() are back
    // without the list being read again by hand.
    QCOMPARE(root->property("values").toList(), QVariantList({1, 9, 3, 2, 1, 2, 2}));
    // Parity index 2 is stored as its text under the port selected in save().
    QCOMPARE(m_settings->stored.value(QStringLiteral("ttyO3/parity")).toString(), QStringLiteral("Odd"));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
}

// Generates main() with the application object that the translator and the QML engine need.
QTEST_MAIN(tst_SerialPortsSettings)
#include "tst_serialportssettings.moc"

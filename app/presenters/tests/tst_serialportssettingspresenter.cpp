/*
 * Checks how the serial port presenter keeps two places in step: the shared serial port record and
 * the settings store, here a MemorySettings that lives in memory. Construction alone does the
 * exchange, taking the fourth port's values from settings to record and the first three ports'
 * rates from record to "COM" settings. setAvailablePorts() and then init() load a port for
 * display, and setters write back to the settings. Tests therefore prepare record and settings
 * first, build the presenter afterwards and read both places again. Both are renewed before each
 * test.
 */
#include "serialportssettingspresenter.h"

#include "gbldata.h"
#include "memorysettings.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using App::SerialPortsSettingsPresenter;

namespace {

SerialPortRecord storedRecord()
{
    SerialPortRecord record;
    GblDataReadSerialPortRecord(&record);
    return record;
}

// Takes its own copy, so the caller's record doesn't follow the stored one. A test that needs the
// stored counter has to read the record back.
void storeRecord(SerialPortRecord record)
{
    GblDataWriteSerialPortRecord(&record);
}

// Turns the four rate codes into a list, so one comparison covers the four ports and a failure
// shows up by position. Index 3 is the fourth port, "ttyO4".
QList<int> codes(const SerialPortRecord &record)
{
    return {record.baudRate[0], record.baudRate[1], record.baudRate[2], record.baudRate[3]};
}

QList<int> addresses(const SerialPortRecord &record)
{
    return {record.address[0], record.address[1], record.address[2], record.address[3]};
}

// Turns the recorded valueChanged signals into "group/key" names in the order of writing, for
// example "COM1/baudRate". The values aren't part of the result.
QStringList writes(const QSignalSpy &spy)
{
    QStringList keys;
    for (const QList<QVariant> &change : spy) {
        // Changes of "CustomLabels" are left out, so they don't count as writes of port settings.
        if (change.at(1).toString() != QLatin1String("CustomLabels"))
            keys << change.at(0).toString() + QLatin1Char('/') + change.at(1).toString();
    }
    return keys;
}

} // namespace

class tst_SerialPortsSettingsPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    // Construction puts the fourth port's stored address and rate into the
    // serial port record; addresses outside 2..255 become 6 in record and
    // store.
    void fourthPortIntoRecord_data();
    void fourthPortIntoRecord();
    // A second start finds record and store agreeing and changes neither.
    void secondStartChangesNothing();
    // The first three ports' record rates go into the "COM" groups.
    void recordRatesIntoSettings_data();
    void recordRatesIntoSettings();
    // Every port offers RS-485 before RS-232 and rates from 2400; the
    // "TTYO3" port offers one fixed choice per line setting.
    void portOptions_data();
    void portOptions();
    // Ports without stored settings take the unit's defaults.
    void defaults_data();
    void defaults();
    // Indexes follow the unit's rate list; a rate it lacks loads the default.
    void baudRateFollowsUnitList();
    // The record's address of "TTYO3" and "TTYO4"; 1 for other ports.
    void recordCommAddress_data();
    void recordCommAddress();
    // The export writes the options of the unit's lists.
    void exportWritesUnitOptions();
    // The fourth port takes addresses from 2, the others from 1: the
    // presenter refuses the rest, so the value shown is the value kept; an
    // import names the address it refuses.
    void commAddressRange_data();
    void commAddressRange();

private:
    std::unique_ptr<SerialPortsSettingsPresenter> makePresenter(const QStringList &ports);

    std::unique_ptr<MemorySettings> m_settings;
};

void tst_SerialPortsSettingsPresenter::init()
{
    release_share(); // the next access builds a fresh, zeroed store
    // Replacing the settings destroys the previous ones. Presenters are built over them, so tests
    // keep presenters as locals that are gone by then.
    m_settings = std::make_unique<MemorySettings>();
}

// Ports are given before init(), so init() has them to load. The exchange between record and
// settings has already happened in the constructor, so whatever it should pick up must be stored
// before this call.
std::unique_ptr<SerialPortsSettingsPresenter> tst_SerialPortsSettingsPresenter::makePresenter(const QStringList &ports)
{
    auto presenter = std::make_unique<SerialPortsSettingsPresenter>(*m_settings);
    presenter->setAvailablePorts(ports);
    presenter->init();
    return presenter;
}

void tst_SerialPortsSettingsPresenter::fourthPortIntoRecord_data()
{
    QTest::addColumn<QVariant>("address");  // stored for "ttyO4"; invalid: none
    QTest::addColumn<QVariant>("baudRate"); // stored for "ttyO4"; invalid: none
    QTest::addColumn<int>("recordAddress");
    QTest::addColumn<int>("recordCode");

    // With nothing stored, the port gets address 6 and code 5, the code that the "38400" row below
    // expects as well.
    QTest::newRow("fresh store") << QVariant() << QVariant() << 6 << 5;
    QTest::newRow("address 7 kept") << QVariant(7) << QVariant() << 7 << 5;
    QTest::newRow("address 1 becomes 6") << QVariant(1) << QVariant() << 6 << 5;
    QTest::newRow("address 0 becomes 6") << QVariant(0) << QVariant() << 6 << 5;
    QTest::newRow("address 2 kept") << QVariant(2) << QVariant() << 2 << 5;
    QTest::newRow("address 255 kept") << QVariant(255) << QVariant() << 255 << 5;
    // Out of range they would wrap into the record's 16 bits.
    QTest::newRow("address 256 becomes 6") << QVariant(256) << QVariant() << 6 << 5;
    QTest::newRow("address 70000 becomes 6") << QVariant(70000) << QVariant() << 6 << 5;
    // Taken as an unsigned 16-bit number, -7 would turn into 65529, so the range has to be checked
    // before the value goes into the record.
    QTest::newRow("address -7 becomes 6") << QVariant(-7) << QVariant() << 6 << 5;
    // The text isn't a number as a whole, so the 12 at its start must not be taken as the address.
    QTest::newRow("address text becomes 6") << QVariant("12; reboot") << QVariant() << 6 << 5;
    QTest::newRow("38400") << QVariant(7) << QVariant("38400") << 7 << 5;
    QTest::newRow("57600") << QVariant(7) << QVariant("57600") << 7 << 6;
    QTest::newRow("115200") << QVariant(7) << QVariant("115200") << 7 << 7;
    // A stored 9600 isn't carried over. The test fills the record with port + 1, so the fourth
    // port keeps its 4.
    QTest::newRow("9600 keeps the record's code") << QVariant(7) << QVariant("9600") << 7 << 4;
}

void tst_SerialPortsSettingsPresenter::fourthPortIntoRecord()
{
    QFETCH(QVariant, address);
    QFETCH(QVariant, baudRate);
    QFETCH(int, recordAddress);
    QFETCH(int, recordCode);

    SerialPortRecord before;
    for (int port = 0; port < SerialPortRecord::NumPorts; ++port) {
        // The ports get distinct values, codes 1 to 4 and addresses 11 to 14, so a value written
        // to the wrong port can't go unnoticed.
        before.baudRate[port] = quint16(port + 1);
        before.address[port] = quint16(port + 11);
    }
    storeRecord(before);
    // Read back to get the counter as stored, which the check for before.counter + 1 relies on.
    before = storedRecord();
    const QString ttyO4 = QStringLiteral("ttyO4");
    if (address.isValid())
        m_settings->setValue(ttyO4, QStringLiteral("commAddress"), address);
    if (baudRate.isValid())
        m_settings->setValue(ttyO4, QStringLiteral("baudRate"), baudRate);

    // Neither setAvailablePorts() nor init() is called: the constructor alone has to do the
    // transfer.
    SerialPortsSettingsPresenter presenter(*m_settings);

    const SerialPortRecord after = storedRecord();
    // The first three codes must stay 1, 2, 3; just the fourth place may change.
    QCOMPARE(codes(after), QList<int>({1, 2, 3, recordCode}));
    QCOMPARE(addresses(after), QList<int>({11, 12, 13, recordAddress}));
    // Address and rate go into the record in a single write, so the counter rises by one and not
    // by two.
    QCOMPARE(after.counter, quint16(before.counter + 1));
    // The corrected address also goes back to the store. A stored 256 becomes 6 in both places, or
    // the next start would have to correct it again.
    QCOMPARE(m_settings->stored.value(QStringLiteral("ttyO4/commAddress")).toInt(), recordAddress);
}

void tst_SerialPortsSettingsPresenter::secondStartChangesNothing()
{
    { SerialPortsSettingsPresenter first(*m_settings); }
    // The first presenter is already destroyed here, so what is read is what a restart would find.
    const SerialPortRecord record = storedRecord();
    const QMap<QString, QVariant> stored = m_settings->stored;
    QCOMPARE(stored.value(QStringLiteral("ttyO4/commAddress")), QVariant(6));
    QCOMPARE(record.address[3], quint16(6));
    QCOMPARE(record.baudRate[3], quint16(5));

    // Connected after the first start, so the spy sees the second start's writes alone.
    QSignalSpy written(m_settings.get(), &Pelmora::ISettings::valueChanged);
    SerialPortsSettingsPresenter second(*m_settings);
    QCOMPARE(writes(written), QStringList());
    // Compares the whole map, so a changed value fails here even where writes() leaves its key
    // out.
    QCOMPARE(m_settings->stored, stored);
    const SerialPortRecord again = storedRecord();
    QCOMPARE(codes(again), codes(record));
    QCOMPARE(addresses(again), addresses(record));
}

// The rows fix these codes: 0 is 1200, 3 and 9 are both 9600, 4 is 19200, 6 is 57600 and 7 is
// 115200.
void tst_SerialPortsSettingsPresenter::recordRatesIntoSettings_data()
{
    QTest::addColumn<QList<int>>("recordCodes");
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QList<int>>("rates");
    QTest::addColumn<QStringList>("written");

    QTest::newRow("code 9 stands for 9600")
        << QList<int>{9, 0, 7} << QVariantMap() << QList<int>{9600, 1200, 115200}
        << QStringList{"COM1/baudRate", "COM2/baudRate", "COM3/baudRate"};
    // COM1 holds 9600 as a number and COM2 "19200" as text. Both count as equal to the record's
    // rate, so COM3 is the one key written.
    QTest::newRow("only differences written")
        << QList<int>{3, 4, 6} << QVariantMap{{"COM1/baudRate", 9600}, {"COM2/baudRate", "19200"}}
        << QList<int>{9600, 19200, 57600} << QStringList{"COM3/baudRate"};
}

void tst_SerialPortsSettingsPresenter::recordRatesIntoSettings()
{
    QFETCH(QList<int>, recordCodes);
    QFETCH(QVariantMap, stored);
    QFETCH(QList<int>, rates);
    QFETCH(QStringList, written);

    SerialPortRecord record;
    for (int port = 0; port < 3; ++port)
        record.baudRate[port] = quint16(recordCodes.at(port));
    storeRecord(record);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        m_settings->stored.insert(it.key(), it.value());
    QSignalSpy spy(m_settings.get(), &Pelmora::ISettings::valueChanged);

    SerialPortsSettingsPresenter presenter(*m_settings);

    // The filter is case-sensitive: it keeps "COM1/baudRate" and drops "ttyO4/commAddress", which
    // the same constructor may write.
    QStringList comWrites = writes(spy).filter(QStringLiteral("COM"));
    QCOMPARE(comWrites, written);
    for (int port = 1; port <= 3; ++port)
        QCOMPARE(m_settings->stored.value(QStringLiteral("COM%1/baudRate").arg(port)).toInt(), rates.at(port - 1));
    // The record itself keeps the codes of the first three ports.
    QCOMPARE(codes(storedRecord()).mid(0, 3), recordCodes);
}

void tst_SerialPortsSettingsPresenter::portOptions_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("fixed");

    QTest::newRow("ttyO3") << "ttyO3" << true;
    // The upper-case spelling has to get the fixed choices too, so the port name is matched
    // without regard to case.
    QTest::newRow("TTYO3") << "TTYO3" << true;
    QTest::newRow("ttyO1") << "ttyO1" << false;
    QTest::newRow("ttyO4") << "ttyO4" << false;
    QTest::newRow("ttyLAB0") << "ttyLAB0" << false;
}

void tst_SerialPortsSettingsPresenter::portOptions()
{
    QFETCH(QString, port);
    QFETCH(bool, fixed);

    // With a single port in the list, that port is the current one without a call to
    // setCurrentIndex().
    auto presenter = makePresenter({port});
    QCOMPARE(presenter->portName(), port);
    QCOMPARE(presenter->types(), QStringList({"RS-485", "RS-232"}));
    // Starts at 2400 although the record has a code for 1200, so a rate can exist in the record
    // and still not be on offer.
    QCOMPARE(presenter->baudRates(), QStringList({"2400", "4800", "9600", "19200", "38400", "57600", "115200"}));
    if (fixed) {
        QCOMPARE(presenter->dataBits(), QStringList({"8"}));
        QCOMPARE(presenter->flowControl(), QStringList({"None"}));
        QCOMPARE(presenter->parity(), QStringList({"None"}));
        QCOMPARE(presenter->stopBits(), QStringList({"1"}));
    } else {
        // "8" is at index 3 in this list but at index 0 in the one-entry list of the fixed port. A
        // fresh port holds 8 data bits in both cases, so the expected index differs.
        QCOMPARE(presenter->dataBits(), QStringList({"5", "6", "7", "8", "Unknown"}));
        QCOMPARE(presenter->flowControl(), QStringList({"None", "Hardware", "Software", "Unknown"}));
        QCOMPARE(presenter->parity(), QStringList({"None", "Even", "Odd", "Space", "Mark", "Unknown"}));
        QCOMPARE(presenter->stopBits(), QStringList({"1", "1.5", "2", "Unknown"}));
    }
    // Each list's first entry is what a fresh port holds.
    QCOMPARE(presenter->currentDataBits(), fixed ? 0 : 3);
    QCOMPARE(presenter->currentStopBits(), 0);

    // Every type takes an address, RS-232 included.
    presenter->setCurrentType(1);
    // Index 1 is "RS-232", the second entry of the type list checked above.
    QVERIFY(presenter->commAddressAllowed());
}

void tst_SerialPortsSettingsPresenter::defaults_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("type");

    QTest::newRow("ttyO1") << "ttyO1" << "RS-232";
    QTest::newRow("ttyO3") << "ttyO3" << "RS-485";
    QTest::newRow("ttyO4") << "ttyO4" << "RS-485";
    QTest::newRow("ttyLAB0") << "ttyLAB0" << "RS-232";
}

void tst_SerialPortsSettingsPresenter::defaults()
{
    QFETCH(QString, port);
    QFETCH(QString, type);

    auto presenter = makePresenter({port});
    // value() gives an empty string for an index outside the list, so a wrong index fails the
    // comparison instead of aborting the run.
    QCOMPARE(presenter->types().value(presenter->currentType()), type);
    QCOMPARE(presenter->currentCommAddress(), 6);
    QCOMPARE(presenter->baudRates().value(presenter->currentBaudRate()), QStringLiteral("38400"));
    // The default has to be in the store as well, not just on display.
    QCOMPARE(m_settings->stored.value(port + QStringLiteral("/baudRate")).toString(), QStringLiteral("38400"));
}

void tst_SerialPortsSettingsPresenter::baudRateFollowsUnitList()
{
    // 1200 isn't in the unit's rate list, so loading falls back to 38400, index 4, instead of
    // leaving no selection.
    m_settings->setValue(QStringLiteral("ttyO1"), QStringLiteral("baudRate"), QStringLiteral("1200"));
    auto presenter = makePresenter({QStringLiteral("ttyO1")});
    QCOMPARE(presenter->currentBaudRate(), 4); // "38400"

    QSignalSpy announced(presenter.get(), &SerialPortsSettingsPresenter::currentBaudRateChanged);
    // Index 5 is "57600". The store receives the text of the rate, not the index, so stored values
    // don't depend on the order of the list.
    presenter->setCurrentBaudRate(5);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.at(0).at(0).toInt(), 5);
    QCOMPARE(m_settings->stored.value(QStringLiteral("ttyO1/baudRate")).toString(), QStringLiteral("57600"));

    // Position 7 is "Unknown" in the library's list but past the unit's.
    presenter->setCurrentBaudRate(7);
    QCOMPARE(presenter->currentBaudRate(), 5);
    // The refused index raises no signal, so the count stays at the one from the accepted change.
    QCOMPARE(announced.count(), 1);
}

void tst_SerialPortsSettingsPresenter::recordCommAddress_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("address");

    QTest::newRow("ttyO3") << "ttyO3" << 13;
    QTest::newRow("ttyO4") << "ttyO4" << 9;
    QTest::newRow("ttyO1") << "ttyO1" << 1;
    QTest::newRow("ttyLAB0") << "ttyLAB0" << 1;
}

void tst_SerialPortsSettingsPresenter::recordCommAddress()
{
    QFETCH(QString, port);
    QFETCH(int, address);

    // The fourth address isn't set here, because the presenter's constructor overwrites it with
    // the 9 stored for "ttyO4" below. The third, 13, is the one expected for "ttyO3".
    SerialPortRecord record;
    record.address[0] = 11;
    record.address[1] = 12;
    record.address[2] = 13;
    storeRecord(record);
    m_settings->setValue(QStringLiteral("ttyO4"), QStringLiteral("commAddress"), 9);
    auto presenter = makePresenter({port});
    QCOMPARE(int(presenter->recordCommAddress()), address);
}

void tst_SerialPortsSettingsPresenter::exportWritesUnitOptions()
{
    // One value differs from the default, so the export shows both a stored choice (Even on
    // "ttyO1") and defaults (None on "ttyO3").
    m_settings->setValue(QStringLiteral("ttyO1"), QStringLiteral("parity"), QStringLiteral("Even"));
    auto presenter = makePresenter({QStringLiteral("ttyO1"), QStringLiteral("ttyO3")});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.ini"));
    {
        // QSettings writes pending changes out when it is destroyed, so this inner scope has to
        // end before the file is read below.
        QSettings out(path, QSettings::IniFormat);
        QVERIFY(presenter->exportSettings(out));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compares the whole text, so a missing or extra key fails too. QSettings sorts the keys, and
    // the plain line feeds match its output on Unix; on Windows it would write carriage returns as
    // well.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("[ttyO1]\n"
                            "baudRate=38400\n"
                            "commAddress=6\n"
                            "dataBits=8\n"
                            "flowControl=None\n"
                            "parity=Even\n"
                            "stopBits=1\n"
                            "type=RS-232\n"
                            "\n"
                            "[ttyO3]\n"
                            "baudRate=38400\n"
                            "commAddress=6\n"
                            "dataBits=8\n"
                            "flowControl=None\n"
                            "parity=None\n"
                            "stopBits=1\n"
                            "type=RS-485\n"));
}

// The rows sit on both sides of the limits. Address 1 tells the ports apart: refused on "ttyO4",
// accepted on "ttyO1" and "ttyO3".
void tst_SerialPortsSettingsPresenter::commAddressRange_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("ttyO4, 0") << "ttyO4" << 0 << false;
    QTest::newRow("ttyO4, 1") << "ttyO4" << 1 << false;
    QTest::newRow("ttyO4, 2") << "ttyO4" << 2 << true;
    QTest::newRow("ttyO4, 255") << "ttyO4" << 255 << true;
    QTest::newRow("ttyO4, 256") << "ttyO4" << 256 << false;
    QTest::newRow("ttyO1, 0") << "ttyO1" << 0 << false;
    QTest::newRow("ttyO1, 1") << "ttyO1" << 1 << true;
    QTest::newRow("ttyO3, 1") << "ttyO3" << 1 << true;
}

void tst_SerialPortsSettingsPresenter::commAddressRange()
{
    QFETCH(QString, port);
    QFETCH(int, address);
    QFETCH(bool, accepted);

    auto presenter = makePresenter(SerialPortsSettingsPresenter::unitPortNames());
    // An absent name would give index -1; the port name check that follows catches that before the
    // rest runs on the wrong port.
    presenter->setCurrentIndex(SerialPortsSettingsPresenter::unitPortNames().indexOf(port));
    QCOMPARE(presenter->portName(), port);
    // Read by property name, the way QML gets at the limits, so a renamed property fails here.
    QCOMPARE(presenter->property("minimumCommAddress").toInt(), port == QLatin1String("ttyO4") ? 2 : 1);
    QCOMPARE(presenter->property("maximumCommAddress").toInt(), 255);
    // A fresh port holds 6, which no row uses as its address. An accepted address is therefore a
    // real change and must be announced once.
    const int before = presenter->currentCommAddress();
    QSignalSpy announced(presenter.get(), &SerialPortsSettingsPresenter::currentCommAddressChanged);

    // Has to be set up before the call that warns. It also demands the message: if the warning
    // doesn't come, the test fails.
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused communication address")));
    // setProperty() returns true because the property exists and takes an int, even when the
    // setter refuses the value. Whether the address was taken shows in the checks that follow.
    QVERIFY(presenter->setProperty("currentCommAddress", address));

    QCOMPARE(presenter->currentCommAddress(), accepted ? address : before);
    QCOMPARE(m_settings->getValue(port, QStringLiteral("commAddress"), QVariant()).toInt(), accepted ? address : before);
    QCOMPARE(announced.count(), accepted ? 1 : 0);
    if (port == QLatin1String("ttyO4")) {
        // What the next start keeps: the record and the store agree.
        auto next = makePresenter({port});
        // Building the next presenter runs the constructor's transfer again, so by now the stored
        // address has reached the record.
        QCOMPARE(int(storedRecord().address[3]), accepted ? address : before);
        QCOMPARE(next->currentCommAddress(), accepted ? address : before);
    }

    // An import holds the same range, and names an address it refuses.
    const QString other = QString::number(address == 6 ? 7 : 6);
    presenter->setProperty("currentCommAddress", other.toInt());
    // A separate store is the source of the import. The presenter goes on writing to m_settings,
    // which is where the result is checked.
    MemorySettings imported;
    imported.setValue(port, QStringLiteral("commAddress"), QString::number(address));
    QStringList notTaken;
    presenter->restoreSettings(imported, &notTaken);
    // After a refusal the port keeps the 6 set just before, neither the imported value nor a fresh
    // default.
    QCOMPARE(presenter->currentCommAddress(), accepted ? address : other.toInt());
    QCOMPARE(m_settings->getValue(port, QStringLiteral("commAddress"), QVariant()).toInt(),
             accepted ? address : other.toInt());
    // An accepted import leaves the list empty. A refused one adds one line with port, key and
    // offered text, for example: ttyO4 commAddress: "256" is not a value this unit takes.
    QCOMPARE(notTaken, accepted ? QStringList()
                                : QStringList(QStringLiteral("%1 commAddress: \"%2\" is not a value this unit takes")
                                                      .arg(port)
                                                      .arg(address)));
}

// Runs with a plain core application, so these tests need no display.
QTEST_GUILESS_MAIN(tst_SerialPortsSettingsPresenter)
#include "tst_serialportssettingspresenter.moc"

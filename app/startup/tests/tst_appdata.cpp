// The application object's relays, buzzer and LED. The object is the
// process's QApplication, so this test has its own main().

#include <appdata.h>
#include <alarmentries.h>
#include <alarmoperations.h>
#include <mains.h>
#include <buzzer.h>
#include <configureunitpresenter.h>
#include <coretestdoubles.h>
#include <settingsfixture.h>
#include <datamodel.h>
#include <diagnosticspresenter.h>
#include <gbldata.h>
#include <recordtext.h>
#include <serialportssettingspresenter.h>
#include <settings.h>

#include <QtTest>

#include <functional>
#include <memory>

using App::AppData;
using App::Buzzer;
using Shell = Pelmora::IShellPresenter;

namespace {

// Set once by main() before the tests run and shared by them. It outlives each Wiring, so what a
// test leaves connected or running on it would reach into the next one.
AppData *application = nullptr;

// The objects that the application object wires together, on a settings
// file in a scratch folder and a fresh global data store.
struct Wiring
{
    // `prepare` writes the settings file before the store opens it.
    explicit Wiring(const QStringList &ports = {QStringLiteral("ttyO1")},
                    const std::function<bool(const QString &file)> &prepare = {})
        : previous(QDir::currentPath())
    {
        // The settings file is opened below by its bare name, so the scratch folder has to be the
        // working folder first. The folder to go back to was already read in the initialiser list.
        QDir::setCurrent(dir.path());
        release_share();
        if (prepare)
            QVERIFY(prepare(dir.filePath(QStringLiteral("program.ini"))));
        settings = std::make_unique<App::Settings>(QStringLiteral("program.ini"), true);
        settings->init();
        // Built from the bottom up: the manager takes the settings by reference, the data model
        // takes the manager, and the presenters take the model or the settings.
        // application->init() comes last because it is handed the finished objects.
        pm = std::make_unique<TestPresentationManager>(*settings);
        settings->setPM(pm.get());
        model = std::make_unique<Model::DataModel>(pm.get());
        unit = new App::ConfigureUnitPresenter(model.get(), *settings);
        pm->registerConfigureUnitPresenter(unit);
        shell = new TestShell(*settings);
        pm->registerShellPresenter(shell);
        serialPorts = new App::SerialPortsSettingsPresenter(*settings);
        // The ports are given before init(), so that the presenter starts from the test's list and
        // not from the serial ports of the machine that runs it.
        serialPorts->setAvailablePorts(ports);
        serialPorts->init();
        pm->registerSerialPortsSettingsPresenter(serialPorts);
        application->init(pm.get(), model.get(), settings.get());
    }
    ~Wiring()
    {
        // Drops what is connected to the application object's own signals. It lives on after this
        // wiring, and a connection left here would add up with those that the next init() makes.
        QObject::disconnect(application, nullptr, nullptr, nullptr);
        // A timer that fired after the resets below would work on a deleted data model, so both
        // are stopped first. The watchdog timer may be null here, hence its check.
        application->pollTimer()->stop();
        if (application->watchdogTimer())
            application->watchdogTimer()->stop();
        // The reverse of construction, as the model still points to the manager and the manager's
        // presenters refer to the settings. Doing it by hand, instead of leaving it to the
        // members, makes sure the objects are gone before the data store is released.
        model.reset();
        pm.reset();
        settings.reset();
        release_share();
        QDir::setCurrent(previous);
    }

    // Declared first and so destroyed last: the folder is removed only after the destructor has
    // closed the settings and moved the working folder out of it.
    QTemporaryDir dir;
    QString previous;
    std::unique_ptr<App::Settings> settings;
    std::unique_ptr<TestPresentationManager> pm;
    std::unique_ptr<Model::DataModel> model;
    // The three plain pointers below dangle once pm is reset. The destructor therefore uses none
    // of them, and a test must not keep one beyond its Wiring.
    App::ConfigureUnitPresenter *unit;         // owned by pm
    TestShell *shell;                          // owned by pm
    App::SerialPortsSettingsPresenter *serialPorts; // owned by pm
};

// This and the next two helpers return a copy of the record at the time of the call. A test has to
// read again after a change; a copy taken earlier serves as the "before" to compare with.
SerialPortRecord serialPortRecord()
{
    SerialPortRecord record;
    GblDataReadSerialPortRecord(&record);
    return record;
}

CommCardRecord commCard(unsigned card)
{
    CommCardRecord record;
    GblDataReadCommCardRecord(&record, card);
    return record;
}

SystemInfoRecord systemInfo()
{
    SystemInfoRecord record;
    GblDataReadSystemInfoRecord(&record);
    return record;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data fills
// the table for the slot of the same name. There is no init() or cleanup(): a test that needs the
// program's objects makes its own Wiring. The application object, the buzzer and AppData's static
// test state carry over from test to test.
class tst_AppData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void identity();
    // Address and speed go to the port that the presenter's port name
    // names, whatever label the user gave it.
    void serialPortRelays_data();
    void serialPortRelays();
    // The record follows what the store holds for a port, whoever stores
    // it; showing another port writes nothing.
    void serialPortRecordFollowsTheStore();
    // Remote-service commands go to card 1 when it has the option, else
    // card 0, else nowhere.
    void remoteServiceRelays_data();
    void remoteServiceRelays();
    void settingChanges_data();
    void settingChanges();
    // The unit's name and identity texts, in characters of two, three and
    // four bytes of UTF-8, show in Diagnostics' SYS Info as the settings
    // hold them.
    void identityTextsInSysInfo_data();
    void identityTextsInSysInfo();
    void statusModes_data();
    void statusModes();
    // Muted stays muted through status changes until the setting allows
    // sound again.
    void mutedBuzzer();
    void brightness_data();
    void brightness();
    // One LED thread per update, each deleted after it finished.
    void ledThreadsCleanedUp();
    void buzzerCadence();
    void initialRecords();
    // Expired alarms are cleared on their board unless their node is in
    // communication failure or they are communication events.
    void watchdog_data();
    void watchdog();
    // In test mode the first poll applies the record even when it was never
    // written; a sequential step clears the previous event first.
    void testModeEvents();
    // A logical id past the record's last block is skipped.
    void eventTestRecordBeyondLastBlock();
};

void tst_AppData::identity()
{
    // These are set by nothing in this test, so they must come from constructing AppData in
    // main(). initialRecords() expects the same version text in the component record, so a new
    // version changes both places.
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Morvast"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Vandrel"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("V01.400.01"));
}

void tst_AppData::serialPortRelays_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("speed");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("written"); // port index 0-3, -1 for nothing
    QTest::addColumn<int>("value");

    // The port index is the digit in the name less one: "ttyO3" is index 2. Case does not matter,
    // and of two names in one text the first counts, so "ttyO1ttyO3" goes to index 0.
    QTest::newRow("address, port 3") << "ttyO3" << "" << false << 17 << 2 << 17;
    QTest::newRow("address, lower case") << "ttyo2" << "" << false << 9 << 1 << 9;
    QTest::newRow("address, first match wins") << "ttyO1ttyO3" << "" << false << 5 << 0 << 5;
    QTest::newRow("address, unknown port") << "ttyS5" << "" << false << 5 << -1 << 0;
    // A speed index from the list is stored plus one: 0 becomes 1, 4 becomes 5 and 6 becomes 7.
    // The indexes 7 and -1 lie outside it and still write, namely the value 3.
    QTest::newRow("speed index 0") << "ttyO4" << "" << true << 0 << 3 << 1;
    QTest::newRow("speed index 6") << "ttyO4" << "" << true << 6 << 3 << 7;
    QTest::newRow("speed index 7") << "ttyO2" << "" << true << 7 << 1 << 3;
    QTest::newRow("speed index -1") << "ttyO2" << "" << true << -1 << 1 << 3;
    QTest::newRow("address, labelled port") << "ttyO2" << "Modbus" << false << 21 << 1 << 21;
    QTest::newRow("speed, port labelled as another") << "ttyO4" << "ttyO1" << true << 4 << 3 << 5;
    // With -1 in "written" no port matches in the comparison, so the 0 in the last column is not
    // looked at. The row asks that neither the fields nor the counter change.
    QTest::newRow("speed, unknown port") << "ttyUSB0" << "" << true << 2 << -1 << 0;
}

void tst_AppData::serialPortRelays()
{
    QFETCH(QString, port);
    QFETCH(QString, label);
    QFETCH(bool, speed);
    QFETCH(int, argument);
    QFETCH(int, written);
    QFETCH(int, value);

    Wiring w({port});
    w.serialPorts->setCurrentIndex(0);
    if (!label.isEmpty()) {
        // With a label the presenter's name() gives the label and no longer the port. The row with
        // "ttyO4" labelled "ttyO1" shows the difference: the relay must write index 3, where going
        // by the label would write index 0.
        w.settings->setCustomLabel(w.serialPorts->customLabelGroup(), qMakePair(port, QVariant(label)));
        QCOMPARE(w.serialPorts->name(), label);
    }
    // Taken after the port is selected and labelled, so that the counter difference below belongs
    // to the relay call alone.
    const SerialPortRecord before = serialPortRecord();
    if (speed)
        application->SerialPortcurrentBaudRateSetting(argument);
    else
        application->SerialPortCommAddressSetting(argument);

    const SerialPortRecord record = serialPortRecord();
    // One relay call is one write of the record, which moves the counter by one; an unknown port
    // moves it by none. The cast keeps the comparison right when a 16-bit counter wraps from 65535
    // to 0.
    QCOMPARE(record.counter, quint16(written < 0 ? before.counter : before.counter + 1));
    for (int i = 0; i < SerialPortRecord::NumPorts; ++i) {
        const quint16 stored = speed ? record.baudRate[i] : record.address[i];
        const quint16 earlier = speed ? before.baudRate[i] : before.address[i];
        // Only the addressed port may change; the others must keep their earlier value. The next
        // line checks that the field not asked for, speed for an address and address for a speed,
        // stays as it was on all ports.
        QCOMPARE(int(stored), i == written ? value : int(earlier));
        QCOMPARE(speed ? record.address[i] : record.baudRate[i], speed ? before.address[i] : before.baudRate[i]);
    }
}

void tst_AppData::serialPortRecordFollowsTheStore()
{
    Wiring w({QStringLiteral("ttyO1"), QStringLiteral("ttyO2")});
    w.shell->role = Pelmora::IShellPresenter::ServiceRole;
    w.serialPorts->setCurrentIndex(1);
    w.serialPorts->setCurrentCommAddress(21);
    // The setter takes a position in the list of speeds. Looking it up by its text keeps the test
    // independent of the list's order; the record then holds 6 for 57600.
    w.serialPorts->setCurrentBaudRate(w.serialPorts->baudRates().indexOf(QStringLiteral("57600")));
    SerialPortRecord record = serialPortRecord();
    QCOMPARE(int(record.address[1]), 21);
    QCOMPARE(int(record.baudRate[1]), 6);

    // The store's value, as an import writes it.
    w.settings->setValue(QStringLiteral("ttyO1"), QStringLiteral("commAddress"), 33);
    // The presenter still shows port index 1 while the value is stored under "ttyO1". The record
    // must change at index 0, which shows that the stored key decides and not the port on show.
    record = serialPortRecord();
    QCOMPARE(int(record.address[0]), 33);

    const SerialPortRecord before = serialPortRecord();
    w.shell->role = Pelmora::IShellPresenter::ObserverRole;
    // Going to the other port and back changes the shown address and speed twice. If that were
    // taken for a stored change, the record would be written again and its counter would move.
    w.serialPorts->setCurrentIndex(0);
    w.serialPorts->setCurrentIndex(1);
    QCOMPARE(serialPortRecord().counter, before.counter);
}

void tst_AppData::remoteServiceRelays_data()
{
    QTest::addColumn<bool>("card0");
    QTest::addColumn<bool>("card1");
    QTest::addColumn<int>("target");
    QTest::newRow("both cards") << true << true << 1;
    QTest::newRow("card 0 only") << true << false << 0;
    QTest::newRow("card 1 only") << false << true << 1;
    QTest::newRow("neither") << false << false << -1;
}

void tst_AppData::remoteServiceRelays()
{
    QFETCH(bool, card0);
    QFETCH(bool, card1);
    QFETCH(int, target);

    Wiring w;
    for (unsigned card : {0u, 1u}) {
        CommCardRecord record = commCard(card);
        // The relays choose their card by this flag, so both cards' records are written before the
        // signals go out. Read, change and write keeps the rest of the record as the store has it.
        record.orsanaCfgEnable = (card == 0 ? card0 : card1) ? 1 : 0;
        GblDataWriteCommCardRecord(&record, card);
    }
    // Through the data model's signals, as the program wires them.
    Q_EMIT w.model->orsanaManualCallStart();
    Q_EMIT w.model->orsanaResetDataStart();
    Q_EMIT w.model->orsanaResetDelayedCallStart();
    Q_EMIT w.model->orsanaServiceModeResetStart(1);
    // The interval is the one command here that carries a number to be stored, so its field is
    // compared with 90 below, where the other four fields are compared with 1.
    Q_EMIT w.model->orsanaIntervalValueChanged(90);

    for (unsigned card : {0u, 1u}) {
        const CommCardRecord record = commCard(card);
        // With a target of -1 neither card is hit, and both must still hold zeros. This works
        // because Wiring starts from a fresh store, so a command left by an earlier row cannot
        // show up here.
        const bool hit = int(card) == target;
        QCOMPARE(record.orsanaManualCallSet, quint16(hit ? 1 : 0));
        QCOMPARE(record.orsanaResetOrsanaSet, quint16(hit ? 1 : 0));
        QCOMPARE(record.orsanaResetDelaySet, quint16(hit ? 1 : 0));
        QCOMPARE(record.orsanaSvcModeEnableSet, quint16(hit ? 1 : 0));
        QCOMPARE(record.orsanaCallIntervalSet, quint16(hit ? 90 : 0));
    }
}

void tst_AppData::settingChanges_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("field"); // which text of the system record
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("unit name") << int(Pelmora::ISettings::UnitName) << "Unit 7" << QByteArray("model")
                               << QByteArray("Unit 7");
    QTest::newRow("site") << int(Pelmora::ISettings::LocationId) << "Hall B" << QByteArray("siteId")
                          << QByteArray("Hall B");
    // A text longer than the 29 bytes its field keeps is refused: the
    // record keeps what it held.
    QTest::newRow("model number of 36 bytes")
            << int(Pelmora::ISettings::ModelNumber) << "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" << QByteArray("modelNumber")
            << QByteArray();
    QTest::newRow("serial number") << int(Pelmora::ISettings::SerialNumber) << "SN-1" << QByteArray("serialNumber")
                                   << QByteArray("SN-1");
    // A new model number's rating reaches the record with it, not at the
    // next start.
    QTest::newRow("kVA rating") << int(Pelmora::ISettings::KvaRating) << "300" << QByteArray("kvaRating")
                                << QByteArray("300");
    // The limit counts bytes of UTF-8, not characters. This tag has 27 plain characters and one of
    // two bytes, 29 in all, and is taken. The next one has 28 and the same last character, 30
    // bytes, and is refused, although it is only 29 characters long.
    QTest::newRow("tag of 29 bytes, the last two one character")
            << int(Pelmora::ISettings::TagNumber) << QString(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0") + QChar(0x00e9))
            << QByteArray("tagId") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ0\xc3\xa9");
    QTest::newRow("tag of 30 bytes") << int(Pelmora::ISettings::TagNumber)
                                     << QString(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ01") + QChar(0x00e9))
                                     << QByteArray("tagId") << QByteArray();
}

void tst_AppData::settingChanges()
{
    QFETCH(int, setting);
    QFETCH(QString, value);
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, expected);

    Wiring w;
    // The value is stored after the start, so a text found in the record came through the change
    // and not from the records written at start-up.
    application->start();
    w.settings->setSettingValue(setting, value);
    const SystemInfoRecord info = systemInfo();
    // The "field" column of the data rows has to be one of these keys: value() gives an empty text
    // for an unknown key, and empty is also what the rows with a refused text expect.
    const QHash<QByteArray, QByteArray> texts{
        {"model", recordText(info.model)},         {"siteId", recordText(info.siteId)},
        {"modelNumber", recordText(info.modelNumber)}, {"serialNumber", recordText(info.serialNumber)},
        {"tagId", recordText(info.tagId)},         {"kvaRating", recordText(info.kvaRating)},
    };
    QCOMPARE(texts.value(field), expected);
}

void tst_AppData::identityTextsInSysInfo_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("row"); // of SYS Info
    QTest::addColumn<QString>("value");

    // One character of four bytes in UTF-8, and two units in a QString. It makes the tag row below
    // come out at the limit: 12 characters of two bytes, one of one byte and this one are 24 + 1 +
    // 4 = 29 bytes.
    const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80");
    QTest::newRow("unit name") << int(Pelmora::ISettings::UnitName) << 0
                               << QStringLiteral("Usin\u00e9 \u20ac") + emoji;
    QTest::newRow("model number") << int(Pelmora::ISettings::ModelNumber) << 2
                                  << QStringLiteral("\u00c5-300 \u2126");
    QTest::newRow("serial number") << int(Pelmora::ISettings::SerialNumber) << 3 << emoji + QStringLiteral("-7");
    QTest::newRow("site") << int(Pelmora::ISettings::LocationId) << 4 << QStringLiteral("Salle \u00e0 \u2192 nord");
    // 29 bytes, the room's whole: the last character takes its last four.
    QTest::newRow("tag filling its room") << int(Pelmora::ISettings::TagNumber) << 5
                                          << QStringLiteral("\u00e9").repeated(12) + QStringLiteral("a") + emoji;
}

void tst_AppData::identityTextsInSysInfo()
{
    QFETCH(int, setting);
    QFETCH(int, row);
    QFETCH(QString, value);

    Wiring w;
    application->start();
    QVERIFY(w.settings->setSettingValue(setting, value));
    QCOMPARE(w.settings->settingValue(setting).toString(), value);
    auto *diagnostics = new App::DiagnosticsPresenter(w.model.get(), w.settings.get());
    w.pm->registerDiagnosticsPresenter(diagnostics);
    diagnostics->init();
    // The page is picked by its position in the list. The title check below confirms that 14 is
    // SYS INFO, so a list that has shifted fails there and not with a puzzling text mismatch.
    diagnostics->setSelectedItem(14);
    QAbstractItemModel *sysInfo = diagnostics->model();
    QVERIFY(sysInfo);
    QCOMPARE(diagnostics->title(), QStringLiteral("SYS INFO"));
    // Its 5 s refresh, at once.
    QVERIFY(QMetaObject::invokeMethod(sysInfo, "refresh"));
    QCOMPARE(sysInfo->data(sysInfo->index(row, 1)).toString(), value);
}

void tst_AppData::statusModes_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("buzzer");
    QTest::addColumn<int>("led");
    QTest::newRow("normal") << int(Shell::StatusNormal) << int(Buzzer::Off) << 0;
    QTest::newRow("warning") << int(Shell::StatusWarning) << int(Buzzer::Pulsing) << 1;
    QTest::newRow("critical") << int(Shell::StatusCritical) << int(Buzzer::Continuous) << 2;
    // 9 is no state of the shell. The two functions treat an unknown state like a critical one, so
    // the fallback is the loud side and not silence.
    QTest::newRow("unknown") << 9 << int(Buzzer::Continuous) << 2;
}

void tst_AppData::statusModes()
{
    QFETCH(int, state);
    QFETCH(int, buzzer);
    QFETCH(int, led);
    QCOMPARE(AppData::buzzerModeForStatus(state), buzzer);
    QCOMPARE(AppData::ledModeForStatus(state), led);
    if (state > Shell::StatusCritical)
        return; // not a state the shell can hold

    Wiring w;
    // Option 1 lets the buzzer sound; with option 0 it would stay Muted whatever the status, as
    // mutedBuzzer() shows. It is set before the start so that the mode below follows the status
    // alone.
    w.settings->setSettingValue(Pelmora::ISettings::AudibleAlarm, w.settings->optionsForSetting(Pelmora::ISettings::AudibleAlarm).value(1));
    application->start();
    // Made after start(), so the count of one below covers only the status change that follows.
    QSignalSpy leds(application, &AppData::ledUpdateStarted);
    // The state is set before the signal goes out, because the application reads the shell's state
    // when it is told of the change. The other way round it would act on the old state.
    w.shell->setStatusState(Shell::StatusState(state));
    Q_EMIT w.shell->statusMessagesChanged();
    QCOMPARE(leds.count(), 1);
    QCOMPARE(leds.at(0).at(0).toInt(), led);
    QCOMPARE(Buzzer::instance().mode(), buzzer);
}

void tst_AppData::mutedBuzzer()
{
    Wiring w;
    const QStringList options = w.settings->optionsForSetting(Pelmora::ISettings::AudibleAlarm);
    QVERIFY(options.size() >= 2);
    application->start();
    w.settings->setSettingValue(Pelmora::ISettings::AudibleAlarm, options.at(0));
    QCOMPARE(Buzzer::instance().mode(), int(Buzzer::Muted));

    w.shell->setStatusState(Shell::StatusWarning);
    Q_EMIT w.shell->statusMessagesChanged();
    QCOMPARE(Buzzer::instance().mode(), int(Buzzer::Muted));

    // The warning arrived while the buzzer was muted. Pulsing, rather than Off, shows that the
    // mode is worked out anew from the present status when sound is allowed again.
    w.settings->setSettingValue(Pelmora::ISettings::AudibleAlarm, options.at(1));
    QCOMPARE(Buzzer::instance().mode(), int(Buzzer::Pulsing));
}

void tst_AppData::brightness_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // A percent sign after the number is ignored, so "80%" gives 80. A text without a number, or
    // an empty one, gives 0 and no error.
    QTest::newRow("percent") << "80%" << 80;
    QTest::newRow("plain") << "35" << 35;
    QTest::newRow("not a number") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_AppData::brightness()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(AppData::brightnessFromText(text), value);
}

void tst_AppData::ledThreadsCleanedUp()
{
    // Leak checking at exit reports a thread object that was never deleted.
    Wiring w;
    QSignalSpy started(application, &AppData::ledUpdateStarted);
    application->systemStatusUpdate();
    application->systemStatusUpdate();
    QCOMPARE(started.count(), 2);
    // Gives the two threads time to finish. Their deletion is deferred, so the next line runs the
    // deletions still queued while the test is active, instead of leaving them to a later event
    // loop.
    QTest::qWait(50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_AppData::buzzerCadence()
{
    Buzzer &buzzer = Buzzer::instance();
    buzzer.setMode(Buzzer::Continuous);
    // The output follows the mode with a delay, so it is polled for up to two seconds and not read
    // at once. Ending on Off leaves the shared buzzer silent for the tests that come after.
    QTRY_VERIFY_WITH_TIMEOUT(buzzer.output(), 2000);
    buzzer.setMode(Buzzer::Off);
    QTRY_VERIFY_WITH_TIMEOUT(!buzzer.output(), 2000);
}

void tst_AppData::initialRecords()
{
    // Texts longer than their fields, as an older program stored them: the
    // start-up records take what fits in whole characters.
    const QString tag = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ01") + QChar(0x00e9);
    // 15 characters of two bytes are 30 bytes. The record is expected to hold 14 of them, 28
    // bytes, and no half of a fifteenth. The tag above ends the same way: 28 plain bytes stay and
    // its two-byte last character is dropped whole.
    const QString message = QString(15, QChar(0x00e9));
    Wiring w({}, [&](const QString &file) {
        QTemporaryDir plainFolder;
        const QString plain = plainFolder.filePath(QStringLiteral("plain.ini"));
        {
            // The inner block matters: QSettings writes its file at the latest when it is
            // destroyed, so it has to be gone before readBytes() reads the plain file for
            // encryption.
            QSettings ini(plain, QSettings::IniFormat);
            ini.setValue(QStringLiteral("All/SettingsFormatVersion"), 4);
            ini.setValue(QStringLiteral("All/ModelNumber"), QString(40, QLatin1Char('M')));
            ini.setValue(QStringLiteral("All/TagNumber"), tag);
            ini.setValue(QStringLiteral("All/UnitName"), QStringLiteral("Hall 3 unit"));
            ini.setValue(QStringLiteral("All/KvaRating"), QStringLiteral("225"));
            ini.setValue(QStringLiteral("All/InputContactCustomer1String"), message);
        }
        return writeEncrypted(file, readBytes(plain));
    });
    // Shortening is for the records only; the setting itself keeps the 30-byte text it was loaded
    // with.
    QCOMPARE(w.settings->settingValue(Pelmora::ISettings::TagNumber).toString(), tag);
    // No start() was called here. What the record holds was written while Wiring set the objects
    // up, from the file that the function above prepared.
    const SystemInfoRecord info = systemInfo();
    QCOMPARE(recordText(info.modelNumber), QByteArray("M").repeated(29));
    QCOMPARE(recordText(info.tagId), QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ01"));
    QCOMPARE(recordText(info.kvaRating), QByteArray("225"));
    // The model type, until the unit name changes.
    QCOMPARE(recordText(info.model), w.settings->settingValue(Pelmora::ISettings::ModelType).toString().toUtf8());
    InputContactRecord contacts;
    GblDataReadInputContactRecord(&contacts);
    QCOMPARE(recordText(contacts.messages[8]), QString(14, QChar(0x00e9)).toUtf8());
    ComponentVersionRecord own;
    GblDataReadComponentVersionRecord(&own, 0);
    QCOMPARE(recordText(own.versions[0]), QByteArray("V01.400.01"));
}

namespace {

// Builds every board object and returns the board's object.
model::Mains *builtBoard(Wiring &w, int board)
{
    // board() is called here for its effect, and the results are dropped: it asks for the boards 0
    // to 22, processPendingBoards() then builds what is waiting, and only the last call returns a
    // finished object. After this a test may take further boards from the model directly.
    for (int b = 0; b < 23; ++b)
        w.model->board(b);
    w.model->processPendingBoards();
    return w.model->board(board);
}

bool isActive(const Model::AlarmEntries &entries, int node, int side, int code)
{
    for (int i = 0; i < entries.activeCount(); ++i) {
        // An alarm is told by node, side and event code. The slot is not compared, so the same
        // event on two slots of one side counts as one here.
        const Model::AlarmEntry *e = entries.activeAt(i);
        if (e->address == node && e->side == side && e->eventCode == code)
            return true;
    }
    return false;
}

} // namespace

void tst_AppData::watchdog_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("nodeStatus");
    QTest::addColumn<bool>("cleared");
    // Event 30 stands for an ordinary alarm, and only node status 2 protects it from being
    // cleared. Events 12 and 21 are kept for their code, although their node communicates.
    QTest::newRow("expired, node communicating") << 30 << 1 << true;
    QTest::newRow("expired, no communication yet") << 30 << 0 << true;
    QTest::newRow("expired, node in communication failure") << 30 << 2 << false;
    QTest::newRow("communication event") << 12 << 1 << false;
    QTest::newRow("firmware incompatible event") << 21 << 1 << false;
}

void tst_AppData::watchdog()
{
    QFETCH(int, code);
    QFETCH(int, nodeStatus);
    QFETCH(bool, cleared);

    Wiring w;
    model::Mains *board10 = builtBoard(w, 10);
    QVERIFY(board10);
    NodeStatusRecord node;
    GblDataReadNodeStatusRecord(&node, 26);
    // The watchdog looks up the status of the node that the alarm names, so the record written
    // here must be that of the entry's address, 26.
    node.communicationStatus = quint16(nodeStatus);
    GblDataWriteNodeStatusRecord(&node, 26);

    // Panel module 3, side B: board 10.
    Model::AlarmEntry entry;
    entry.time = QDateTime::currentDateTime();
    // The node and side have to fit the board object passed along. The pairs used in this file
    // follow board = 5 + 2 x (node - 24) + side: node 26, side 1 is 5 + 4 + 1 = 10, and node 25,
    // side 0 is board 7.
    entry.address = 26;
    entry.side = 1;
    entry.slot = 0;
    entry.eventCode = code;
    QVERIFY(Model::applyBoardAlarm(w.model.get(), entry, board10, true));
    Model::AlarmEntries &entries = w.model->alarmEntries();
    QCOMPARE(entries.activeCount(), 1);
    // Puts the expiry one second into the past instead of waiting for it. The list hands out
    // constant entries, hence the cast; index 0 is this alarm because the count was just checked
    // to be 1.
    const_cast<Model::AlarmEntry *>(entries.activeAt(0))->expiry = QDateTime::currentDateTime().addSecs(-1);

    application->mcpWatchdog();
    QCOMPARE(!isActive(entries, 26, 1, code), cleared);

    // In service mode the watchdog leaves everything.
    if (!cleared)
        return;
    // Reached only by the rows whose alarm was cleared, so the list is empty and the alarm raised
    // again is at index 0 once more. It has expired just as before; the service mode is the one
    // difference.
    w.model->setServiceMode(true);
    QVERIFY(Model::applyBoardAlarm(w.model.get(), entry, board10, true));
    const_cast<Model::AlarmEntry *>(entries.activeAt(0))->expiry = QDateTime::currentDateTime().addSecs(-1);
    application->mcpWatchdog();
    QVERIFY(isActive(entries, 26, 1, code));
}

void tst_AppData::testModeEvents()
{
    Wiring w;
    model::Mains *board5 = builtBoard(w, 5);
    model::Mains *board7 = w.model->board(7);
    QVERIFY(board5 && board7);
    SystemInfoRecord info = systemInfo();
    info.testModeActive = 1;
    GblDataWriteSystemInfoRecord(&info);

    // These are static and keep their values from earlier polls. A fresh store's record has
    // counter 0, so a last counter of 0xFFFF makes the first poll see a change; afterwards it
    // holds the 0 that was read.
    AppData::lastTestCounter = 0xFFFF;
    AppData::lastTestEvent = {};
    application->updateServiceMode();
    QVERIFY(w.model->serviceMode());
    QCOMPARE(AppData::lastTestCounter, quint16(0));

    // Sequential form: event 30 on board 5, then event 31 on board 7.
    const auto step = [](int component, int event) {
        auto record = std::make_unique<EventTestRecord>();
        // Starts from the stored record and writes it back through the store, so that the next
        // updateServiceMode() finds it newly written. Without such a write a poll applies nothing,
        // as the last part of this test checks.
        GblDataReadEventTestRecord(record.get());
        record->component = component;
        record->slot = 0;
        record->event = event;
        GblDataWriteEventTestRecord(record.get());
    };
    Model::AlarmEntries &entries = w.model->alarmEntries();
    step(5, 30);
    application->updateServiceMode();
    QVERIFY(isActive(entries, 24, 0, 30));
    step(7, 31);
    application->updateServiceMode();
    QVERIFY(!isActive(entries, 24, 0, 30));
    QVERIFY(isActive(entries, 25, 0, 31));
    // An unchanged record is not applied again.
    const int before = entries.activeCount();
    application->updateServiceMode();
    QCOMPARE(entries.activeCount(), before);

    info.testModeActive = 0;
    // Test mode is read from this record at each poll, so the model leaves service mode only with
    // the updateServiceMode() that follows, not with the write.
    GblDataWriteSystemInfoRecord(&info);
    application->updateServiceMode();
    QVERIFY(!w.model->serviceMode());
}

void tst_AppData::eventTestRecordBeyondLastBlock()
{
    Wiring w;
    model::Mains *subfeed = builtBoard(w, 17);
    QVERIFY(subfeed);
    // Set by hand, so that board 17 is handled as a subfeed module whatever the default
    // configuration made of it.
    subfeed->panelBoard = false;
    BoardEnableRecord enable;
    GblDataReadBoardEnableRecord(&enable, 17);
    enable.boardEnabled = 1;
    // The bad id stands before the good one on purpose. Only code that passes over 40 and goes on
    // reaches id 3; code that stopped there would leave the board's flag unset.
    enable.logicalIdMap[1] = 40; // past the last block
    enable.logicalIdMap[2] = 3;
    GblDataWriteBoardEnableRecord(&enable, 17);

    auto record = std::make_unique<EventTestRecord>();
    // The flag is set in the block of logical id 3, the id that map entry 2 holds, and it must
    // come out as the board's epoShutdownFlag. The record is applied directly, so neither test
    // mode nor the stored record plays a part.
    QVERIFY(record->setFlag(EventTestRecord::subfeedBlock(3), 2, true));
    application->applyEventTestRecord(*record);
    QVERIFY(subfeed->epoShutdownFlag);
}

int main(int argc, char *argv[])
{
    // The application object has to exist before the tests, which reach it through the global
    // pointer. Being declared first, it is also destroyed after the test object.
    AppData app(argc, argv);
    application = &app;
    tst_AppData tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_appdata.moc"

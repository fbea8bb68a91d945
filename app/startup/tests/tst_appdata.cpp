// The application object's relays, buzzer and LED. The object is the
// process's QApplication, so this test has its own main().

#include <appdata.h>
#include <buzzer.h>
#include <coretestdoubles.h>
#include <datamodel.h>
#include <gbldata.h>
#include <recordtext.h>
#include <serialportssettingspresenter.h>
#include <settings.h>

#include <QtTest>

#include <memory>

using App::AppData;
using App::Buzzer;
using Shell = Pelmora::IShellPresenter;

namespace {

AppData *application = nullptr;

// The objects that the application object wires together, on a settings
// file in a scratch folder and a fresh global data store.
struct Wiring
{
    explicit Wiring(const QStringList &ports = {QStringLiteral("ttyO1")})
        : previous(QDir::currentPath())
    {
        QDir::setCurrent(dir.path());
        release_share();
        settings = std::make_unique<App::Settings>(QStringLiteral("program.ini"), true);
        settings->init();
        pm = std::make_unique<TestPresentationManager>(*settings);
        settings->setPM(pm.get());
        model = std::make_unique<Model::DataModel>(pm.get());
        shell = new TestShell(*settings);
        pm->registerShellPresenter(shell);
        serialPorts = new App::SerialPortsSettingsPresenter(*settings);
        serialPorts->setAvailablePorts(ports);
        serialPorts->init();
        pm->registerSerialPortsSettingsPresenter(serialPorts);
        application->init(pm.get(), model.get(), settings.get());
    }
    ~Wiring()
    {
        QObject::disconnect(application, nullptr, nullptr, nullptr);
        application->pollTimer()->stop();
        if (application->watchdogTimer())
            application->watchdogTimer()->stop();
        model.reset();
        pm.reset();
        settings.reset();
        release_share();
        QDir::setCurrent(previous);
    }

    QTemporaryDir dir;
    QString previous;
    std::unique_ptr<App::Settings> settings;
    std::unique_ptr<TestPresentationManager> pm;
    std::unique_ptr<Model::DataModel> model;
    TestShell *shell;                          // owned by pm
    App::SerialPortsSettingsPresenter *serialPorts; // owned by pm
};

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

class tst_AppData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void identity();
    // Address and speed go to the port that the presenter's name names.
    void serialPortRelays_data();
    void serialPortRelays();
    // Remote-service commands go to card 1 when it has the option, else
    // card 0, else nowhere.
    void remoteServiceRelays_data();
    void remoteServiceRelays();
    void settingChanges_data();
    void settingChanges();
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
};

void tst_AppData::identity()
{
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Morvast"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Vandrel"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("V01.400.01"));
}

void tst_AppData::serialPortRelays_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("speed");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("written"); // port index 0-3, -1 for nothing
    QTest::addColumn<int>("value");

    QTest::newRow("address, port 3") << "ttyO3" << false << 17 << 2 << 17;
    QTest::newRow("address, lower case") << "ttyo2" << false << 9 << 1 << 9;
    QTest::newRow("address, first match wins") << "ttyO1ttyO3" << false << 5 << 0 << 5;
    QTest::newRow("address, unknown port") << "ttyS5" << false << 5 << -1 << 0;
    QTest::newRow("speed index 0") << "ttyO4" << true << 0 << 3 << 1;
    QTest::newRow("speed index 6") << "ttyO4" << true << 6 << 3 << 7;
    QTest::newRow("speed index 7") << "ttyO2" << true << 7 << 1 << 3;
    QTest::newRow("speed index -1") << "ttyO2" << true << -1 << 1 << 3;
    QTest::newRow("speed, unknown port") << "ttyUSB0" << true << 2 << -1 << 0;
}

void tst_AppData::serialPortRelays()
{
    QFETCH(QString, port);
    QFETCH(bool, speed);
    QFETCH(int, argument);
    QFETCH(int, written);
    QFETCH(int, value);

    Wiring w({port});
    w.serialPorts->setCurrentIndex(0);
    const SerialPortRecord before = serialPortRecord();
    if (speed)
        application->SerialPortcurrentBaudRateSetting(argument);
    else
        application->SerialPortCommAddressSetting(argument);

    const SerialPortRecord record = serialPortRecord();
    QCOMPARE(record.counter, quint16(written < 0 ? before.counter : before.counter + 1));
    for (int i = 0; i < SerialPortRecord::NumPorts; ++i) {
        const quint16 stored = speed ? record.baudRate[i] : record.address[i];
        const quint16 earlier = speed ? before.baudRate[i] : before.address[i];
        QCOMPARE(int(stored), i == written ? value : int(earlier));
        QCOMPARE(speed ? record.address[i] : record.baudRate[i], speed ? before.address[i] : before.baudRate[i]);
    }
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
        record.orsanaCfgEnable = (card == 0 ? card0 : card1) ? 1 : 0;
        GblDataWriteCommCardRecord(&record, card);
    }
    // Through the data model's signals, as the program wires them.
    Q_EMIT w.model->orsanaManualCallStart();
    Q_EMIT w.model->orsanaResetDataStart();
    Q_EMIT w.model->orsanaResetDelayedCallStart();
    Q_EMIT w.model->orsanaServiceModeResetStart(1);
    Q_EMIT w.model->orsanaIntervalValueChanged(90);

    for (unsigned card : {0u, 1u}) {
        const CommCardRecord record = commCard(card);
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
    QTest::newRow("model number cut to 29 bytes")
            << int(Pelmora::ISettings::ModelNumber) << "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" << QByteArray("modelNumber")
            << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ012");
    QTest::newRow("serial number") << int(Pelmora::ISettings::SerialNumber) << "SN-1" << QByteArray("serialNumber")
                                   << QByteArray("SN-1");
    QTest::newRow("tag, multi-byte cut") << int(Pelmora::ISettings::TagNumber)
                                         << QString(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ01") + QChar(0x00e9))
                                         << QByteArray("tagId") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ01\xc3");
}

void tst_AppData::settingChanges()
{
    QFETCH(int, setting);
    QFETCH(QString, value);
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, expected);

    Wiring w;
    application->start();
    w.settings->setSettingValue(setting, value);
    const SystemInfoRecord info = systemInfo();
    const QHash<QByteArray, QByteArray> texts{
        {"model", recordText(info.model)},         {"siteId", recordText(info.siteId)},
        {"modelNumber", recordText(info.modelNumber)}, {"serialNumber", recordText(info.serialNumber)},
        {"tagId", recordText(info.tagId)},
    };
    QCOMPARE(texts.value(field), expected);
}

void tst_AppData::statusModes_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("buzzer");
    QTest::addColumn<int>("led");
    QTest::newRow("normal") << int(Shell::StatusNormal) << int(Buzzer::Off) << 0;
    QTest::newRow("warning") << int(Shell::StatusWarning) << int(Buzzer::Pulsing) << 1;
    QTest::newRow("critical") << int(Shell::StatusCritical) << int(Buzzer::Continuous) << 2;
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
    w.settings->setSettingValue(Pelmora::ISettings::AudibleAlarm, w.settings->optionsForSetting(Pelmora::ISettings::AudibleAlarm).value(1));
    application->start();
    QSignalSpy leds(application, &AppData::ledUpdateStarted);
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

    w.settings->setSettingValue(Pelmora::ISettings::AudibleAlarm, options.at(1));
    QCOMPARE(Buzzer::instance().mode(), int(Buzzer::Pulsing));
}

void tst_AppData::brightness_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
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
    QTest::qWait(50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_AppData::buzzerCadence()
{
    Buzzer &buzzer = Buzzer::instance();
    buzzer.setMode(Buzzer::Continuous);
    QTRY_VERIFY_WITH_TIMEOUT(buzzer.output(), 2000);
    buzzer.setMode(Buzzer::Off);
    QTRY_VERIFY_WITH_TIMEOUT(!buzzer.output(), 2000);
}

void tst_AppData::initialRecords()
{
    Wiring w;
    const SystemInfoRecord info = systemInfo();
    QCOMPARE(recordText(info.modelNumber), w.settings->settingValue(Pelmora::ISettings::ModelNumber).toString().toUtf8().left(29));
    ComponentVersionRecord own;
    GblDataReadComponentVersionRecord(&own, 0);
    QCOMPARE(recordText(own.versions[0]), QByteArray("V01.400.01"));
}

int main(int argc, char *argv[])
{
    AppData app(argc, argv);
    application = &app;
    tst_AppData tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_appdata.moc"

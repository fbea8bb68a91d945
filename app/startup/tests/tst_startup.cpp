// The real start-up in a scratch folder, inspected, then shut down. The
// application object is the process's only QApplication, so this test has
// its own main().

#include "runtimefolder.h"
#include "startup.h"

#include <about.h>
#include <appdata.h>
#include <apppresentationmanager.h>
#include <buzzer.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <gbldata.h>
#include <iformatssettings.h>
#include <recordtext.h>
#include <serialportssettingspresenter.h>
#include <settings.h>
#include <settingsfixture.h>
#include <statuspresenter.h>
#include <systemoperationspresenter.h>

#include <QProcess>
#include <QQmlContext>
#include <QQuickView>
#include <QScreen>
#include <QtTest>

#include <cstdio>

#include <unistd.h>

using App::Program;
using Unit = App::ConfigureUnitPresenter;
using Board = App::ConfigureUnitPresenter::UnitBoards;

namespace {

QStringList shutDownOrder;

// What start-up reports, collected before Qt Test installs its own handler.
const char plantedWarning[] = "planted before start-up";
QStringList startWarnings;
QtMessageHandler defaultHandler = nullptr;

void collectStartWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        startWarnings << message;
    defaultHandler(type, context, message);
}

// What the start-up logs at debug level and prints to standard output.
QStringList startDebugLines;
QByteArray startOutput;
QtMessageHandler previousHandler = nullptr;
Q_LOGGING_CATEGORY(lcPlanted, "vce.test.planted")

void collectDebugLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg)
        startDebugLines << QStringLiteral("%1: %2").arg(QLatin1String(context.category), message);
    if (previousHandler)
        previousHandler(type, context, message);
}

// Runs the start-up with its debug lines collected and its standard output
// captured (and passed on afterwards).
Program startCollected(int argc, char *argv[])
{
    previousHandler = qInstallMessageHandler(collectDebugLines);
    // Planted: shows that the collector sees a debug line of a category
    // that leaves debug output on.
    qCDebug(lcPlanted) << "planted";
    QTemporaryFile capture;
    const bool captured = capture.open();
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    if (captured)
        dup2(capture.handle(), STDOUT_FILENO);
    Program program = App::startUp(argc, argv);
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    qInstallMessageHandler(previousHandler);
    if (captured) {
        capture.seek(0);
        startOutput = capture.readAll();
        std::fwrite(startOutput.constData(), 1, size_t(startOutput.size()), stdout);
    }
    return program;
}

// The unit this test starts with: input 1 enabled, panel board 1A with logical id 7, panel
// board 1B disabled, subfeed module 1 as a panel board (its mains breaker
// enabled, id 21: held beyond its range of 0 to 2, as an older file may),
// subfeed module 2 with breakers 1 and 3 enabled (ids 11
// and 13) and breaker 2 disabled.
bool writeFixtureSettings(const QString &file)
{
    QTemporaryDir dir;
    const QString plain = dir.path() + QStringLiteral("/plain.ini");
    {
        QSettings ini(plain, QSettings::IniFormat);
        const auto put = [&ini](Board board, int setting, const QVariant &value) {
            ini.setValue(Unit::settingGroup(board, setting) + QLatin1Char('/') + Unit::settingKey(setting), value);
        };
        const auto breakerOffset = [](Board board, int slot) {
            return board >= Board::START_SFM ? (slot == 0 ? 3689 : 3727 + 37 * (slot - 1)) : 37 * slot + 1;
        };
        ini.setValue(QStringLiteral("All/SettingsFormatVersion"), 4);
        ini.setValue(QStringLiteral("All/ModelNumber"), QStringLiteral("MODEL-0123456789-0123456789-0123456789"));
        ini.setValue(QStringLiteral("All/SerialNumber"), QStringLiteral("SN 42"));
        ini.setValue(QStringLiteral("ttyO1/baudRate"), QStringLiteral("57600"));
        ini.setValue(QStringLiteral("ttyO2/dataBits"), QStringLiteral("7"));
        put(Board(1), Unit::Enabled, QStringLiteral("Yes"));
        put(Board(5), Unit::Enabled, QStringLiteral("Yes"));
        put(Board(5), Unit::LogicalPanelID, 7);
        put(Board(6), Unit::Enabled, QStringLiteral("No"));
        put(Board(17), Unit::Enabled, QStringLiteral("Yes"));
        put(Board(17), breakerOffset(Board(17), 0) + Unit::BreakerEnabled, QStringLiteral("Yes"));
        put(Board(17), breakerOffset(Board(17), 0) + Unit::LogicalBreakerID, 21);
        put(Board(18), Unit::Enabled, QStringLiteral("Yes"));
        put(Board(18), breakerOffset(Board(18), 0) + Unit::BreakerEnabled, QStringLiteral("No"));
        for (int slot = 1; slot <= 3; ++slot) {
            put(Board(18), breakerOffset(Board(18), slot) + Unit::BreakerEnabled,
                slot == 2 ? QStringLiteral("No") : QStringLiteral("Yes"));
            put(Board(18), breakerOffset(Board(18), slot) + Unit::LogicalBreakerID, 10 + slot);
        }
    }
    return writeEncrypted(file, readBytes(plain));
}

} // namespace

class tst_Startup : public QObject
{
    Q_OBJECT
public:
    explicit tst_Startup(Program &program)
        : p(program)
    {
    }

private Q_SLOTS:
    void presenters();
    void nodeRecords();
    void boardRecords_data();
    void boardRecords();
    void identityRecords();
    void viewContext();
    // Start-up reports nothing; the collector saw the warning planted
    // before it.
    void startsWithoutWarnings();
    // The stored-nothing display choices resolve to what is shipped and
    // offered: the skin is listed and loaded, dates have a listed format,
    // the zone's country is listed.
    void displayDefaultsResolve();
    void timersRunAfterStart();
    // The serial screen lists the unit's ports, never this computer's; the
    // stored values and every later change stay on the port objects without
    // a device being opened, and each port's address and rate reach the
    // serial port record.
    void serialPortsAreTheUnits();
    // A start, and the settings every first run stores, log no debug line
    // (each category's debug output is off by default); the start prints no
    // progress line of the update machine.
    void quietStart();
    // The pipe that carries caught signals to the event loop stays with
    // the program: no program it starts (the archiver) holds its ends.
    void childrenHoldNoSignalPipe();

private:
    Program &p;
};

void tst_Startup::presenters()
{
    QVERIFY(p.manager->checkPresenters());
    const auto &all = p.manager->presenters();
    QCOMPARE(all.size(), 54);
    // Rows 32 and 41: two objects, the second in the slot.
    auto *first = qobject_cast<App::SystemOperationsPresenter *>(all.at(31));
    auto *second = qobject_cast<App::SystemOperationsPresenter *>(all.at(40));
    QVERIFY(first && second && first != second);
    QCOMPARE(p.manager->property("systemOperations").value<QObject *>(), second);
    QVERIFY(p.manager->statusPresenter());
    QCOMPARE(all.at(52), static_cast<Pelmora::IPresenter *>(p.manager->statusPresenter()));
}

void tst_Startup::nodeRecords()
{
    for (unsigned node = 0; node < 64; ++node) {
        NodeStatusRecord record;
        GblDataReadNodeStatusRecord(&record, node);
        QCOMPARE(record.communicationStatus, quint16(1));
        QVERIFY(record.communicationFailureTime > 0);
        QCOMPARE(record.counter, quint16(1));
    }
}

void tst_Startup::boardRecords_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("enabled");
    QTest::addColumn<QList<int>>("map"); // the 13 entries

    const QList<int> none = QVector<int>(13, 0).toList();
    QList<int> panel = none;
    panel[0] = 7;
    QList<int> sfmPanel = none;
    sfmPanel[0] = 21;
    QList<int> sfmBreakers = none;
    sfmBreakers[1] = 11;
    sfmBreakers[3] = 13;
    QTest::newRow("input 1") << 1 << 1 << none;
    QTest::newRow("panel board with id") << 5 << 1 << panel;
    QTest::newRow("disabled panel board") << 6 << 0 << none;
    QTest::newRow("subfeed module as panel board") << 17 << 1 << sfmPanel;
    QTest::newRow("subfeed module breakers") << 18 << 1 << sfmBreakers;
}

void tst_Startup::boardRecords()
{
    QFETCH(int, board);
    QFETCH(int, enabled);
    QFETCH(QList<int>, map);

    BoardEnableRecord record;
    GblDataReadBoardEnableRecord(&record, unsigned(board));
    QCOMPARE(record.boardEnabled != 0, enabled != 0);
    QCOMPARE(record.configInitd, 1);
    QList<int> actual;
    for (quint8 id : record.logicalIdMap)
        actual << id;
    QCOMPARE(actual, map);
}

void tst_Startup::identityRecords()
{
    SystemInfoRecord info;
    GblDataReadSystemInfoRecord(&info);
    QCOMPARE(recordText(info.modelNumber), QByteArray("MODEL-0123456789-0123456789-0"));
    QCOMPARE(recordText(info.serialNumber), QByteArray("SN 42"));
    ComponentVersionRecord own;
    GblDataReadComponentVersionRecord(&own, 0);
    QCOMPARE(recordText(own.versions[0]), QByteArray("V01.400.01"));
    QCOMPARE(p.settings->settingValue(Pelmora::ISettings::UnitVersion).toString(), QStringLiteral("V01.400.01"));
    // Every board was enabled in the store from the board pass, all 22.
    for (unsigned board = 1; board <= 22; ++board) {
        BoardEnableRecord record;
        GblDataReadBoardEnableRecord(&record, board);
        QCOMPARE(record.configInitd, 1);
    }
}

void tst_Startup::viewContext()
{
    QQmlContext *context = p.view->rootContext();
    const QString skin = context->contextProperty(QStringLiteral("skinToUse")).toString();
    QCOMPARE(skin, p.settings->settingValue(Pelmora::ISettings::SkinName).toString());
    QVERIFY(!skin.isEmpty());
    QCOMPARE(context->contextProperty(QStringLiteral("Presentation")).value<QObject *>(), p.manager);
    QCOMPARE(context->contextProperty(QStringLiteral("Settings")).value<QObject *>(), p.settings);
    QCOMPARE(p.view->source(), QUrl(QStringLiteral("qrc:/Pelmora/main.qml")));
    QCOMPARE(p.view->resizeMode(), QQuickView::SizeRootObjectToView);
    QVERIFY(p.view->isVisible());
    // "Maximum", the one resolution offered, is the whole of the screen;
    // the content is scaled to it.
    QCOMPARE(p.settings->settingValue(Pelmora::ISettings::ScreenResolution).toString(), QStringLiteral("Maximum"));
    QVERIFY(p.view->screen());
    QCOMPARE(p.view->size(), p.view->screen()->availableGeometry().size());
}

void tst_Startup::startsWithoutWarnings()
{
    QCOMPARE(startWarnings.value(0), QString::fromLatin1(plantedWarning));
    QVERIFY2(startWarnings.size() == 1, qPrintable(startWarnings.mid(1).join(QLatin1Char('\n'))));
}

void tst_Startup::displayDefaultsResolve()
{
    const QString skin = p.settings->settingValue(Pelmora::ISettings::SkinName).toString();
    QCOMPARE(p.manager->skinName(), skin);
    QVERIFY2(p.settings->optionsForSetting(Pelmora::ISettings::SkinName).contains(skin), qPrintable(skin));

    const Pelmora::IFormatsSettings *formats = p.manager->formatsSettingsPresenter();
    QVERIFY(formats->dateFormat() >= 0);
    QVERIFY(!formats->dateFormatString().isEmpty());
    QVERIFY(!formats->formatDate(QDateTime::currentDateTime()).isEmpty());

    // The host's zone is offered as it is, whatever the zone list holds.
    const QString country = p.settings->settingValue(Pelmora::ISettings::TimeZoneCountry).toString();
    QVERIFY2(p.settings->optionsForSetting(Pelmora::ISettings::TimeZoneCountry).contains(country), qPrintable(country));
}

void tst_Startup::timersRunAfterStart()
{
    QVERIFY(p.app->pollTimer()->isActive());
    QCOMPARE(p.app->pollTimer()->interval(), 1000);
    QVERIFY(p.app->watchdogTimer()->isActive());
    QCOMPARE(p.app->watchdogTimer()->interval(), 5000);
    // The first poll copies component version record 0, which init wrote.
    QTRY_COMPARE_WITH_TIMEOUT(p.model->about()->versions[0][0]->value(), QStringLiteral("V01.400.01"), 3000);
}

void tst_Startup::serialPortsAreTheUnits()
{
    auto *serial = qobject_cast<App::SerialPortsSettingsPresenter *>(p.manager->serialPortsSettingsPresenter());
    QVERIFY(serial);
    const QAbstractItemModel *table = serial->serialPorts();
    QStringList names;
    QStringList locations;
    for (int row = 0; row < table->rowCount(); ++row) {
        names << table->index(row, 0).data().toString();
        locations << table->index(row, 1).data().toString();
    }
    QCOMPARE(names, QStringList({"ttyO1", "ttyO2", "ttyO3", "ttyO4"}));
    QCOMPARE(locations, QStringList({"/dev/ttyO1", "/dev/ttyO2", "/dev/ttyO3", "/dev/ttyO4"}));

    // Opening a port object's device either fails, which leaves the error
    // on it, or succeeds, and then it is open or has announced its close.
    const QList<QSerialPort *> ports = serial->findChildren<QSerialPort *>();
    QCOMPARE(ports.size(), 4);
    QStringList opened;
    for (QSerialPort *port : ports) {
        QVERIFY2(!port->isOpen() && port->error() == QSerialPort::NoError, qPrintable(port->portName()));
        QObject::connect(port, &QSerialPort::errorOccurred, port, [&opened, port](QSerialPort::SerialPortError error) {
            if (error != QSerialPort::NoError)
                opened << port->portName();
        });
        QObject::connect(port, &QIODevice::aboutToClose, port, [&opened, port] { opened << port->portName(); });
    }
    const auto portNamed = [&ports](const QString &name) -> QSerialPort * {
        for (QSerialPort *port : ports) {
            if (port->portName() == name)
                return port;
        }
        return nullptr;
    };
    // What the settings file holds is on the port objects.
    QCOMPARE(portNamed(QStringLiteral("ttyO1"))->baudRate(), 57600);
    QCOMPARE(portNamed(QStringLiteral("ttyO2"))->dataBits(), QSerialPort::Data7);

    // A change of every setting of every port, as the screen's Save makes it
    // for the service user, whose screen it is.
    QVERIFY(p.manager->shellPresenter()->login(QStringLiteral("9071")));
    QList<int> speeds;
    for (int row = 0; row < 4; ++row) {
        serial->setCurrentIndex(row);
        const int speed = (serial->currentBaudRate() + 1) % serial->baudRates().size();
        speeds << speed;
        serial->setCurrentBaudRate(speed);
        serial->setCurrentCommAddress(30 + row);
        serial->setCurrentType(1 - serial->currentType());
        // The first option, or the second when the first is current; the
        // "ttyO3" port has one of each.
        const auto other = [](int current, const QStringList &options) {
            return current == 0 ? qMin(1, options.size() - 1) : 0;
        };
        serial->setCurrentDataBits(other(serial->currentDataBits(), serial->dataBits()));
        serial->setCurrentFlowControl(other(serial->currentFlowControl(), serial->flowControl()));
        serial->setCurrentParity(other(serial->currentParity(), serial->parity()));
        serial->setCurrentStopBits(other(serial->currentStopBits(), serial->stopBits()));
        QCOMPARE(serial->currentBaudRate(), speed);
    }
    QCOMPARE(opened, QStringList());
    for (QSerialPort *port : ports)
        QVERIFY2(!port->isOpen() && port->error() == QSerialPort::NoError, qPrintable(port->portName()));

    SerialPortRecord record;
    GblDataReadSerialPortRecord(&record);
    for (int port = 0; port < 4; ++port) {
        QCOMPARE(int(record.baudRate[port]), speeds.at(port) + 1);
        QCOMPARE(int(record.address[port]), 30 + port);
    }
    p.manager->shellPresenter()->logout();
}

void tst_Startup::quietStart()
{
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        QSKIP("QT_LOGGING_RULES chooses the debug output");
    QCOMPARE(startDebugLines, QStringList{QStringLiteral("vce.test.planted: planted")});
    QVERIFY2(!startOutput.contains("Update SM progressed"), startOutput.constData());

    // A new model number or brightness (as every first run stores them, or a
    // service user) reaches the unit's records without a line in the log.
    QVERIFY(p.manager->shellPresenter()->login(QStringLiteral("9071")));
    startDebugLines.clear();
    previousHandler = qInstallMessageHandler(collectDebugLines);
    const QVariant model = p.settings->settingValue(Pelmora::ISettings::ModelNumber);
    const QVariant brightness = p.settings->settingValue(Pelmora::ISettings::ScreenBrightness);
    p.settings->setSettingValue(Pelmora::ISettings::ModelNumber, QStringLiteral("MODEL-9876543210"));
    p.settings->setSettingValue(Pelmora::ISettings::ScreenBrightness, brightness.toInt() == 50 ? 60 : 50);
    p.settings->setSettingValue(Pelmora::ISettings::ModelNumber, model);
    p.settings->setSettingValue(Pelmora::ISettings::ScreenBrightness, brightness);
    qInstallMessageHandler(previousHandler);
    p.manager->shellPresenter()->logout();
    QCOMPARE(startDebugLines, QStringList());
}

void tst_Startup::childrenHoldNoSignalPipe()
{
    App::catchTerminationSignals();
    QProcess child;
    // Every descriptor the child has, by what it leads to.
    child.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("for f in /proc/$$/fd/*; do readlink \"$f\"; done; exit 0")});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    const QByteArray held = child.readAllStandardOutput();
    QVERIFY2(held.contains("pipe:") || held.contains("/dev/"), held.constData());
    QVERIFY2(!held.contains("socket:"), held.constData());
}

int main(int argc, char *argv[])
{
    QTemporaryDir scratch;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(scratch.path());
    useRuntimeFolder(scratch.path());
    if (!writeFixtureSettings(QStringLiteral("qv6-ui.ini"))) {
        std::fprintf(stderr, "FAIL!  : the fixture settings file cannot be written\n");
        return 1;
    }

    defaultHandler = qInstallMessageHandler(collectStartWarning);
    qWarning("%s", plantedWarning);
    Program program = startCollected(argc, argv);
    qInstallMessageHandler(defaultHandler);
    const QString workingCopy = program.settings->workingCopyPath();
    const auto record = [](const char *what) { return [what] { shutDownOrder << QLatin1String(what); }; };
    QObject::connect(program.view, &QObject::destroyed, record("view"));
    QObject::connect(program.manager->presenters().constFirst(), &QObject::destroyed, record("presenters"));
    QObject::connect(program.settings, &QObject::destroyed, record("settings"));
    QObject::connect(program.model, &QObject::destroyed, record("model"));

    tst_Startup tests(program);
    int failures = QTest::qExec(&tests, argc, argv);

    App::shutDown(program, 0);
    const QStringList expectedOrder{"view", "presenters", "settings", "model"};
    if (shutDownOrder != expectedOrder) {
        std::fprintf(stderr, "FAIL!  : shut-down order %s\n", qPrintable(shutDownOrder.join(QLatin1Char(' '))));
        ++failures;
    }
    if (QFileInfo::exists(workingCopy)) {
        std::fprintf(stderr, "FAIL!  : the plain working copy is left: %s\n", qPrintable(workingCopy));
        ++failures;
    }
    const QByteArray plain = decryptedText(QStringLiteral("qv6-ui.ini"));
    if (!plain.contains("SettingsFormatVersion") || !plain.contains("UnitVersion=V01.400.01")) {
        std::fprintf(stderr, "FAIL!  : qv6-ui.ini does not decrypt to the settings\n");
        ++failures;
    }
    QDir::setCurrent(previous);
    return failures;
}

#include "tst_startup.moc"

// The settings export read back by a full import, over the program's own
// presenters as start-up registers them: a unit set up on every screen that
// keeps settings (network, serial ports, contacts, formats, thresholds,
// labels, PINs, unit configuration), exported, then imported by a fresh
// program in another folder. Every key the export wrote comes back, and
// stays over a restart.

#include "startup.h"

#include <apppresentationmanager.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <gbldata.h>
#include <iimportsettingspresenter.h>
#include <inetworksettingspresenter.h>
#include <iserialportssettingspresenter.h>
#include <ishellpresenter.h>
#include <settings.h>
#include <settingsfixture.h>

#include <QQmlEngine>
#include <QtTest>

#include <memory>

using App::Settings;
using Pelmora::ISettings;
using Unit = App::ConfigureUnitPresenter;

namespace {

// A value as text, a label map or a list item by item.
QString text(const QVariant &value)
{
    if (value.type() == QVariant::Map) {
        const QVariantMap map = value.toMap();
        QStringList items;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            items << it.key() + QLatin1Char('=') + text(it.value());
        return QLatin1Char('{') + items.join(QLatin1String(", ")) + QLatin1Char('}');
    }
    if (value.type() == QVariant::List || value.type() == QVariant::StringList) {
        QStringList items;
        for (const QVariant &item : value.toList())
            items << text(item);
        return QLatin1Char('[') + items.join(QLatin1String(", ")) + QLatin1Char(']');
    }
    return QString::fromLatin1(value.typeName()) + QLatin1Char(' ') + value.toString();
}

// The program as start-up builds it, without its window, over a settings
// file of its own.
class Program
{
public:
    explicit Program(const QString &file)
    {
        m_program.settings = new Settings(file, true);
        // As start-up: what it writes is the program's own.
        const Settings::OwnWrites startUp(*m_program.settings);
        m_program.settings->init();
        m_program.manager = new App::AppPresentationManager(*m_program.settings);
        m_program.settings->setPM(m_program.manager);
        m_program.model = new Model::DataModel(m_program.manager);
        m_program.model->init();
        App::stampNodeStatus();
        App::registerPresenters(m_program);
        m_program.settings->setConfigPresenter(unit());
        m_program.manager->initializePresentation(&m_engine);
        m_program.model->connectPresenters();
        m_program.manager->postInit();
        App::boardPass(m_program.model);
    }
    ~Program()
    {
        m_program.settings->saveConfPresenterSettings();
        delete m_program.manager;
        delete m_program.settings;
        delete m_program.model;
        release_share();
    }

    Settings &settings() { return *m_program.settings; }
    Pelmora::PresentationManager &manager() { return *m_program.manager; }
    Unit *unit() { return qobject_cast<Unit *>(m_program.manager->configureUnitPresenter()); }
    bool loginAsService(const QString &pin) { return manager().shellPresenter()->login(pin); }

    // The export's keys and values as text.
    QMap<QString, QString> exported(const QString &file)
    {
        QMap<QString, QString> values;
        if (!settings().exportAllSettings(QStringLiteral("INI"), file))
            return values;
        DecryptedIni ini(file);
        for (const QString &key : ini->allKeys())
            values.insert(key, text(ini->value(key)));
        return values;
    }

private:
    QQmlEngine m_engine;
    App::Program m_program;
};

// The keys of `expected` that `actual` lacks or holds otherwise, one a line;
// the clock's settings, which read the time of the export, aside.
QStringList lost(const QMap<QString, QString> &expected, const QMap<QString, QString> &actual)
{
    const QStringList clock{QStringLiteral("All/Date"), QStringLiteral("All/Time"), QStringLiteral("All/UTCTime")};
    QStringList lines;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (clock.contains(it.key()))
            continue;
        if (!actual.contains(it.key()))
            lines << it.key() + QLatin1String(": missing");
        else if (actual.value(it.key()) != it.value())
            lines << QStringLiteral("%1: %2, exported %3").arg(it.key(), actual.value(it.key()), it.value());
    }
    return lines;
}

} // namespace

class tst_SettingsRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { release_share(); }
    // A full import of an export brings back every key of every group the
    // export writes, and the settings stay over a restart.
    void fullImportRestoresEveryGroup();
    // Values of the presenters' groups that the presenters would refuse on
    // their screens (a static interface without an address among them) are
    // not taken from a file either: the values stay, the rest comes, and the
    // result names each one left out.
    void refusedValuesNamed();
    // An administrator's import into a unit that is set up takes what an
    // administrator may write; the service user's settings and serial ports
    // stay, and the result names each change left out.
    void administratorsImportNamesWhatItLeaves();
};

void tst_SettingsRoundTrip::fullImportRestoresEveryGroup()
{
    SettingsFixture files;
    QVERIFY(QDir().mkpath(files.path("configured")));
    QVERIFY(QDir().mkpath(files.path("fresh")));
    const QString exportFile = files.path("unit-export.ini");
    QMap<QString, QString> expected;
    {
        Program source(files.path("configured/qv6-ui.ini"));
        QVERIFY(source.loginAsService(QStringLiteral("9071")));
        Settings &store = source.settings();

        // Network: eth0 static, can0 at another bit rate.
        Pelmora::INetworkSettingsPresenter *network = source.manager().networkSettingsPresenter();
        network->setSelectedInterface(0);
        network->setStatus(1);
        network->setIpAddr(QStringLiteral("10.1.2.3"));
        network->setNetMask(QStringLiteral("255.255.255.0"));
        network->setGateway(QStringLiteral("10.1.2.1"));
        network->setIpConfig(1);
        network->setSelectedInterface(2);
        network->setBitrate(500000);
        network->setSelectedInterface(0);
        // Serial ports: the second one's line settings.
        Pelmora::ISerialPortsSettingsPresenter *serial = source.manager().serialPortsSettingsPresenter();
        serial->setCurrentIndex(1);
        serial->setCurrentBaudRate(serial->baudRates().size() - 1);
        serial->setCurrentParity(serial->parity().indexOf(QStringLiteral("Even")));
        serial->setCurrentCommAddress(17);
        serial->setCurrentIndex(0);
        // Contacts, formats, a threshold, labels, the PINs.
        QVERIFY(store.setSettingValue(Settings::InputContactCustomer1Delay, QStringLiteral("17")));
        QVERIFY(store.setSettingValue(Settings::OutputContact2ContactSource, QStringLiteral("Fan Fault")));
        QVERIFY(store.setSettingValue(ISettings::DateFormat, QStringLiteral("yyyy-MM-dd")));
        QVERIFY(store.setSettingValue(ISettings::UnitName, QStringLiteral("Plant 4")));
        store.setThresholdValue(Settings::LoadPercent, 75);
        store.setCustomLabel(QStringLiteral("Network Interfaces"),
                             qMakePair(QStringLiteral("eth0"), QVariant(QStringLiteral("Plant LAN"))));
        store.setCustomLabel(ISettings::CustomLabelsName,
                             qMakePair(QStringLiteral("UnitName"), QVariant(QStringLiteral("Site"))));
        QVERIFY(store.setSettingValue(ISettings::PinAdmin, QStringLiteral("1111")));
        QVERIFY(store.setSettingValue(ISettings::PinOperator, QStringLiteral("2222")));
        QVERIFY(store.setSettingValue(ISettings::PinService, QStringLiteral("3333")));
        // The unit: a transformer.
        Unit *unit = source.unit();
        unit->setSettingValue(Unit::START_XFM, Unit::Enabled, QStringLiteral("Yes"));
        unit->setSettingValue(Unit::START_XFM, Unit::BoardName, QStringLiteral("Main transformer"));
        QVERIFY2(unit->validate(Unit::START_XFM, QVariantList(), false, true),
                 qPrintable(unit->lastValidationResults(Unit::START_XFM)));
        unit->saveComplete(Unit::START_XFM, false);

        expected = source.exported(exportFile);
        QVERIFY(!expected.isEmpty());
        QVERIFY(expected.value(QStringLiteral("eth0/IpConfig")).contains(QLatin1String("Static")));
    }

    const QString fresh = files.path("fresh/qv6-ui.ini");
    {
        Program target(fresh);
        QVERIFY(!lost(expected, target.exported(files.path("before.ini"))).isEmpty());
        QVERIFY(target.loginAsService(QStringLiteral("9071")));
        Pelmora::IImportSettingsPresenter *importer = target.manager().importSettingsPresenter();
        QVERIFY(importer->importSettings(0, exportFile));
        QCOMPARE(importer->importResults(), QString());
        const QStringList missing = lost(expected, target.exported(files.path("after.ini")));
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
        // The presenters show what came.
        Pelmora::INetworkSettingsPresenter *network = target.manager().networkSettingsPresenter();
        network->setSelectedInterface(0);
        QCOMPARE(network->currentIpConfig(), 1);
        QCOMPARE(network->currentIpAddr(), QStringLiteral("10.1.2.3"));
    }

    Program restarted(fresh);
    const QStringList missing = lost(expected, restarted.exported(files.path("restarted.ini")));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void tst_SettingsRoundTrip::refusedValuesNamed()
{
    SettingsFixture files;
    QVERIFY(QDir().mkpath(files.path("unit")));
    Program program(files.path("unit/qv6-ui.ini"));
    QVERIFY(program.loginAsService(QStringLiteral("9071")));
    Pelmora::INetworkSettingsPresenter *network = program.manager().networkSettingsPresenter();
    network->setSelectedInterface(0);
    network->setIpAddr(QStringLiteral("10.1.2.3"));
    network->setNetMask(QStringLiteral("255.255.255.0"));
    network->setIpConfig(1);
    QCOMPARE(network->currentIpConfig(), 1);
    const QString file = files.path("hostile.ini");
    QVERIFY(program.settings().exportAllSettings(QStringLiteral("INI"), file));
    QByteArray ini = decryptedText(file);
    QVERIFY(setIniValue(ini, "eth0", "IpAddr", "10.1.2.300"));
    QVERIFY(setIniValue(ini, "eth0", "Netmask", "255.0.255.0"));
    QVERIFY(setIniValue(ini, "eth1", "IpConfig", "Static"));
    QVERIFY(setIniValue(ini, "can0", "Bitrate", "fast"));
    QVERIFY(setIniValue(ini, "ttyO1", "baudRate", "1"));
    QVERIFY(setIniValue(ini, "All", "UnitName", "Imported unit"));
    QVERIFY(writeEncrypted(file, ini));

    Pelmora::IImportSettingsPresenter *importer = program.manager().importSettingsPresenter();
    QVERIFY(importer->importSettings(0, file));
    QCOMPARE(importer->importResults(), QStringLiteral("\n\nNot imported:\n"
                                                       "ttyO1 baudRate: \"1\" is not a value this unit takes\n"
                                                       "eth0 IpAddr: \"10.1.2.300\" is not a value this unit takes\n"
                                                       "eth0 Netmask: \"255.0.255.0\" is not a value this unit takes\n"
                                                       "eth1 IpAddr: \"\" is not a value this unit takes\n"
                                                       "eth1 Netmask: \"\" is not a value this unit takes\n"
                                                       "eth1 IpConfig: \"Static\" is not a value this unit takes\n"
                                                       "can0 Bitrate: \"fast\" is not a value this unit takes"));
    network->setSelectedInterface(0);
    QCOMPARE(network->currentIpAddr(), QStringLiteral("10.1.2.3"));
    QCOMPARE(network->currentIpConfig(), 1);
    network->setSelectedInterface(1);
    QCOMPARE(network->currentIpConfig(), 0);
    network->setSelectedInterface(2);
    QCOMPARE(network->currentBitrate(), 125000);
    QCOMPARE(program.settings().settingValue(ISettings::UnitName), QVariant(QStringLiteral("Imported unit")));
}

void tst_SettingsRoundTrip::administratorsImportNamesWhatItLeaves()
{
    SettingsFixture files;
    QVERIFY(QDir().mkpath(files.path("unit")));
    Program program(files.path("unit/qv6-ui.ini"));
    {
        // The welcome page was acknowledged.
        const Settings::OwnWrites setUp(program.settings());
        QVERIFY(program.settings().setSettingValue(ISettings::GettingStartedVisible, false));
    }
    const QString file = files.path("other.ini");
    QVERIFY(program.settings().exportAllSettings(QStringLiteral("INI"), file));
    QByteArray ini = decryptedText(file);
    QVERIFY(setIniValue(ini, "All", "UnitName", "Imported unit"));
    QVERIFY(setIniValue(ini, "All", "HIBNoMonitoring", "Enabled"));
    QVERIFY(setIniValue(ini, "ttyO1", "baudRate", "2400"));
    QVERIFY(setIniValue(ini, "eth0", "Gateway", "10.1.2.1"));
    QVERIFY(writeEncrypted(file, ini));
    const QVariant monitoring = program.settings().settingValue(Settings::HIBNoMonitoring);
    const QVariant baudRate = program.settings().getValue(QStringLiteral("ttyO1"), QStringLiteral("baudRate"));

    QVERIFY(program.manager().shellPresenter()->login(QStringLiteral("7081")));
    Pelmora::IImportSettingsPresenter *importer = program.manager().importSettingsPresenter();
    QVERIFY(importer->importSettings(0, file));
    const QString results = importer->importResults();
    QVERIFY2(results.contains(QStringLiteral("%1: not taken").arg(program.settings().settingLabel(Settings::HIBNoMonitoring, false))),
             qPrintable(results));
    QVERIFY2(results.contains(QStringLiteral("ttyO1 baudRate: \"2400\" not taken: the user may not change it")),
             qPrintable(results));
    QCOMPARE(program.settings().settingValue(Settings::HIBNoMonitoring), monitoring);
    QCOMPARE(program.settings().getValue(QStringLiteral("ttyO1"), QStringLiteral("baudRate")), baudRate);
    QCOMPARE(program.settings().settingValue(ISettings::UnitName), QVariant(QStringLiteral("Imported unit")));
    QCOMPARE(program.settings().getValue(QStringLiteral("eth0"), QStringLiteral("Gateway")),
             QVariant(QStringLiteral("10.1.2.1")));
}

QTEST_MAIN(tst_SettingsRoundTrip)
#include "tst_settingsroundtrip.moc"

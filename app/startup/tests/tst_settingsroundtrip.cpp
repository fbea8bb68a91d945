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
#include <iinputcontactsettingspresenter.h>
#include <inetworksettingspresenter.h>
#include <ioutputcontactsettingspresenter.h>
#include <iserialportssettingspresenter.h>
#include <ishellpresenter.h>
#include <istatusbarcontrolpresenter.h>
#include <settings.h>
#include <settingsfixture.h>
#include <busframetext.h>
#include <busmessagehandlers.h>
#include <recordtext.h>

#include <inputcontactsettingspresenter.h>
#include "unitstate.h"

#include <QMetaEnum>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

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
    Model::DataModel &model() { return *m_program.model; }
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

// A value as the program's store reads it, by the key an export keeps it
// under ("All/UnitName", "Thresholds/TopWarning", and a label as
// "<group>/CustomLabels/<key>").
QVariant storedValue(const Settings &store, const QString &key)
{
    const QString group = key.section(QLatin1Char('/'), 0, 0);
    const QString name = key.section(QLatin1Char('/'), 1);
    if (group == QLatin1String("Thresholds"))
        return store.thresholdValue(Settings::Threshold(
                QMetaEnum::fromType<Settings::Threshold>().keyToValue(name.toLatin1().constData())));
    if (name.startsWith(QLatin1String("CustomLabels/")))
        return store.getCustomLabel(group, name.section(QLatin1Char('/'), 1));
    for (int setting = 0; setting < Settings::NumAdditionalSettings; ++setting) {
        if (store.keyForSetting(setting) == name)
            return store.settingValue(setting);
    }
    return store.getValue(group, name);
}

// The name of an input contact in the unit's record (external contacts
// after the eight internal ones).
QByteArray contactName(int slot)
{
    InputContactRecord record;
    GblDataReadInputContactRecord(&record);
    return QByteArray(record.messages[slot]);
}

// The frames the data model sends while `run` runs and the timers of the
// sends it starts go off.
QStringList framesSent(Model::DataModel &model, const std::function<void()> &run)
{
    QList<CanMessage> frames;
    model.setFrameObserver([&frames](const CanMessage &frame) { frames.append(frame); });
    run();
    QTest::qWait(2 * Model::DataModel::ContactConfigurationDelayMs);
    model.setFrameObserver(nullptr);
    return frameTexts(frames);
}

// The frames of a kind: contact configuration ("v9") or contact delays.
QStringList framesOf(const QStringList &frames, const QString &service)
{
    QStringList kind;
    for (const QString &frame : frames) {
        if (frame.contains(QLatin1Char(' ') + service + QLatin1Char(' ')))
            kind << frame;
    }
    return kind;
}

// A unit in a folder of its own with the service user logged in, and an
// export of its settings as it then stands.
struct ExportedUnit
{
    explicit ExportedUnit(const char *exportName)
        : ready(QDir().mkpath(files.path("unit")))
        , program(files.path("unit/qv6-ui.ini"))
        , exported(files.path(exportName))
    {
        ready = ready && program.loginAsService(QStringLiteral("9071"))
                && program.settings().exportAllSettings(QStringLiteral("INI"), exported);
    }

    SettingsFixture files; // first: the others live in it
    bool ready;
    Program program;
    const QString exported;
};

QStringList g_warnings;
QtMessageHandler g_nextHandler = nullptr;

void collectWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
    g_nextHandler(type, context, message);
}

// The warnings logged while `run` runs.
QStringList warningsOf(const std::function<void()> &run)
{
    g_warnings.clear();
    g_nextHandler = qInstallMessageHandler(collectWarning);
    run();
    qInstallMessageHandler(g_nextHandler);
    return g_warnings;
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
    // not taken from a file either: nothing of the file is, and the result
    // names each one refused.
    void refusedValuesNamed();
    // An administrator's import into a unit that is set up takes the whole
    // file: the service user's settings and serial ports too.
    void administratorsImportTakesTheWholeFile();
    // A file edited past the screens: each value that breaks its setting's
    // rule (a range, the options, a pattern, a rule between two settings,
    // the view layouts' form, the labels' rule) is named in the result with
    // the reason, and nothing of the file is stored; the values the screens
    // take come with a file that holds no other.
    void valuesBreakingTheirRulesRefuseTheImport();
    // What an import stores reaches the boards as a screen's save of the
    // same values does: the contact name record, the contact configuration
    // (masks and output sources) and the contact delays.
    void importTellsTheBoards();
    // At the edge of each rule the screen and the import judge alike: what
    // a screen offers or accepts, an import takes, and what it refuses, an
    // import refuses.
    void screensAndImportJudgeAlike();
    // The view the status screen shows is one of the views standing beside
    // it after the import: the file's when they are taken, else the unit's.
    void defaultViewJudgedByTheViewsBesideIt();
    // Numbers a file spells otherwise (5.0, 1e2, " 5") go into every number
    // setting as the number they read as, so that every frame reading the
    // stored values sends that number; a spelling that reads as no number
    // of the setting's kind (hexadecimal) is refused and named.
    void numbersImportedAsTheFramesSendThem_data();
    void numbersImportedAsTheFramesSendThem();
    // View lists the status screen cannot show (a default view without a
    // panel, a panel it does not show, names empty, over-long or alike) are
    // refused and named; the unit keeps its layouts.
    void viewListsImportedAsTheScreenShowsThem_data();
    void viewListsImportedAsTheScreenShowsThem();
    // A refused import keeps what the unit showed, also a value another
    // value of the file would have changed (the model number's unit name).
    void refusedValueKeepsWhatTheUnitShowed();
    // Of a time configuration and its protocol, one refused leaves the
    // other judged against what stays, with its reason; nothing is taken.
    void timeSettingsImportedTogether();
    // Right after a full import the unit's records, those of the modules it
    // leaves disabled too, are the records a start builds from the same
    // store.
    void importLeavesTheRecordsAStartBuilds();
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
        QVERIFY(store.setSettingValue(Settings::OutputContact2ContactSource,
                                      QStringLiteral("Breaker Trip (Bell asserted)")));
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
        // The welcome page was acknowledged.
        QVERIFY(store.setSettingValue(ISettings::GettingStartedVisible, false));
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

    const QVariant unitName = program.settings().settingValue(ISettings::UnitName);
    Pelmora::IImportSettingsPresenter *importer = program.manager().importSettingsPresenter();
    const QStringList logged = warningsOf([&] { QVERIFY(!importer->importSettings(0, file)); });
    // Each line named is logged too.
    const QStringList named = importer->importResults().split(QLatin1Char('\n')).mid(3);
    QVERIFY(!named.isEmpty());
    for (const QString &line : named)
        QVERIFY2(logged.contains(QLatin1String("Not imported: ") + line), qPrintable(line));
    QCOMPARE(importer->importResults(), QStringLiteral("\n\nNothing was imported. Refused:\n"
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
    QCOMPARE(program.settings().settingValue(ISettings::UnitName), unitName);
}

void tst_SettingsRoundTrip::administratorsImportTakesTheWholeFile()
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
    // A file of a unit's configuration: a model number.
    QVERIFY(editEncrypted(file, {{QStringLiteral("All/ModelNumber"), QStringLiteral("QS23AAAAAAA3AAAA")}}));

    QVERIFY(program.manager().shellPresenter()->login(QStringLiteral("7081")));
    Pelmora::IImportSettingsPresenter *importer = program.manager().importSettingsPresenter();
    QVERIFY2(importer->importSettings(0, file), qPrintable(importer->importResults()));
    QCOMPARE(importer->importResults(), QString());
    QCOMPARE(program.settings().settingValue(Settings::HIBNoMonitoring), QVariant(QStringLiteral("Enabled")));
    QCOMPARE(program.settings().getValue(QStringLiteral("ttyO1"), QStringLiteral("baudRate")).toString(),
             QStringLiteral("2400"));
    QCOMPARE(program.settings().settingValue(ISettings::UnitName), QVariant(QStringLiteral("Imported unit")));
    QCOMPARE(program.settings().settingValue(ISettings::ModelNumber), QVariant(QStringLiteral("QS23AAAAAAA3AAAA")));
    QCOMPARE(program.settings().getValue(QStringLiteral("eth0"), QStringLiteral("Gateway")),
             QVariant(QStringLiteral("10.1.2.1")));
}

void tst_SettingsRoundTrip::valuesBreakingTheirRulesRefuseTheImport()
{
    ExportedUnit unit("edited.ini");
    QVERIFY(unit.ready);
    Program &program = unit.program;
    Settings &store = program.settings();
    const QString &file = unit.exported;
    QVERIFY(store.setSettingValue(ISettings::UnitName, QStringLiteral("Plant 4")));

    const auto stored = [&store](const QString &key) { return storedValue(store, key); };
    struct Row
    {
        const char *what;
        QString key;
        QVariant value;
        QString named; // the line of the result
    };
    const QString long40(40, QLatin1Char('m'));
    const QString long41(41, QLatin1Char('l'));
    const Row refused[] = {
        {"a message of 40 characters", "All/InputContactCustomer1String", long40,
         "External Input Contact 1: \"" + long40 + "\" takes 40 bytes, more than the 29 the unit holds"},
        {"an empty message", "All/InputContactCustomer2String", QString(),
         "External Input Contact 2: \"\" is empty"},
        // Named whole, the zero spelled out: a log line would end at it.
        {"a message holding U+0000", "All/InputContactInternal2String",
         QStringLiteral("AB") + QChar(0) + QStringLiteral("CD"),
         "Internal Input Contact 2: \"AB\\u0000CD\" holds a control character"},
        {"a contact delay of 999 s", "All/InputContactCustomer1Delay", 999,
         "External Input Contact 1 Delay: \"999\" is outside its range of 0 to 255"},
        {"a brightness of 500 %", "All/ScreenBrightness", "500%",
         "Display Brightness: \"500%\" is not one of its options"},
        {"a warning level of 95 %", "Thresholds/TopWarning", 9500,
         "Threshold TopWarning: \"9500\" is not below the critical level of 80 %"},
        {"its critical level of 80 %", "Thresholds/TopCritical", 8000,
         "Threshold TopCritical: \"8000\" is not above the warning level of 95 %"},
        {"a critical level of 5000 %", "Thresholds/BottomCritical", 500000,
         "Threshold BottomCritical: \"500000\" is outside 10 % to 110 %"},
        {"out of range: a hold time of 9 s", "All/OutputContact1HoldDuration", 9,
         "Output Contact Hold Duration 1: \"9\" is outside its range of 0.1 to 5"},
        {"not an option: a measurement system", "All/MeasurementSystem", "Furlongs",
         "Measurement System: \"Furlongs\" is not one of its options"},
        {"not its pattern: an empty unit name", "All/UnitName", QString(),
         "Unit Name: \"\" is empty: the unit needs a name"},
        {"not an address: a time server", "All/NetworkTimeIP", "300.1.2.3",
         "NTP IP Address: \"300.1.2.3\" is not an IPv4 address"},
        {"against another: a warning above the stored critical", "Thresholds/BottomWarning", 9600,
         "Threshold BottomWarning: \"9600\" is not below the critical level of 90 %"},
        {"view layouts that cannot be read", "All/ContentConfigData", "[{\"panels\":\"one\"}]",
         "ContentConfigData: \"[{\"panels\":\"one\"}]\" is not a list of views that can be read"},
        {"against another: a default view past the views kept", "All/ContentConfigDefaultIndex", 7,
         "ContentConfigDefaultIndex: \"7\" is outside its range of 0 to 0"},
        {"a label of 41 characters", "Network Interfaces/CustomLabels/eth1", long41,
         "Network Interfaces label eth1: \"" + long41 + "\" is longer than 40 characters"},
    };
    const Row taken[] = {
        {"a contact delay", "All/InputContactCustomer2Delay", 17, {}},
        {"a message of 29 characters", "All/InputContactInternal1String", QString(29, QLatin1Char('p')), {}},
        {"a brightness", "All/StatusIndicatorBrightness", "40%", {}},
        {"a date format", "All/DateFormat", "yyyy-MM-dd", {}},
        {"a load level", "Thresholds/LoadPercent", 75, {}},
        {"a label", "Network Interfaces/CustomLabels/eth0", "Plant LAN", {}},
    };

    QMap<QString, QVariant> before;
    for (const Row &row : refused)
        before.insert(row.key, stored(row.key));
    for (const Row &row : taken)
        before.insert(row.key, stored(row.key));
    // A copy of the export with the rows' values edited in.
    const auto editedFile = [&](const char *name, const std::vector<const Row *> &rows) {
        QVariantMap edits;
        QVariantMap labels;
        for (const Row *row : rows) {
            if (row->key.contains(QLatin1String("/CustomLabels/")))
                labels.insert(row->key.section(QLatin1Char('/'), 2), row->value);
            else
                edits.insert(row->key, row->value);
        }
        edits.insert(QStringLiteral("Network Interfaces/CustomLabels"), labels);
        const QString edited = unit.files.path(name);
        return QFile::copy(file, edited) && editEncrypted(edited, edits) ? edited : QString();
    };
    std::vector<const Row *> takenRows;
    for (const Row &row : taken)
        takenRows.push_back(&row);
    std::vector<const Row *> all = takenRows;
    for (const Row &row : refused)
        all.push_back(&row);
    const QString hostile = editedFile("hostile.ini", all);
    QVERIFY(!hostile.isEmpty());

    Pelmora::IImportSettingsPresenter *importer = program.manager().importSettingsPresenter();
    const QString logged = warningsOf([&] { QVERIFY(!importer->importSettings(0, hostile)); }).join(QLatin1Char('\n'));
    const QString results = importer->importResults();
    const QString heading = QStringLiteral("\n\nNothing was imported. Refused:\n");
    QVERIFY2(results.startsWith(heading), qPrintable(results));
    const QStringList lines = results.mid(heading.size()).split(QLatin1Char('\n'));
    for (const Row &row : refused) {
        QVERIFY2(lines.contains(row.named), qPrintable(QStringLiteral("%1 not named: %2").arg(row.what, results)));
        QVERIFY2(logged.contains(QLatin1String("Not imported: ") + row.named),
                 qPrintable(QStringLiteral("%1 not logged: %2").arg(row.what, logged)));
    }
    QCOMPARE(lines.size(), int(std::size(refused)));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(stored(it.key()) == it.value(), qPrintable(it.key() + QLatin1String(" stored: ") + stored(it.key()).toString()));

    // What the screens take comes, with nothing refused beside it.
    const QString fair = editedFile("fair.ini", takenRows);
    QVERIFY(!fair.isEmpty());
    QVERIFY2(importer->importSettings(0, fair), qPrintable(importer->importResults()));
    for (const Row &row : taken)
        QVERIFY2(stored(row.key).toString() == row.value.toString(), row.what);
}

void tst_SettingsRoundTrip::importTellsTheBoards()
{
    SettingsFixture files;
    QVERIFY(QDir().mkpath(files.path("screens")));
    QVERIFY(QDir().mkpath(files.path("imported")));
    const QString exportFile = files.path("contacts.ini");
    const int externalSlot = 8; // external contact 1 in the record
    QStringList saved;
    {
        // The values as the screens save them.
        Program screens(files.path("screens/qv6-ui.ini"));
        QVERIFY(screens.loginAsService(QStringLiteral("9071")));
        auto *inputs = screens.manager().inputContactSettingsPresenter();
        auto *outputs = screens.manager().outputContactSettingsPresenter();
        saved = framesSent(screens.model(), [&] {
            inputs->setCurrentContact(0);
            inputs->setMessage(QStringLiteral("Door Open"));
            inputs->setContactType(QStringLiteral("Form B"));
            inputs->setCurrentContact(9);
            inputs->setDelay(17);
            outputs->setSelectedOutputContact(0);
            QMetaObject::invokeMethod(outputs, "setFilterActive", Q_ARG(int, 4), Q_ARG(bool, true));
        });
        QCOMPARE(contactName(externalSlot), QByteArray("Door Open"));
        QCOMPARE(screens.settings().settingValue(Settings::OutputContact1ContactSource).toString(),
                 QStringLiteral("Breaker Trip (Bell asserted)"));
        QVERIFY(screens.settings().exportAllSettings(QStringLiteral("INI"), exportFile));
    }
    QVERIFY2(!framesOf(saved, QStringLiteral("v9")).isEmpty(), qPrintable(saved.join(QLatin1Char('\n'))));
    QCOMPARE(framesOf(saved, QStringLiteral("v20")).size(), 1);

    Program program(files.path("imported/qv6-ui.ini"));
    QVERIFY(program.loginAsService(QStringLiteral("9071")));
    QCOMPARE(contactName(externalSlot), QByteArray());
    Pelmora::IImportSettingsPresenter *importer = program.manager().importSettingsPresenter();
    const QStringList told = framesSent(program.model(), [&] { QVERIFY(importer->importSettings(0, exportFile)); });
    QCOMPARE(importer->importResults(), QString());

    QCOMPARE(contactName(externalSlot), QByteArray("Door Open"));
    // The last configuration holds the masks and the sources as the screens
    // left them; the changed delays' group is sent once, as they sent it.
    // One configuration for the input and the output contacts the import
    // changed together.
    QCOMPARE(framesOf(told, QStringLiteral("v9")).size(), 1);
    QCOMPARE(framesOf(told, QStringLiteral("v9")).constLast(), framesOf(saved, QStringLiteral("v9")).constLast());
    QCOMPARE(framesOf(told, QStringLiteral("v20")), framesOf(saved, QStringLiteral("v20")));
    QCOMPARE(framesOf(told, QStringLiteral("v19")), QStringList());

    // A second import of the same file changes nothing and tells nothing.
    const QStringList again = framesSent(program.model(), [&] { QVERIFY(importer->importSettings(0, exportFile)); });
    QCOMPARE(framesOf(again, QStringLiteral("v9")), QStringList());
    QCOMPARE(framesOf(again, QStringLiteral("v20")), QStringList());
}

void tst_SettingsRoundTrip::screensAndImportJudgeAlike()
{
    ExportedUnit unit("base.ini");
    QVERIFY(unit.ready);
    const SettingsFixture &files = unit.files;
    Program &program = unit.program;
    Settings &store = program.settings();
    const QString &base = unit.exported;
    auto *inputs = program.manager().inputContactSettingsPresenter();
    auto *outputs = program.manager().outputContactSettingsPresenter();
    auto *bars = program.manager().statusBarControlPresenter();
    Pelmora::IImportSettingsPresenter *importer = program.manager().importSettingsPresenter();

    const auto messageTaken = [inputs](const QString &text) { return inputs->textRefusal(0, text).isEmpty(); };
    const auto inRange = [](double value, double minimum, double maximum) {
        return value >= minimum && value <= maximum;
    };
    const auto unitName = [&store](const QString &name) {
        return store.saveSettings({{QString::number(ISettings::UnitName), name}});
    };
    const auto stored = [&store](const QString &key) { return storedValue(store, key); };
    // Each edge's two sides, one file for each: the screen's verdict on a
    // value and the import's on the same value must agree.
    struct Row
    {
        const char *what;
        QVariantMap edits; // of the file, by key
        std::function<bool()> screenTakes;
    };
    const QString message29(29, QLatin1Char('a'));
    const QString message30(30, QLatin1Char('a'));
    const std::vector<Row> inside = {
        {"message of 29 characters", {{"All/InputContactCustomer1String", message29}},
         [&] { return messageTaken(message29); }},
        {"delay at its maximum", {{"All/InputContactCustomer2Delay", 255}},
         [&] { return inRange(255, inputs->delayTimeMin(), inputs->delayTimeMax()); }},
        {"hold time at its minimum", {{"All/OutputContact2HoldDuration", 0.1}},
         [&] { return inRange(0.1, outputs->delayTimeMin(), outputs->delayTimeMax()); }},
        {"brightness offered", {{"All/ScreenBrightness", "20%"}},
         [&] { return store.optionsForSetting(ISettings::ScreenBrightness).contains(QStringLiteral("20%")); }},
        {"bar critical level at its maximum", {{"Thresholds/TopCritical", 11000}},
         [&] { return bars->criticalThresholdMax() == 110 && bars->thresholdsRefusal(80, 110, 80, 90).isEmpty(); }},
        {"bar warning below its critical level", {{"Thresholds/BottomWarning", 8900}},
         [&] { return bars->thresholdsRefusal(80, 90, 89, 90).isEmpty(); }},
        {"unit name", {{"All/UnitName", "Plant 4"}}, [&] { return unitName(QStringLiteral("Plant 4")); }},
    };
    const std::vector<Row> outside = {
        {"message of 30 characters", {{"All/InputContactCustomer1String", message30}},
         [&] { return messageTaken(message30); }},
        {"empty message", {{"All/InputContactCustomer2String", QString()}},
         [&] { return messageTaken(QString()); }},
        {"delay past its maximum", {{"All/InputContactCustomer2Delay", 256}},
         [&] { return inRange(256, inputs->delayTimeMin(), inputs->delayTimeMax()); }},
        {"hold time past its maximum", {{"All/OutputContact2HoldDuration", 5.5}},
         [&] { return inRange(5.5, outputs->delayTimeMin(), outputs->delayTimeMax()); }},
        {"brightness not offered", {{"All/ScreenBrightness", "25%"}},
         [&] { return store.optionsForSetting(ISettings::ScreenBrightness).contains(QStringLiteral("25%")); }},
        {"bar critical level past its maximum", {{"Thresholds/TopCritical", 11100}},
         [&] { return bars->thresholdsRefusal(80, 111, 80, 90).isEmpty(); }},
        {"bar warning at its critical level", {{"Thresholds/BottomWarning", 9000}},
         [&] { return bars->thresholdsRefusal(80, 90, 90, 90).isEmpty(); }},
        {"empty unit name", {{"All/UnitName", QString()}}, [&] { return unitName(QString()); }},
    };
    for (const std::vector<Row> *rows : {&inside, &outside}) {
        QVariantMap edits;
        for (const Row &row : *rows)
            edits.insert(row.edits);
        const QString file = files.path(rows == &inside ? "inside.ini" : "outside.ini");
        QVERIFY(QFile::copy(base, file));
        QVERIFY(editEncrypted(file, edits));
        // A file holding one value refused is refused whole.
        QCOMPARE(importer->importSettings(0, file), rows == &inside);
        for (const Row &row : *rows) {
            bool imported = true;
            for (auto it = row.edits.cbegin(); it != row.edits.cend(); ++it)
                imported = imported && stored(it.key()).toString() == it.value().toString();
            const bool screen = row.screenTakes();
            QVERIFY2(screen == imported,
                     qPrintable(QStringLiteral("%1: the screen %2 it, the import %3 it: %4")
                                        .arg(QLatin1String(row.what),
                                             screen ? QStringLiteral("takes") : QStringLiteral("refuses"),
                                             imported ? QStringLiteral("takes") : QStringLiteral("refuses"),
                                             importer->importResults())));
        }
    }
}

void tst_SettingsRoundTrip::defaultViewJudgedByTheViewsBesideIt()
{
    ExportedUnit unit("base.ini");
    QVERIFY(unit.ready);
    Settings &store = unit.program.settings();
    Pelmora::IImportSettingsPresenter *importer = unit.program.manager().importSettingsPresenter();
    const QString threeViews = QStringLiteral(R"([{"name":"A","panels":"1"},{"name":"B","panels":"2"},{"name":"C","panels":"1,2"}])");
    const QString oneView = QStringLiteral(R"([{"name":"D","panels":"2"}])");

    const auto line = [](const char *key, const QString &value, const QString &reason) {
        return QStringLiteral("%1: \"%2\" %3").arg(QLatin1String(key), value, reason);
    };
    const QString pairBroken = QStringLiteral("has no view %1, the default view written with it");
    // In turn: each row's file imported over what the rows before left.
    struct Row
    {
        const char *what;
        QString views;       // of the file
        QVariant index;      // of the file
        QString viewsStored; // after the import
        int indexStored;
        QStringList named;   // the result's lines
    };
    const Row rows[] = {
        {"the last of the file's views", threeViews, 2, threeViews, 2, {}},
        {"past the file's single view: the unit keeps its pair", oneView, 2, threeViews, 2,
         {line("ContentConfigData", oneView, pairBroken.arg(2)),
          line("ContentConfigDefaultIndex", "2", "is outside its range of 0 to 0")}},
        {"views that cannot stand: the default judged by the unit's", QStringLiteral("[]"), 1, threeViews, 2,
         {line("ContentConfigData", "[]", "holds no view")}},
        {"not a whole number", threeViews, 0.5, threeViews, 2,
         {line("ContentConfigData", threeViews, pairBroken.arg(0.5)),
          line("ContentConfigDefaultIndex", "0.5", "is outside its range of 0 to 2")}},
    };
    for (const Row &row : rows) {
        const QString file = unit.files.path(QStringLiteral("%1.ini").arg(int(&row - rows)));
        QVERIFY(QFile::copy(unit.exported, file));
        QVERIFY(editEncrypted(file, {{QStringLiteral("All/ContentConfigData"), row.views},
                                     {QStringLiteral("All/ContentConfigDefaultIndex"), row.index}}));
        QVERIFY2(importer->importSettings(0, file) == row.named.isEmpty(), row.what);
        const QString named = row.named.isEmpty()
                ? QString()
                : QStringLiteral("\n\nNothing was imported. Refused:\n") + row.named.join(QLatin1Char('\n'));
        QVERIFY2(importer->importResults() == named, qPrintable(QLatin1String(row.what) + QLatin1Char(' ') + importer->importResults()));
        QVERIFY2(store.settingValue(ISettings::ContentConfigData).toString() == row.viewsStored, row.what);
        QVERIFY2(store.settingValue(ISettings::ContentConfigDefaultIndex).toInt() == row.indexStored, row.what);
    }
}

// Spellings of a whole number that an import may meet: "hexadecimal" is
// no number here.
const struct
{
    const char *name;
    QString (*spell)(int);
} numberSpellings[] = {
    {"with a decimal point", [](int value) { return QStringLiteral("%1.0").arg(value); }},
    {"with an exponent", [](int value) { return QStringLiteral("%1e-1").arg(value * 10); }},
    {"with a blank before", [](int value) { return QStringLiteral(" %1").arg(value); }},
    {"hexadecimal", [](int value) { return QStringLiteral("0x%1").arg(value, 0, 16); }},
};

void tst_SettingsRoundTrip::numbersImportedAsTheFramesSendThem_data()
{
    QTest::addColumn<int>("spelling");
    QTest::addColumn<bool>("refused");
    for (int spelling = 0; spelling < int(std::size(numberSpellings)); ++spelling) {
        QTest::newRow(numberSpellings[spelling].name)
                << spelling << (QByteArray(numberSpellings[spelling].name) == "hexadecimal");
    }
}

void tst_SettingsRoundTrip::numbersImportedAsTheFramesSendThem()
{
    QFETCH(int, spelling);
    QFETCH(bool, refused);
    const auto spell = numberSpellings[spelling].spell;
    ExportedUnit unit("base.ini");
    QVERIFY(unit.ready);
    Settings &store = unit.program.settings();
    Model::DataModel &model = unit.program.model();
    Pelmora::IImportSettingsPresenter *importer = unit.program.manager().importSettingsPresenter();

    // Every number setting of the full import, from the catalogue: a
    // number's type, a range, or options whose values are numbers (the
    // timeouts). Each takes a whole number its rule allows, another than
    // it holds where it can.
    QMap<int, int> numbers;
    for (int setting = 0; setting < Settings::NumAdditionalSettings; ++setting) {
        if (setting >= Settings::StartSystemSettings && setting <= Settings::EndSystemSettings)
            continue;
        const QString type = store.settingType(setting);
        const bool number = type == QLatin1String("int") || type == QLatin1String("double")
                || type == QLatin1String("slider") || store.minimumValue(setting) != -1
                || store.maximumValue(setting) != -1
                || (type == QLatin1String("combo") && store.valueForOption(setting, 0).userType() == QMetaType::Int);
        if (!number)
            continue;
        QList<int> candidates;
        if (store.settingType(setting) == QLatin1String("combo")) {
            candidates << store.valueForOption(setting, 1).toInt() << store.valueForOption(setting, 0).toInt();
        } else {
            const double minimum = store.minimumValue(setting);
            const int low = minimum == -1 ? 0 : int(std::ceil(minimum));
            candidates << low + 3 << low + 1 << low;
        }
        const QVariant held = store.settingValue(setting);
        int chosen = -1;
        for (int candidate : qAsConst(candidates)) {
            if (!store.valueRefusal(setting, candidate).isEmpty())
                continue;
            if (chosen < 0 || held != QVariant(candidate))
                chosen = candidate;
            if (held != QVariant(candidate))
                break;
        }
        if (chosen >= 0)
            numbers.insert(setting, chosen);
    }

    // The frames that read the stored numbers: the contact configuration,
    // the delays a board asks for, and a contact's new delay with the
    // others stored.
    const auto framesReadingTheStore = [&] {
        return framesSent(model, [&] {
            model.sendContactConfiguration();
            Model::sendContactDelayReply(0);
            Model::sendContactDelayReply(1);
            model.sendInputContactDelays(0, store.settingValue(Settings::InputContactCustomer1Delay).toDouble());
            model.sendInputContactDelays(2, store.settingValue(Settings::InputContactInternal1Delay).toDouble());
        });
    };
    const auto importSpelled = [&](const char *name, const std::function<QString(int)> &spell) {
        // From the unit's own values each time, so that a value refused
        // shows as the unit's.
        importer->importSettings(0, unit.exported);
        const QString file = unit.files.path(name);
        QFile::remove(file);
        QVariantMap edits;
        for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
            edits.insert(QStringLiteral("All/") + store.keyForSetting(it.key()), spell(it.value()));
        const bool edited = QFile::copy(unit.exported, file) && editEncrypted(file, edits);
        return edited && importer->importSettings(0, file);
    };
    const auto storedNumbers = [&] {
        QMap<int, QVariant> values;
        for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
            values.insert(it.key(), store.settingValue(it.key()));
        return values;
    };

    // The settings the import takes (the format version, say, is the
    // program's own), the contacts' among them.
    QVERIFY(importSpelled("plain.ini", [](int value) { return QString::number(value); }));
    for (auto it = numbers.begin(); it != numbers.end();) {
        if (store.settingValue(it.key()).toDouble() == it.value())
            ++it;
        else
            it = numbers.erase(it);
    }
    QVERIFY(numbers.contains(Settings::InputContactCustomer1Delay));
    QVERIFY(numbers.contains(Settings::InputContactInternal8Delay));
    QVERIFY(numbers.contains(Settings::OutputContact2HoldDuration));
    const QMap<int, QVariant> plainValues = storedNumbers();
    const QStringList plainFrames = framesReadingTheStore();

    QCOMPARE(importSpelled("spelled.ini", spell), !refused);
    if (refused) {
        // Each is refused and named.
        const QStringList lines = importer->importResults().split(QLatin1Char('\n'));
        for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
            const QString text = spell(it.value());
            QVERIFY2(lines.contains(store.refusalLine(it.key(), text, store.valueRefusal(it.key(), text))),
                     qPrintable(store.keyForSetting(it.key()) + importer->importResults()));
        }
        return;
    }
    QVERIFY2(importer->importResults().isEmpty(), qPrintable(importer->importResults()));
    const QMap<int, QVariant> values = storedNumbers();
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
        QVERIFY2(values.value(it.key()) == plainValues.value(it.key())
                         && values.value(it.key()).userType() == plainValues.value(it.key()).userType(),
                 qPrintable(QStringLiteral("%1: %2").arg(store.keyForSetting(it.key()), values.value(it.key()).toString())));
    }
    QCOMPARE(framesReadingTheStore(), plainFrames);
}

void tst_SettingsRoundTrip::viewListsImportedAsTheScreenShowsThem_data()
{
    QTest::addColumn<QString>("views");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("fault");

    QTest::newRow("a default view without a panel")
            << QStringLiteral(R"([{"name":"Blank","panels":""},{"name":"Full","panels":"1,2"}])") << 0
            << QStringLiteral("view 1 shows no panel");
    QTest::newRow("a panel the screen does not show")
            << QStringLiteral(R"([{"name":"Main","panels":"1,9"}])") << 0
            << QStringLiteral("view 1 names panel 9, which the status screen does not show");
    QTest::newRow("an empty name") << QStringLiteral(R"([{"name":"","panels":"1"}])") << 0
                                   << QStringLiteral("the name \"\" of view 1 is empty");
    QTest::newRow("a name of 200 characters")
            << QStringLiteral(R"([{"name":"%1","panels":"1"}])").arg(QString(200, QLatin1Char('n'))) << 0
            << QStringLiteral("the name \"%1\" of view 1 is longer than 15 characters").arg(QString(200, QLatin1Char('n')));
    QTest::newRow("two names alike")
            << QStringLiteral(R"([{"name":"Main","panels":"1"},{"name":"Main","panels":"2"}])") << 1
            << QStringLiteral("the name \"Main\" of view 2 is the name of another view");
}

void tst_SettingsRoundTrip::viewListsImportedAsTheScreenShowsThem()
{
    QFETCH(QString, views);
    QFETCH(int, index);
    QFETCH(QString, fault);

    ExportedUnit unit("base.ini");
    QVERIFY(unit.ready);
    Settings &store = unit.program.settings();
    const QString layouts = QStringLiteral(R"([{"name":"Own","panels":"1"},{"name":"Second","panels":"2,3"}])");
    QVERIFY(store.saveSettings({{QString::number(ISettings::ContentConfigData), layouts},
                                {QString::number(ISettings::ContentConfigDefaultIndex), 1}}));

    const QString file = unit.files.path("views.ini");
    QVERIFY(QFile::copy(unit.exported, file));
    QVERIFY(editEncrypted(file, {{QStringLiteral("All/ContentConfigData"), views},
                                 {QStringLiteral("All/ContentConfigDefaultIndex"), index}}));
    Pelmora::IImportSettingsPresenter *importer = unit.program.manager().importSettingsPresenter();
    QVERIFY(!importer->importSettings(0, file));
    const QString line = QStringLiteral("ContentConfigData: \"%1\" cannot be shown: ").arg(views);
    const QStringList lines = importer->importResults().split(QLatin1Char('\n'));
    const auto named = std::find_if(lines.cbegin(), lines.cend(), [&](const QString &l) { return l.startsWith(line); });
    QVERIFY2(named != lines.cend(), qPrintable(importer->importResults()));
    QVERIFY2(named->contains(fault), qPrintable(*named));
    QCOMPARE(store.settingValue(ISettings::ContentConfigData).toString(), layouts);
    // The default view, judged by the layouts that stay, is one of them.
    QVERIFY(store.valueRefusal(ISettings::ContentConfigDefaultIndex,
                               store.settingValue(ISettings::ContentConfigDefaultIndex)).isEmpty());
}

void tst_SettingsRoundTrip::refusedValueKeepsWhatTheUnitShowed()
{
    ExportedUnit unit("base.ini");
    QVERIFY(unit.ready);
    Settings &store = unit.program.settings();
    QVERIFY2(!store.storedValues().contains(QStringLiteral("All/UnitName")), "the unit name is its default");
    const QString shown = store.settingValue(ISettings::UnitName).toString();
    const QString model = store.settingValue(ISettings::ModelNumber).toString();
    const QString file = unit.files.path("model.ini");
    QVERIFY(QFile::copy(unit.exported, file));
    // A transformer model number, whose default name differs, and an empty
    // name, which the rule refuses.
    QVERIFY(editEncrypted(file, {{QStringLiteral("All/ModelNumber"), QStringLiteral("QS23AAAAAAA3AAAA")},
                                 {QStringLiteral("All/UnitName"), QString()}}));
    Pelmora::IImportSettingsPresenter *importer = unit.program.manager().importSettingsPresenter();
    QVERIFY(!importer->importSettings(0, file));
    QVERIFY2(importer->importResults().contains(QStringLiteral("Unit Name: \"\" is empty: the unit needs a name")),
             qPrintable(importer->importResults()));
    QCOMPARE(store.settingValue(ISettings::ModelNumber).toString(), model);
    QCOMPARE(store.settingValue(ISettings::UnitName).toString(), shown);
}

void tst_SettingsRoundTrip::timeSettingsImportedTogether()
{
    ExportedUnit unit("base.ini");
    QVERIFY(unit.ready);
    Settings &store = unit.program.settings();
    Pelmora::IImportSettingsPresenter *importer = unit.program.manager().importSettingsPresenter();
    const auto importTime = [&](const char *name, const QString &protocol, const QString &configuration) {
        const QString file = unit.files.path(name);
        return QFile::copy(unit.exported, file)
                && editEncrypted(file, {{QStringLiteral("All/TimeProtocol"), protocol},
                                        {QStringLiteral("All/NetworkTimeType"), configuration}})
                && importer->importSettings(0, file);
    };

    // "None" under a network protocol: refused with its reason; the unit
    // keeps the configuration it showed.
    QVERIFY(store.saveSettings({{QString::number(ISettings::TimeProtocol), QStringLiteral("Network")},
                                {QString::number(ISettings::NetworkTimeType), QStringLiteral("DNS")}}));
    QVERIFY(!importTime("none.ini", QStringLiteral("Network"), QStringLiteral("None")));
    QVERIFY2(importer->importResults().contains(QStringLiteral("Time Configuration: \"None\" is not one of its options")),
             qPrintable(importer->importResults()));
    QCOMPARE(store.settingValue(ISettings::NetworkTimeType).toString(), QStringLiteral("DNS"));

    // A protocol this unit does not offer: refused, and the configuration
    // judged against the unit's protocol, which refuses "None" with its
    // reason and takes an address.
    QVERIFY(!importTime("orsana.ini", QStringLiteral("Orsana"), QStringLiteral("None")));
    const QString results = importer->importResults();
    QVERIFY2(results.contains(QStringLiteral("Time Protocol: \"Orsana\" is not one of its options")), qPrintable(results));
    QVERIFY2(results.contains(QStringLiteral("Time Configuration: \"None\" is not one of its options")), qPrintable(results));
    QVERIFY2(!results.contains(QStringLiteral("not taken")), qPrintable(results));
    QCOMPARE(store.settingValue(ISettings::TimeProtocol).toString(), QStringLiteral("Network"));
    QCOMPARE(store.settingValue(ISettings::NetworkTimeType).toString(), QStringLiteral("DNS"));
    QVERIFY(!importTime("address.ini", QStringLiteral("Orsana"), QStringLiteral("IP Address")));
    QVERIFY2(!importer->importResults().contains(QStringLiteral("Time Configuration")), qPrintable(importer->importResults()));
    QCOMPARE(store.settingValue(ISettings::NetworkTimeType).toString(), QStringLiteral("DNS"));
    QVERIFY(importTime("network.ini", QStringLiteral("Network"), QStringLiteral("IP Address")));
    QCOMPARE(store.settingValue(ISettings::NetworkTimeType).toString(), QStringLiteral("IP Address"));
}

void tst_SettingsRoundTrip::importLeavesTheRecordsAStartBuilds()
{
    ExportedUnit unit("unit-export.ini");
    QVERIFY(unit.ready);
    {
        // A transformer and a panel board on, another panel board and a
        // subfeed module off with values of their own, and system values
        // every module's record carries.
        Unit *config = unit.program.unit();
        const Unit::UnitBoards pbm3 = Unit::UnitBoards(Unit::START_PBM + 4);
        const Unit::UnitBoards sfm2 = Unit::UnitBoards(Unit::START_SFM + 1);
        const auto save = [config](Unit::UnitBoards board, const QList<QPair<int, QVariant>> &values) {
            for (const auto &value : values)
                config->setSettingValue(board, value.first, value.second);
            QVERIFY2(config->validate(board, QVariantList(), false, true), qPrintable(config->lastValidationResults(board)));
            config->saveComplete(board, false);
        };
        save(Unit::START_XFM, {{Unit::Enabled, QStringLiteral("Yes")}});
        save(Unit::START_PBM, {{Unit::Enabled, QStringLiteral("Yes")}, {Unit::PanelInstalled, QStringLiteral("Yes")}});
        save(pbm3, {{Unit::BoardName, QStringLiteral("Spare panel")}, {Unit::BreakerAuxSensing, QStringLiteral("Yes")}});
        save(sfm2, {{Unit::BoardName, QStringLiteral("Spare feed")}});
        save(Unit::SYSTEM, {{Unit::EventLatchingEnabled, QStringLiteral("Yes")}, {Unit::AutoZeroEnabled, QStringLiteral("Yes")}});
        QVERIFY(!config->isBoardEnabled(pbm3));
        QVERIFY(!config->isBoardEnabled(sfm2));
        QVERIFY(unit.program.settings().exportAllSettings(QStringLiteral("INI"), unit.exported));
    }
    release_share();

    QVERIFY(QDir().mkpath(unit.files.path("fresh")));
    const QString fresh = unit.files.path("fresh/qv6-ui.ini");
    UnitState imported;
    {
        Program target(fresh);
        QVERIFY(target.loginAsService(QStringLiteral("9071")));
        Pelmora::IImportSettingsPresenter *importer = target.manager().importSettingsPresenter();
        QVERIFY2(importer->importSettings(0, unit.exported), qPrintable(importer->importResults()));
        QCOMPARE(importer->importResults(), QString());
        imported = unitState(target.settings());
    }
    Program restarted(fresh);
    const UnitState started = unitState(restarted.settings());
    QVERIFY2(started == imported, qPrintable(differences(imported, started)));
}

QTEST_MAIN(tst_SettingsRoundTrip)
#include "tst_settingsroundtrip.moc"

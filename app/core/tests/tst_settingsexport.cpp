#include "settings.h"

#include "coretestdoubles.h"
#include "unitfixture.h"

#include <mediaroot.h>

#include <QtTest>

#include <functional>
#include <memory>

using namespace App;

namespace {

bool comparable(const Settings &store, int setting)
{
    // The clock settings and the battery test's default time read the
    // clock; durations go out as date-times.
    return setting != Settings::Date && setting != Settings::Time && setting != Settings::UTCTime
            && setting != Settings::BatteryTestTimeOfDay
            && store.settingType(setting) != QLatin1String("duration")
            && (setting < Settings::StartSystemSettings || setting > Settings::EndSystemSettings);
}

// A presenter whose export hook runs a step of the test's while the
// settings are gathered.
class HookPresenter : public Pelmora::IPresenter
{
public:
    explicit HookPresenter(std::function<void()> hook)
        : m_hook(std::move(hook))
    {
    }
    bool exportSettings(QSettings &) override
    {
        m_hook();
        return true;
    }

private:
    std::function<void()> m_hook;
};

} // namespace

class tst_SettingsExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An export opened as a settings store reads format 4 and the same
    // values; thresholds sit in a top-level group, the proxies are absent,
    // the label groups and the presenters' own groups are present.
    void exportReadsBack();
    // The write cache's values go out although they are not flushed.
    void cachedValuesExported();
    // Refused exports write nothing, keep an existing destination and leave
    // no plain copy behind.
    void refusedExport_data();
    void refusedExport();
    // The export's plain temporary file is a new file of its own: a plain
    // copy that has the destination's file name is left as it was.
    void temporaryCopyIsItsOwn();
    // The export panel's export writes into the folder judged for it on
    // the medium chosen: the file there is the whole export, and when
    // another medium takes the chosen one's place while the settings are
    // gathered, neither gets anything and the export says "No medium".
    void exportThroughTheShell_data();
    void exportThroughTheShell();
};

void tst_SettingsExport::exportReadsBack()
{
    SettingsFixture files;
    UnitFixture f(files, QStringLiteral("program.ini"));
    f.store.setSettingValue(Settings::UnitName, QStringLiteral("Unit 7"));
    f.store.setSettingValue(Settings::PinAdmin, QStringLiteral("1234"));
    QVERIFY(f.store.setSettingValue(Settings::ContentConfigData,
                                    QStringLiteral(R"([{"name":"A","panels":"1"},{"name":"B","panels":"2"},{"name":"C","panels":"1,2"}])")));
    QVERIFY(f.store.setSettingValue(Settings::ContentConfigDefaultIndex, 2));
    f.store.setSettingValue(Settings::OutputContact1ContactSource, QStringLiteral("EPO"));
    f.store.setSettingValue(Settings::InputContactInternal3Delay, QStringLiteral("9"));
    f.store.setThresholdValue(Settings::LoadKw, 77.5);
    f.store.setCustomLabel(QStringLiteral("Serial Ports"), qMakePair(QStringLiteral("Port1"), QVariant("Modem")));
    f.store.setCustomLabel(Settings::CustomLabelsName, qMakePair(QStringLiteral("UnitName"), QVariant("Name")));
    f.unit->setSettingValue(StandInConfigureUnitPresenter::SYSTEM, 16, QStringLiteral("60 Hz"));

    const QString destination = files.path("export.ini");
    QVERIFY(f.store.exportAllSettings(QStringLiteral("INI"), destination));
    QVERIFY(plainCopies(files).contains(f.store.workingCopyPath()));
    QCOMPARE(plainCopies(files).size(), 1);

    {
        DecryptedIni ini(destination);
        ini->beginGroup(QStringLiteral("Thresholds"));
        QCOMPARE(ini->childKeys().size(), 13);
        QVERIFY(ini->childKeys().contains(QStringLiteral("NoThreashold")));
        QCOMPARE(ini->value(QStringLiteral("LoadKw")).toDouble(), 77.5);
        QCOMPARE(ini->value(QStringLiteral("TopWarning")).toDouble(), 8000.0);
        ini->endGroup();
        for (const QString &key : ini->allKeys())
            QVERIFY2(!key.startsWith(QLatin1String("All/Thresholds")), qPrintable(key));
        for (int proxy = Settings::StartSystemSettings; proxy <= Settings::EndSystemSettings; ++proxy)
            QVERIFY(!ini->contains(QLatin1String("All/") + f.store.keyForSetting(proxy)));
        QCOMPARE(ini->childGroups().contains(QStringLiteral("All")), true);
        // Every setting but the proxies and the battery test's time of day,
        // which reads the clock while none is set.
        ini->beginGroup(QStringLiteral("All"));
        QCOMPARE(ini->childKeys().size(), Settings::NumAdditionalSettings - 14 - 1);
        QVERIFY(!ini->contains(f.store.keyForSetting(Settings::BatteryTestTimeOfDay)));
        for (int clock : {Settings::Date, Settings::Time, Settings::UTCTime})
            QVERIFY(ini->contains(f.store.keyForSetting(clock)));
        ini->endGroup();
        QCOMPARE(ini->value(QStringLiteral("Serial Ports/CustomLabels")).toMap().value("Port1"), QVariant("Modem"));
        QVERIFY(ini->contains(QStringLiteral("Network Interfaces/CustomLabels")));
        QCOMPARE(ini->value(QStringLiteral("Settings/CustomLabels")).toMap().value("UnitName"), QVariant("Name"));
        QCOMPARE(ini->value(QStringLiteral("Serial Ports Port/Speed")).toInt(), 9600);
        QCOMPARE(ini->value(QStringLiteral("SYSTEM/Frequency")), QVariant(QStringLiteral("60 Hz")));
    }

    const QByteArray exported = readBytes(destination);
    {
        Settings imported(destination, false, Settings::Access::ReadOnly);
        QCOMPARE(imported.settingValue(Settings::SettingsFormatVersion).toInt(), 4);
        for (int setting = 0; setting < Settings::NumAdditionalSettings; ++setting) {
            if (!comparable(f.store, setting))
                continue;
            QVERIFY2(imported.settingValue(setting).toString() == f.store.settingValue(setting).toString(),
                     qPrintable(f.store.keyForSetting(setting)));
        }
        QCOMPARE(imported.settingValue(Settings::UnitName), QVariant(QStringLiteral("Unit 7")));
        QCOMPARE(imported.settingValue(Settings::PinAdmin), QVariant(QStringLiteral("1234")));
    }
    QCOMPARE(readBytes(destination), exported);
}

void tst_SettingsExport::cachedValuesExported()
{
    SettingsFixture files;
    UnitFixture f(files, QStringLiteral("program.ini"));
    f.store.setUseSettingsCacheFlag(true);
    f.store.setSettingValue(Settings::UnitName, QStringLiteral("Cached"));
    QVERIFY(f.store.setThresholdValue(Settings::TopCritical, 10500));
    f.store.setCustomLabel(QStringLiteral("Serial Ports"), qMakePair(QStringLiteral("Port2"), QVariant("Cached")));

    const QString destination = files.path("cached.ini");
    QVERIFY(f.store.exportAllSettings(QStringLiteral("INI"), destination));
    DecryptedIni ini(destination);
    QCOMPARE(ini->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("Cached")));
    QCOMPARE(ini->value(QStringLiteral("Thresholds/TopCritical")).toDouble(), 10500.0);
    QCOMPARE(ini->value(QStringLiteral("Serial Ports/CustomLabels")).toMap().value("Port2"), QVariant("Cached"));

    f.store.setUseSettingsCacheFlag(false);
    QVERIFY(f.store.getValue(QStringLiteral("All"), QStringLiteral("UnitName")) != QVariant(QStringLiteral("Cached")));
}

void tst_SettingsExport::refusedExport_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("hookAccepts");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("warning");

    QTest::newRow("lower-case format") << "ini" << true << "old.ini" << "";
    QTest::newRow("other format") << "TXT" << true << "old.ini" << "";
    QTest::newRow("hook refuses") << "INI" << false << "old.ini" << "";
    QTest::newRow("destination folder missing") << "INI" << true << "missing/new.ini"
                                                << "^Failed to write output file: .*missing/new.ini$";
    // The temporary file is cut short without an error from the writer.
    QTest::newRow("disk full") << "INI" << true << "old.ini" << "^Failed to write export file: ";
}

void tst_SettingsExport::refusedExport()
{
    QFETCH(QString, format);
    QFETCH(bool, hookAccepts);
    QFETCH(QString, destination);
    QFETCH(QString, warning);

    SettingsFixture files;
    UnitFixture f(files, QStringLiteral("program.ini"), hookAccepts);
    const QString path = files.path(destination);
    const bool existed = QFileInfo(path).absoluteDir().exists();
    if (existed)
        QVERIFY(writeBytes(path, "previous export"));
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));

    std::unique_ptr<FileSizeLimit> full;
    if (QByteArray(QTest::currentDataTag()) == "disk full") {
        full = std::make_unique<FileSizeLimit>(1024);
        QVERIFY(full->active());
    }
    QVERIFY(!f.store.exportAllSettings(format, path));
    full.reset();
    if (existed)
        QCOMPARE(readBytes(path), QByteArray("previous export"));
    else
        QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(plainCopies(files), QStringList({f.store.workingCopyPath()}));
}

void tst_SettingsExport::temporaryCopyIsItsOwn()
{
    SettingsFixture files;
    UnitFixture f(files, QStringLiteral("program.ini"));
    // Where a name taken from the destination would put the temporary file:
    // a live working copy there (a settings file at the top of the file
    // system has it) would be overwritten and then removed.
    const QString live = files.processFolder() + QLatin1String("/qv6-ui.ini");
    QVERIFY(writeBytes(live, "[All]\nUnitName=Live\n"));
    QVERIFY(QDir().mkpath(files.path("media")));

    QVERIFY(f.store.exportAllSettings(QStringLiteral("INI"), files.path("media/qv6-ui.ini")));
    QCOMPARE(readBytes(live), QByteArray("[All]\nUnitName=Live\n"));
    QCOMPARE(DecryptedIni(files.path("media/qv6-ui.ini"))->value(QStringLiteral("All/SettingsFormatVersion")).toInt(),
             4);
    QCOMPARE(plainCopies(files).size(), 2);
}

void tst_SettingsExport::exportThroughTheShell_data()
{
    QTest::addColumn<bool>("swapped");
    QTest::newRow("the medium stays") << false;
    QTest::newRow("another medium takes its place") << true;
}

void tst_SettingsExport::exportThroughTheShell()
{
    QFETCH(bool, swapped);
    SettingsFixture files;
    UnitFixture f(files, QStringLiteral("program.ini"));
    f.store.setSettingValue(Settings::UnitName, QStringLiteral("Unit 7"));
    const QString media = files.path("media");
    const QString stick = media + QStringLiteral("/sda1");
    const QString pulled = files.path("pulled");
    QVERIFY(QDir().mkpath(stick));
    qputenv("VCE_MEDIA_ROOT", media.toLocal8Bit());
    Pelmora::setPlainFoldersAreMedia(true);
    const auto restore = qScopeGuard([] {
        Pelmora::setPlainFoldersAreMedia(false);
        qunsetenv("VCE_MEDIA_ROOT");
    });
    f.pm.addCustomPresenter(new HookPresenter([&] {
        if (swapped)
            QVERIFY(QDir().rename(stick, pulled) && QDir().mkpath(stick));
    }));
    TestShell shell(f.store);
    shell.role = Pelmora::IShellPresenter::AdminRole;

    if (swapped)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Refusing to export to .*: the medium went")));
    QCOMPARE(shell.exportFile(QStringLiteral("settings"), stick, QStringLiteral("INI")), !swapped);
    if (swapped) {
        QCOMPARE(shell.takeExportFailure(), QStringLiteral("No medium: %1 is not there.").arg(stick));
        QCOMPARE(QDir(pulled).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(QDir(stick).entryList(QDir::Files | QDir::Hidden), QStringList());
        return;
    }
    QCOMPARE(shell.takeExportFailure(), QString());
    QCOMPARE(QDir(stick).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings.INI")});
    DecryptedIni exported(stick + QStringLiteral("/settings.INI"));
    QCOMPARE(exported->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("Unit 7")));
}

QTEST_GUILESS_MAIN(tst_SettingsExport)
#include "tst_settingsexport.moc"

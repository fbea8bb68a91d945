#include "importsettingspresenter.h"

#include "unitfixture.h"

#include <boundedchild.h>
#include <fakepresenters.h>
#include <settingskey.h>
#include <zerotextcontainer.h>

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace App;
using Boards = StandInConfigureUnitPresenter;
using Group = ImportSettingsPresenter::ImportSettings;

namespace {

const QString all = QStringLiteral("All");

// An export of another unit, filled by `fill`, at files.path(name).
QString makeExport(const SettingsFixture &files, const QString &name, const std::function<void(UnitFixture &)> &fill)
{
    UnitFixture other(files, QStringLiteral("other-unit.ini"));
    other.store.setSettingValue(Settings::UnitName, QStringLiteral("Imported Unit"));
    other.store.setSettingValue(Settings::PinAdmin, QStringLiteral("4242"));
    other.store.setSettingValue(Settings::AudibleAlarm, QStringLiteral("No"));
    if (fill)
        fill(other);
    const QString path = files.path(name);
    if (!other.store.exportAllSettings(QStringLiteral("INI"), path))
        return {};
    return path;
}

// Rewrites the format version of an encrypted file.
bool setFileVersion(const QString &path, int version)
{
    QByteArray ini = decryptedText(path);
    const QByteArray current = "SettingsFormatVersion=4";
    if (!ini.contains(current))
        return false;
    ini.replace(current, "SettingsFormatVersion=" + QByteArray::number(version));
    return writeEncrypted(path, ini);
}

// Rewrites the PINs of an encrypted file, past any rule.
bool setFilePins(const QString &path, const QStringList &pins)
{
    QByteArray ini = decryptedText(path);
    const char *keys[] = {"PinAdmin", "PinOperator", "PinService"};
    for (int n = 0; n < 3; ++n) {
        if (!setIniValue(ini, "All", keys[n], pins.at(n).toLatin1()))
            return false;
    }
    return writeEncrypted(path, ini);
}

QVariantList ticked(std::initializer_list<int> groups)
{
    QVariantList selections;
    for (int group : groups) {
        while (selections.size() <= group)
            selections.append(QVariant());
        selections[group] = true;
    }
    return selections;
}

// The program's side of an import: its unit, the presenter under test and
// the signals to watch.
struct ImportFixture
{
    explicit ImportFixture(const SettingsFixture &files)
        : program(files, QStringLiteral("program.ini"))
        , importer(program.pm, program.store)
        , started(&importer, &ImportSettingsPresenter::importStarted)
        , completed(&importer, &ImportSettingsPresenter::importComplete)
        , settingChanged(&program.store, &Settings::settingChanged)
    {
    }

    QList<int> changedSettings() const
    {
        QList<int> ids;
        for (const QList<QVariant> &args : settingChanged)
            ids << args.first().toInt();
        return ids;
    }

    UnitFixture program;
    ImportSettingsPresenter importer;
    QSignalSpy started;
    QSignalSpy completed;
    QSignalSpy settingChanged;
};

} // namespace

class tst_ImportSettingsPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each refusal reports its text, writes nothing and leaves the chosen
    // file as it was.
    void refusals_data();
    void refusals();
    // The unit's own settings file is refused as it is chosen, by path or
    // as the dialog's URL; another file is not.
    void ownSettingsFileRefusedWhenChosen();
    // A container of about a megabyte whose text unpacks to a gigabyte is
    // refused with the reason before it is unpacked, in a child whose
    // memory may grow by a few hundred MB, and changes nothing.
    void hugeTextRefusedInBoundedMemory();
    // A container within the bound of a file whose text holds far more
    // settings than any export (more text, or more lines, than a settings
    // file may hold) is refused with the reason, in a child whose memory
    // may grow by a few hundred MB, and changes nothing.
    void manyKeysRefusedInBoundedMemory_data();
    void manyKeysRefusedInBoundedMemory();
    // A local-file URL and a plain path import the same file.
    void urlOrPath_data();
    void urlOrPath();
    // A file named through a folder link and ".." is read from a copy of
    // its own: the program's working copy and settings stay as they were.
    void importThroughLink();
    // A full import copies every setting but the proxies; the unit
    // configuration still follows the ticked groups.
    void fullImport();
    // An import whose settings cannot be written to the file yet is taken,
    // and its result says so: what is not saved yet, why, where it is held,
    // and that the next try writes it, which then does.
    void importNotYetSavedSaysSo();
    // A full import as administrator takes the PINs of the file only as
    // the PIN rules allow, judged as they would stand together; a file with
    // a PIN they refuse is taken not at all, and the result names each PIN
    // refused with the reason.
    void fullImportFollowsThePinRules_data();
    void fullImportFollowsThePinRules();
    // The partial kind leaves the unit name and the panel items out.
    void importKinds();
    // A group that adds nothing imports nothing and succeeds.
    void nothingToImport();
    // The EPO and output-contact groups always validate and save SYSTEM.
    void systemAlwaysSaved_data();
    void systemAlwaysSaved();
    // A board that fails its judgement on what the import stored is saved
    // as it stands and named, and the import is no plain success.
    void boardFailingAfterTheImportNamed();
    // An output contact set to "EPO" follows only where the EPO counts as
    // installed; one assigned to the EPO is left alone.
    void outputContactRule_data();
    void outputContactRule();
    // Disabled boards are not touched, the inputs always are; all boards
    // are validated before the first write.
    void boardsGathered();
    // A version 3 file is migrated and imported, and stays as it was.
    void olderFileMigrated();
    // The label maps of the presenters' groups come over, not the
    // settings' own.
    void customLabels();
    // Labels of a file that are no list of labels are named as refused;
    // the unit keeps its own, and takes nothing of the file.
    void labelsNotAListKept();
    // The import kinds offered and the custom kinds' conditions.
    void selectionTypes();
};

void tst_ImportSettingsPresenter::refusals_data()
{
    QTest::addColumn<QString>("fileKind");
    QTest::addColumn<QVariantList>("selections");
    QTest::addColumn<QString>("results");
    QTest::addColumn<bool>("full");

    const QVariantList some = ticked({Group::SystemName, Group::InputEventThresholds});
    QVariantList every;
    for (int group = 0; group < Group::NumImportSettings; ++group)
        every.append(true);
    QTest::newRow("missing file") << "missing" << some << "\n\nFile: %1\nDoes not exist" << false;
    // Named by its path, as the user knows it, also when chosen as a URL.
    QTest::newRow("missing file chosen as a URL") << "missing url" << some << "\n\nFile: %1\nDoes not exist" << false;
    QTest::newRow("own settings file") << "own" << some << "\n\nFile: %1\nIs this unit's own settings file" << false;
    QTest::newRow("no selections") << "export" << QVariantList() << "\n\nNo settings requested to be imported" << false;
    QTest::newRow("no configuration presenter")
            << "no presenter" << some << "\n\nSoftware configuration is not correct, no Configuration Presenter"
            << false;
    const QString invalid = QStringLiteral("\n\nImported configuration file is invalid: ");
    QTest::newRow("not a settings file")
            << "plain" << some << invalid + "is damaged or is no settings file of this program" << false;
    // Encrypted with this program's key, yet holding no setting of it.
    const QString noSettings = invalid + QStringLiteral("holds no settings this program can read");
    QTest::newRow("encrypted, empty") << "encrypted empty" << every << noSettings << true;
    QTest::newRow("encrypted, another program's") << "encrypted foreign" << every << noSettings << true;
    QTest::newRow("encrypted, not settings") << "encrypted text" << every << noSettings << true;
    // Nothing that could hold the program is opened, and nothing far
    // larger than a settings file is read.
    QTest::newRow("a named pipe")
            << "fifo" << every << "\n\nFile: %1\nIs no file to import (Is a named pipe (FIFO), not a file)" << true;
    QTest::newRow("a folder") << "folder" << every << "\n\nFile: %1\nIs no file to import (Is a directory)" << true;
    QTest::newRow("larger than any settings file")
            << "huge" << every << invalid + "Holds 17 MB, more than the 16 MB such a file may hold" << true;
    QTest::newRow("newer format") << "version 5" << some
                                  << "\n\nSettings files version do not match.\nFile: 5\nSettings: 4" << false;
    QTest::newRow("second board fails validation")
            << "invalid input 2" << some << "\n\nNothing was imported. Refused:\nINPUT 2: INPUT 2 rejected" << false;
}

void tst_ImportSettingsPresenter::refusals()
{
    QFETCH(QString, fileKind);
    QFETCH(QVariantList, selections);
    QFETCH(QString, results);
    QFETCH(bool, full);

    SettingsFixture files;
    ImportFixture f(files);
    QString file = makeExport(files, QStringLiteral("import.ini"), nullptr);
    QVERIFY(!file.isEmpty());
    // The file as the result names it.
    QString named;
    if (fileKind == QLatin1String("missing")) {
        file = files.path("nothing.ini");
    } else if (fileKind == QLatin1String("missing url")) {
        named = files.path("no thing #1.ini");
        file = QUrl::fromLocalFile(named).toString();
    } else if (fileKind == QLatin1String("own")) {
        f.program.store.flushToDiskDelayed();
        file = files.path("program.ini");
    } else if (fileKind == QLatin1String("no presenter")) {
        f.program.pm.registerConfigureUnitPresenter(nullptr);
    } else if (fileKind == QLatin1String("plain")) {
        QVERIFY(writeBytes(file, "[All]\nUnitName=Plain\n"));
    } else if (fileKind == QLatin1String("encrypted empty")) {
        QVERIFY(writeEncrypted(file, "[All]\n"));
    } else if (fileKind == QLatin1String("encrypted foreign")) {
        QVERIFY(writeEncrypted(file, "[Player]\nVolume=7\nUnitName=Not ours\n"));
    } else if (fileKind == QLatin1String("encrypted text")) {
        QVERIFY(writeEncrypted(file, "Dear unit, this is a letter.\n"));
    } else if (fileKind == QLatin1String("fifo")) {
        QVERIFY(QFile::remove(file));
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (fileKind == QLatin1String("folder")) {
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file));
    } else if (fileKind == QLatin1String("huge")) {
        QVERIFY(QFile::resize(file, qint64(17) << 20));
    } else if (fileKind == QLatin1String("version 5")) {
        QVERIFY(setFileVersion(file, 5));
    } else if (fileKind == QLatin1String("invalid input 2")) {
        f.program.unit->failing.insert(Boards::INPUT_2, QStringLiteral("\n\nINPUT 2 rejected"));
    }
    const QByteArray before = QFileInfo(file).isFile() ? readBytes(file) : QByteArray();
    const QVariant unitName = f.program.store.settingValue(Settings::UnitName);
    if (fileKind == QLatin1String("plain"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to decrypt settings error: 2$"));
    if (fileKind == QLatin1String("huge"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to read input file for decryption: "));

    QVERIFY(!f.importer.importCustomSettings(file, selections, full));
    QCOMPARE(f.importer.importResults(), results.arg(named.isEmpty() ? file : named));
    QCOMPARE(f.started.count(), 1);
    QCOMPARE(f.completed.count(), 1);
    QCOMPARE(f.changedSettings(), QList<int>());
    QCOMPARE(f.program.store.settingValue(Settings::UnitName), unitName);
    for (const QString &call : qAsConst(f.program.unit->calls))
        QVERIFY2(call.startsWith(QLatin1String("validate")), qPrintable(call));
    if (QFileInfo(file).isFile())
        QCOMPARE(readBytes(file), before);
    QCOMPARE(plainCopies(files), QStringList({f.program.store.workingCopyPath()}));

    // The next import starts with an empty result text.
    f.program.unit->failing.clear();
    f.program.pm.registerConfigureUnitPresenter(f.program.unit);
    QVERIFY(f.importer.importCustomSettings(makeExport(files, QStringLiteral("good.ini"), nullptr),
                                            ticked({Group::SystemName})));
    QCOMPARE(f.importer.importResults(), QString());
}

void tst_ImportSettingsPresenter::hugeTextRefusedInBoundedMemory()
{
    SettingsFixture files;
    ImportFixture f(files);
    const QString file = files.path(QStringLiteral("huge.ini"));
    const QByteArray container = zeroTextContainer(settingsKey(), qint64(1) << 30);
    QVERIFY2(container.size() < (2 << 20), qPrintable(QString::number(container.size())));
    QVERIFY(writeBytes(file, container));
    const TestFiles::BoundedRun run = TestFiles::runBounded([&] {
        const bool imported = f.importer.importCustomSettings(file, ticked({Group::SystemName}), false);
        return QStringLiteral("%1 %2 %3")
                .arg(imported)
                .arg(f.program.store.settingValue(Settings::UnitName).toString(), f.importer.importResults());
    });
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    qInfo("refused in %s", qPrintable(run.usage()));
    QCOMPARE(run.result, QStringLiteral("0 %1 \n\nImported configuration file is invalid: claims to hold more than "
                                        "the %2 MB of text a settings file may hold")
                                 .arg(f.program.store.settingValue(Settings::UnitName).toString())
                                 .arg(Settings::MaxTextBytes >> 20));
    QVERIFY2(run.grownKiB < 64 * 1024, qPrintable(run.usage()));
}

void tst_ImportSettingsPresenter::manyKeysRefusedInBoundedMemory_data()
{
    QTest::addColumn<qint64>("keys");
    QTest::addColumn<QString>("reason");
    QTest::newRow("six million keys in 64 MB of text")
            << qint64(6000000)
            << QStringLiteral("claims to hold more than the %1 MB of text").arg(Settings::MaxTextBytes >> 20);
    QTest::newRow("more lines than a settings file holds")
            << Settings::MaxTextLines
            << QStringLiteral("holds more than the %1 lines of settings").arg(Settings::MaxTextLines);
}

void tst_ImportSettingsPresenter::manyKeysRefusedInBoundedMemory()
{
    QFETCH(qint64, keys);
    QFETCH(QString, reason);
    SettingsFixture files;
    ImportFixture f(files);
    const QString file = files.path(QStringLiteral("many.ini"));
    QByteArray text = "[All]\nSettingsFormatVersion=4\nUnitName=Many\n[SYSTEM]\n";
    text.reserve(int(keys * 11));
    for (qint64 key = 0; key < keys; ++key)
        text += QByteArray::number(key, 36) + "=1\n";
    int error = 0;
    const QByteArray container = Settings::encrypt(text, &error);
    text.clear();
    QCOMPARE(error, 0);
    QVERIFY2(container.size() < Settings::MaxFileBytes, qPrintable(QString::number(container.size())));
    QVERIFY(writeBytes(file, container));
    const QString unitName = f.program.store.settingValue(Settings::UnitName).toString();
    const TestFiles::BoundedRun run = TestFiles::runBounded([&] {
        const bool imported = f.importer.importCustomSettings(file, ticked({Group::SystemName}), true);
        return QStringLiteral("%1 %2 %3")
                .arg(imported)
                .arg(f.program.store.settingValue(Settings::UnitName).toString(), f.importer.importResults());
    });
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    qInfo("refused in %s", qPrintable(run.usage()));
    QVERIFY2(run.result.startsWith(QStringLiteral("0 %1 \n\nImported configuration file is invalid: %2").arg(unitName, reason)),
             qPrintable(run.result));
    QVERIFY2(run.grownKiB < 64 * 1024, qPrintable(run.usage()));
}

void tst_ImportSettingsPresenter::ownSettingsFileRefusedWhenChosen()
{
    SettingsFixture files;
    ImportFixture f(files);
    const QString own = f.program.store.fileName();
    const QString refusal = QStringLiteral("This unit's own settings file cannot be imported:\n") + own;
    QCOMPARE(f.importer.importFileRefusal(own), refusal);
    QCOMPARE(f.importer.importFileRefusal(QUrl::fromLocalFile(own).toString()), refusal);
    const QString other = makeExport(files, QStringLiteral("other.ini"), nullptr);
    QCOMPARE(f.importer.importFileRefusal(other), QString());
    QCOMPARE(f.importer.importFileRefusal(QUrl::fromLocalFile(other).toString()), QString());
}

void tst_ImportSettingsPresenter::urlOrPath_data()
{
    QTest::addColumn<bool>("asUrl");
    QTest::newRow("plain path") << false;
    QTest::newRow("local-file URL") << true;
}

void tst_ImportSettingsPresenter::urlOrPath()
{
    QFETCH(bool, asUrl);
    SettingsFixture files;
    ImportFixture f(files);
    const QString path = makeExport(files, QStringLiteral("import.ini"), nullptr);
    const QString file = asUrl ? QUrl::fromLocalFile(path).toString() : path;

    QVERIFY(f.importer.importCustomSettings(file, ticked({Group::SystemName})));
    QCOMPARE(f.program.store.settingValue(Settings::UnitName), QVariant(QStringLiteral("Imported Unit")));
    QCOMPARE(f.changedSettings(), QList<int>({Settings::UnitName}));
}

void tst_ImportSettingsPresenter::importThroughLink()
{
    SettingsFixture files;
    ImportFixture f(files);
    f.program.store.setValue(QStringLiteral("SYSTEM"), QStringLiteral("Marker"), QStringLiteral("ours"));
    f.program.store.flushToDiskDelayed();
    // "link/.." is "elsewhere" on disk, yet reads as this folder by name:
    // "link/../program.ini" names the program's own file to the eye.
    QVERIFY(QDir().mkpath(files.path("elsewhere/sub")));
    QVERIFY(QFile::link(files.path("elsewhere/sub"), files.path("link")));
    QVERIFY(!makeExport(files, QStringLiteral("elsewhere/program.ini"), nullptr).isEmpty());
    const QString workingCopy = f.program.store.workingCopyPath();
    const QByteArray plain = readBytes(workingCopy);

    QVERIFY(f.importer.importCustomSettings(files.path("link/../program.ini"), ticked({Group::SystemName})));
    QCOMPARE(f.program.store.settingValue(Settings::UnitName), QVariant(QStringLiteral("Imported Unit")));
    QCOMPARE(plainCopies(files), QStringList({workingCopy}));
    QCOMPARE(f.program.store.getValue(QStringLiteral("SYSTEM"), QStringLiteral("Marker")),
             QVariant(QStringLiteral("ours")));
    f.program.store.flushToDiskDelayed();
    DecryptedIni written(files.path("program.ini"));
    QCOMPARE(written->value(QStringLiteral("SYSTEM/Marker")), QVariant(QStringLiteral("ours")));
    QCOMPARE(written->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("Imported Unit")));
    QVERIFY(plain.contains("Marker=ours"));
}

void tst_ImportSettingsPresenter::fullImport()
{
    SettingsFixture files;
    ImportFixture f(files);
    const QString file = makeExport(files, QStringLiteral("import.ini"), [](UnitFixture &other) {
        other.store.setSettingValue(Settings::InputContactInternal2Delay, QStringLiteral("17"));
        other.setUnitValue(Boards::SYSTEM, 16, QStringLiteral("50 Hz"));
        other.unit->written.insert(qMakePair(0, 16));
    });
    const QByteArray before = readBytes(file);

    QVERIFY(f.importer.importCustomSettings(file, ticked({Group::CommsInterface1}), true));
    QCOMPARE(f.program.store.settingValue(Settings::PinAdmin), QVariant(QStringLiteral("4242")));
    QCOMPARE(f.program.store.settingValue(Settings::UnitName), QVariant(QStringLiteral("Imported Unit")));
    QCOMPARE(f.program.store.settingValue(Settings::InputContactInternal2Delay), QVariant(QStringLiteral("17")));
    // The clock's settings read the clock: an import sets none of them.
    const QList<int> changed = f.changedSettings();
    for (int clock : {Settings::Date, Settings::Time, Settings::UTCTime, Settings::BatteryTestTimeOfDay})
        QVERIFY(!changed.contains(clock));
    QVERIFY(!f.program.store.hasPendingSystemValues());
    // No unit-configuration group was ticked.
    QCOMPARE(f.program.unit->calls, QStringList());
    QVERIFY(f.program.unitValue(Boards::SYSTEM, 16) != QVariant(QStringLiteral("50 Hz")));
    QCOMPARE(readBytes(file), before);
}

void tst_ImportSettingsPresenter::importNotYetSavedSaysSo()
{
    SettingsFixture files;
    ImportFixture f(files);
    const QString file = makeExport(files, QStringLiteral("import.ini"), nullptr);
    QVERIFY(!file.isEmpty());
    // A folder where the program's settings file is: nothing can replace it.
    QVERIFY(f.program.store.saveNow());
    QVERIFY(QFile::remove(files.path("program.ini")));
    QVERIFY(QDir().mkpath(files.path("program.ini/inside")));
    QSignalSpy failed(&f.program.store, &Settings::saveFailed);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to write setting persistant output file: "));
    // Taken, and said to be not yet saved: what, why, where it is held and
    // that the program tries again.
    QVERIFY(f.importer.importCustomSettings(file, ticked({Group::SystemName}), true));
    const QString results = f.importer.importResults();
    for (const QString &part : {QStringLiteral("taken and in use, but the settings file does not hold them yet"),
                                files.path("program.ini"), QStringLiteral("Is a directory"),
                                QStringLiteral("Not saved: "), QStringLiteral("tries again every 5 seconds")})
        QVERIFY2(results.contains(part), qPrintable(part + QLatin1String(" not in: ") + results));
    QCOMPARE(f.completed.count(), 1);
    QCOMPARE(failed.count(), 1);
    // The program goes on with what it took, and saves it at its next try
    // once the file can be written, which is told too.
    QCOMPARE(f.program.store.settingValue(Settings::UnitName), QVariant(QStringLiteral("Imported Unit")));
    QSignalSpy recovered(&f.program.store, &Settings::saveRecovered);
    QVERIFY(QDir(files.path("program.ini")).removeRecursively());
    QVERIFY(recovered.wait(8000));
    DecryptedIni written(files.path("program.ini"));
    QCOMPARE(written->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("Imported Unit")));
}

void tst_ImportSettingsPresenter::fullImportFollowsThePinRules_data()
{
    QTest::addColumn<QStringList>("filePins"); // administrator, operator, service
    QTest::addColumn<QStringList>("pins");     // afterwards
    QTest::addColumn<QString>("notTaken");

    // This unit's PINs: the factory ones, administrator 7081, operator
    // 8072, service 9071; the user is its administrator.
    const QStringList factory{"7081", "8072", "9071"};
    const QString inUse = QStringLiteral(" PIN: Invalid %1 PIN. It is already in use by another role.  "
                                         "Please use a different value.");
    const QString malformed = QStringLiteral(" PIN: Invalid %1 PIN. A PIN is four digits.  Please use a different value.");
    QTest::newRow("operator equal to administrator")
        << QStringList{"4242", "4242", "9071"} << factory
        << QStringLiteral("Admin") + inUse.arg("Admin") + QStringLiteral("\nOperator") + inUse.arg("Operator");
    QTest::newRow("administrator equal to this unit's service PIN")
        << QStringList{"9071", "8072", "9071"} << factory << QStringLiteral("Admin") + inUse.arg("Admin");
    QTest::newRow("operator equal to this unit's administrator PIN")
        << QStringList{"7081", "7081", "9071"} << factory << QStringLiteral("Operator") + inUse.arg("Operator");
    QTest::newRow("five digits") << QStringList{"7081", "80721", "9071"} << factory
                                 << QStringLiteral("Operator") + malformed.arg("Operator");
    QTest::newRow("letters") << QStringList{"70a1", "8072", "9071"} << factory
                             << QStringLiteral("Admin") + malformed.arg("Admin");
    QTest::newRow("an operator PIN while the administrator has none")
        << QStringList{"", "4242", "9071"} << factory
        << QStringLiteral("Admin PIN: Invalid Admin PIN. Operator is not empty.  Please use a different value.\n"
                          "Operator PIN: Invalid Operator PIN. Admin is empty.  Please use a different value.");
    // This unit was never set up: its factory PINs are public, so the
    // service PIN, which only a service user changes on a unit set up,
    // raises nobody here.
    QTest::newRow("a service PIN, on a unit never set up")
        << QStringList{"7081", "8072", "5555"} << QStringList{"7081", "8072", "5555"} << QString();
    QTest::newRow("a new set") << QStringList{"4242", "5353", "9071"} << QStringList{"4242", "5353", "9071"}
                               << QString();
    // No single change would pass alone.
    QTest::newRow("operator and administrator swapped")
        << QStringList{"8072", "7081", "9071"} << QStringList{"8072", "7081", "9071"} << QString();
    QTest::newRow("both emptied") << QStringList{"", "", "9071"} << QStringList{"", "", "9071"} << QString();
}

void tst_ImportSettingsPresenter::fullImportFollowsThePinRules()
{
    QFETCH(QStringList, filePins);
    QFETCH(QStringList, pins);
    QFETCH(QString, notTaken);

    SettingsFixture files;
    ImportFixture f(files);
    auto *shell = new FakeShellPresenter(f.program.store);
    f.program.pm.registerShellPresenter(shell);
    QVERIFY(shell->login(QStringLiteral("7081")));
    QCOMPARE(shell->userRole(), FakeShellPresenter::AdminRole);
    f.program.noUser.reset();
    const QString file = makeExport(files, QStringLiteral("import.ini"), nullptr);
    QVERIFY(setFilePins(file, filePins));

    const QVariant unitName = f.program.store.settingValue(Settings::UnitName);
    const QVariant audibleAlarm = f.program.store.settingValue(Settings::AudibleAlarm);
    const QStringList refused = notTaken.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : refused)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QLatin1String("Not imported: ") + line));
    if (!refused.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Import refused: "));
    QCOMPARE(f.importer.importSettings(0, file), refused.isEmpty());
    const QStringList after{f.program.store.settingValue(Settings::PinAdmin).toString(),
                            f.program.store.settingValue(Settings::PinOperator).toString(),
                            f.program.store.settingValue(Settings::PinService).toString()};
    QCOMPARE(after, pins);
    // Everything else came, or nothing did.
    QCOMPARE(f.program.store.settingValue(Settings::UnitName),
             refused.isEmpty() ? QVariant(QStringLiteral("Imported Unit")) : unitName);
    QCOMPARE(f.program.store.settingValue(Settings::AudibleAlarm),
             refused.isEmpty() ? QVariant(QStringLiteral("No")) : audibleAlarm);
    QCOMPARE(f.importer.importResults(),
             notTaken.isEmpty() ? QString() : QStringLiteral("\n\nNothing was imported. Refused:\n") + notTaken);
}

void tst_ImportSettingsPresenter::importKinds()
{
    SettingsFixture files;
    ImportFixture f(files);
    const QString file = makeExport(files, QStringLiteral("import.ini"), [](UnitFixture &other) {
        other.store.setValue(QStringLiteral("INPUT 1"), QStringLiteral("FrequencyDeviationThreshold"), 3);
        other.unit->written.insert(qMakePair(1, 17));
    });

    QVERIFY(f.importer.importSettings(1, file));
    QCOMPARE(f.program.store.settingValue(Settings::AudibleAlarm), QVariant(QStringLiteral("No")));
    QVERIFY(f.program.store.settingValue(Settings::UnitName) != QVariant(QStringLiteral("Imported Unit")));
    QVERIFY(f.program.unit->calls.contains(QStringLiteral("set 1 17 3")));

    QVERIFY(f.importer.importSettings(0, file));
    QCOMPARE(f.program.store.settingValue(Settings::UnitName), QVariant(QStringLiteral("Imported Unit")));

    QCOMPARE(f.started.count(), 2);
    QVERIFY(!f.importer.importSettings(2, file));
    QVERIFY(!f.importer.importSettings(7, file));
    QCOMPARE(f.started.count(), 2);
    QCOMPARE(f.completed.count(), 2);
}

void tst_ImportSettingsPresenter::nothingToImport()
{
    SettingsFixture files;
    ImportFixture f(files);
    const QString file = makeExport(files, QStringLiteral("import.ini"), nullptr);
    QVERIFY(f.importer.importCustomSettings(file, ticked({Group::CommsInterface1})));
    QCOMPARE(f.changedSettings(), QList<int>());
    QCOMPARE(f.program.unit->calls, QStringList());
    QCOMPARE(f.completed.count(), 1);
}

void tst_ImportSettingsPresenter::systemAlwaysSaved_data()
{
    QTest::addColumn<int>("group");
    QTest::newRow("LEPO/REPO enabled") << int(Group::SystemEPOEnabled);
    QTest::newRow("output contacts") << int(Group::IOOutput);
}

void tst_ImportSettingsPresenter::systemAlwaysSaved()
{
    QFETCH(int, group);
    SettingsFixture files;
    ImportFixture f(files);
    const QString file = makeExport(files, QStringLiteral("import.ini"), nullptr);

    QVERIFY(f.importer.importCustomSettings(file, ticked({group})));
    QCOMPARE(f.program.unit->calls, QStringList({"validate 0 import", "validate 0 import", "save 0 import"}));
    QCOMPARE(f.program.unit->validated.value(Boards::SYSTEM), QVariantList());
}

void tst_ImportSettingsPresenter::boardFailingAfterTheImportNamed()
{
    SettingsFixture files;
    ImportFixture f(files);
    const QString file = makeExport(files, QStringLiteral("import.ini"), nullptr);
    f.program.unit->failingAgain.insert(Boards::SYSTEM, QStringLiteral("\n\nSYSTEM fails as stored"));

    QVERIFY(!f.importer.importCustomSettings(file, ticked({Group::SystemName, Group::SystemAutoZero})));
    QCOMPARE(f.importer.importResults(),
             QStringLiteral("\n\nThe settings were taken, but not all as the file holds them:\n"
                            "SYSTEM: SYSTEM fails as stored"));
    QCOMPARE(f.program.store.settingValue(Settings::UnitName), QVariant(QStringLiteral("Imported Unit")));
    const QStringList calls = f.program.unit->calls;
    QCOMPARE(calls.filter(QStringLiteral("validate")), QStringList({"validate 0 import", "validate 0 import"}));
    QCOMPARE(calls.last(), QStringLiteral("save 0 import"));
    QCOMPARE(f.completed.count(), 1);
}

void tst_ImportSettingsPresenter::outputContactRule_data()
{
    QTest::addColumn<QString>("sourceSource");     // the file's OutputContact1ContactSource
    QTest::addColumn<QString>("sourceEpo");        // the file's EPOInstalled
    QTest::addColumn<QString>("currentEpo");       // this unit's EPOInstalled
    QTest::addColumn<bool>("tickEpoInstalled");
    QTest::addColumn<bool>("tickEpoEnabled");
    QTest::addColumn<QString>("sourceAssigned");   // the file's EPOOutputContact1
    QTest::addColumn<QString>("currentAssigned");  // this unit's EPOOutputContact1
    QTest::addColumn<bool>("imported");

    QTest::newRow("EPO, installed nowhere") << "EPO" << "No" << "No" << true << false << "No" << "No" << false;
    QTest::newRow("EPO, installed by the file") << "EPO" << "Yes" << "No" << true << false << "No" << "No" << true;
    QTest::newRow("EPO, file's EPO not ticked") << "EPO" << "Yes" << "No" << false << false << "No" << "No" << false;
    QTest::newRow("EPO, installed here") << "EPO" << "No" << "Yes" << false << false << "No" << "No" << true;
    QTest::newRow("other source") << "None" << "No" << "No" << false << false << "No" << "No" << true;
    QTest::newRow("contact assigned to the EPO here") << "None" << "No" << "Yes" << false << false << "No" << "Yes"
                                                       << false;
    QTest::newRow("contact assigned to the EPO by the file") << "None" << "No" << "Yes" << false << true << "Yes"
                                                              << "No" << false;
    QTest::newRow("file frees the contact") << "None" << "No" << "Yes" << false << true << "No" << "Yes" << true;
}

void tst_ImportSettingsPresenter::outputContactRule()
{
    QFETCH(QString, sourceSource);
    QFETCH(QString, sourceEpo);
    QFETCH(QString, currentEpo);
    QFETCH(bool, tickEpoInstalled);
    QFETCH(bool, tickEpoEnabled);
    QFETCH(QString, sourceAssigned);
    QFETCH(QString, currentAssigned);
    QFETCH(bool, imported);

    SettingsFixture files;
    ImportFixture f(files);
    const QString file = makeExport(files, QStringLiteral("import.ini"), [&](UnitFixture &other) {
        other.store.setSettingValue(Settings::OutputContact1ContactSource, sourceSource);
        other.unit->setSettingValue(Boards::SYSTEM, 8, sourceEpo);
        other.unit->setSettingValue(Boards::SYSTEM, 10, sourceAssigned);
    });
    f.program.setUnitValue(Boards::SYSTEM, 8, currentEpo);
    f.program.setUnitValue(Boards::SYSTEM, 10, currentAssigned);
    f.program.store.setSettingValue(Settings::OutputContact1ContactSource, QStringLiteral("Breaker Trip (Bell asserted)"));
    f.settingChanged.clear();

    QVariantList selections = ticked({Group::IOOutput});
    if (tickEpoInstalled)
        selections[Group::SystemEPOInstalled] = true;
    if (tickEpoEnabled)
        selections[Group::SystemEPOEnabled] = true;
    QVERIFY(f.importer.importCustomSettings(file, selections));

    QCOMPARE(f.program.store.settingValue(Settings::OutputContact1ContactSource),
             QVariant(imported ? sourceSource : QStringLiteral("Breaker Trip (Bell asserted)")));
    QVERIFY(f.program.unit->calls.contains(QStringLiteral("save 0 import")));
}

void tst_ImportSettingsPresenter::boardsGathered()
{
    SettingsFixture files;
    ImportFixture f(files);
    const QString file = makeExport(files, QStringLiteral("import.ini"), [](UnitFixture &other) {
        for (int board : {int(Boards::START_PBM), Boards::START_PBM + 2}) {
            other.unit->setSettingValue(Boards::UnitBoards(board), 0, QStringLiteral("Yes"));
            other.unit->setSettingValue(Boards::UnitBoards(board), 27, QStringLiteral("Panel %1").arg(board));
        }
        other.unit->setSettingValue(Boards::INPUT_1, 17, 3);
        other.unit->setSettingValue(Boards::INPUT_2, 17, 4);
    });
    // PBM 1 is enabled here, PBM 2 is not; both inputs are disabled. PBM
    // 1's first slot has a label of its own, which the file lacks.
    f.program.setUnitValue(Boards::START_PBM, 0, QStringLiteral("Yes"));
    f.program.setUnitValue(Boards::START_PBM, 489, QStringLiteral("Ours"));
    f.program.setUnitValue(Boards::INPUT_1, 0, QStringLiteral("No"));
    f.program.setUnitValue(Boards::INPUT_2, 0, QStringLiteral("No"));

    QVERIFY(f.importer.importCustomSettings(file, ticked({Group::InputEventThresholds, Group::PanelLabels})));
    // Every validation before the first write; settings the file lacks come
    // with this unit's defaults.
    const QStringList calls = f.program.unit->calls;
    QCOMPARE(calls.mid(0, 3), QStringList({"validate 1 import", "validate 2 import", "validate 5 import"}));
    QStringList saves{"validate 1 import", "save 1 import", "validate 2 import", "save 2 import",
                      "validate 5 import", "save 5 import"};
    // Then every board's records, as a start builds them from the store.
    for (int board = Boards::INPUT_1; board < Boards::NumBoards; ++board)
        saves << QStringLiteral("validate %1 all").arg(board) << QStringLiteral("save %1 import").arg(board);
    QCOMPARE(calls.mid(calls.size() - saves.size()), saves);
    const QStringList writes = calls.mid(3, calls.size() - 3 - saves.size());
    for (const QString &write : writes)
        QVERIFY2(QRegularExpression(QStringLiteral("^set [125] ")).match(write).hasMatch(), qPrintable(write));
    for (const char *write : {"set 1 17 3", "set 2 17 4", "set 5 27 Panel 5", "set 5 489 Branch 1"})
        QVERIFY2(writes.contains(QLatin1String(write)), write);
    QVERIFY(writes.indexOf(QStringLiteral("set 1 17 3")) < writes.indexOf(QStringLiteral("set 2 17 4")));
    QVERIFY(f.program.unitValue(Boards::START_PBM + 2, 27) != QVariant(QStringLiteral("Panel 7")));

    // Every slot's label of the panel board was offered to its validation.
    const QVariantList values = f.program.unit->validated.value(Boards::START_PBM);
    QCOMPARE(values.value(27), QVariant(QStringLiteral("Panel 5")));
    QCOMPARE(values.size(), 451 + 37 * 84 + 1 + 1);
}

void tst_ImportSettingsPresenter::olderFileMigrated()
{
    SettingsFixture files;
    ImportFixture f(files);
    // The panel board it configures enabled there too.
    const QString file = makeExport(files, QStringLiteral("import.ini"),
                                    [](UnitFixture &other) {
        other.unit->setSettingValue(Boards::START_PBM, 0, QStringLiteral("Yes"));
    });
    // A layout as the older format spelled it, which the store of this
    // format no longer takes.
    QVERIFY(editEncrypted(file, {{QStringLiteral("PBM 1 - Unit and A Side/PanelBoardLayout"), QStringLiteral("IN-LINE")}}));
    QVERIFY(setFileVersion(file, 3));
    const QByteArray before = readBytes(file);
    f.program.setUnitValue(Boards::START_PBM, 0, QStringLiteral("Yes"));

    QVERIFY(f.importer.importCustomSettings(file, ticked({Group::PanelBreakerConfig})));
    QVERIFY(f.program.unit->calls.contains(QStringLiteral("set 5 29 IN-LINE LEFT")));
    if (QFileInfo(file).isFile())
        QCOMPARE(readBytes(file), before);
    QCOMPARE(plainCopies(files), QStringList({f.program.store.workingCopyPath()}));
}

void tst_ImportSettingsPresenter::customLabels()
{
    SettingsFixture files;
    ImportFixture f(files);
    const QString file = makeExport(files, QStringLiteral("import.ini"), [](UnitFixture &other) {
        other.store.setCustomLabel(QStringLiteral("Serial Ports"), qMakePair(QStringLiteral("Port1"), QVariant("Modem")));
        other.store.setCustomLabel(Settings::CustomLabelsName, qMakePair(QStringLiteral("UnitName"), QVariant("Theirs")));
    });
    f.program.store.setCustomLabel(Settings::CustomLabelsName, qMakePair(QStringLiteral("UnitName"), QVariant("Ours")));
    QSignalSpy labelsChanged(&f.program.store, &Settings::customLabelChanged);

    QVERIFY(f.importer.importCustomSettings(file, ticked({Group::DisplayCustomLabels})));
    QCOMPARE(f.program.store.getCustomLabel(QStringLiteral("Serial Ports"), QStringLiteral("Port1")),
             QStringLiteral("Modem"));
    QCOMPARE(f.program.store.getCustomLabel(Settings::CustomLabelsName, QStringLiteral("UnitName")),
             QStringLiteral("Ours"));
    QStringList groups;
    for (const QList<QVariant> &args : qAsConst(labelsChanged))
        groups << args.first().toString();
    QCOMPARE(groups, QStringList({"Unit Configurations", "Serial Ports", "Network Interfaces"}));
}

void tst_ImportSettingsPresenter::labelsNotAListKept()
{
    SettingsFixture files;
    ImportFixture f(files);
    const QString serialPorts = QStringLiteral("Serial Ports");
    const QString labels = QStringLiteral("CustomLabels");
    // Written past the store's rule of the labels, into the file.
    const QString file = makeExport(files, QStringLiteral("import.ini"), [&](UnitFixture &other) {
        other.store.setCustomLabel(serialPorts, qMakePair(QStringLiteral("Port1"), QVariant("Modem")));
    });
    QByteArray ini = decryptedText(file);
    QVERIFY(setIniValue(ini, "Serial%20Ports", labels.toLatin1(), "Modem"));
    QVERIFY(setIniValue(ini, "Settings", labels.toLatin1(), "Theirs"));
    QVERIFY(writeEncrypted(file, ini));
    f.program.store.setCustomLabel(serialPorts, qMakePair(QStringLiteral("Port1"), QVariant("Ours")));
    f.program.store.setCustomLabel(Settings::CustomLabelsName, qMakePair(QStringLiteral("UnitName"), QVariant("Ours")));

    const QVariant unitName = f.program.store.settingValue(Settings::UnitName);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Not imported: Serial Ports labels: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Not imported: Settings labels: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Import refused: "));
    QVERIFY(!f.importer.importSettings(0, file));
    QCOMPARE(f.program.store.getCustomLabel(serialPorts, QStringLiteral("Port1")), QStringLiteral("Ours"));
    QCOMPARE(f.program.store.getCustomLabel(Settings::CustomLabelsName, QStringLiteral("UnitName")),
             QStringLiteral("Ours"));
    QCOMPARE(f.importer.importResults(), QStringLiteral("\n\nNothing was imported. Refused:\n"
                                                        "Serial Ports labels: \"Modem\" is not a list of labels\n"
                                                        "Settings labels: \"Theirs\" is not a list of labels"));
    // Nor did the rest of the file.
    QCOMPARE(f.program.store.settingValue(Settings::UnitName), unitName);
}

void tst_ImportSettingsPresenter::selectionTypes()
{
    SettingsFixture files;
    ImportFixture f(files);
    ImportSettingsPresenter &importer = f.importer;

    QCOMPARE(importer.importSelectionTypes(), 1);
    QCOMPARE(importer.customPanelAllowed(), false);
    QCOMPARE(importer.customSubfeedAllowed(), false);

    f.program.setUnitValue(Boards::START_SFM + 2, 0, QStringLiteral("Yes"));
    QCOMPARE(importer.importSelectionTypes(), 3);
    QCOMPARE(importer.customSubfeedAllowed(), true);
    QCOMPARE(importer.customPanelAllowed(), false);
    f.program.oneLine->panelList = {5};
    QCOMPARE(importer.customPanelAllowed(), true);
    f.program.oneLine->panelList.clear();
    f.program.setUnitValue(Boards::PBMLAST, 0, QStringLiteral("Yes"));
    QCOMPARE(importer.customPanelAllowed(), true);

    QCOMPARE(importer.importSelectionType(0), QStringLiteral("Full Settings Import - Import all configuration items"));
    QCOMPARE(importer.importSelectionType(1),
             QStringLiteral("Partial Settings Import - Excludes panelboard & breaker configuration items"));
    QCOMPARE(importer.importSelectionType(2),
             QStringLiteral("Custom Settings Import - Select which configuration items to import"));
    QCOMPARE(importer.importSelectionType(3), QString());
    QCOMPARE(importer.importSettingsSubPanel(2), QUrl(QStringLiteral("qrc:/App/ImportWizard/ImportSettingsWizard.qml")));
    QCOMPARE(importer.importSettingsSubPanel(1), QUrl());
    QCOMPARE(importer.importUseFileDialog(), true);
}

QTEST_GUILESS_MAIN(tst_ImportSettingsPresenter)
#include "tst_importsettingspresenter.moc"

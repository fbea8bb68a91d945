// An export read back by a full import on the program's own unit
// configuration, as a new user does it: a unit configured and saved, exported,
// then imported by a fresh program in another folder.

#include "committedrecords.h"
#include "coretestdoubles.h"
#include "importsettingspresenter.h"
#include "settings.h"
#include "settingsfixture.h"

#include <configureunitpresenter.h>
#include <datamodel.h>
#include <gbldata.h>
#include <presentationmanager.h>
#include <recordtext.h>

#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

using namespace App;
using Unit = ConfigureUnitPresenter;
using Board = ConfigureUnitPresenter::UnitBoards;

namespace {

// The parts of the program an import needs, over a settings file of its own.
struct Program
{
    explicit Program(const QString &file)
        : store(file, true)
        , pm(store)
        , model(std::make_unique<Model::DataModel>(nullptr))
    {
        store.setPM(&pm);
        unit = new Unit(model.get(), store);
        pm.registerConfigureUnitPresenter(unit);
        store.setConfigPresenter(unit);
        store.init();
        importer = new ImportSettingsPresenter(pm, store);
        pm.registerImportSettingsPresenter(importer);
    }

    void set(Board board, int setting, const QVariant &value) { unit->setSettingValue(board, setting, value); }
    void setBreaker(Board board, int slot, int member, const QVariant &value)
    {
        set(board, unit->getBreakerSettingOffset(board, slot) + member, value);
    }
    // Straight into the store, past every rule of the unit configuration.
    void put(Board board, int setting, const QVariant &value)
    {
        store.setValue(Unit::settingGroup(board, setting), Unit::settingKey(setting), value);
    }
    void putBreaker(Board board, int slot, int member, const QVariant &value)
    {
        put(board, unit->getBreakerSettingOffset(board, slot) + member, value);
    }
    void save(Board board)
    {
        QVERIFY2(unit->validate(board, QVariantList(), false, true), qPrintable(unit->lastValidationResults(board)));
        unit->saveComplete(board, false);
    }

    // Every setting of every board, by group and key.
    QMap<QString, QVariant> unitSettings() const
    {
        QMap<QString, QVariant> all;
        for (int b = Unit::SYSTEM; b < Unit::NumBoards; ++b) {
            const QVariantList list = unit->boardSettingsList(Board(b), true);
            for (const QVariant &entry : list) {
                const int setting = entry.toInt();
                all.insert(Unit::settingGroup(Board(b), setting) + QLatin1Char('/') + Unit::settingKey(setting),
                           unit->settingValue(Board(b), setting));
            }
        }
        return all;
    }

    // A user at the screen: from now on the writes are judged by `role`.
    void logIn(Pelmora::IShellPresenter::UserRole role)
    {
        noUser.reset();
        auto *shell = new TestShell(store);
        shell->role = role;
        pm.registerShellPresenter(shell);
    }

    Settings store;
    // Without a shell there is no user: the writes are the program's own.
    std::unique_ptr<Settings::OwnWrites> noUser = std::make_unique<Settings::OwnWrites>(store);
    Pelmora::PresentationManager pm;
    std::unique_ptr<Model::DataModel> model; // outlives the presenters, which pm deletes first
    Unit *unit = nullptr;                     // owned by pm
    ImportSettingsPresenter *importer = nullptr;
};

// Differences of `actual` from `expected`, one line each; the values compare
// as text, as they come back from the settings file.
QStringList differences(const QMap<QString, QVariant> &expected, const QMap<QString, QVariant> &actual)
{
    QStringList lines;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant value = actual.value(it.key());
        if (!actual.contains(it.key()) || value.toString() != it.value().toString())
            lines << QStringLiteral("%1: %2, expected %3").arg(it.key(), value.toString(), it.value().toString());
    }
    for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
        if (!expected.contains(it.key()))
            lines << QStringLiteral("%1: not expected").arg(it.key());
    }
    return lines;
}

// What a row writes into the exported unit.
using SetUp = std::function<void(Program &)>;

// Exports the unit that `setUp` leaves on a settings file of its own, then
// empties the device store for the program that imports it.
bool exportUnit(const SettingsFixture &files, const QString &exported, const SetUp &setUp)
{
    bool written = false;
    {
        Program source(files.path("source.ini"));
        setUp(source);
        written = source.store.exportAllSettings(QStringLiteral("INI"), exported);
    }
    release_share();
    return written && !QTest::currentTestFailed();
}

// The settings file of a program started in a folder of its own.
QString freshFile(const SettingsFixture &files)
{
    return QDir().mkpath(files.path("fresh")) ? files.path("fresh/qv6-ui.ini") : QString();
}

// Values written into an export as an editor of its text would, past every
// rule of the store: by board, setting and value.
struct Forged
{
    Board board;
    int setting;
    QVariant value;
};
using ForgedList = QList<Forged>;

bool forge(const QString &exported, const ForgedList &values)
{
    QVariantMap edits;
    for (const Forged &value : values)
        edits.insert(Unit::settingGroup(value.board, value.setting) + QLatin1Char('/') + Unit::settingKey(value.setting),
                     value.value);
    return edits.isEmpty() || editEncrypted(exported, edits);
}

int breakerSetting(Board board, int slot, int member)
{
    return Unit::breakerSettingOffset(board, slot) + member;
}

// A unit set up on every kind of board, each saved; its name "Plant 4".
void configure(Program &unit)
{
    unit.set(Unit::START_XFM, Unit::Enabled, QStringLiteral("Yes"));
    unit.set(Unit::START_XFM, Unit::BoardName, QStringLiteral("Main transformer"));
    unit.save(Unit::START_XFM);
    unit.set(Unit::START_PBM, Unit::Enabled, QStringLiteral("Yes"));
    unit.set(Unit::START_PBM, Unit::PanelInstalled, QStringLiteral("Yes"));
    unit.setBreaker(Unit::START_PBM, 1, Unit::BreakerEnabled, QStringLiteral("Yes"));
    unit.setBreaker(Unit::START_PBM, 1, Unit::BreakerLabel, QStringLiteral("Lights"));
    unit.save(Unit::START_PBM);
    unit.save(Board(Unit::START_PBM + 1));
    unit.set(Unit::START_SFM, Unit::Enabled, QStringLiteral("Yes"));
    unit.setBreaker(Unit::START_SFM, 1, Unit::BreakerEnabled, QStringLiteral("Yes"));
    unit.setBreaker(Unit::START_SFM, 1, Unit::BreakerLabel, QStringLiteral("Chiller"));
    unit.save(Unit::START_SFM);
    // A subfeed panelboard: its own mains breaker enabled.
    const Board sfm2 = Board(Unit::START_SFM + 1);
    unit.set(sfm2, Unit::Enabled, QStringLiteral("Yes"));
    unit.setBreaker(sfm2, 0, Unit::BreakerEnabled, QStringLiteral("Yes"));
    unit.save(sfm2);
    unit.set(Unit::SYSTEM, Unit::FourPoleBreakers, QStringLiteral("Yes"));
    unit.save(Unit::INPUT_1);
    unit.save(Unit::SYSTEM);
    unit.store.setSettingValue(Settings::UnitName, QStringLiteral("Plant 4"));
    // Chosen, as the battery screen stores it: unset, it reads as the
    // clock does.
    unit.store.setSettingValue(Settings::BatteryTestTimeOfDay, QStringLiteral("02:30:00"));
}

// Every numbered setting a full import takes, by key: all but the unit
// configuration's proxies, the clock, whether the welcome page is due and
// what the program alone writes.
QMap<QString, QVariant> importedSettings(const Settings &store)
{
    QMap<QString, QVariant> all;
    for (int setting = 0; setting < Settings::NumAdditionalSettings; ++setting) {
        if ((setting >= Settings::StartSystemSettings && setting <= Settings::EndSystemSettings)
            || setting == Settings::Date || setting == Settings::Time || setting == Settings::UTCTime
            || setting == Settings::GettingStartedVisible || store.writeOperation(setting) == Settings::ProgramOnly)
            continue;
        all.insert(store.keyForSetting(setting), store.settingValue(setting));
    }
    return all;
}

// A unit set up otherwise than configure() leaves it: a subfeed module
// with a name of its own, and another unit name.
void configureOtherwise(Program &unit)
{
    unit.set(Unit::START_SFM, Unit::Enabled, QStringLiteral("Yes"));
    unit.set(Unit::START_SFM, Unit::BoardName, QStringLiteral("Old feed"));
    unit.save(Unit::START_SFM);
    unit.save(Unit::SYSTEM);
    unit.store.setSettingValue(Settings::UnitName, QStringLiteral("Other unit"));
}

// What a service user sets up: configure()'s unit, and what only the
// service user changes: the transformer (there already), a module of the
// unit, and the B side of a panel board switched off while its A side is on.
void configureAsService(Program &unit)
{
    configure(unit);
    const Board sideB = Board(Unit::START_PBM + 1);
    unit.set(sideB, Unit::Enabled, QStringLiteral("No"));
    unit.save(sideB);
    unit.store.setSettingValue(Settings::HIBVoltageMeasurementModule, QStringLiteral("600V"));
}

// The rest of what a unit holds, beside configureAsService()'s boards: the
// EPO and its remote switch on, a panel board's CTs cross-configured, PINs,
// labels and a threshold of its own.
void configureFully(Program &unit)
{
    configureAsService(unit);
    const QString yes = QStringLiteral("Yes");
    unit.set(Unit::SYSTEM, Unit::EPOInstalled, yes);
    unit.set(Unit::SYSTEM, Unit::REPOEnabled, yes);
    unit.save(Unit::SYSTEM);
    unit.set(Unit::START_PBM, Unit::CTCrossConfig, yes);
    unit.save(Unit::START_PBM);
    QVERIFY(unit.store.setSettingValue(Settings::PinOperator, QStringLiteral("1357")));
    QVERIFY(unit.store.setSettingValue(Settings::PinAdmin, QStringLiteral("2468")));
    QVERIFY(unit.store.setSettingValue(Settings::PinService, QStringLiteral("3579")));
    unit.store.setCustomLabel(Settings::CustomLabelsName, qMakePair(QStringLiteral("UnitName"), QVariant("Site")));
    unit.store.setCustomLabel(unit.unit->customLabelGroup(),
                              qMakePair(Unit::settingGroup(Unit::START_PBM, Unit::Enabled), QVariant("West panel")));
    QVERIFY(unit.store.setThresholds({{Settings::LoadPercent, 70}}).isEmpty());
    // The transformer's name is no user's to set and no export holds it: it
    // follows Transformer Installed, as configure() did not leave it.
    unit.store.clearAllSettings(Unit::settingGroup(Unit::START_XFM, Unit::BoardName) + QStringLiteral("/BoardName"));
}

// What a start commits: the records start empty, and each board is checked
// as stored and saved, in the start's order.
QMap<QString, QByteArray> startRecords(Program &unit)
{
    const Unit::WriteScope pass(*unit.unit);
    for (int b = Unit::INPUT_1; b < Unit::NumBoards; ++b) {
        unit.unit->validate(Board(b), QVariantList(), false, true);
        unit.unit->saveComplete(Board(b), false);
    }
    return configurationRecords();
}

// The stored values but the clock's, which read the clock and hold none.
QMap<QString, QVariant> storedButTheClock(const Settings &store)
{
    QMap<QString, QVariant> stored = store.storedValues();
    for (int setting = 0; setting < Settings::NumAdditionalSettings; ++setting) {
        if (Settings::readsClock(setting))
            stored.remove(store.keyForSetting(setting));
    }
    return stored;
}

// How the store of `unit` differs from `expected`, another unit's stored
// values, the clock's aside: `unit` holds no key the other does not, each
// at the other's value. An export holds every value as it reads, so a value
// the other held at what `unit` reads with none held is the same.
QStringList storeDifferences(const QMap<QString, QVariant> &expected, const Program &unit)
{
    const QMap<QString, QVariant> stored = storedButTheClock(unit.store);
    QMap<QString, QVariant> reads = unit.unitSettings();
    for (int setting = 0; setting < Settings::NumAdditionalSettings; ++setting)
        reads.insert(QStringLiteral("All/") + unit.store.keyForSetting(setting), unit.store.settingValue(setting));
    QMap<QString, QVariant> actual = stored;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!stored.contains(it.key()) && reads.contains(it.key()))
            actual.insert(it.key(), reads.value(it.key()));
    }
    return differences(expected, actual);
}

// configure()'s unit with every board switched off again: still set up,
// its boards' other values as configure() left them.
void configureEveryBoardOff(Program &unit)
{
    configure(unit);
    // From the last board down: each B side before its A side, the
    // transformer before the inputs that follow it.
    for (int b = Unit::NumBoards - 1; b >= Unit::INPUT_1; --b) {
        const Board board = Board(b);
        if (unit.unit->optionForValueBoard(board, Unit::Enabled, unit.unit->settingValue(board, Unit::Enabled)) == 0)
            continue;
        unit.set(board, Unit::Enabled, QStringLiteral("No"));
        unit.save(board);
    }
    QVERIFY(!unit.unit->enablesBoards());
}

// A run of the unit in `file` that loses its file: what `saved` leaves is
// saved, what `unsaved` changes after it the file never gets (a folder takes
// its place until the run ends), so the run keeps a copy of it, which the
// next program in the folder offers.
void runLosingItsFile(const QString &file, const SetUp &saved, const SetUp &unsaved)
{
    const QString aside = file + QStringLiteral(".aside");
    {
        Program run(file);
        saved(run);
        QVERIFY(run.store.saveNow());
        unsaved(run);
        QVERIFY(QFile::rename(file, aside));
        QVERIFY(QDir().mkpath(file + QStringLiteral("/inside")));
    }
    QVERIFY(QDir(file).removeRecursively());
    QVERIFY(QFile::rename(aside, file));
    release_share();
}

// Where the file an import reads comes from.
enum Source { AnExport, AKeptCopy, ASettingsFile };
// The unit it is imported into.
enum Target { NewUnit, SetUpOtherwise, SetUpEveryBoardOff };

// The file of a unit that `setUp` leaves, as `source` gives it, and the
// program it is imported into: a new one in a folder of its own, or for a
// kept copy the next program in the run's folder.
QString fileOfUnit(const SettingsFixture &files, Source source, const SetUp &setUp, std::unique_ptr<Program> *target)
{
    QString file;
    switch (source) {
    case AnExport:
        file = files.path("unit-export.ini");
        if (!exportUnit(files, file, setUp))
            return {};
        break;
    case ASettingsFile: {
        file = files.path("other/qv6-ui.ini");
        if (!QDir().mkpath(files.path("other")))
            return {};
        {
            Program other(file);
            setUp(other);
            if (!other.store.saveNow())
                return {};
        }
        release_share();
        break;
    }
    case AKeptCopy: {
        const QString own = freshFile(files);
        runLosingItsFile(own, [](Program &) {}, setUp);
        if (QTest::currentTestFailed())
            return {};
        *target = std::make_unique<Program>(own);
        const QStringList kept = (*target)->store.keptCopies();
        return kept.size() == 1 ? kept.first() : QString();
    }
    }
    *target = std::make_unique<Program>(freshFile(files));
    return file;
}

} // namespace

Q_DECLARE_METATYPE(SetUp)
Q_DECLARE_METATYPE(ForgedList)

class tst_ImportRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { release_share(); }
    void cleanup() { release_share(); }
    // A full import of an export restores every unit setting the exported
    // unit had, boards enabled there included, and keeps them over a
    // restart.
    void fullImportRestoresTheUnit();
    // A full import of the unit's own export, by an administrator or a
    // service user, names nothing and changes nothing the store holds.
    void ownExportChangesNothing_data();
    void ownExportChangesNothing();
    // A full import is judged on the state it leaves, as a screen's save
    // judges the unit: an export whose unit a save would refuse is refused
    // with the reason, and the unit and its records keep nothing of it;
    // boards that pass only together (both inputs enabled) are taken.
    void importJudgedAsAWhole_data();
    void importJudgedAsAWhole();
    // Every value refused is named once, however many rules refuse it.
    void eachRefusedValueNamedOnce();
    // A full import that switches a subfeed module's mains breaker on and
    // names its panel stores the name and the panel number it sends: the
    // store and the records agree.
    void subfeedPanelboardImportStoresWhatItSends();
    // Numbers an export spells otherwise (a slot 3.0, a rating 1e2) are
    // imported as the numbers they are: every reader reads them so.
    void spelledNumbersImportedAsNumbers();
    // An administrator's full import of a service user's export, into a new
    // unit and into a unit set up otherwise, takes the whole file: every
    // setting and every board value (the enables too, a B side the file
    // switches off while its A side is on included) is as the file holds
    // it, and the records are those the store's values build.
    // Into a new unit (by either role, or by nobody on the welcome page), a
    // unit set up otherwise or one set up with every board off, and as the
    // run's kept copy too.
    void serviceExportRestoredWhole_data();
    void serviceExportRestoredWhole();
    // A backup of a panel board with its CTs cross-configured is restored
    // after the cross configuration was switched off: each value is judged
    // against the options the file's own configuration gives.
    void ctCrossConfigBackupRestored_data();
    void ctCrossConfigBackupRestored();
    // Values a settings file leaves out (another unit's settings file, a
    // kept copy) read as the file's own unit reads them: its EPO, installed
    // by default with its transformer, stays installed.
    void absentValuesReadAsTheFilesUnit_data();
    void absentValuesReadAsTheFilesUnit();
    // A file holding one value (or more) that its rule refuses writes
    // nothing: the store and the records stay as they were, and the result
    // names each refused value and why.
    void oneRefusedValueWritesNothing_data();
    void oneRefusedValueWritesNothing();
    // A file with no unit configuration (no board enabled, no model number)
    // is refused for a unit set up, with the reason, by a full import and by
    // a custom one of the configuration's groups; a new unit takes it.
    void fileWithoutConfiguration_data();
    void fileWithoutConfiguration();
    // A value refused for its own room hides no other refusal of the same
    // board, and is named once: a panel name past its room and a slot clash
    // are both named, each once.
    void nameRefusalHidesNoSlotClash();
    // A unit never set up still has the public factory PINs: a full import
    // of an export whose PINs were changed takes them, by nobody at the
    // welcome page as by an administrator.
    void unitNeverSetUpTakesTheFilesPins_data();
    void unitNeverSetUpTakesTheFilesPins();
    // On a unit set up, a PIN the importer's role may not change refuses the
    // whole file, and the result says who may import it.
    void pinAboveTheRoleRefusesTheFile();
    // A kept copy gives back its run's changes alone, whenever it is
    // imported: a change saved after its run stays.
    void keptCopyGivesBackOnlyItsRunsChanges();
    // A key a kept copy's record names but its text lacks is no change to
    // give back: the unit keeps its value (its administrator PIN).
    void keptCopyKeyWithoutValueStays();
    // An export imported whole into a fresh unit, by each who may import
    // (nobody, on the welcome page of a unit never set up, too), leaves the
    // store and every record as the exporting unit holds them, right after
    // the import and after a start: a B side off beside its A side on, the
    // EPO, cross-configured CTs, PINs, labels and thresholds included.
    void freshUnitBecomesTheExportingUnit_data();
    void freshUnitBecomesTheExportingUnit();
};

void tst_ImportRoundTrip::fullImportRestoresTheUnit()
{
    SettingsFixture files;
    const QString exported = files.path("unit-export.ini");
    QMap<QString, QVariant> expected;
    QVERIFY(exportUnit(files, exported, [&expected](Program &source) {
        configure(source);
        expected = source.unitSettings();
    }));

    const QString fresh = freshFile(files);
    {
        Program target(fresh);
        QVERIFY2(differences(expected, target.unitSettings()).size() > 0, "the fresh unit is not the exported one");
        QVERIFY(target.importer->importSettings(0, exported));
        QCOMPARE(target.importer->importResults(), QString());
        const QStringList lost = differences(expected, target.unitSettings());
        QVERIFY2(lost.isEmpty(), qPrintable(lost.mid(0, 20).join(QLatin1Char('\n'))));
        QCOMPARE(target.store.settingValue(Settings::UnitName), QVariant(QStringLiteral("Plant 4")));
    }
    release_share();

    Program restarted(fresh);
    const QStringList lost = differences(expected, restarted.unitSettings());
    QVERIFY2(lost.isEmpty(), qPrintable(lost.mid(0, 20).join(QLatin1Char('\n'))));
}

void tst_ImportRoundTrip::ownExportChangesNothing_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("batteryTestTimeSet"); // else it reads the clock
    QTest::newRow("administrator") << int(Pelmora::IShellPresenter::AdminRole) << true;
    QTest::newRow("service user") << int(Pelmora::IShellPresenter::ServiceRole) << true;
    QTest::newRow("battery test time not set") << int(Pelmora::IShellPresenter::AdminRole) << false;
}

void tst_ImportRoundTrip::ownExportChangesNothing()
{
    QFETCH(int, role);
    QFETCH(bool, batteryTestTimeSet);
    SettingsFixture files;
    const QString exported = files.path("unit-export.ini");
    Program unit(files.path("configured.ini"));
    configure(unit);
    if (!batteryTestTimeSet)
        unit.store.clearAllSettings(QStringLiteral("All/BatteryTestTimeOfDay"));
    QVERIFY(unit.store.exportAllSettings(QStringLiteral("INI"), exported));
    unit.logIn(Pelmora::IShellPresenter::UserRole(role));
    const QMap<QString, QVariant> before = unit.store.storedValues();
    QCOMPARE(before.contains(QStringLiteral("All/BatteryTestTimeOfDay")), batteryTestTimeSet);

    QVERIFY2(unit.importer->importSettings(0, exported), qPrintable(unit.importer->importResults()));
    QCOMPARE(unit.importer->importResults(), QString());
    // The clock's settings read the clock: nothing of them is stored.
    const QStringList changed = differences(before, unit.store.storedValues());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.mid(0, 20).join(QLatin1Char('\n'))));
}

void tst_ImportRoundTrip::importJudgedAsAWhole_data()
{
    QTest::addColumn<SetUp>("setUp");
    QTest::addColumn<ForgedList>("forged"); // written into the export past the store's rules
    QTest::addColumn<QString>("refusal"); // empty: taken

    const QString yes = QStringLiteral("Yes");
    const QString no = QStringLiteral("No");
    const Board pbm = Unit::START_PBM;
    const SetUp pbmEnabled = [yes](Program &unit) { unit.set(Unit::START_PBM, Unit::Enabled, yes); };
    QTest::newRow("breakers beyond the pole count") << SetUp([yes](Program &unit) {
        unit.set(Unit::START_PBM, Unit::Enabled, yes);
        unit.set(Unit::START_PBM, Unit::PanelInstalled, yes);
        unit.set(Unit::START_PBM, Unit::NumPanelBoardPoles, 36);
        for (int slot : {35, 37, 39, 41})
            unit.setBreaker(Unit::START_PBM, slot, Unit::BreakerEnabled, yes);
    }) << ForgedList() << "Branch 37 on slot 37 does not fit the 36 poles of the panel.";
    // The names the one-line shows, as the screen's editor takes them.
    const QString name33(33, QLatin1Char('n'));
    const QString label25(25, QLatin1Char('l'));
    QTest::newRow("a panel name of 33 characters")
            << pbmEnabled << ForgedList{{pbm, Unit::BoardName, name33}}
            << "\"" + name33 + "\" takes 33 bytes, more than the 32 the unit holds.";
    QTest::newRow("an empty panel name")
            << pbmEnabled << ForgedList{{pbm, Unit::BoardName, QString()}} << "\"\" is empty.";
    QTest::newRow("a breaker label of 25 characters")
            << pbmEnabled << ForgedList{{pbm, breakerSetting(pbm, 3, Unit::BreakerLabel), label25}}
            << "\"" + label25 + "\" takes 25 bytes, more than the 24 the unit holds.";
    // Measured in the bytes the records hold: 17 two-byte characters are 34.
    const QString accented17 = QStringLiteral("\u00e9").repeated(17);
    QTest::newRow("a panel name of 17 two-byte characters")
            << pbmEnabled << ForgedList{{pbm, Unit::BoardName, accented17}}
            << "\"" + accented17 + "\" takes 34 bytes, more than the 32 the unit holds.";
    QTest::newRow("a blank breaker label")
            << pbmEnabled << ForgedList{{pbm, breakerSetting(pbm, 3, Unit::BreakerLabel), QStringLiteral("   ")}}
            << "\"   \" is blank.";
    // Blank by the one measure of every text, and no control character in
    // a text the records carry (the record's field would end at the zero).
    QTest::newRow("a breaker label of U+200B")
            << pbmEnabled << ForgedList{{pbm, breakerSetting(pbm, 3, Unit::BreakerLabel), QStringLiteral("\u200b")}}
            << "\"\u200b\" is blank.";
    const QString nul = QStringLiteral("AB") + QChar(0) + QStringLiteral("CD");
    QTest::newRow("a panel name AB\\0CD")
            << pbmEnabled << ForgedList{{pbm, Unit::BoardName, nul}} << "\"AB\\u0000CD\" holds a control character.";
    // The mains warning level spelled as a number the records take.
    QTest::newRow("a mains warning level above its fault level") << SetUp([yes](Program &unit) {
        unit.set(Unit::START_PBM, Unit::Enabled, yes);
        unit.setBreaker(Unit::START_PBM, 0, Unit::PhaseOverCurrentWarningThreshold, 90);
        unit.setBreaker(Unit::START_PBM, 0, Unit::PhaseOverCurrentFaultThreshold, 80);
    }) << ForgedList() << "90 is not below the fault level of 80.";
    // A slot spelled 1.0 is slot 1: onto a slot another breaker holds, it is
    // refused as the slot spelled 1 is, naming both breakers.
    const SetUp twoBreakers = [yes](Program &unit) {
        unit.set(Unit::START_PBM, Unit::Enabled, yes);
        unit.set(Unit::START_PBM, Unit::PanelInstalled, yes);
        unit.setBreaker(Unit::START_PBM, 1, Unit::BreakerEnabled, yes);
        unit.setBreaker(Unit::START_PBM, 3, Unit::BreakerEnabled, yes);
    };
    for (const char *slot : {"1", "1.0", "1e0"})
        QTest::addRow("a breaker's slot spelled %s onto another's", slot)
                << twoBreakers << ForgedList{{pbm, breakerSetting(pbm, 3, Unit::BreakerSlot), QString::fromLatin1(slot)}}
                << "on slot 1 takes slot 1, which Branch";
    QTest::newRow("a breaker's poles 2.5")
            << twoBreakers << ForgedList{{pbm, breakerSetting(pbm, 3, Unit::BreakerNumPoles), QStringLiteral("2.5")}}
            << "\"2.5\" is not a whole number.";
    // A record's number that is no number is said to be none, not out of range.
    for (const char *rating : {"abc", "0x5"})
        QTest::addRow("a breaker rating %s", rating)
                << twoBreakers << ForgedList{{pbm, breakerSetting(pbm, 3, Unit::BreakerRating), QString::fromLatin1(rating)}}
                << QStringLiteral("\"%1\" is not a number.").arg(QLatin1String(rating));
    // The logical numbers: a panel's 0 to 12, a subfeed module's mains
    // breaker's 0 to 2 (two subfeed panelboards at most), a subfeed's 0 to 36.
    const Board sfm = Unit::START_SFM;
    const SetUp sfmEnabled = [yes](Program &unit) { unit.set(Unit::START_SFM, Unit::Enabled, yes); };
    for (const char *number : {"300", "-3", "abc"})
        QTest::addRow("a panel number %s", number)
                << pbmEnabled << ForgedList{{pbm, Unit::LogicalPanelID, QString::fromLatin1(number)}}
                << QStringLiteral("\"%1\" is ").arg(QLatin1String(number));
    for (const char *number : {"300", "5", "nan"})
        QTest::addRow("a module's mains breaker number %s", number)
                << sfmEnabled
                << ForgedList{{sfm, breakerSetting(sfm, 0, Unit::LogicalBreakerID), QString::fromLatin1(number)}}
                << QStringLiteral("\"%1\" is ").arg(QLatin1String(number));
    QTest::newRow("a subfeed number 37")
            << sfmEnabled << ForgedList{{sfm, breakerSetting(sfm, 2, Unit::LogicalBreakerID), QStringLiteral("37")}}
            << "\"37\" is outside its range of 0 to 36.";
    QTest::newRow("a frequency of 77 Hz")
            << pbmEnabled << ForgedList{{Unit::SYSTEM, Unit::Frequency, QStringLiteral("77 Hz")}}
            << "\"77 Hz\" is not one of its options.";
    QTest::newRow("names at their longest") << SetUp([yes, name33, label25](Program &unit) {
        unit.set(Unit::START_XFM, Unit::Enabled, yes);
        unit.set(Unit::INPUT_2, Unit::Enabled, yes);
        unit.set(Unit::START_PBM, Unit::Enabled, yes);
        unit.set(Unit::START_PBM, Unit::BoardName, name33.left(32));
        unit.setBreaker(Unit::START_PBM, 3, Unit::BreakerLabel, label25.left(24));
        unit.set(Board(Unit::START_PBM + 1), Unit::Enabled, yes);
        unit.set(Board(Unit::START_PBM + 1), Unit::BoardName, QStringLiteral("\u00e9").repeated(16));
    }) << ForgedList() << QString();
    QTest::newRow("a breaker over another's slots") << SetUp([yes](Program &unit) {
        unit.put(Unit::START_PBM, Unit::Enabled, yes);
        unit.put(Unit::START_PBM, Unit::PanelInstalled, yes);
        unit.put(Unit::START_PBM, Unit::PanelBoardLayout, QStringLiteral("SIDE-BY-SIDE"));
        unit.putBreaker(Unit::START_PBM, 6, Unit::BreakerEnabled, yes);
        unit.putBreaker(Unit::START_PBM, 6, Unit::BreakerNumPoles, 3);
        unit.putBreaker(Unit::START_PBM, 8, Unit::BreakerEnabled, yes);
    }) << ForgedList() << "Branch 6 on slot 6 takes slot 8, which Branch 8 on slot 8 holds.";
    QTest::newRow("input 2 without input 1") << SetUp([yes, no](Program &unit) {
        unit.set(Unit::START_XFM, Unit::Enabled, yes);
        unit.set(Unit::INPUT_1, Unit::Enabled, no);
        unit.set(Unit::INPUT_2, Unit::Enabled, yes);
    }) << ForgedList() << "Input 1 must be enabled if Input 2 is enabled";
    QTest::newRow("both inputs") << SetUp([yes](Program &unit) {
        unit.set(Unit::START_XFM, Unit::Enabled, yes);
        unit.set(Unit::INPUT_2, Unit::Enabled, yes);
    }) << ForgedList() << QString();
}

void tst_ImportRoundTrip::importJudgedAsAWhole()
{
    QFETCH(SetUp, setUp);
    QFETCH(ForgedList, forged);
    QFETCH(QString, refusal);

    SettingsFixture files;
    const QString exported = files.path("unit-export.ini");
    // Written straight into the store, as no screen would leave it.
    QVERIFY(exportUnit(files, exported, setUp));
    QVERIFY(forge(exported, forged));

    Program target(freshFile(files));
    const QMap<QString, QVariant> before = target.unitSettings();
    // A refusal is logged with its reason (the test fails without it).
    if (!refusal.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Not imported: .*") + QRegularExpression::escape(refusal)));
    }
    QCOMPARE(target.importer->importSettings(0, exported), refusal.isEmpty());
    PbmPanelConfig panel;
    GblDataReadPbmPanelConfig(&panel, 0);
    XfmUnitConfig transformer;
    GblDataReadXfmUnitConfig(&transformer, 0);
    if (refusal.isEmpty()) {
        QCOMPARE(target.importer->importResults(), QString());
        QCOMPARE(target.unit->settingValue(Unit::INPUT_1, Unit::Enabled), QVariant(QStringLiteral("Yes")));
        QCOMPARE(target.unit->settingValue(Unit::INPUT_2, Unit::Enabled), QVariant(QStringLiteral("Yes")));
        QVERIFY(transformer.flags & XfmUnitConfig::DualInputEnable);
        return;
    }
    QVERIFY2(target.importer->importResults().contains(refusal), qPrintable(target.importer->importResults()));
    const QStringList changed = differences(before, target.unitSettings());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.mid(0, 20).join(QLatin1Char('\n'))));
    QCOMPARE(panel.fcs, quint16(0));
    QCOMPARE(transformer.fcs, quint16(0));
}

void tst_ImportRoundTrip::eachRefusedValueNamedOnce()
{
    const QString yes = QStringLiteral("Yes");
    const Board pbm = Unit::START_PBM;
    const Board sfm = Unit::START_SFM;
    const ForgedList forged{
            {pbm, Unit::BoardName, QString()},
            {pbm, Unit::LogicalPanelID, QStringLiteral("300")},
            {pbm, breakerSetting(pbm, 3, Unit::BreakerLabel), QStringLiteral("   ")},
            {pbm, breakerSetting(pbm, 4, Unit::BreakerLabel), QStringLiteral("\u200b")},
            {pbm, breakerSetting(pbm, 5, Unit::BreakerLabel), QStringLiteral("AB\u2028CD")},
            {pbm, breakerSetting(pbm, 3, Unit::BreakerRating), QStringLiteral("abc")},
            {pbm, breakerSetting(pbm, 4, Unit::BreakerNumPoles), QStringLiteral("2.5")},
            {pbm, Unit::PanelBoardLayout, QStringLiteral("DIAGONAL")},
            {sfm, Unit::BoardName, QStringLiteral("\u00a0")},
            {sfm, breakerSetting(sfm, 0, Unit::LogicalBreakerID), QStringLiteral("5")},
            {sfm, breakerSetting(sfm, 2, Unit::LogicalBreakerID), QStringLiteral("37")},
            {sfm, breakerSetting(sfm, 2, Unit::BreakerLabel), QStringLiteral("AB") + QChar(0) + QStringLiteral("CD")},
    };
    SettingsFixture files;
    const QString exported = files.path("unit-export.ini");
    QVERIFY(exportUnit(files, exported, [yes](Program &unit) {
        unit.set(Unit::START_PBM, Unit::Enabled, yes);
        unit.set(Unit::START_SFM, Unit::Enabled, yes);
    }));
    QVERIFY(forge(exported, forged));

    Program target(freshFile(files));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Not imported: ")));
    QVERIFY(!target.importer->importSettings(0, exported));
    const QString results = target.importer->importResults();
    const QString heading = QStringLiteral("\n\nNothing was imported. Refused:\n");
    QVERIFY2(results.startsWith(heading), qPrintable(results));
    const QStringList lines = results.mid(heading.size()).split(QLatin1Char('\n'));
    QVERIFY2(lines.size() == forged.size(), qPrintable(results));
    for (const Forged &value : forged) {
        const QString quoted = QLatin1Char('"') + Pelmora::ISettings::shownText(value.value.toString()) + QLatin1Char('"');
        int naming = 0;
        for (const QString &line : lines)
            naming += line.contains(quoted) ? 1 : 0;
        QVERIFY2(naming >= 1, qPrintable(quoted + results));
    }
}

void tst_ImportRoundTrip::subfeedPanelboardImportStoresWhatItSends()
{
    const Board sfm2 = Board(Unit::START_SFM + 1);
    const QString yes = QStringLiteral("Yes");
    SettingsFixture files;
    const QString exported = files.path("unit-export.ini");
    QVERIFY(exportUnit(files, exported, [&](Program &source) {
        source.set(sfm2, Unit::Enabled, yes);
        source.setBreaker(sfm2, 0, Unit::BreakerEnabled, yes);
        source.setBreaker(sfm2, 0, Unit::LogicalBreakerID, 2);
        source.set(sfm2, Unit::BoardName, QStringLiteral("East Wing"));
        source.save(sfm2);
    }));

    Program target(freshFile(files));
    const int mains = target.unit->getBreakerSettingOffset(sfm2, 0);
    QCOMPARE(target.unit->optionForValueBoard(sfm2, mains + Unit::BreakerEnabled,
                                              target.unit->settingValue(sfm2, mains + Unit::BreakerEnabled)),
             0);
    QVERIFY(target.importer->importSettings(0, exported));
    QCOMPARE(target.importer->importResults(), QString());

    SfmPanelConfig panel;
    GblDataReadSfmPanelConfig(&panel, 1);
    QCOMPARE(QString::fromUtf8(recordText(panel.panelName)), QStringLiteral("East Wing"));
    QCOMPARE(target.unit->settingValue(sfm2, Unit::BoardName).toString(), QStringLiteral("East Wing"));
    // Its board enable record carries its mains breaker's number as its
    // panel number.
    QCOMPARE(target.unit->settingValue(sfm2, mains + Unit::LogicalBreakerID).toInt(), 2);
    QCOMPARE(target.unit->settingValue(sfm2, Unit::LogicalPanelID).toInt(), 2);
}

void tst_ImportRoundTrip::spelledNumbersImportedAsNumbers()
{
    const QString yes = QStringLiteral("Yes");
    const Board pbm = Unit::START_PBM;
    SettingsFixture files;
    const QString exported = files.path("unit-export.ini");
    QVERIFY(exportUnit(files, exported, [&](Program &source) {
        source.set(pbm, Unit::Enabled, yes);
        source.set(pbm, Unit::PanelInstalled, yes);
        source.setBreaker(pbm, 1, Unit::BreakerEnabled, yes);
        source.setBreaker(pbm, 3, Unit::BreakerEnabled, yes);
    }));
    QVERIFY(forge(exported, {{pbm, breakerSetting(pbm, 3, Unit::BreakerSlot), QStringLiteral("3.0")},
                             {pbm, breakerSetting(pbm, 3, Unit::BreakerRating), QStringLiteral("1e2")}}));

    Program target(freshFile(files));
    QVERIFY2(target.importer->importSettings(0, exported), qPrintable(target.importer->importResults()));
    QCOMPARE(target.unit->breakerList(pbm), QList<int>({1, 3}));
    QCOMPARE(target.unit->settingValue(pbm, breakerSetting(pbm, 3, Unit::BreakerSlot)), QVariant(3));
    QCOMPARE(target.unit->settingValue(pbm, breakerSetting(pbm, 3, Unit::BreakerRating)), QVariant(100));
    const QVariant stored = target.store.getValue(Unit::settingGroup(pbm, breakerSetting(pbm, 3, Unit::BreakerRating)),
                                                  Unit::settingKey(Unit::BreakerRating));
    QCOMPARE(stored.toString(), QStringLiteral("100"));
}

void tst_ImportRoundTrip::serviceExportRestoredWhole_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("role");
    // Else the B side the file switches off holds nothing a new unit's does
    // not (the 4-pole breakers' neutral levels).
    QTest::addColumn<bool>("fourPole");

    const int admin = Pelmora::IShellPresenter::AdminRole;
    const int service = Pelmora::IShellPresenter::ServiceRole;
    const int nobody = Pelmora::IShellPresenter::ObserverRole;
    QTest::newRow("new unit, administrator") << int(AnExport) << int(NewUnit) << admin << true;
    QTest::newRow("new unit, 3-pole, administrator") << int(AnExport) << int(NewUnit) << admin << false;
    QTest::newRow("new unit, 3-pole, service user") << int(AnExport) << int(NewUnit) << service << false;
    QTest::newRow("new unit, 3-pole, nobody on the welcome page") << int(AnExport) << int(NewUnit) << nobody << false;
    QTest::newRow("unit set up otherwise") << int(AnExport) << int(SetUpOtherwise) << admin << true;
    QTest::newRow("unit set up, every board off, administrator")
            << int(AnExport) << int(SetUpEveryBoardOff) << admin << true;
    QTest::newRow("unit set up, every board off, service user")
            << int(AnExport) << int(SetUpEveryBoardOff) << service << true;
    QTest::newRow("the run's kept copy") << int(AKeptCopy) << int(NewUnit) << admin << true;
}

void tst_ImportRoundTrip::serviceExportRestoredWhole()
{
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(int, role);
    QFETCH(bool, fourPole);
    SettingsFixture files;
    QMap<QString, QVariant> boards;
    QMap<QString, QVariant> settings;
    std::unique_ptr<Program> unit;
    const QString file = fileOfUnit(files, Source(source), [&](Program &exporting) {
        configureAsService(exporting);
        if (!fourPole) {
            exporting.set(Unit::SYSTEM, Unit::FourPoleBreakers, QStringLiteral("No"));
            exporting.save(Unit::SYSTEM);
        }
        QCOMPARE(exporting.unit->settingValue(Unit::START_PBM, Unit::Enabled), QVariant(QStringLiteral("Yes")));
        QCOMPARE(exporting.unit->settingValue(Board(Unit::START_PBM + 1), Unit::Enabled), QVariant(QStringLiteral("No")));
        boards = exporting.unitSettings();
        settings = importedSettings(exporting.store);
    }, &unit);
    QVERIFY(!file.isEmpty());

    if (target == SetUpOtherwise)
        configureOtherwise(*unit);
    else if (target == SetUpEveryBoardOff)
        configureEveryBoardOff(*unit);
    QCOMPARE(unit->store.unitSetUp(), target != NewUnit);
    unit->logIn(Pelmora::IShellPresenter::UserRole(role));

    QVERIFY2(unit->importer->importSettings(0, file), qPrintable(unit->importer->importResults()));
    QCOMPARE(unit->importer->importResults(), QString());
    const QStringList boardsLost = differences(boards, unit->unitSettings());
    QVERIFY2(boardsLost.isEmpty(), qPrintable(boardsLost.mid(0, 20).join(QLatin1Char('\n'))));
    const QStringList settingsLost = differences(settings, importedSettings(unit->store));
    QVERIFY2(settingsLost.isEmpty(), qPrintable(settingsLost.mid(0, 20).join(QLatin1Char('\n'))));
    QCOMPARE(unit->unit->settingValue(Board(Unit::START_PBM + 1), Unit::Enabled), QVariant(QStringLiteral("No")));
    QVERIFY(unit->store.unitSetUp());

    // The records committed are those the stored values build.
    const QMap<QString, QByteArray> committed = configurationRecords();
    {
        const Unit::WriteScope rebuild(*unit->unit);
        for (int b = Unit::SYSTEM; b < Unit::NumBoards; ++b)
            unit->save(Board(b));
    }
    const QStringList stale = recordDifferences(configurationRecords(), committed);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QLatin1Char('\n'))));
}

void tst_ImportRoundTrip::ctCrossConfigBackupRestored_data()
{
    QTest::addColumn<int>("board");
    // Breaker 1's first CT: in the backup, and once the cross configuration
    // is off; empty: as it follows.
    QTest::addColumn<QString>("breakerCt");
    QTest::addColumn<QString>("ctAfter");
    const int sideA = Unit::START_PBM;
    const int sideB = Unit::START_PBM + 1;
    QTest::newRow("A side, no CT assigned") << sideA << QString() << QString();
    QTest::newRow("A side, a B side CT assigned") << sideA << QStringLiteral("B Mains - Ix") << QString();
    QTest::newRow("A side, a B side CT assigned, then an A side CT")
            << sideA << QStringLiteral("B Mains - Ix") << QStringLiteral("A Mains - Iy");
    QTest::newRow("B side, no CT assigned") << sideB << QString() << QString();
    QTest::newRow("B side, an A side CT assigned, then a B side CT")
            << sideB << QStringLiteral("A Mains - Ix") << QStringLiteral("B Mains - Iy");
}

void tst_ImportRoundTrip::ctCrossConfigBackupRestored()
{
    QFETCH(int, board);
    QFETCH(QString, breakerCt);
    QFETCH(QString, ctAfter);
    const Board pbm = Board(board);
    SettingsFixture files;
    const QString exported = files.path("unit-export.ini");
    Program unit(files.path("configured.ini"));
    configure(unit);
    // Saves the side's cross configuration and, where given, the CT.
    const auto saveCts = [&unit, pbm](const QString &cross, const QString &ct) {
        unit.set(pbm, Unit::CTCrossConfig, cross);
        if (!ct.isEmpty())
            unit.setBreaker(pbm, 1, Unit::BreakerCT1, ct);
        unit.save(pbm);
        if (!ct.isEmpty())
            QCOMPARE(unit.unit->settingValue(pbm, breakerSetting(pbm, 1, Unit::BreakerCT1)), QVariant(ct));
    };
    saveCts(QStringLiteral("Yes"), breakerCt);
    const QMap<QString, QVariant> backup = unit.unitSettings();
    QVERIFY(unit.store.exportAllSettings(QStringLiteral("INI"), exported));
    saveCts(QStringLiteral("No"), ctAfter);
    QVERIFY(!QTest::currentTestFailed());
    unit.logIn(Pelmora::IShellPresenter::AdminRole);

    QVERIFY2(unit.importer->importSettings(0, exported), qPrintable(unit.importer->importResults()));
    QCOMPARE(unit.importer->importResults(), QString());
    QCOMPARE(unit.unit->settingValue(pbm, Unit::CTCrossConfig), QVariant(QStringLiteral("Yes")));
    const QStringList lost = differences(backup, unit.unitSettings());
    QVERIFY2(lost.isEmpty(), qPrintable(lost.mid(0, 20).join(QLatin1Char('\n'))));
}

void tst_ImportRoundTrip::absentValuesReadAsTheFilesUnit_data()
{
    QTest::addColumn<int>("source");
    QTest::newRow("another unit's settings file") << int(ASettingsFile);
    QTest::newRow("a kept copy") << int(AKeptCopy);
}

void tst_ImportRoundTrip::absentValuesReadAsTheFilesUnit()
{
    QFETCH(int, source);
    SettingsFixture files;
    QMap<QString, QVariant> boards;
    std::unique_ptr<Program> unit;
    const QString file = fileOfUnit(files, Source(source), [&boards](Program &other) {
        // A unit with a transformer: its EPO is installed by default.
        QVERIFY(other.store.setSettingValue(Settings::ModelNumber, QStringLiteral("QS30A")));
        configure(other);
        QCOMPARE(other.unit->settingValue(Unit::SYSTEM, Unit::EPOInstalled), QVariant(QStringLiteral("Yes")));
        QCOMPARE(other.unit->settingValue(Unit::SYSTEM, Unit::REPOEnabled), QVariant(QStringLiteral("Yes")));
        boards = other.unitSettings();
    }, &unit);
    QVERIFY(!file.isEmpty());
    // Not in the file: a settings file leaves out what reads as its default.
    Settings read(file, false, Settings::Access::ReadOnly);
    const QString epoKey = Unit::settingGroup(Unit::SYSTEM, Unit::EPOInstalled) + QLatin1Char('/')
            + Unit::settingKey(Unit::EPOInstalled);
    QVERIFY(!read.storedValues().contains(epoKey));
    QCOMPARE(unit->unit->settingValue(Unit::SYSTEM, Unit::EPOInstalled), QVariant(QStringLiteral("No")));
    unit->logIn(Pelmora::IShellPresenter::AdminRole);

    QVERIFY2(unit->importer->importSettings(0, file), qPrintable(unit->importer->importResults()));
    QCOMPARE(unit->importer->importResults(), QString());
    QCOMPARE(unit->unit->settingValue(Unit::SYSTEM, Unit::EPOInstalled), QVariant(QStringLiteral("Yes")));
    QCOMPARE(unit->unit->settingValue(Unit::SYSTEM, Unit::REPOEnabled), QVariant(QStringLiteral("Yes")));
    const QStringList lost = differences(boards, unit->unitSettings());
    QVERIFY2(lost.isEmpty(), qPrintable(lost.mid(0, 20).join(QLatin1Char('\n'))));
}

void tst_ImportRoundTrip::oneRefusedValueWritesNothing_data()
{
    QTest::addColumn<QVariantMap>("edits"); // into the exported file, by key
    QTest::addColumn<QStringList>("named"); // in the result

    const QString boardName = Unit::settingGroup(Unit::START_PBM, Unit::BoardName) + QStringLiteral("/BoardName");
    const QString name33(33, QLatin1Char('n'));
    const QString nameRefused = QStringLiteral("\"%1\" takes 33 bytes, more than the 32 the unit holds.").arg(name33);
    const QString pinRefused = QStringLiteral("Operator PIN: Invalid Operator PIN. It is already in use by another role.");
    QTest::newRow("a board name past its room") << QVariantMap{{boardName, name33}} << QStringList{nameRefused};
    QTest::newRow("an operator PIN equal to the administrator's")
        << QVariantMap{{QStringLiteral("All/PinAdmin"), QStringLiteral("4242")},
                       {QStringLiteral("All/PinOperator"), QStringLiteral("4242")}}
        << QStringList{pinRefused};
    QTest::newRow("a blank input contact message")
        << QVariantMap{{QStringLiteral("All/InputContactInternal3String"), QStringLiteral("   ")}}
        << QStringList{QStringLiteral("\"   \" is blank")};
    QTest::newRow("a PIN and a board name")
        << QVariantMap{{boardName, name33}, {QStringLiteral("All/PinOperator"), QStringLiteral("7081")}}
        << QStringList{pinRefused, nameRefused};
}

void tst_ImportRoundTrip::oneRefusedValueWritesNothing()
{
    QFETCH(QVariantMap, edits);
    QFETCH(QStringList, named);

    SettingsFixture files;
    const QString exported = files.path("service-export.ini");
    QVERIFY(exportUnit(files, exported, configureAsService));
    QVERIFY(editEncrypted(exported, edits));

    Program target(freshFile(files));
    configureOtherwise(target);
    target.logIn(Pelmora::IShellPresenter::AdminRole);
    const QMap<QString, QVariant> stored = target.store.storedValues();
    const QMap<QString, QByteArray> records = configurationRecords();
    const bool savePending = target.unit->savePending();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Import refused:")));
    QVERIFY(!target.importer->importSettings(0, exported));
    const QString results = target.importer->importResults();
    QVERIFY2(results.startsWith(QStringLiteral("\n\nNothing was imported.")), qPrintable(results));
    for (const QString &part : qAsConst(named))
        QVERIFY2(results.contains(part), qPrintable(part + QLatin1String(" not in: ") + results));
    const QStringList changed = differences(stored, target.store.storedValues());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.mid(0, 20).join(QLatin1Char('\n'))));
    const QStringList recordsChanged = recordDifferences(records, configurationRecords());
    QVERIFY2(recordsChanged.isEmpty(), qPrintable(recordsChanged.join(QLatin1Char('\n'))));
    // Nothing staged for a later save either.
    QCOMPARE(target.unit->savePending(), savePending);
}

void tst_ImportRoundTrip::fileWithoutConfiguration_data()
{
    QTest::addColumn<bool>("setUp");
    QTest::addColumn<bool>("custom"); // the configuration's groups alone
    QTest::addColumn<QVariantMap>("edits"); // into the exported file, by key
    QTest::newRow("new unit") << false << false << QVariantMap();
    QTest::newRow("unit set up") << true << false << QVariantMap();
    QTest::newRow("unit set up, custom import") << true << true << QVariantMap();
    QTest::newRow("new unit, custom import") << false << true << QVariantMap();
    // Blank by the one measure of every text: no model number.
    QTest::newRow("unit set up, a model number of U+200B")
            << true << false << QVariantMap{{QStringLiteral("All/ModelNumber"), QStringLiteral("\u200b")}};
}

void tst_ImportRoundTrip::fileWithoutConfiguration()
{
    QFETCH(bool, setUp);
    QFETCH(bool, custom);
    QFETCH(QVariantMap, edits);
    SettingsFixture files;
    const QString exported = files.path("welcome-export.ini");
    // Exported on its welcome page: a name, no board, no model number.
    QVERIFY(exportUnit(files, exported, [](Program &source) {
        source.store.setSettingValue(Settings::UnitName, QStringLiteral("Not yet set up"));
        QVERIFY(!source.unit->enablesBoards());
    }));
    QVERIFY(edits.isEmpty() || editEncrypted(exported, edits));

    Program target(freshFile(files));
    if (setUp)
        configureOtherwise(target);
    target.logIn(Pelmora::IShellPresenter::AdminRole);
    const QMap<QString, QVariant> stored = target.store.storedValues();

    if (setUp)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Not imported: The file holds no unit configuration")));
    QVariantList selections;
    for (int group = 0; group < ImportSettingsPresenter::NumImportSettings; ++group) {
        selections << (group == ImportSettingsPresenter::InputConfig || group == ImportSettingsPresenter::XfmrConfig
                       || group == ImportSettingsPresenter::PanelBreakerConfig
                       || group == ImportSettingsPresenter::SubfeedBreakerConfig || group == ImportSettingsPresenter::SystemName);
    }
    const bool imported = custom ? target.importer->importCustomSettings(exported, selections)
                                 : target.importer->importSettings(0, exported);
    QVERIFY2(imported == !setUp, qPrintable(target.importer->importResults()));
    if (!setUp) {
        QCOMPARE(target.store.settingValue(Settings::UnitName), QVariant(QStringLiteral("Not yet set up")));
        return;
    }
    QVERIFY2(target.importer->importResults().contains(QStringLiteral("holds no unit configuration")),
             qPrintable(target.importer->importResults()));
    const QStringList changed = differences(stored, target.store.storedValues());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.mid(0, 20).join(QLatin1Char('\n'))));
    QCOMPARE(target.store.settingValue(Settings::UnitName), QVariant(QStringLiteral("Other unit")));
    QCOMPARE(target.unit->settingValue(Unit::START_SFM, Unit::Enabled), QVariant(QStringLiteral("Yes")));
}

void tst_ImportRoundTrip::nameRefusalHidesNoSlotClash()
{
    SettingsFixture files;
    const QString exported = files.path("unit-export.ini");
    const QString yes = QStringLiteral("Yes");
    const Board pbm = Unit::START_PBM;
    QVERIFY(exportUnit(files, exported, [yes, pbm](Program &unit) {
        unit.set(pbm, Unit::Enabled, yes);
        unit.set(pbm, Unit::PanelInstalled, yes);
        unit.setBreaker(pbm, 1, Unit::BreakerEnabled, yes);
        unit.setBreaker(pbm, 3, Unit::BreakerEnabled, yes);
    }));
    const QString name33(33, QLatin1Char('n'));
    QVERIFY(forge(exported, {{pbm, Unit::BoardName, name33}, {pbm, breakerSetting(pbm, 3, Unit::BreakerSlot), 1}}));

    Program target(freshFile(files));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Import refused:")));
    QVERIFY(!target.importer->importSettings(0, exported));
    const QString results = target.importer->importResults();
    QVERIFY2(results.contains("\"" + name33 + "\" takes 33 bytes, more than the 32 the unit holds."), qPrintable(results));
    QCOMPARE(results.count(name33), 1);
    const QString clash = QStringLiteral("on slot 1 takes slot 1, which Branch");
    QCOMPARE(results.count(clash), 1);
}

void tst_ImportRoundTrip::unitNeverSetUpTakesTheFilesPins_data()
{
    QTest::addColumn<int>("role");
    QTest::newRow("nobody, at the welcome page") << int(Pelmora::IShellPresenter::ObserverRole);
    QTest::newRow("administrator") << int(Pelmora::IShellPresenter::AdminRole);
}

void tst_ImportRoundTrip::unitNeverSetUpTakesTheFilesPins()
{
    QFETCH(int, role);
    SettingsFixture files;
    const QString exported = files.path("unit-export.ini");
    QVERIFY(exportUnit(files, exported, configure));
    const QVariantMap pins{{QStringLiteral("All/PinOperator"), QStringLiteral("1357")},
                           {QStringLiteral("All/PinAdmin"), QStringLiteral("2468")},
                           {QStringLiteral("All/PinService"), QStringLiteral("3579")}};
    QVERIFY(editEncrypted(exported, pins));

    Program target(freshFile(files));
    target.logIn(Pelmora::IShellPresenter::UserRole(role));
    QVERIFY(!target.store.unitSetUp());
    QVERIFY2(target.importer->importSettings(0, exported), qPrintable(target.importer->importResults()));
    QCOMPARE(target.importer->importResults(), QString());
    QCOMPARE(target.store.settingValue(Settings::PinOperator), pins.value(QStringLiteral("All/PinOperator")));
    QCOMPARE(target.store.settingValue(Settings::PinAdmin), pins.value(QStringLiteral("All/PinAdmin")));
    QCOMPARE(target.store.settingValue(Settings::PinService), pins.value(QStringLiteral("All/PinService")));
    QCOMPARE(target.store.settingValue(Settings::UnitName), QVariant(QStringLiteral("Plant 4")));
    QVERIFY(target.store.unitSetUp());
}

void tst_ImportRoundTrip::pinAboveTheRoleRefusesTheFile()
{
    SettingsFixture files;
    const QString exported = files.path("unit-export.ini");
    QVERIFY(exportUnit(files, exported, configure));
    QVERIFY(editEncrypted(exported, {{QStringLiteral("All/PinService"), QStringLiteral("3579")}}));

    Program target(freshFile(files));
    configureOtherwise(target);
    target.logIn(Pelmora::IShellPresenter::AdminRole);
    const QMap<QString, QVariant> stored = target.store.storedValues();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Import refused:")));
    QVERIFY(!target.importer->importSettings(0, exported));
    QCOMPARE(target.importer->importResults(),
             QStringLiteral("\n\nNothing was imported. Refused:\n"
                            "Service PIN: Only a service user may change this PIN.\n"
                            "Only a service user may import this file: it changes a PIN that only a service user "
                            "may change."));
    const QStringList changed = differences(stored, target.store.storedValues());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.mid(0, 20).join(QLatin1Char('\n'))));

    // A service user may.
    target.logIn(Pelmora::IShellPresenter::ServiceRole);
    QVERIFY2(target.importer->importSettings(0, exported), qPrintable(target.importer->importResults()));
    QCOMPARE(target.store.settingValue(Settings::PinService), QVariant(QStringLiteral("3579")));
}

void tst_ImportRoundTrip::keptCopyGivesBackOnlyItsRunsChanges()
{
    SettingsFixture files;
    const QString file = freshFile(files);
    // The run's change, which its file never gets.
    runLosingItsFile(file, configure, [](Program &run) {
        QVERIFY(run.store.setSettingValue(Settings::DateFormat, QStringLiteral("yyyy-MM-dd")));
    });
    QVERIFY(!QTest::currentTestFailed());

    Program next(file);
    QCOMPARE(next.store.keptCopies().size(), 1);
    const QString kept = next.store.keptCopies().first();
    next.logIn(Pelmora::IShellPresenter::AdminRole);
    // A change saved in this run, after the kept one.
    QVERIFY(next.store.setSettingValue(Settings::UnitName, QStringLiteral("Named later")));
    QVERIFY(next.store.saveNow());
    const QMap<QString, QVariant> before = next.store.storedValues();

    QVERIFY2(next.importer->importSettings(0, kept), qPrintable(next.importer->importResults()));
    QCOMPARE(next.importer->importResults(), QString());
    QCOMPARE(next.store.settingValue(Settings::DateFormat), QVariant(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(next.store.settingValue(Settings::UnitName), QVariant(QStringLiteral("Named later")));
    // Nothing else of the store changed.
    QMap<QString, QVariant> expected = before;
    expected.insert(QStringLiteral("All/DateFormat"), QStringLiteral("yyyy-MM-dd"));
    const QStringList changed = differences(expected, next.store.storedValues());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.mid(0, 20).join(QLatin1Char('\n'))));
}

void tst_ImportRoundTrip::keptCopyKeyWithoutValueStays()
{
    SettingsFixture files;
    const QString file = freshFile(files);
    {
        Program unit(file);
        configure(unit);
        QVERIFY(unit.store.setSettingValue(Settings::PinAdmin, QStringLiteral("2468")));
        QVERIFY(unit.store.saveNow());
    }
    release_share();
    // A run's copy whose record names the administrator PIN, which its text
    // lacks, beside a change it holds.
    const QByteArray copy = "; Settings not saved to " + QFile::encodeName(QFileInfo(file).absoluteFilePath())
            + "\n; Changed by its run: All/PinAdmin All/UnitName\n[All]\nUnitName=From the run\n";
    QVERIFY(QDir().mkpath(files.kept()));
    const QString kept = files.kept() + QStringLiteral("/unsaved-20240101-000000-1-qv6-ui.ini");
    QVERIFY(writeEncrypted(kept, copy));

    Program next(file);
    QCOMPARE(next.store.keptCopies().size(), 1);
    next.logIn(Pelmora::IShellPresenter::ServiceRole);
    QVERIFY2(next.importer->importSettings(0, next.store.keptCopies().first()), qPrintable(next.importer->importResults()));
    QCOMPARE(next.store.settingValue(Settings::UnitName), QVariant(QStringLiteral("From the run")));
    QCOMPARE(next.store.settingValue(Settings::PinAdmin), QVariant(QStringLiteral("2468")));
}

void tst_ImportRoundTrip::freshUnitBecomesTheExportingUnit_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<SetUp>("setUp"); // the exporting unit
    const SetUp full = configureFully;
    QTest::newRow("administrator") << int(Pelmora::IShellPresenter::AdminRole) << full;
    QTest::newRow("service user") << int(Pelmora::IShellPresenter::ServiceRole) << full;
    QTest::newRow("nobody, at the welcome page") << int(Pelmora::IShellPresenter::ObserverRole) << full;
    // No 4-pole neutral level: the modules left disabled hold every value
    // as a fresh unit's do, and the import changes only the system's values
    // their records carry.
    const SetUp threePole = [](Program &unit) {
        configureFully(unit);
        unit.set(Unit::SYSTEM, Unit::FourPoleBreakers, QStringLiteral("No"));
        unit.save(Unit::SYSTEM);
    };
    QTest::newRow("administrator, 3-pole breakers") << int(Pelmora::IShellPresenter::AdminRole) << threePole;
}

void tst_ImportRoundTrip::freshUnitBecomesTheExportingUnit()
{
    QFETCH(int, role);
    QFETCH(SetUp, setUp);
    SettingsFixture files;
    const QString source = files.path("source.ini");
    const QString exported = files.path("unit-export.ini");
    {
        Program unit(source);
        setUp(unit);
        QVERIFY(unit.store.saveNow());
    }
    release_share();
    // The exporting unit as it runs after a start.
    QMap<QString, QVariant> stored;
    QMap<QString, QByteArray> records;
    {
        Program unit(source);
        records = startRecords(unit);
        stored = storedButTheClock(unit.store);
        QCOMPARE(unit.unit->settingValue(Board(Unit::START_PBM + 1), Unit::Enabled), QVariant(QStringLiteral("No")));
        QCOMPARE(unit.unit->settingValue(Unit::SYSTEM, Unit::REPOEnabled), QVariant(QStringLiteral("Yes")));
        QVERIFY(unit.store.exportAllSettings(QStringLiteral("INI"), exported));
    }
    release_share();

    const QString fresh = freshFile(files);
    {
        Program target(fresh);
        startRecords(target);
        target.logIn(Pelmora::IShellPresenter::UserRole(role));
        QVERIFY(!target.store.unitSetUp());
        QVERIFY2(target.importer->importSettings(0, exported), qPrintable(target.importer->importResults()));
        QCOMPARE(target.importer->importResults(), QString());
        const QStringList storeDiffers = storeDifferences(stored, target);
        QVERIFY2(storeDiffers.isEmpty(), qPrintable(storeDiffers.join(QLatin1Char('\n'))));
        const QStringList recordsDiffer = recordDifferences(records, configurationRecords());
        QVERIFY2(recordsDiffer.isEmpty(), qPrintable(recordsDiffer.join(QLatin1Char('\n'))));
    }
    release_share();

    Program restarted(fresh);
    const QStringList recordsDiffer = recordDifferences(records, startRecords(restarted));
    QVERIFY2(recordsDiffer.isEmpty(), qPrintable(recordsDiffer.join(QLatin1Char('\n'))));
    const QStringList storeDiffers = storeDifferences(stored, restarted);
    QVERIFY2(storeDiffers.isEmpty(), qPrintable(storeDiffers.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_ImportRoundTrip)
#include "tst_importroundtrip.moc"

#pragma once

// The configuration import from arbitrary plaintext: the text, encrypted
// with the build key, is imported with every group ticked (a full import)
// into a store that holds a known configuration, on the program's own unit
// configuration, whose validation decides what an import may write.

#include "importsettingspresenter.h"
#include "settingsfilefuzzer.h"

#include <configureunitpresenter.h>
#include <gbldata.h>

#include <QLocale>
#include <QString>
#include <QTime>
#include <QVariantList>

#include <cstddef>
#include <cstdint>

namespace ImportFuzzing {

using Unit = App::ConfigureUnitPresenter;

// The program's parts an import talks to, over a settings file of its own:
// the program's unit configuration (without a data model, as nothing is
// sent to a unit), and stand-ins for the one-line diagram and two
// presenters with label groups of their own.
struct Program
{
    Program(const SettingsFixture &files, const QString &fileName)
        : store(files.path(fileName), true)
        , pm(store)
    {
        store.setPM(&pm);
        unit = new Unit(nullptr, store);
        pm.registerConfigureUnitPresenter(unit);
        store.setConfigPresenter(unit);
        pm.registerOneLinePresenter(new StandInOneLinePresenter);
        pm.addCustomPresenter(new LabelOwnerPresenter(QStringLiteral("Serial Ports")));
        pm.addCustomPresenter(new LabelOwnerPresenter(QStringLiteral("Network Interfaces")));
        store.init();
    }

    App::Settings store;
    // Without a shell there is no user: the writes are the program's own.
    const App::Settings::OwnWrites noUser{store};
    Pelmora::PresentationManager pm;
    Unit *unit; // owned by pm
};

// The configuration records the unit configuration saves into the device
// store.
inline QVariantList readConfigurationRecords()
{
    QVariantList values;
    for (unsigned type = 0; type < GblDataNumTypes; ++type) {
        if (!GblDataIsChecksummed(type))
            continue;
        QByteArray record(int(GblDataRecordSize(type)), '\0');
        for (unsigned index = 0; index < GblDataRecordCount(type); ++index) {
            GblDataRead(type, index, record.data());
            values << record;
        }
    }
    return values;
}

} // namespace ImportFuzzing

// Whatever the plaintext, the import either is refused with a result text
// and nothing changed (no write into the store, no setting, no saved
// record), or is applied. Returns an empty text when that holds; *applied tells which.
inline QString fuzzSettingsImport(const uint8_t *data, size_t size, bool *applied = nullptr)
{
    using namespace ImportFuzzing;
    SettingsFixture files;
    const QString file = files.path(QStringLiteral("import.ini"));
    if (!writeEncrypted(file, QByteArray(reinterpret_cast<const char *>(data), int(size))))
        return QStringLiteral("the plaintext could not be encrypted");

    // The device store is the process's: each input starts on an empty one.
    release_share();
    Program program(files, QStringLiteral("program.ini"));
    program.store.setSettingValue(App::Settings::UnitName, QStringLiteral("Known Unit"));
    program.store.setSettingValue(App::Settings::PinAdmin, QStringLiteral("4242"));
    program.store.setThresholdValue(App::Settings::LoadPercent, 80);
    // Unset, the battery test time reads as the current time, which would
    // move between the two readings below.
    const QString testTime = QLocale::system().toString(QTime(2, 0), QLocale::ShortFormat);
    program.store.setSettingValue(App::Settings::BatteryTestTimeOfDay, testTime);
    // Every board enabled, every panel installed with its board number as
    // its logical number, which an imported panel may clash with.
    const auto set = [&program](int board, int setting, const QVariant &value) {
        program.store.setValue(Unit::settingGroup(Unit::UnitBoards(board), setting), Unit::settingKey(setting), value);
    };
    for (int board = Unit::INPUT_1; board < Unit::NumBoards; ++board) {
        set(board, Unit::Enabled, QStringLiteral("Yes"));
        if (board >= Unit::START_PBM && board <= Unit::PBMLAST) {
            set(board, Unit::PanelInstalled, QStringLiteral("Yes"));
            set(board, Unit::LogicalPanelID, board);
        }
    }
    const QVariantList before = readEverySetting(program.store) + readConfigurationRecords();
    // Every write into the store tells: a unit setting, a numbered setting,
    // a threshold, a cleared group, a label group.
    int changes = 0;
    const auto count = [&changes] { ++changes; };
    QObject::connect(&program.store, &App::Settings::settingChanged, count);
    QObject::connect(&program.store, &App::Settings::valueChanged, count);
    QObject::connect(&program.store, &App::Settings::thresholdChanged, count);
    QObject::connect(&program.store, &App::Settings::groupCleared, count);
    QObject::connect(&program.store, &App::Settings::customLabelChanged, count);

    App::ImportSettingsPresenter importer(program.pm, program.store);
    QVariantList everything;
    for (int group = 0; group < App::ImportSettingsPresenter::NumImportSettings; ++group)
        everything << true;
    const bool ok = importer.importCustomSettings(file, everything, true);
    if (applied)
        *applied = ok;
    if (ok)
        return QString();
    if (importer.importResults().trimmed().isEmpty())
        return QStringLiteral("refused without a result text");
    if (changes != 0)
        return QStringLiteral("refused after %1 changes of the store").arg(changes);
    const QVariantList after = readEverySetting(program.store) + readConfigurationRecords();
    for (int i = 0; i < before.size(); ++i) {
        if (after.at(i) != before.at(i)) {
            return QStringLiteral("refused with item %1 changed from %2 to %3")
                .arg(i)
                .arg(before.at(i).toString(), after.at(i).toString());
        }
    }
    return QString();
}

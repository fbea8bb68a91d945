#pragma once

// The configuration import from arbitrary plaintext: the text, encrypted
// with the build key, is imported with every group ticked (a full import)
// into a store that holds a known configuration, on the program's own unit
// configuration, whose validation decides what an import may write.

#include "importsettingspresenter.h"
#include "settingsfilefuzzer.h"

#include <configureunitpresenter.h>
#include <gbldata.h>

#include <QDir>
#include <QLocale>
#include <QString>
#include <QTime>
#include <QVariantList>

#include <cstddef>
#include <cstdint>
#include <memory>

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

// The configuration import from arbitrary plaintext, over one program
// set-up for as long as an input leaves it as it was. Whatever the
// plaintext, the import either is refused with a result text and nothing
// changed (no write into the store, no setting, no saved record), or is
// applied. So a refused input leaves the known configuration for the next
// one, which saves building the program (most of an input's time); after
// an applied import, or one that broke the rule, the next input builds it
// afresh. A crash file may need the inputs before it to reproduce, as
// what an import touches without changing a setting stays.
class ImportFuzzer
{
public:
    // Returns an empty text when the rule holds; *applied tells which.
    QString check(const uint8_t *data, size_t size, bool *applied = nullptr)
    {
        // The program's working folder is its fixture's only while an input
        // runs: the fuzzer's own paths may be relative.
        const QString cwd = QDir::currentPath();
        if (!m_state)
            m_state = std::make_unique<State>();
        else
            QDir::setCurrent(m_state->files.work(QString()));
        bool ok = false;
        const QString failure = importInto(*m_state, data, size, &ok);
        if (!failure.isEmpty() || ok)
            m_state.reset();
        QDir::setCurrent(cwd);
        if (applied)
            *applied = ok;
        return failure;
    }

private:
    using Unit = ImportFuzzing::Unit;

    // The program with a known configuration, and every setting and
    // configuration record it holds.
    struct State
    {
        State()
            : program(files, QStringLiteral("program.ini"))
        {
            program.store.setSettingValue(App::Settings::UnitName, QStringLiteral("Known Unit"));
            program.store.setSettingValue(App::Settings::PinAdmin, QStringLiteral("4242"));
            program.store.setThresholdValue(App::Settings::LoadPercent, 80);
            // Unset, the battery test time reads as the current time, which
            // would move between two readings.
            const QString testTime = QLocale::system().toString(QTime(2, 0), QLocale::ShortFormat);
            program.store.setSettingValue(App::Settings::BatteryTestTimeOfDay, testTime);
            // Every board enabled, every panel installed with its board
            // number as its logical number, which an imported panel may
            // clash with.
            const auto set = [this](int board, int setting, const QVariant &value) {
                program.store.setValue(Unit::settingGroup(Unit::UnitBoards(board), setting),
                                       Unit::settingKey(setting), value);
            };
            for (int board = Unit::INPUT_1; board < Unit::NumBoards; ++board) {
                set(board, Unit::Enabled, QStringLiteral("Yes"));
                if (board >= Unit::START_PBM && board <= Unit::PBMLAST) {
                    set(board, Unit::PanelInstalled, QStringLiteral("Yes"));
                    set(board, Unit::LogicalPanelID, board);
                }
            }
            known = readEverySetting(program.store) + ImportFuzzing::readConfigurationRecords();
        }

        // The device store is the process's: each program starts on an
        // empty one.
        struct EmptyDeviceStore
        {
            EmptyDeviceStore() { release_share(); }
        } deviceStore;
        SettingsFixture files;
        ImportFuzzing::Program program;
        QVariantList known;
    };

    static QString importInto(State &state, const uint8_t *data, size_t size, bool *applied)
    {
        const QString file = state.files.path(QStringLiteral("import.ini"));
        if (!writeEncrypted(file, QByteArray(reinterpret_cast<const char *>(data), int(size))))
            return QStringLiteral("the plaintext could not be encrypted");

        App::Settings &store = state.program.store;
        // Every write into the store tells: a unit setting, a numbered
        // setting, a threshold, a cleared group, a label group. The
        // connections end with this input.
        int changes = 0;
        QObject input;
        const auto count = [&changes] { ++changes; };
        QObject::connect(&store, &App::Settings::settingChanged, &input, count);
        QObject::connect(&store, &App::Settings::valueChanged, &input, count);
        QObject::connect(&store, &App::Settings::thresholdChanged, &input, count);
        QObject::connect(&store, &App::Settings::groupCleared, &input, count);
        QObject::connect(&store, &App::Settings::customLabelChanged, &input, count);

        App::ImportSettingsPresenter importer(state.program.pm, store);
        QVariantList everything;
        for (int group = 0; group < App::ImportSettingsPresenter::NumImportSettings; ++group)
            everything << true;
        *applied = importer.importCustomSettings(file, everything, true);
        if (*applied)
            return QString();
        if (importer.importResults().trimmed().isEmpty())
            return QStringLiteral("refused without a result text");
        if (changes != 0)
            return QStringLiteral("refused after %1 changes of the store").arg(changes);
        const QVariantList after = readEverySetting(store) + ImportFuzzing::readConfigurationRecords();
        for (int i = 0; i < state.known.size(); ++i) {
            if (after.at(i) != state.known.at(i)) {
                return QStringLiteral("refused with item %1 changed from %2 to %3")
                    .arg(i)
                    .arg(state.known.at(i).toString(), after.at(i).toString());
            }
        }
        return QString();
    }

    std::unique_ptr<State> m_state;
};

// The settings that follow others, on the program's own settings store and
// unit configuration: what a screen proposes for them while the user edits
// is what every writer of the leading setting leaves in the store and in
// the device records.

#include "committedrecords.h"
#include "coretestdoubles.h"
#include "importsettingspresenter.h"
#include "settings.h"
#include "settingsfixture.h"

#include <configureunitpresenter.h>
#include <datamodel.h>
#include <presentationmanager.h>

#include <QtTest>

#include <memory>

using namespace App;
using Unit = ConfigureUnitPresenter;
using Board = ConfigureUnitPresenter::UnitBoards;

namespace {

const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");

// The parts of the program the writers need, over a settings file of its
// own. Without a shell there is no user: the writes are the program's own.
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

    // Straight into the store, past every writer.
    void put(int board, int setting, const QVariant &value)
    {
        store.setValue(Unit::settingGroup(Board(board), setting), Unit::settingKey(setting), value);
    }
    QVariant read(int board, int setting) const
    {
        return board < 0 ? store.settingValue(setting) : unit->settingValue(Board(board), setting);
    }

    Settings store;
    Settings::OwnWrites noUser{store};
    Pelmora::PresentationManager pm;
    std::unique_ptr<Model::DataModel> model; // outlives the presenters, which pm deletes first
    Unit *unit = nullptr;                     // owned by pm
    ImportSettingsPresenter *importer = nullptr;
};

// One value of a board (-1: a setting of the program's store).
struct Value
{
    int board;
    int setting;
    QVariant value;
};
using Values = QList<Value>;
// A board's setting.
using Target = QPair<int, int>;
using Targets = QList<Target>;

// The ways a setting is written.
enum Writer {
    SingleWrite = 1,     // the unit configuration's or the store's single write
    SaveOfTheLeader = 2, // a board's save holding the leading value alone (a store's save for the store)
    Import = 4,          // a custom import of the group that holds the leading value
    SystemSave = 8,      // the settings screens' save of the store's System* values
    ModelBuild = 16,     // the default configuration from the model numbers
    BoardReset = 32,     // a board reset to its defaults
    CacheFlush = 64,     // the store's write cache flushed (the welcome page's way)
};

const char *writerName(Writer writer)
{
    switch (writer) {
    case SingleWrite: return "single write";
    case SaveOfTheLeader: return "save of the leader";
    case Import: return "import";
    case SystemSave: return "system save";
    case ModelBuild: return "model-number build";
    case BoardReset: return "board reset";
    case CacheFlush: return "cache flush";
    }
    return "?";
}

// What a model number leaves of the transformer: XFM 1 built without a
// transformer installed.
const QString TransformerModel = QStringLiteral("QS3000A00000");
QString transformerModelNumber()
{
    QString number(19, QLatin1Char('0'));
    number[3] = QLatin1Char('3');
    number[7] = QLatin1Char('N');
    return number;
}

int breakerSetting(int board, int slot, int member)
{
    return Unit::breakerSettingOffset(Board(board), slot) + member;
}

// The records a writer committed: those that are no longer zeros, as a
// record never written is.
QMap<QString, QByteArray> committedOnly(const QMap<QString, QByteArray> &records)
{
    QMap<QString, QByteArray> committed;
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        if (it.value().count('\0') != it.value().size())
            committed.insert(it.key(), it.value());
    }
    return committed;
}

} // namespace

Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(Targets)

class tst_FollowUps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { release_share(); }
    void cleanup() { release_share(); }
    // Every setting that others follow, on every board kind it leads on:
    // the values a screen proposes for its followers while the user edits
    // are those each writer of the setting alone leaves in the store, and
    // the records each writer commits are those the screen's save commits
    // (or, for a rebuild, those the store's values build).
    void writersLeaveWhatTheScreenProposes_data();
    void writersLeaveWhatTheScreenProposes();

private:
    SettingsFixture m_files;
    int m_programs = 0;

    std::unique_ptr<Program> program(const Values &before);
    QString exportWith(const Values &before, int board, int setting, const QVariant &value);
};

std::unique_ptr<Program> tst_FollowUps::program(const Values &before)
{
    auto made = std::make_unique<Program>(m_files.path(QStringLiteral("unit%1.ini").arg(++m_programs)));
    for (const Value &v : before) {
        if (v.board < 0)
            made->store.setSettingValue(v.setting, v.value);
        else
            made->put(v.board, v.setting, v.value);
    }
    return made;
}

// An export of the unit `before` leaves, with the leading value written
// into it as a hand or an older program leaves it: nothing follows it
// there.
QString tst_FollowUps::exportWith(const Values &before, int board, int setting, const QVariant &value)
{
    const QString file = m_files.path(QStringLiteral("export%1.ini").arg(++m_programs));
    {
        std::unique_ptr<Program> source = program(before);
        if (!source->store.exportAllSettings(QStringLiteral("INI"), file))
            return {};
    }
    release_share();
    const QString key = Unit::settingGroup(Board(board), setting) + QLatin1Char('/') + Unit::settingKey(setting);
    return editEncrypted(file, {{key, value}}) ? file : QString();
}

void tst_FollowUps::writersLeaveWhatTheScreenProposes_data()
{
    QTest::addColumn<Values>("before");
    QTest::addColumn<int>("board"); // -1: the program's store
    QTest::addColumn<int>("setting");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("writers");
    QTest::addColumn<int>("importGroup");
    // The settings written besides the screen's followers, on the board
    // and on others, which the screen does not show.
    QTest::addColumn<Targets>("besides");

    using I = ImportSettingsPresenter;
    const int unitWriters = SingleWrite | SaveOfTheLeader | Import;
    const Values xfm1{{Unit::START_XFM, Unit::Enabled, Yes}};

    // The EPO's enables and contacts go off with it, and come back as
    // their defaults.
    QTest::newRow("EPO switched off")
            << (xfm1 + Values{{0, Unit::EPOInstalled, Yes}, {0, Unit::EPOOutputContact1, Yes},
                              {0, Unit::EPOOutputContact2, Yes}, {0, Unit::LEPOEnabled, Yes},
                              {0, Unit::REPOEnabled, Yes}})
            << 0 << int(Unit::EPOInstalled) << QVariant(No) << (unitWriters | SystemSave)
            << int(I::SystemEPOInstalled) << Targets();
    QTest::newRow("EPO switched on")
            << (xfm1 + Values{{0, Unit::EPOInstalled, No}, {0, Unit::EPOOutputContact1, No},
                              {0, Unit::EPOOutputContact2, No}, {0, Unit::LEPOEnabled, No},
                              {0, Unit::REPOEnabled, No}})
            << 0 << int(Unit::EPOInstalled) << QVariant(Yes) << (unitWriters | SystemSave)
            << int(I::SystemEPOInstalled) << Targets();

    // A panel takes the next free number and a name from it; one that
    // has a number keeps it and its name; uninstalled it drops its number.
    const Values panels{{5, Unit::Enabled, Yes}, {5, Unit::PanelInstalled, Yes}, {5, Unit::LogicalPanelID, 1},
                        {7, Unit::Enabled, Yes}, {7, Unit::PanelInstalled, Yes}, {7, Unit::LogicalPanelID, 3},
                        {9, Unit::Enabled, Yes}};
    QTest::newRow("panel installed without a number")
            << panels << 9 << int(Unit::PanelInstalled) << QVariant(Yes) << unitWriters << int(I::PanelBreakerConfig)
            << Targets();
    QTest::newRow("panel installed with a number")
            << (panels + Values{{9, Unit::LogicalPanelID, 4}, {9, Unit::BoardName, QStringLiteral("North")}}) << 9
            << int(Unit::PanelInstalled) << QVariant(Yes) << unitWriters << int(I::PanelBreakerConfig)
            << Targets();
    QTest::newRow("panel uninstalled")
            << (panels + Values{{9, Unit::PanelInstalled, Yes}, {9, Unit::LogicalPanelID, 4},
                                {9, Unit::BoardName, QStringLiteral("North")}})
            << 9 << int(Unit::PanelInstalled) << QVariant(No) << unitWriters << int(I::PanelBreakerConfig)
            << Targets();
    QTest::newRow("B side installed")
            << Values{{5, Unit::Enabled, Yes}, {6, Unit::Enabled, Yes}} << 6 << int(Unit::PanelInstalled)
            << QVariant(Yes) << unitWriters << int(I::PanelBreakerConfig) << Targets();
    // Its switch follows the A side's (a custom import leaves a board
    // switched off as it is).
    QTest::newRow("B side installed while switched off")
            << Values{{5, Unit::Enabled, Yes}, {6, Unit::Enabled, No}} << 6 << int(Unit::PanelInstalled)
            << QVariant(Yes) << (SingleWrite | SaveOfTheLeader) << -1 << Targets{{6, Unit::Enabled}};
    QTest::newRow("panel mains neutral switched")
            << Values{{5, Unit::Enabled, Yes}, {5, Unit::PanelInstalled, Yes}} << 5 << int(Unit::NeutralSwitched)
            << QVariant(Yes) << unitWriters << int(I::PanelBreakerConfig) << Targets();

    // A transformer's name and temperature alarms say whether it is
    // installed; its current follows its power.
    QTest::newRow("transformer switched out")
            << xfm1 << int(Unit::START_XFM) << int(Unit::XfmrInstalled) << QVariant(No)
            << (unitWriters | SystemSave | ModelBuild | BoardReset) << int(I::XfmrConfig) << Targets();
    QTest::newRow("transformer switched in")
            << (xfm1 + Values{{3, Unit::XfmrInstalled, No}, {3, Unit::BoardName, QStringLiteral("System")},
                              {3, Unit::XfmrHighTempFaultEnabled, No}, {3, Unit::XfmrHighTempWarningEnabled, No},
                              {3, Unit::XfmrTempSensorFailEnabled, No}})
            << int(Unit::START_XFM) << int(Unit::XfmrInstalled) << QVariant(Yes) << (unitWriters | SystemSave)
            << int(I::XfmrConfig) << Targets();
    QTest::newRow("second transformer switched out")
            << (xfm1 + Values{{4, Unit::Enabled, Yes}}) << int(Unit::XFMLAST) << int(Unit::XfmrInstalled)
            << QVariant(No) << unitWriters << int(I::XfmrConfig) << Targets();
    QTest::newRow("transformer power")
            << (xfm1 + Values{{0, Unit::MainsVoltageRating, QStringLiteral("480 V")}}) << int(Unit::START_XFM)
            << int(Unit::XfmrOutputPowerRating) << QVariant(150) << unitWriters << int(I::XfmrKvaRating)
            << Targets();
    QTest::newRow("transformer mains neutral switched")
            << xfm1 << int(Unit::START_XFM) << int(Unit::NeutralSwitched) << QVariant(Yes) << unitWriters
            << int(I::XfmrConfig) << Targets();

    // The inputs are switched with the first transformer, input 2 only
    // off; a panel board's B side with its A side. A custom import leaves
    // a board the unit has switched off as it is, and a board it holds as
    // the file has it: only the inputs, outside the transformers' group,
    // follow an import.
    const Values inputs{{int(Unit::INPUT_1), Unit::Enabled, Yes}, {int(Unit::INPUT_2), Unit::Enabled, Yes}};
    const Targets inputEnables{{int(Unit::INPUT_1), Unit::Enabled}, {int(Unit::INPUT_2), Unit::Enabled}};
    QTest::newRow("first transformer switched off")
            << (xfm1 + inputs) << int(Unit::START_XFM) << int(Unit::Enabled) << QVariant(No) << unitWriters
            << int(I::XfmrConfig) << inputEnables;
    QTest::newRow("first transformer switched on")
            << Values{{int(Unit::START_XFM), Unit::Enabled, No}, {int(Unit::INPUT_1), Unit::Enabled, No},
                      {int(Unit::INPUT_2), Unit::Enabled, No}}
            << int(Unit::START_XFM) << int(Unit::Enabled) << QVariant(Yes) << (SingleWrite | SaveOfTheLeader) << -1
            << inputEnables;
    QTest::newRow("panel board switched on")
            << Values{{5, Unit::Enabled, No}, {6, Unit::Enabled, No}} << 5 << int(Unit::Enabled) << QVariant(Yes)
            << (SingleWrite | SaveOfTheLeader) << -1 << Targets{{6, Unit::Enabled}};
    QTest::newRow("panel board switched off")
            << Values{{5, Unit::Enabled, Yes}, {6, Unit::Enabled, Yes}} << 5 << int(Unit::Enabled) << QVariant(No)
            << (SingleWrite | SaveOfTheLeader) << -1 << Targets{{6, Unit::Enabled}};

    // An inverted branch interface inverts the CTs of its group.
    QTest::newRow("branch CT interface inverted")
            << Values{{5, Unit::Enabled, Yes}, {5, Unit::PanelInstalled, Yes}, {5, Unit::LogicalPanelID, 1}} << 5
            << int(Unit::Branch1CtInterface) << QVariant(QStringLiteral("MODULE 100A (INV)")) << unitWriters
            << int(I::PanelBreakerConfig)
            << Targets{{5, Unit::ctOffset(Unit::StartBranchCt1Config, 0) + Unit::PolarityInvert},
                       {5, Unit::ctOffset(Unit::StartBranchCt1Config, Unit::NumPanelBranchCts - 1)
                                   + Unit::PolarityInvert}};

    // A subfeed panelboard's number, name and alarms follow its mains
    // breaker, a subfeed's number and name its own; a neutral warning its
    // neutral. The imports of the breakers' groups bring their numbers: the
    // file's own value stands.
    const Values sfm{{17, Unit::Enabled, Yes}, {18, Unit::Enabled, Yes}, {18, 4138, Yes}, {18, 4139, 1}};
    QTest::newRow("subfeed panelboard switched on")
            << sfm << 17 << 4138 << QVariant(Yes) << (SingleWrite | SaveOfTheLeader) << -1
            << Targets{{17, Unit::LogicalPanelID}};
    QTest::newRow("subfeed panelboard switched off")
            << (sfm + Values{{17, 4138, Yes}, {17, 4139, 2}, {17, Unit::LogicalPanelID, 2},
                             {17, Unit::BoardName, QStringLiteral("Subfeed PB 2")}})
            << 17 << 4138 << QVariant(No) << (SingleWrite | SaveOfTheLeader) << -1
            << Targets{{17, Unit::LogicalPanelID}};
    QTest::newRow("subfeed panelboard renumbered")
            << Values{{17, Unit::Enabled, Yes}, {17, breakerSetting(17, 0, Unit::BreakerEnabled), Yes},
                      {17, breakerSetting(17, 0, Unit::LogicalBreakerID), 1}, {17, Unit::LogicalPanelID, 1}}
            << 17 << breakerSetting(17, 0, Unit::LogicalBreakerID) << QVariant(2) << unitWriters
            << int(I::PanelBreakerConfig) << Targets{{17, Unit::LogicalPanelID}};
    const Values plain{{17, Unit::Enabled, Yes}, {18, Unit::Enabled, Yes},
                       {18, breakerSetting(18, 1, Unit::BreakerEnabled), Yes},
                       {18, breakerSetting(18, 1, Unit::LogicalBreakerID), 1}};
    QTest::newRow("subfeed switched on")
            << plain << 17 << breakerSetting(17, 2, Unit::BreakerEnabled) << QVariant(Yes)
            << (SingleWrite | SaveOfTheLeader) << -1 << Targets();
    QTest::newRow("subfeed of a panelboard switched on")
            << Values{{17, Unit::Enabled, Yes}, {17, 4138, Yes}, {17, breakerSetting(17, 1, Unit::LogicalBreakerID), 6}}
            << 17 << breakerSetting(17, 1, Unit::BreakerEnabled) << QVariant(Yes) << (SingleWrite | SaveOfTheLeader)
            << -1 << Targets();
    QTest::newRow("subfeed switched off")
            << (plain + Values{{17, breakerSetting(17, 2, Unit::BreakerEnabled), Yes},
                               {17, breakerSetting(17, 2, Unit::LogicalBreakerID), 5}})
            << 17 << breakerSetting(17, 2, Unit::BreakerEnabled) << QVariant(No) << (SingleWrite | SaveOfTheLeader)
            << -1 << Targets();
    QTest::newRow("subfeed module mains neutral switched")
            << plain << 17 << 4145 << QVariant(Yes) << unitWriters << int(I::SubfeedBreakerConfig) << Targets();
    QTest::newRow("subfeed neutral switched")
            << plain << 17 << breakerSetting(17, 1, Unit::NeutralSwitched) << QVariant(Yes) << unitWriters
            << int(I::SubfeedBreakerConfig) << Targets();

    // The store's model number names the product and gives the ratings;
    // a transformer unit is named after XFM 1's power.
    const int storeWriters = SingleWrite | SaveOfTheLeader | CacheFlush;
    QTest::newRow("model number of a transformer unit")
            << Values{{int(Unit::START_XFM), Unit::XfmrOutputPowerRating, 150}} << -1 << int(Settings::ModelNumber)
            << QVariant(QStringLiteral("QS30A")) << storeWriters << -1 << Targets();
    QTest::newRow("model number of another product line")
            << Values{{-1, Settings::ModelNumber, QStringLiteral("QS30A")}} << -1 << int(Settings::ModelNumber)
            << QVariant(QStringLiteral("VX20")) << storeWriters << -1 << Targets();

    // The time configuration follows the protocol.
    QTest::newRow("time protocol set by hand")
            << Values{{-1, Settings::TimeProtocol, QStringLiteral("Network")},
                      {-1, Settings::NetworkTimeType, QStringLiteral("DNS")}}
            << -1 << int(Settings::TimeProtocol) << QVariant(QStringLiteral("Manual")) << storeWriters << -1
            << Targets();
    QTest::newRow("time protocol from the network")
            << Values{{-1, Settings::TimeProtocol, QStringLiteral("Manual")},
                      {-1, Settings::NetworkTimeType, QStringLiteral("None")}}
            << -1 << int(Settings::TimeProtocol) << QVariant(QStringLiteral("Network")) << storeWriters << -1
            << Targets();
}

void tst_FollowUps::writersLeaveWhatTheScreenProposes()
{
    QFETCH(Values, before);
    QFETCH(int, board);
    QFETCH(int, setting);
    QFETCH(QVariant, value);
    QFETCH(int, writers);
    QFETCH(int, importGroup);
    QFETCH(Targets, besides);

    // What the screen proposes, as its settings browser asks: each follower
    // in turn, the proposals before it pending; then its save of the
    // leader and every proposal that differs from what is stored.
    // Each follower a writer leaves otherwise than the screen proposed, one
    // line each.
    QStringList mismatches;
    const auto compare = [&mismatches](const char *writer, int follower, const QVariant &left,
                                       const QVariant &proposal) {
        if (left.toString() != proposal.toString())
            mismatches << QStringLiteral("%1: setting %2 is %3, the screen proposed %4")
                                  .arg(QLatin1String(writer))
                                  .arg(follower)
                                  .arg(left.toString(), proposal.toString());
    };
    QList<int> followers;
    // The settings written besides, which the screen does not show
    // following (on the board and on others): each writer leaves what the
    // screen's save leaves.
    QMap<Target, QVariant> savedBesides;
    QVariantList pending;
    QMap<int, QVariant> proposed;
    QMap<QString, QByteArray> savedRecords;
    {
        std::unique_ptr<Program> screen = program(before);
        Unit &unit = *screen->unit;
        followers = board < 0 ? screen->store.settingsToUpdate(setting) : unit.settingsToUpdate(Board(board), setting);
        QVERIFY(!followers.isEmpty() || !besides.isEmpty());
        QMap<Target, QVariant> beforeBesides;
        for (const Target &target : qAsConst(besides))
            beforeBesides.insert(target, screen->read(target.first, target.second));
        const auto setPending = [&pending](int at, const QVariant &v) {
            while (pending.size() <= at)
                pending.append(QVariant());
            pending[at] = v;
        };
        setPending(setting, value);
        for (int follower : qAsConst(followers)) {
            const QVariant proposal = board < 0
                    ? screen->store.settingValueUpdated(follower, setting, value, pending)
                    : unit.settingValueUpdatedBoard(Board(board), follower, setting, value, pending);
            const QVariant stored = screen->read(board, follower);
            proposed.insert(follower, proposal.isValid() ? proposal : stored);
            setPending(follower, proposal.isValid() && proposal.toString() != stored.toString() ? proposal : QVariant());
        }
        if (board < 0) {
            QVariantMap save;
            for (int s = 0; s < pending.size(); ++s) {
                if (pending.at(s).isValid())
                    save.insert(QString::number(s), pending.at(s));
            }
            QVERIFY(screen->store.saveSettings(save));
        } else {
            QVERIFY2(unit.validate(Board(board), pending, false, false),
                     qPrintable(unit.lastValidationResults(Board(board))));
            unit.storeSavedValues(Board(board), pending);
            unit.saveComplete(Board(board), false);
        }
        for (int follower : qAsConst(followers))
            compare("the screen's save", follower, screen->read(board, follower), proposed.value(follower));
        for (const Target &target : qAsConst(besides))
            savedBesides.insert(target, screen->read(target.first, target.second));
        // Something follows there: the row tests a follow-up.
        if (!besides.isEmpty())
            QVERIFY(savedBesides != beforeBesides);
        savedRecords = committedOnly(configurationRecords());
    }
    release_share();

    for (Writer writer : {SingleWrite, SaveOfTheLeader, Import, SystemSave, ModelBuild, BoardReset, CacheFlush}) {
        if (!(writers & writer))
            continue;
        const QString file = writer == Import ? exportWith(before, board, setting, value) : QString();
        std::unique_ptr<Program> p = program(before);
        Unit &unit = *p->unit;
        bool recordsAsSaved = true;
        switch (writer) {
        case SingleWrite:
            if (board < 0)
                p->store.setSettingValue(setting, value);
            else
                unit.setSettingValue(Board(board), setting, value);
            recordsAsSaved = false;
            break;
        case SaveOfTheLeader:
            if (board < 0) {
                QVERIFY(p->store.saveSettings({{QString::number(setting), value}}));
                break;
            }
            QVERIFY(unit.saveBoardSettings(Board(board), [&] {
                QVariantList alone;
                for (int s = 0; s < setting; ++s)
                    alone.append(QVariant());
                return alone << value;
            }()));
            break;
        case Import: {
            QVERIFY(!file.isEmpty());
            QVariantList selections;
            for (int group = 0; group < ImportSettingsPresenter::NumImportSettings; ++group)
                selections.append(group == importGroup);
            QVERIFY2(p->importer->importCustomSettings(file, selections), qPrintable(p->importer->importResults()));
            break;
        }
        case SystemSave: {
            const int proxy = setting == Unit::XfmrInstalled ? int(Settings::XfmrInstalled)
                                                             : int(Settings::SystemEPOInstalled);
            QVERIFY2(p->store.saveSettings({{QString::number(proxy), value}}), qPrintable(p->store.lastSaveResults()));
            break;
        }
        case ModelBuild:
        case BoardReset:
            p->store.setSettingValue(Settings::ModelNumber, TransformerModel);
            p->store.setSettingValue(Settings::XfmrModelNumber, transformerModelNumber());
            if (writer == ModelBuild)
                unit.executeCreateDefaultConfig();
            else
                unit.resetBoardToDefaults(Board(board));
            recordsAsSaved = false;
            break;
        case CacheFlush:
            p->store.setUseSettingsCache(true);
            p->store.setSettingValue(setting, value);
            p->store.flushCache();
            recordsAsSaved = false;
            break;
        }

        QVERIFY2(p->read(board, setting).toString() == value.toString(),
                 qPrintable(QStringLiteral("%1 did not write the value").arg(QLatin1String(writerName(writer)))));
        for (int follower : qAsConst(followers))
            compare(writerName(writer), follower, p->read(board, follower), proposed.value(follower));
        for (const Target &target : qAsConst(besides)) {
            const QVariant left = p->read(target.first, target.second);
            if (left.toString() != savedBesides.value(target).toString())
                mismatches << QStringLiteral("%1: setting %2 of board %3 is %4, the screen's save left %5")
                                      .arg(QLatin1String(writerName(writer)))
                                      .arg(target.second)
                                      .arg(target.first)
                                      .arg(left.toString(), savedBesides.value(target).toString());
        }
        QStringList differ;
        if (recordsAsSaved) {
            differ = recordDifferences(savedRecords, configurationRecords());
        } else if (writer == ModelBuild || writer == BoardReset) {
            // Its records are those the store's values build.
            const QMap<QString, QByteArray> committed = committedOnly(configurationRecords());
            QVERIFY(unit.validate(Board(board), {}, false, true));
            unit.saveComplete(Board(board), false);
            differ = recordDifferences(committed, configurationRecords());
        }
        if (!differ.isEmpty())
            mismatches << QLatin1String(writerName(writer)) + QLatin1String(": ") + differ.join(QLatin1String(", "));
        p.reset();
        release_share();
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_FollowUps)
#include "tst_followups.moc"

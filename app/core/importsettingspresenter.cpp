#include "importsettingspresenter.h"

#include "settings.h"
#include "settingslogging.h"

#include <ionelinepresenter.h>
#include <presentationmanager.h>
#include <readfile.h>
#include <rolegate.h>
#include <sfmxfmrecords.h>
#include <unitcatalogue.h>

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QMetaEnum>
#include <QVector>
#include <QtMath>
#include <QtQml/qqml.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace App {

namespace {

using S = Pelmora::ISettings;
using A = Settings;
using U = UnitIndex;

// What the ticked groups add to an import.
struct Selection
{
    QList<int> settings;          // settings of the store, in order
    QMap<int, QList<int>> boards; // unit settings by board
    bool customLabels = false;
};

const QString customLabelsKey = QStringLiteral("CustomLabels");

// Base breaker members, in runs: BreakerEnabled..MICIPosition without the
// label, the thresholds with the delay, the alarm enables.
QList<int> baseMembers(std::initializer_list<std::pair<int, int>> runs)
{
    QList<int> members;
    for (const auto &run : runs) {
        for (int member = run.first; member <= run.second; ++member)
            members.append(member);
    }
    return members;
}

const QList<int> breakerConfigMembers = baseMembers({{U::BreakerEnabled, U::LogicalBreakerID},
                                                     {U::BreakerRating, U::MICIPosition}});
const QList<int> breakerThresholdMembers = baseMembers({{U::PhaseOverCurrentFaultThreshold, U::UnderCurrentFaultThreshold},
                                                        {U::BreakerHysteresis, U::BreakerHysteresis}});
const QList<int> breakerEnableMembers = baseMembers({{U::OverCurrentFaultEnabled, U::AccessoryFailAlarmEnabled}});

bool isPbm(int board)
{
    return BoardIndex::isPbm(board);
}

// Breaker slots of a panel board or subfeed module, the mains breaker not
// counted.
int breakerSlots(int board)
{
    return U::numBreakers(isPbm(board) ? 1 : 2);
}

// The seven CT settings after the label of each CT of a CT group.
void addCtGroup(QList<int> &list, int marker, int count)
{
    for (int ct = 0; ct < count; ++ct) {
        for (int member = U::PrimaryCtRatio; member <= U::PolarityInvert; ++member)
            list.append(U::ctOffset(marker, ct) + member);
    }
}

void addBoardCts(QList<int> &list, int board)
{
    if (isPbm(board)) {
        const int markers[] = {U::StartPBMCtMainsConfig, U::StartBranchCt1Config, U::StartBranchCt2Config,
                               U::StartSpareCtConfig};
        for (int group = 0; group < 4; ++group)
            addCtGroup(list, markers[group], U::numPbmCts(group));
    } else {
        addCtGroup(list, U::StartSFMCtMainsConfig, U::numSfmCts(0));
        for (int subfeed = 1; subfeed <= U::numBreakers(2); ++subfeed)
            addCtGroup(list, U::subfeedCtMarker(subfeed), U::numSfmCts(subfeed));
    }
}

// The clock's settings: what they read is the moment, not a value held.
bool isClock(int setting)
{
    return setting == S::Date || setting == S::Time || setting == S::UTCTime;
}

bool isTicked(const QVariantList &selections, int group)
{
    return group < selections.size() && selections.at(group).toBool();
}

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    const QString canonicalFirst = first.canonicalFilePath();
    const QString canonicalSecond = second.canonicalFilePath();
    if (!canonicalFirst.isEmpty() && !canonicalSecond.isEmpty())
        return canonicalFirst == canonicalSecond;
    return first.absoluteFilePath() == second.absoluteFilePath();
}

bool hasEntries(const QVariant &list)
{
    if (QObject *object = list.value<QObject *>()) {
        if (auto *model = qobject_cast<QAbstractItemModel *>(object))
            return model->rowCount() > 0;
        return false;
    }
    if (list.canConvert<QVariantList>())
        return !list.value<QVariantList>().isEmpty();
    return false;
}

// Names a value the import judged and left out, in its result and in the
// log (the store logs only what it refuses itself).
void leaveOut(QStringList *notTaken, const QString &line)
{
    notTaken->append(line);
    qCWarning(lcSettings).noquote() << "Not imported:" << line;
}

} // namespace

ImportSettingsPresenter::ImportSettingsPresenter(Pelmora::PresentationManager &pm, Settings &settings)
    : m_pm(pm)
    , m_settings(settings)
{
    static const int typeId = qmlRegisterUncreatableType<ImportSettingsPresenter>(
            "App", 1, 0, "ImportSettingsPresenter", QStringLiteral("Cannot Instance Presentation Layer"));
    Q_UNUSED(typeId)
}

ImportSettingsPresenter::~ImportSettingsPresenter() = default;

int ImportSettingsPresenter::importSelectionTypes()
{
    const ConfigureUnitCalls unit(m_pm.configureUnitPresenter());
    if (!unit.isValid())
        return 1;
    for (int board = U::START_XFM; board <= U::SFMLAST; ++board) {
        if (unit.isEnabledInConfiguration(board))
            return 3;
    }
    return 1;
}

QString ImportSettingsPresenter::importSelectionType(uint importType)
{
    switch (importType) {
    case 0:
        return tr("Full Settings Import - Import all configuration items");
    case 1:
        return tr("Partial Settings Import - Excludes panelboard & breaker configuration items");
    case 2:
        return tr("Custom Settings Import - Select which configuration items to import");
    default:
        return {};
    }
}

QVariantList ImportSettingsPresenter::partialSelections()
{
    static const QList<int> partial = {
        DisplayPanelLayout, DisplayProperties, DisplayDateTime, DisplayFormats, DisplayCustomLabels,
        DisplayTechSupport, SystemVoltageRating, SystemFrequency, SystemLatchingEnable, SystemAutoZero,
        SystemZeroPhaseSeqGndCurrent, SystemCOV, SystemEPOEnabled, SystemMainInputSensing, SystemFourPole,
        InputEventThresholds, InputEventEnables, XfmrEventThresholds, XfmrEventEnables, PanelEventThresholds,
        PanelEventEnables, SubfeedEventThresholds, SubfeedEventEnables, IOInput, IOOutput, IOInternal};
    QVariantList selections;
    selections.reserve(NumImportSettings);
    for (int group = 0; group < NumImportSettings; ++group)
        selections.append(partial.contains(group) ? QVariant(true) : QVariant());
    return selections;
}

bool ImportSettingsPresenter::importSettings(uint importType, const QString &file)
{
    switch (importType) {
    case 0: {
        QVariantList all;
        all.reserve(NumImportSettings);
        for (int group = 0; group < NumImportSettings; ++group)
            all.append(true);
        return importCustomSettings(file, all, true);
    }
    case 1:
        return importCustomSettings(file, partialSelections(), false);
    default:
        return false;
    }
}

QString ImportSettingsPresenter::importResults()
{
    return m_results;
}

QUrl ImportSettingsPresenter::importSettingsSubPanel(uint importType)
{
    if (importType == 2)
        return QUrl(QStringLiteral("qrc:/App/ImportWizard/ImportSettingsWizard.qml"));
    return {};
}

bool ImportSettingsPresenter::importUseFileDialog()
{
    return true;
}

QString ImportSettingsPresenter::importFileRefusal(const QString &file)
{
    const QUrl url(file);
    const QString path = url.isLocalFile() ? url.toLocalFile() : file;
    if (sameFile(path, m_settings.fileName()))
        return tr("This unit's own settings file cannot be imported:\n%1").arg(path);
    return {};
}

bool ImportSettingsPresenter::customPanelAllowed()
{
    if (Pelmora::IOneLinePresenter *oneLine = m_pm.oneLinePresenter()) {
        if (hasEntries(oneLine->property("panelList")))
            return true;
    }
    const ConfigureUnitCalls unit(m_pm.configureUnitPresenter());
    for (int board = U::START_PBM; board <= U::PBMLAST && unit.isValid(); ++board) {
        if (unit.isEnabledInConfiguration(board))
            return true;
    }
    return false;
}

bool ImportSettingsPresenter::customSubfeedAllowed()
{
    const ConfigureUnitCalls unit(m_pm.configureUnitPresenter());
    for (int board = U::START_SFM; board <= U::SFMLAST && unit.isValid(); ++board) {
        if (unit.isEnabledInConfiguration(board))
            return true;
    }
    return false;
}

bool ImportSettingsPresenter::refuse(const QString &results)
{
    m_results = results;
    qCWarning(lcSettings).noquote() << "Import refused:" << results.trimmed();
    return false;
}

bool ImportSettingsPresenter::importCustomSettings(const QString &importFile, const QVariantList &selections,
                                                   bool full)
{
    Q_EMIT importStarted();
    m_results.clear();
    bool imported = runImport(importFile, selections, full);
    // Done only once the file holds it: an import that cannot be saved is
    // lost at the next start.
    if (imported && !m_settings.saveNow()) {
        m_results = tr("\n\nThe settings were taken but could not be saved.\n%1").arg(m_settings.saveFailureText())
                + m_results;
        imported = false;
    }
    Q_EMIT importComplete();
    return imported;
}

bool ImportSettingsPresenter::runImport(const QString &importFile, const QVariantList &selections, bool full)
{
    const ConfigureUnitCalls unit(m_pm.configureUnitPresenter());
    const QUrl url(importFile);
    const QString path = url.isLocalFile() ? url.toLocalFile() : importFile;

    if (!QFileInfo::exists(path))
        return refuse(tr("\n\nFile: %1\nDoes not exist").arg(path));
    // Never opened: a named pipe or a device would hold the program.
    if (const QString notFile = qel::notRegularFile(path); !notFile.isEmpty())
        return refuse(tr("\n\nFile: %1\nIs no file to import (%2)").arg(path, notFile));
    if (sameFile(path, m_settings.fileName()))
        return refuse(tr("\n\nFile: %1\nIs this unit's own settings file").arg(path));
    if (selections.isEmpty())
        return refuse(tr("\n\nNo settings requested to be imported"));
    if (!unit.isValid())
        return refuse(tr("\n\nSoftware configuration is not correct, no Configuration Presenter"));
    // An import is an administrator's, or the welcome page's of a unit never
    // set up. An administrator's takes what the administrator may write,
    // each setting judged as the import writes it; the welcome page's, judged
    // once here, takes the whole file (the PINs as their rules allow), as
    // the unit it sets up stops being a unit never set up on the way.
    if (!unit.unit()->mayWrite(Pelmora::IShellPresenter::ImportSettings, "importing settings"))
        return refuse(tr("\n\nOnly an administrator or a service user may import settings"));
    std::optional<UnitConfiguration::WriteScope> settingUp;
    if (Pelmora::RoleGate::unitNeverSetUp(&m_pm))
        settingUp.emplace(*unit.unit());

    // Read-only: the chosen file keeps every byte, whatever its opening
    // migrates or adds in the working copy. A file that decrypts to no
    // setting of this program would import every default.
    Settings source(path, false, Settings::Access::ReadOnly);
    if (!source.loaded() || !source.fileHeldSettings()) {
        // Read, yet holding none of this program's settings: importing it
        // would import every default.
        const QString reason = source.loaded() || source.loadError().isEmpty()
                ? tr("holds no settings this program can read")
                : source.loadError();
        return refuse(tr("\n\nImported configuration file is invalid: %1").arg(reason));
    }
    source.setConfigPresenter(unit.presenter());
    // Read before init(), which makes a list of the settings' labels of
    // whatever the file holds there.
    const QVariant settingsLabels = source.getValue(S::CustomLabelsName, customLabelsKey);
    source.init();

    const int sourceVersion = source.settingValue(S::SettingsFormatVersion).toInt();
    const int ownVersion = m_settings.settingValue(S::SettingsFormatVersion).toInt();
    if (sourceVersion != ownVersion) {
        return refuse(tr("\n\nSettings files version do not match.\nFile: %1\nSettings: %2")
                              .arg(sourceVersion)
                              .arg(ownVersion));
    }

    // A unit setting as the import file holds it.
    auto sourceUnitValue = [&](int board, int setting) {
        return source.getValue(U::settingGroup(U::UnitBoards(board), setting), U::settingKey(setting),
                               unit.defaultValue(board, setting));
    };

    Selection selection;
    auto addBoards = [&selection](std::initializer_list<int> boards, const QList<int> &settings) {
        for (int board : boards)
            selection.boards[board] += settings;
    };
    auto addPerBreaker = [&](int board, const QList<int> &members) {
        const int slots = breakerSlots(board);
        QList<int> &list = selection.boards[board];
        for (int slot = 0; slot <= slots; ++slot) {
            const int offset = unit.getBreakerSettingOffset(board, slot);
            if (offset < 0)
                continue;
            for (int member : members)
                list.append(member + offset);
        }
    };
    // The EPO counts as installed by the imported value when that is being
    // imported, else by the current configuration.
    auto epoInstalled = [&]() {
        const QVariant value = selection.boards.value(U::SYSTEM).contains(U::EPOInstalled)
                ? sourceUnitValue(U::SYSTEM, U::EPOInstalled)
                : unit.settingValue(U::SYSTEM, U::EPOInstalled);
        return unit.optionForValue(U::EPOInstalled, value) != 0;
    };

    QList<int> panelBoards;
    QList<int> subfeedModules;
    for (int board = U::START_PBM; board <= U::SFMLAST; ++board) {
        if (unit.isPanelBoard(board))
            panelBoards.append(board);
        else if (board >= U::START_SFM)
            subfeedModules.append(board);
    }

    for (int group = 0; group < NumImportSettings; ++group) {
        if (!isTicked(selections, group))
            continue;
        switch (group) {
        case DisplayPanelLayout:
            selection.settings += {S::ContentConfigData, S::ContentConfigDefaultIndex};
            break;
        case DisplayProperties:
            selection.settings += {S::AudibleAlarm, S::AutoLogoutTimer, S::AlarmWindowTimeout, S::BacklightOff,
                                   S::ScreenBrightness, S::StatusIndicatorBrightness, S::SkinName, S::Language};
            break;
        case DisplayDateTime:
            selection.settings += {S::TimeZone, S::NetworkTimeDNS, S::NetworkTimeIP, S::NetworkTimeType,
                                   S::TimeProtocol};
            break;
        case DisplayFormats:
            selection.settings += {S::TimeFormat, S::DateFormat, S::MeasurementSystem};
            break;
        case DisplayCustomLabels:
            selection.customLabels = true;
            break;
        case DisplayTechSupport:
            selection.settings += {S::LocationId, S::TagNumber, S::ServiceWebSiteContactInformation,
                                   S::ServiceMonitoringContactInformation, S::ServiceLocalContactInformation,
                                   S::ServiceLocalName, S::OrsanaServiceLocalContactInformation,
                                   S::OrsanaServiceLocalName};
            break;
        case CommsInterface1:
        case CommsInterface2:
            break;
        case SystemName:
            selection.settings += S::UnitName;
            break;
        case SystemVoltageRating:
            addBoards({U::SYSTEM}, {U::MainsVoltageRating, U::MainsInputVoltageRating, U::OverVoltageAlarmEnabled,
                                    U::OverVoltageAlarmThreshold, U::UnderVoltageAlarmEnabled,
                                    U::UnderVoltageAlarmThreshold});
            break;
        case SystemFrequency:
            addBoards({U::SYSTEM}, {U::Frequency, U::FrequencyDeviationAlarmEnabled, U::FrequencyDeviationThreshold});
            break;
        case SystemLatchingEnable:
            addBoards({U::SYSTEM}, {U::EventLatchingEnabled});
            break;
        case SystemAutoZero:
            addBoards({U::SYSTEM}, {U::AutoZeroEnabled});
            break;
        case SystemZeroPhaseSeqGndCurrent:
            addBoards({U::SYSTEM}, {U::ZeroPhaseGndCurrentEnabled});
            break;
        case SystemCOV:
            addBoards({U::SYSTEM}, {U::COVLevel});
            break;
        case SystemEPOInstalled:
            addBoards({U::SYSTEM}, {U::EPOInstalled});
            break;
        case SystemEPOEnabled:
            addBoards({U::SYSTEM}, {});
            if (epoInstalled())
                addBoards({U::SYSTEM}, {U::LEPOEnabled, U::REPOEnabled, U::EPOOutputContact1, U::EPOOutputContact2});
            break;
        case SystemMainInputSensing:
            addBoards({U::SYSTEM}, {U::BreakerSensingForm});
            break;
        case SystemFourPole:
            addBoards({U::SYSTEM}, {U::FourPoleBreakers});
            break;
        case InputConfig:
            addBoards({U::INPUT_1, U::INPUT_2}, {U::Enabled});
            break;
        case InputEventThresholds:
            addBoards({U::INPUT_1, U::INPUT_2},
                      {U::FrequencyDeviationThreshold, U::OverVoltageAlarmThreshold, U::UnderVoltageAlarmThreshold,
                       U::XfmrVoltageOverTHDThreshhold, U::XfmrInputUVShutdownLevel, U::XfmrInputUVShutdownDelay});
            break;
        case InputEventEnables:
            addBoards({U::INPUT_1, U::INPUT_2},
                      {U::TripEnabled, U::AccessoryFailAlarmEnabled, U::FrequencyDeviationAlarmEnabled,
                       U::OverVoltageAlarmEnabled, U::UnderVoltageAlarmEnabled, U::XfmrInvalidPhaseRotationEnabled,
                       U::XfmrPhaseLossEnabled, U::XfmrVoltageOverTHDEnabled});
            break;
        case InputBreakerSensing:
            addBoards({U::INPUT_1, U::INPUT_2}, {U::BreakerAuxSensing, U::BreakerBellSensing});
            break;
        case XfmrKvaRating:
            addBoards({U::START_XFM, U::XFMLAST}, {U::XfmrOutputPowerRating});
            break;
        case XfmrConfig:
            addBoards({U::START_XFM, U::XFMLAST}, {U::Enabled, U::BreakerAuxSensing, U::BreakerBellSensing,
                                           U::XfmrInstalled, U::NeutralSwitched});
            break;
        case XfmrEventThresholds:
            addBoards({U::START_XFM, U::XFMLAST},
                      {U::BreakerHysteresis, U::PhaseOverCurrentFaultThreshold, U::PhaseOverCurrentWarningThreshold,
                       U::NeutralOverCurrentWarningThreshold, U::NeutralOverCurrentFaultThreshold,
                       U::GroundOverCurrentThreshold});
            break;
        case XfmrEventEnables:
            addBoards({U::START_XFM, U::XFMLAST},
                      {U::XfmrHighTempFaultEnabled, U::XfmrHighTempWarningEnabled, U::XfmrTempSensorFailEnabled,
                       U::OverCurrentFaultEnabled, U::OverCurrentWarningEnabled, U::NeutralOverCurrentWarningEnabled,
                       U::NeutralOverCurrentFaultEnabled, U::GroundOverCurrentFaultEnabled, U::TripEnabled,
                       U::AccessoryFailAlarmEnabled});
            break;
        case XfmrCTConfig: {
            QList<int> cts;
            addCtGroup(cts, U::StartXFMCtMainsConfig, XfmCtConfig::NumCts);
            addBoards({U::START_XFM, U::XFMLAST}, cts);
            break;
        }
        case PanelBreakerConfig:
        case SubfeedBreakerConfig: {
            const bool panels = group == PanelBreakerConfig;
            QList<int> boardSettings = {U::Enabled, U::PanelInstalled, U::PanelBoardLayout, U::NumPanelBoardPoles};
            if (panels)
                boardSettings += U::SelectablePolePhasing;
            boardSettings += {U::MainsCtInterface, U::Branch1CtInterface, U::Branch2CtInterface};
            for (int board : panels ? panelBoards : subfeedModules) {
                selection.boards[board] += boardSettings;
                addPerBreaker(board, breakerConfigMembers);
            }
            break;
        }
        case PanelLabels:
        case SubfeedLabels:
            for (int board : group == PanelLabels ? panelBoards : subfeedModules) {
                selection.boards[board] += U::BoardName;
                addPerBreaker(board, {U::BreakerLabel});
            }
            break;
        case PanelEventThresholds:
        case SubfeedEventThresholds:
            for (int board : group == PanelEventThresholds ? panelBoards : subfeedModules)
                addPerBreaker(board, breakerThresholdMembers);
            break;
        case PanelEventEnables:
        case SubfeedEventEnables:
            for (int board : group == PanelEventEnables ? panelBoards : subfeedModules)
                addPerBreaker(board, breakerEnableMembers);
            break;
        case PanelCTConfig:
            for (int board : qAsConst(panelBoards)) {
                QList<int> &list = selection.boards[board];
                list += U::CTCrossConfig;
                addBoardCts(list, board);
            }
            break;
        case SubfeedCTConfig:
            for (int board : qAsConst(subfeedModules))
                addBoardCts(selection.boards[board], board);
            break;
        case PanelBreakerSensing:
        case SubfeedBreakerSensing:
            for (int board : group == PanelBreakerSensing ? panelBoards : subfeedModules)
                selection.boards[board] += {U::BreakerAuxSensing, U::BreakerBellSensing};
            break;
        case IOInput:
            selection.settings += {A::InputContactCustomer1String, A::InputContactCustomer1Type,
                                   A::InputContactCustomer1Delay, A::InputContactCustomer2String,
                                   A::InputContactCustomer2Type, A::InputContactCustomer2Delay};
            break;
        case IOOutput: {
            addBoards({U::SYSTEM}, {});
            const std::pair<int, int> contacts[] = {{A::OutputContact1ContactSource, U::EPOOutputContact1},
                                                    {A::OutputContact2ContactSource, U::EPOOutputContact2}};
            for (const auto &contact : contacts) {
                const int epoOption = 5;
                if (m_settings.optionForValue(contact.first, source.settingValue(contact.first), QVariantList())
                            == epoOption
                    && !epoInstalled())
                    continue;
                const QVariant epoContact = selection.boards.value(U::SYSTEM).contains(contact.second)
                        ? sourceUnitValue(U::SYSTEM, contact.second)
                        : unit.settingValue(U::SYSTEM, contact.second);
                if (unit.optionForValue(contact.second, epoContact) == 1)
                    continue;
                selection.settings += contact.first;
            }
            break;
        }
        case IOInternal:
            for (int setting = A::InputContactInternal1String; setting <= A::InputContactInternal8String; ++setting)
                selection.settings += setting;
            for (int setting = A::InputContactInternal1Type; setting <= A::InputContactInternal8Type; ++setting)
                selection.settings += setting;
            for (int setting = A::InputContactInternal1Delay; setting <= A::InputContactInternal8Delay; ++setting)
                selection.settings += setting;
            break;
        default:
            break;
        }
    }

    if (full) {
        selection.settings.clear();
        for (int setting = 0; setting < A::NumAdditionalSettings; ++setting) {
            // Whether the welcome page is due is the import's own decision,
            // below, never the file's.
            if ((setting < A::StartSystemSettings || setting > A::EndSystemSettings)
                && setting != S::GettingStartedVisible)
                selection.settings += setting;
        }
    }

    // The new values of every board that takes part, indexed by setting. A
    // full import restores each board as the file has it: every board, so
    // that a fresh unit gets the boards the file enables and a board the
    // file disables goes, with every setting the export writes for it.
    QMap<int, QVariantList> gathered;
    for (auto it = selection.boards.cbegin(); it != selection.boards.cend(); ++it) {
        const int board = it.key();
        if (!full && board != U::INPUT_1 && board != U::INPUT_2 && !unit.isEnabledInConfiguration(board))
            continue;
        QList<int> settings = it.value();
        if (full) {
            const QVariantList exported = unit.unit()->boardSettingsList(U::UnitBoards(board), true);
            for (const QVariant &setting : exported)
                settings.append(setting.toInt());
        }
        QVector<QVariant> values;
        for (int setting : qAsConst(settings)) {
            if (values.size() <= setting)
                values.resize(setting + 1);
            values[setting] = sourceUnitValue(board, setting);
        }
        gathered.insert(board, values.toList());
    }

    // What the import leaves out, and why: reported with the success.
    QStringList notTaken;

    // A board's value the user may not change stays as the unit has it
    // (UnitCatalogue::role: an administrator's import
    // takes what the administrator changes, a service user's the whole
    // configuration), and a board a full import changes nothing of is left
    // as it is: its records are not committed again.
    for (auto it = gathered.begin(); it != gathered.end();) {
        const int board = it.key();
        QVariantList &values = it.value();
        bool changes = false;
        for (int setting = 0; setting < values.size(); ++setting) {
            const QVariant value = values.at(setting);
            if (!value.isValid() || value.toString() == unit.settingValue(board, setting).toString())
                continue;
            const auto operation = UnitCatalogue::role(U::UnitBoards(board), setting);
            if (m_settings.mayRun(operation)) {
                changes = true;
                continue;
            }
            leaveOut(&notTaken, QStringLiteral("%1/%2: \"%3\" %4")
                                        .arg(U::settingGroup(U::UnitBoards(board), setting), U::settingKey(setting),
                                             value.toString(), roleRefusal(operation)));
            values[setting] = QVariant();
        }
        // A custom import's groups name the boards they judge and save (the
        // EPO and the output contacts the system's), whatever changes.
        const bool named = !full && m_settings.mayRun(UnitCatalogue::boardRole(U::UnitBoards(board)));
        it = changes || named ? std::next(it) : gathered.erase(it);
    }

    // Judged as the state the import leaves, whatever order the boards
    // come in: what a screen's save refuses is not imported either.
    int refused = -1;
    if (!unit.validateImport(gathered, &refused))
        return refuse(unit.lastValidationResults(refused));

    // Each value by its rule, as a screen's save judges it, against the
    // values the import leaves; the PINs together, as they would stand.
    QVector<QVariant> imported(A::NumAdditionalSettings);
    selection.settings = m_settings.inWriteOrder(selection.settings);
    for (int setting : qAsConst(selection.settings))
        imported[setting] = source.settingValue(setting);
    QVariantList standing = imported.toList();
    QMap<int, QString> pins;
    // A value refused keeps what the unit showed, also where another value
    // written derives it (the model number's unit name). The settings that
    // follow a refused one (the time configuration its protocol) are judged
    // against what stays.
    QMap<int, QVariant> kept;
    for (int setting : qAsConst(selection.settings)) {
        const QVariant &value = imported.at(setting);
        QString refusal = S::isPinSetting(setting) ? QString() : m_settings.valueRefusal(setting, value, standing);
        // One the user may not change, as the store would refuse it.
        const int operation = m_settings.writeOperation(setting);
        if (refusal.isEmpty() && !S::isPinSetting(setting) && operation >= 0 && !m_settings.mayRun(operation)
            && value.toString() != m_settings.settingValue(setting).toString())
            refusal = roleRefusal(operation);
        if (!refusal.isEmpty()) {
            leaveOut(&notTaken, m_settings.refusalLine(setting, value, refusal));
            kept.insert(setting, m_settings.settingValue(setting));
            if (!m_settings.settingsToUpdate(setting).isEmpty())
                standing[setting] = kept.value(setting);
        }
    }
    for (int setting : qAsConst(selection.settings)) {
        const QVariant &value = imported.at(setting);
        if (S::isPinSetting(setting))
            pins.insert(setting, value.toString());
        // A value the unit holds already is not written: as the file's text
        // it would not be the same to the store, nor a change to the user.
        // The clock is set to the file's time whatever it reads now, and
        // left as it runs by a file without one.
        else if (!kept.contains(setting)
                 && (isClock(setting) ? source.getValue(source.keyForSetting(setting)).isValid()
                                      : value.toString() != m_settings.settingValue(setting).toString())
                 && !m_settings.setSettingValue(setting, value))
            notTaken << tr("%1: not taken").arg(m_settings.settingLabel(setting, false));
    }
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        if (m_settings.settingValue(it.key()) != it.value())
            m_settings.setSettingValue(it.key(), it.value());
    }
    const QMap<int, QString> refusedPins = m_settings.setPins(pins);
    for (auto it = refusedPins.cbegin(); it != refusedPins.cend(); ++it)
        notTaken << QStringLiteral("%1: %2").arg(m_settings.settingLabel(it.key(), false), it.value());

    if (selection.customLabels) {
        const QList<Pelmora::IPresenter *> owners = m_pm.customPresenters();
        for (Pelmora::IPresenter *presenter : owners) {
            const QString group = presenter->customLabelGroup();
            if (group != S::CustomLabelsName)
                restoreLabels(source, group, source.getValue(group, customLabelsKey), &notTaken);
        }
    }

    // The rest of what an export holds: the settings' own labels, the
    // thresholds and the presenters' own groups (serial ports, network
    // interfaces), each through its presenter's checks.
    if (full) {
        restoreLabels(source, S::CustomLabelsName, settingsLabels, &notTaken);
        restoreThresholds(source, &notTaken);
        const QList<Pelmora::IPresenter *> presenters = m_pm.presenters();
        for (Pelmora::IPresenter *presenter : presenters) {
            QStringList left;
            presenter->restoreSettings(source, &left);
            for (const QString &line : qAsConst(left))
                leaveOut(&notTaken, line);
        }
    }

    // Stored in the unit configuration's one write order, then each board
    // judged again on what is now stored: one that fails is saved as it
    // stands, and named.
    const QStringList failing = unit.storeImport(gathered);

    endWelcomePage(source, settingUp.has_value(), full, &notTaken);
    if (!notTaken.isEmpty())
        m_results = tr("\n\nNot imported:\n%1").arg(notTaken.join(QLatin1Char('\n')));
    if (!failing.isEmpty()) {
        for (const QString &line : qAsConst(failing))
            qCWarning(lcSettings).noquote() << "Imported, but failing its check:" << line;
        m_results = tr("\n\nThe settings were taken, but these boards fail their check as they now stand:\n%1")
                            .arg(failing.join(QLatin1Char('\n')))
                + m_results;
        return false;
    }
    return true;
}

QString ImportSettingsPresenter::roleRefusal(int operation)
{
    const int role = Pelmora::RoleGate::roleFor(Pelmora::IShellPresenter::Operation(operation));
    if (role > Pelmora::IShellPresenter::ServiceRole)
        return tr("is written by the program alone");
    return tr("needs the %1 role").arg(Pelmora::IShellPresenter::name(Pelmora::IShellPresenter::UserRole(role)));
}

void ImportSettingsPresenter::endWelcomePage(const Settings &source, bool settingUp, bool full, QStringList *notTaken)
{
    // A unit once set up stays set up, whatever the file holds: only a
    // service user's own act shows the welcome page again. The import that
    // sets up a unit never set up ends its welcome page: one that leaves a
    // board enabled, or a full import of a unit whose welcome page was done.
    const bool due = m_settings.settingValue(S::GettingStartedVisible).toBool();
    const bool dueInFile = source.settingValue(S::GettingStartedVisible).toBool();
    if (!settingUp) {
        if (full && dueInFile && !due) {
            leaveOut(notTaken, m_settings.refusalLine(S::GettingStartedVisible, dueInFile,
                                                      tr("the unit is set up: an import does not show its welcome "
                                                         "page again")));
        }
        return;
    }
    const ConfigureUnitCalls unit(m_pm.configureUnitPresenter());
    const bool stillDue = due && (!full || dueInFile) && !(unit.isValid() && unit.presenter()->enablesBoards());
    if (stillDue != due) {
        const Pelmora::ISettings::OwnWrites welcomePage(m_settings);
        m_settings.setSettingValue(S::GettingStartedVisible, stillDue);
    }
}

void ImportSettingsPresenter::restoreLabels(const Settings &source, const QString &group, const QVariant &inFile,
                                            QStringList *notTaken)
{
    if (inFile.isValid() && !inFile.canConvert<QVariantMap>()) {
        leaveOut(notTaken, tr("%1 labels: \"%2\" is not a list of labels").arg(group, inFile.toString()));
        return;
    }
    // Each label by the labels' rule: one refused keeps the unit's own.
    const QVariantMap own = m_settings.getCustomLabelList(group);
    QVariantMap labels = source.getCustomLabelList(group);
    for (auto it = labels.begin(); it != labels.end();) {
        const QString refusal = m_settings.customLabelRefusal(it.value());
        if (refusal.isEmpty()) {
            ++it;
            continue;
        }
        leaveOut(notTaken, tr("%1 label %2: \"%3\" %4").arg(group, it.key(), it.value().toString(), refusal));
        if (own.contains(it.key())) {
            it.value() = own.value(it.key());
            ++it;
        } else {
            it = labels.erase(it);
        }
    }
    m_settings.setValue(group, customLabelsKey, labels);
    Q_EMIT m_settings.customLabelChanged(group);
}

void ImportSettingsPresenter::restoreThresholds(const Settings &source, QStringList *notTaken)
{
    const QMetaEnum thresholds = QMetaEnum::fromType<Settings::Threshold>();
    QMap<int, double> levels;
    for (int threshold = Settings::NoThreashold; threshold < Settings::NumThresholds; ++threshold) {
        const QString name = QLatin1String(thresholds.valueToKey(threshold));
        // An export keeps them in a group of their own, a settings file in "All".
        QVariant value = source.getValue(QStringLiteral("Thresholds"), name);
        if (!value.isValid())
            value = source.getValue(QStringLiteral("All"), QLatin1String("Thresholds/") + name);
        if (!value.isValid())
            continue;
        bool number = false;
        const double level = value.toString().toDouble(&number);
        // A level the unit holds already is not written.
        if (number && qIsFinite(level)) {
            if (level != m_settings.thresholdValue(Settings::Threshold(threshold)))
                levels.insert(threshold, level);
        } else
            leaveOut(notTaken, tr("Threshold %1: \"%2\" is not a number").arg(name, value.toString()));
    }
    // Judged together, as they would stand after the import.
    const QMap<int, QString> refused = m_settings.setThresholds(levels);
    for (auto it = refused.cbegin(); it != refused.cend(); ++it) {
        notTaken->append(tr("Threshold %1: \"%2\" %3")
                                 .arg(QLatin1String(thresholds.valueToKey(it.key())),
                                      QString::number(levels.value(it.key())), it.value()));
    }
}

} // namespace App

#include "importsettingspresenter.h"

#include "settings.h"
#include "settingsfiles.h"
#include "settingslogging.h"

#include <ionelinepresenter.h>
#include <presentationmanager.h>
#include <readfile.h>
#include <replacefile.h>
#include <rolegate.h>
#include <sfmxfmrecords.h>
#include <unitcatalogue.h>

#include <QAbstractItemModel>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QVector>
#include <QtMath>
#include <QtQml/qqml.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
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

// An encrypted settings text of the import's own in the private folder,
// removed with this.
struct ScratchFile
{
    const QString path = SettingsFiles::createUniqueCopy(QStringLiteral("laid.ini"));
    ~ScratchFile() { SettingsFiles::removeWithEmptyParents(path); }

    bool write(const QByteArray &text, QString *reason) const
    {
        int error = 0;
        const QByteArray cipher = Settings::encrypt(text, &error);
        QFile file(path);
        if (!path.isEmpty() && error == 0 && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && qel::writeWhole(file, cipher) && file.flush())
            return true;
        *reason = path.isEmpty()
                ? ImportSettingsPresenter::tr("no scratch copy could be made in %1").arg(SettingsFiles::privateRoot())
                : error != 0 ? ImportSettingsPresenter::tr("it could not be encrypted (error %1)").arg(error)
                             : file.errorString();
        return false;
    }
};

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

void ImportSettingsPresenter::init()
{
    connect(&m_settings, &Settings::unitSetUpChanged, this, [this] {
        Q_EMIT importAllowedChanged();
        Q_EMIT importSelectionTypesChanged();
    });
    connect(&m_settings, &Settings::valueChanged, this, [this](const QString &, const QString &key) {
        if (key == QLatin1String("Enabled"))
            Q_EMIT importSelectionTypesChanged();
    });
    if (Pelmora::IShellPresenter *shell = m_pm.shellPresenter())
        connect(shell, &Pelmora::IShellPresenter::userRoleChanged, this, &ImportSettingsPresenter::importAllowedChanged);
}

bool ImportSettingsPresenter::importAllowed()
{
    return Pelmora::RoleGate::allows(&m_pm, Pelmora::IShellPresenter::ImportSettings);
}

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
    const bool imported = runImport(importFile, selections, full);
    // Taken is taken: the unit holds the import whether or not the file
    // takes it now. What the file lacks yet, where it is held and when it
    // is written is said with it.
    if (imported && !m_settings.saveNow()) {
        m_results = tr("\n\nThe settings are taken and in use, but the settings file does not hold them yet.\n\n%1")
                            .arg(m_settings.saveFailureText())
                + m_results;
    }
    Q_EMIT importComplete();
    return imported;
}

// What one import hands from stage to stage.
struct ImportSettingsPresenter::Import
{
    Import(Pelmora::IConfigureUnitPresenter *presenter, const QVariantList &ticked, bool all)
        : unit(presenter)
        , selections(ticked)
        , full(all)
    {
    }

    const ConfigureUnitCalls unit;
    const QVariantList selections;
    const bool full;
    QString path;
    // The chosen file, read-only; its settings' own labels as the file
    // holds them (before init() lists every label).
    std::unique_ptr<Settings> source;
    QVariant settingsLabels;
    // The unit was never set up: the import is the one that sets it up.
    bool settingUp = false;

    Selection selection;
    // What the import writes: the board values (indexed by setting) of
    // every board that takes part, the file's numbered settings (in the
    // store's write order), the PINs, the label maps by group and the
    // thresholds.
    QMap<int, QVariantList> boards;
    // Every board value the file gives the boards that take part, changed
    // or not: the state judged, and what no follow-up overwrites.
    QMap<int, QVariantList> held;
    QList<QPair<int, QVariant>> settings;
    QMap<int, QString> pins;
    QList<QPair<QString, QVariantMap>> labels;
    QMap<int, double> thresholds;
    // Each value refused, and why.
    QStringList refused;

    // A unit setting as the file holds it; one the file leaves out as the
    // file's own unit reads it: its default on the file's configuration,
    // not on this unit's.
    QVariant fileValue(int board, int setting) const
    {
        const U::UnitBoards onBoard = U::UnitBoards(board);
        const QVariant held = source->getValue(U::settingGroup(onBoard, setting), U::settingKey(setting), QVariant());
        if (held.isValid())
            return held;
        return UnitCatalogue::canonical(setting, UnitCatalogue(*source).fallback(onBoard, setting));
    }
};

bool ImportSettingsPresenter::runImport(const QString &importFile, const QVariantList &selections, bool full)
{
    Import import(m_pm.configureUnitPresenter(), selections, full);
    if (!openSource(import, importFile))
        return false;
    gatherSelection(import);
    gatherBoards(import);
    if (!judge(import))
        return report(import, {}, false);
    // Past the import's gate everything it writes is the program's own: the
    // importing role takes the whole file, each value judged above.
    const UnitConfiguration::WriteScope scope(*import.unit.unit());
    store(import);
    return report(import, commitBoards(import), true);
}

bool ImportSettingsPresenter::openSource(Import &import, const QString &importFile)
{
    const QUrl url(importFile);
    import.path = url.isLocalFile() ? url.toLocalFile() : importFile;
    const QString &path = import.path;

    if (!QFileInfo::exists(path))
        return refuse(tr("\n\nFile: %1\nDoes not exist").arg(path));
    // Never opened: a named pipe or a device would hold the program.
    if (const QString notFile = qel::notRegularFile(path); !notFile.isEmpty())
        return refuse(tr("\n\nFile: %1\nIs no file to import (%2)").arg(path, notFile));
    if (sameFile(path, m_settings.fileName()))
        return refuse(tr("\n\nFile: %1\nIs this unit's own settings file").arg(path));
    if (import.selections.isEmpty())
        return refuse(tr("\n\nNo settings requested to be imported"));
    if (!import.unit.isValid())
        return refuse(tr("\n\nSoftware configuration is not correct, no Configuration Presenter"));
    // An import is an administrator's or a service user's, or the welcome
    // page's of a unit never set up.
    if (!import.unit.unit()->mayWrite(Pelmora::IShellPresenter::ImportSettings, "importing settings"))
        return refuse(tr("\n\nOnly an administrator or a service user may import settings"));
    import.settingUp = Pelmora::RoleGate::unitNeverSetUp(&m_pm);

    // Read-only: the chosen file keeps every byte, whatever its opening
    // migrates or adds in the working copy.
    const auto open = [&import](const QString &file) {
        import.source = std::make_unique<Settings>(file, false, Settings::Access::ReadOnly);
        const Settings &source = *import.source;
        if (source.loaded() && source.fileHeldSettings())
            return QString();
        // Read, yet holding none of this program's settings: importing it
        // would import every default.
        return source.loaded() || source.loadError().isEmpty() ? tr("holds no settings this program can read")
                                                               : source.loadError();
    };
    if (const QString reason = open(path); !reason.isEmpty())
        return refuse(tr("\n\nImported configuration file is invalid: %1").arg(reason));
    // A kept copy gives back its run's changes alone, whenever it is
    // imported: laid over what the unit holds now, so that what was saved
    // since stays. Opened from a scratch copy of that, which goes once read.
    QByteArray runChanges;
    QString reason;
    if (m_settings.runChangesOverStore(SettingsFiles::keptCopySettings(path), &runChanges, &reason)) {
        const ScratchFile laid;
        if (runChanges.isEmpty() || !laid.write(runChanges, &reason) || !(reason = open(laid.path)).isEmpty())
            return refuse(tr("\n\nFile: %1\nIts changes cannot be laid over this unit's settings: %2").arg(path, reason));
    }
    Settings &source = *import.source;
    source.setConfigPresenter(import.unit.presenter());
    import.settingsLabels = source.getValue(S::CustomLabelsName, customLabelsKey);
    source.init();

    const int sourceVersion = source.settingValue(S::SettingsFormatVersion).toInt();
    const int ownVersion = m_settings.settingValue(S::SettingsFormatVersion).toInt();
    if (sourceVersion != ownVersion) {
        return refuse(tr("\n\nSettings files version do not match.\nFile: %1\nSettings: %2")
                              .arg(sourceVersion)
                              .arg(ownVersion));
    }
    return true;
}

void ImportSettingsPresenter::gatherSelection(Import &import) const
{
    const ConfigureUnitCalls &unit = import.unit;
    const Settings &source = *import.source;
    Selection &selection = import.selection;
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
    auto sourceUnitValue = [&import](int board, int setting) { return import.fileValue(board, setting); };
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
    const QVariantList &selections = import.selections;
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
    if (import.full) {
        selection.settings.clear();
        for (int setting = 0; setting < A::NumAdditionalSettings; ++setting) {
            // Whether the welcome page is due is the import's own decision
            // (endWelcomePage), never the file's; what the program alone
            // writes (a calibration due) is no part of a configuration.
            if ((setting < A::StartSystemSettings || setting > A::EndSystemSettings)
                && setting != S::GettingStartedVisible && m_settings.writeOperation(setting) != S::ProgramOnly)
                selection.settings += setting;
        }
    }
}

void ImportSettingsPresenter::gatherBoards(Import &import) const
{
    // The new values of every board that takes part, indexed by setting. A
    // full import restores each board as the file has it: every board, so
    // that a fresh unit gets the boards the file enables and a board the
    // file disables goes, with every setting the export writes for it.
    const ConfigureUnitCalls &unit = import.unit;
    for (auto it = import.selection.boards.cbegin(); it != import.selection.boards.cend(); ++it) {
        const int board = it.key();
        if (!import.full && board != U::INPUT_1 && board != U::INPUT_2 && !unit.isEnabledInConfiguration(board))
            continue;
        QList<int> settings = it.value();
        if (import.full) {
            const QVariantList exported = unit.unit()->boardSettingsList(U::UnitBoards(board), true);
            for (const QVariant &setting : exported)
                settings.append(setting.toInt());
        }
        QVector<QVariant> values;
        for (int setting : qAsConst(settings)) {
            if (values.size() <= setting)
                values.resize(setting + 1);
            values[setting] = import.fileValue(board, setting);
        }
        import.boards.insert(board, values.toList());
    }
    // Every board is judged and held, changed or not: each value the file
    // holds is one the import leaves as the file has it, which no follow-up
    // of another board's change may overwrite (a B side the file switches
    // off stays off when its A side is switched on).
    import.held = import.boards;
    // A board a full import changes nothing of is not committed again. A
    // custom import's groups name the boards they judge and save (the EPO
    // and the output contacts the system's), whatever changes.
    if (!import.full)
        return;
    for (auto it = import.boards.begin(); it != import.boards.end();) {
        const QVariantList &values = it.value();
        bool changes = false;
        for (int setting = 0; setting < values.size() && !changes; ++setting) {
            changes = values.at(setting).isValid()
                    && values.at(setting).toString() != unit.settingValue(it.key(), setting).toString();
        }
        it = changes ? std::next(it) : import.boards.erase(it);
    }
}

bool ImportSettingsPresenter::judge(Import &import) const
{
    judgeSettings(import);
    judgeLabelsAndThresholds(import);
    judgeBoards(import);
    // The presenters' own groups (serial ports, network interfaces), each
    // by its presenter's checks, changing nothing yet.
    if (import.full) {
        const UnitConfiguration::WriteScope scope(*import.unit.unit());
        const QList<Pelmora::IPresenter *> presenters = m_pm.presenters();
        for (Pelmora::IPresenter *presenter : presenters)
            presenter->restoreSettings(*import.source, &import.refused, false);
    }
    // Last, as the state the import leaves, whatever order the boards come
    // in: what a screen's save refuses is not imported either. Judged also
    // when something else is refused, so that the result names it all.
    // Each board value is judged there by its row's rule, as the store will
    // judge it, and named once.
    const UnitConfiguration::WriteScope scope(*import.unit.unit());
    const QList<int> refusedBoards = import.unit.validateImport(import.held, !import.refused.isEmpty());
    // One line for each of a board's messages.
    for (int board : refusedBoards) {
        const QString group = QString::fromLatin1(unitBoardNameLatin1(board));
        const QStringList messages = import.unit.lastValidationResults(board).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &message : messages)
            import.refused << QStringLiteral("%1: %2").arg(group, message.trimmed());
    }
    return import.refused.isEmpty();
}

void ImportSettingsPresenter::judgeSettings(Import &import) const
{
    const Settings &source = *import.source;
    // Each value by its rule, as the store judges it, against the values
    // the import leaves; the PINs together, as they would stand.
    QVector<QVariant> imported(A::NumAdditionalSettings);
    const QList<int> order = m_settings.inWriteOrder(import.selection.settings);
    for (int setting : order)
        imported[setting] = source.fileValue(setting);
    QVariantList standing = imported.toList();
    for (int setting : order) {
        const QVariant &value = imported.at(setting);
        // The clock's moment is no value of the file's: the clock is never
        // set from it, and a setting that reads it while none is held is
        // taken only from a file that holds one.
        if (S::defaultReadsClock(setting)
            && (S::readsClock(setting) || !source.getValue(source.keyForSetting(setting)).isValid()))
            continue;
        if (S::isPinSetting(setting)) {
            import.pins.insert(setting, value.toString());
            continue;
        }
        // A value the unit holds already changes nothing (its own export).
        if (const QString refusal = m_settings.writeRefusal(setting, value, standing); !refusal.isEmpty()) {
            import.refused << m_settings.refusalLine(setting, value, refusal);
            // The settings that follow it (the time configuration its
            // protocol) are judged against what the unit keeps.
            if (!m_settings.settingsToUpdate(setting).isEmpty())
                standing[setting] = m_settings.settingValue(setting);
            continue;
        }
        import.settings.append({setting, value});
    }
    // The PINs by the PIN rules, for the importer's role: on a set-up unit
    // a PIN above it refuses the file, and the result says who may import
    // it.
    const int role = m_settings.userRole();
    const int operation = Pelmora::IShellPresenter::ImportSettings;
    const QMap<int, QString> refusedPins = m_settings.pinChangeRefusals(import.pins, role, operation);
    for (auto it = refusedPins.cbegin(); it != refusedPins.cend(); ++it)
        import.refused << QStringLiteral("%1: %2").arg(m_settings.settingLabel(it.key(), false), it.value());
    const int needed = m_settings.roleForPinChanges(import.pins, operation);
    if (role != S::NoUserRole && needed > role) {
        import.refused << (needed == Pelmora::IShellPresenter::ServiceRole
                                   ? tr("Only a service user may import this file: it changes a PIN that only a "
                                        "service user may change.")
                                   : tr("Only an administrator or a service user may import this file: it changes "
                                        "a PIN that only they may change."));
    }
}

void ImportSettingsPresenter::judgeLabelsAndThresholds(Import &import) const
{
    const Settings &source = *import.source;
    // Each label that changes by the labels' rule, as the store judges a
    // label map.
    const auto takeLabels = [&](const QString &group, const QVariant &inFile) {
        if (inFile.isValid() && !inFile.canConvert<QVariantMap>()) {
            import.refused << tr("%1 labels: \"%2\" is not a list of labels").arg(group, S::shownText(inFile.toString()));
            return;
        }
        const QVariantMap own = m_settings.getCustomLabelList(group);
        const QVariantMap labels = source.getCustomLabelList(group);
        bool taken = true;
        for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
            if (own.contains(it.key()) && own.value(it.key()) == it.value())
                continue;
            if (const QString refusal = m_settings.customLabelRefusal(it.value()); !refusal.isEmpty()) {
                import.refused << tr("%1 label %2: \"%3\" %4").arg(group, it.key(), S::shownText(it.value().toString()),
                                                                     refusal);
                taken = false;
            }
        }
        if (taken)
            import.labels.append({group, labels});
    };
    if (import.selection.customLabels) {
        const QList<Pelmora::IPresenter *> owners = m_pm.customPresenters();
        for (Pelmora::IPresenter *presenter : owners) {
            const QString group = presenter->customLabelGroup();
            if (group != S::CustomLabelsName)
                takeLabels(group, source.getValue(group, customLabelsKey));
        }
    }
    if (!import.full)
        return;
    // The rest of what an export holds: the settings' own labels and the
    // thresholds, which an export keeps in a group of their own and a
    // settings file in "All".
    takeLabels(S::CustomLabelsName, import.settingsLabels);
    const QMetaEnum thresholds = QMetaEnum::fromType<Settings::Threshold>();
    for (int threshold = Settings::NoThreashold; threshold < Settings::NumThresholds; ++threshold) {
        const QString name = QLatin1String(thresholds.valueToKey(threshold));
        QVariant value = source.getValue(QStringLiteral("Thresholds"), name);
        if (!value.isValid())
            value = source.getValue(QStringLiteral("All"), QLatin1String("Thresholds/") + name);
        if (!value.isValid())
            continue;
        bool number = false;
        const double level = value.toString().toDouble(&number);
        if (!number || !qIsFinite(level))
            import.refused << tr("Threshold %1: \"%2\" is not a number").arg(name, S::shownText(value.toString()));
        else if (level != m_settings.thresholdValue(Settings::Threshold(threshold)))
            import.thresholds.insert(threshold, level);
    }
    const QMap<int, QString> refused = m_settings.thresholdRefusals(import.thresholds);
    for (auto it = refused.cbegin(); it != refused.cend(); ++it) {
        import.refused << tr("Threshold %1: \"%2\" %3")
                                  .arg(QLatin1String(thresholds.valueToKey(it.key())),
                                       QString::number(import.thresholds.value(it.key())), it.value());
    }
}

void ImportSettingsPresenter::judgeBoards(Import &import) const
{
    const ConfigureUnitCalls &unit = import.unit;
    // A file that holds no unit configuration would leave a unit set up
    // with no board and no model number: nothing of it is taken. A unit that
    // holds none either (its own kept copy, say) loses nothing by it.
    const auto configures = [&unit](const Settings &settings, const auto &enabled) {
        for (int setting : {int(S::ModelNumber), int(A::XfmrModelNumber)}) {
            if (!S::isBlank(settings.settingValue(setting).toString()))
                return true;
        }
        for (int board = U::INPUT_1; board < U::NumBoards; ++board) {
            if (unit.optionForValue(U::Enabled, enabled(board)) >= 1)
                return true;
        }
        return false;
    };
    // A custom import of the configuration's groups (a board switched on or
    // off) is judged by the same rule as the full import.
    const bool switchesBoards = std::any_of(import.held.cbegin(), import.held.cend(), [](const QVariantList &values) {
        return values.value(U::Enabled).isValid();
    });
    if ((import.full || switchesBoards) && !import.settingUp) {
        const bool fileConfigures = configures(*import.source, [&import](int board) {
            return import.fileValue(board, U::Enabled);
        });
        if (!fileConfigures && configures(m_settings, [&unit](int board) { return unit.settingValue(board, U::Enabled); })) {
            import.refused << tr("The file holds no unit configuration (no board enabled, no model number); "
                                 "this unit is set up and keeps its own");
        }
    }
}

void ImportSettingsPresenter::store(Import &import)
{
    // First, as they were judged: on the unit as it stood.
    const QMap<int, QString> refusedPins = m_settings.setPins(import.pins, Pelmora::IShellPresenter::ImportSettings);
    for (auto it = refusedPins.cbegin(); it != refusedPins.cend(); ++it)
        import.refused << QStringLiteral("%1: %2").arg(m_settings.settingLabel(it.key(), false), it.value());
    for (const auto &entry : qAsConst(import.settings)) {
        // A value the unit holds already is not written: as the file's text
        // it would not be the same to the store, nor a change to the user.
        // Asked as it comes, after the values it follows (the model
        // number's unit name).
        if (entry.second.toString() == m_settings.settingValue(entry.first).toString())
            continue;
        if (!m_settings.setSettingValue(entry.first, entry.second))
            import.refused << tr("%1: not taken").arg(m_settings.settingLabel(entry.first, false));
    }
    for (const auto &labels : qAsConst(import.labels)) {
        m_settings.setValue(labels.first, customLabelsKey, labels.second);
        Q_EMIT m_settings.customLabelChanged(labels.first);
    }
    const QMap<int, QString> refusedThresholds = m_settings.setThresholds(import.thresholds);
    for (auto it = refusedThresholds.cbegin(); it != refusedThresholds.cend(); ++it)
        import.refused << tr("Threshold %1: %2").arg(it.key()).arg(it.value());
    if (import.full) {
        const QList<Pelmora::IPresenter *> presenters = m_pm.presenters();
        for (Pelmora::IPresenter *presenter : presenters)
            presenter->restoreSettings(*import.source, &import.refused);
    }
}

QStringList ImportSettingsPresenter::commitBoards(Import &import)
{
    // Stored in the unit configuration's one write order, then each board
    // judged again on what is now stored and committed from there.
    const QStringList failing = import.unit.storeImport(import.boards, import.held);
    endWelcomePage(import);
    return failing;
}

bool ImportSettingsPresenter::report(const Import &import, const QStringList &failing, bool written)
{
    if (!written) {
        for (const QString &line : qAsConst(import.refused))
            qCWarning(lcSettings).noquote() << "Not imported:" << line;
        qCWarning(lcSettings).noquote() << "Import refused: nothing was imported; values refused:"
                                        << import.refused.size();
        m_results = tr("\n\nNothing was imported. Refused:\n%1").arg(import.refused.join(QLatin1Char('\n')));
        return false;
    }
    // Judged whole before the first write, the import takes everything; a
    // value the store or a board still refuses on the way is no success.
    QStringList lines = import.refused;
    for (const QString &line : failing)
        lines << line;
    if (lines.isEmpty())
        return true;
    for (const QString &line : qAsConst(lines))
        qCWarning(lcSettings).noquote() << "Imported, but not as the file holds it:" << line;
    m_results = tr("\n\nThe settings were taken, but not all as the file holds them:\n%1")
                        .arg(lines.join(QLatin1Char('\n')));
    return false;
}

void ImportSettingsPresenter::endWelcomePage(const Import &import)
{
    // A unit once set up stays set up, whatever the file holds: an import
    // never shows its welcome page again. The import that sets up a unit
    // never set up ends its welcome page: one that leaves a board enabled,
    // or a full import of a unit whose welcome page was done.
    if (!import.settingUp)
        return;
    const bool due = m_settings.settingValue(S::GettingStartedVisible).toBool();
    const bool dueInFile = import.source->settingValue(S::GettingStartedVisible).toBool();
    const bool stillDue = due && (!import.full || dueInFile) && !import.unit.presenter()->enablesBoards();
    if (stillDue != due) {
        const Pelmora::ISettings::OwnWrites welcomePage(m_settings);
        m_settings.setSettingValue(S::GettingStartedVisible, stillDue);
    }
}

} // namespace App

// How the configuration screens show and edit each setting: editor type,
// label, suffix, visibility, limits, decimals, pattern, unit description,
// indentation and read-only rows; and who may change it.

#include "configureunitpresenter.h"
#include "settingindex_p.h"
#include "settingrange_p.h"
#include "translation_p.h"

#include <isettings.h>
#include <sfmxfmrecords.h>

#include <cmath>

namespace App {

namespace {

using namespace SettingIndex;

// Settings of the output contacts in the program's settings store.
constexpr int OutputContact1ContactSource = 150;
constexpr int OutputContact2ContactSource = 151;

struct Row
{
    const char *type;
    const char *label;
};

// Rows of the unit, common and panel-board settings 0..34.
constexpr Row commonRows[35] = {
    {"switch", "Enabled"},
    {"slider", "COV Level"},
    {"combo", "Breaker Status Sensing Form"},
    {"switch", "Event Latching"},
    {"switch", "Auto Zero Enabled"},
    {"switch", "Aux Sensing Enabled"},
    {"switch", "Bell Sensing Enabled"},
    {"switch", "Zero Seq Gnd Current Enabled"},
    {"switch", "EPO Installed"},
    {"text", "Assign EPO Output Contact"},
    {"switch", "1: %1"},
    {"switch", "2: %1"},
    {"switch", "Local EPO Enabled"},
    {"switch", "Remote EPO Enabled"},
    {"combo", "Mains Event Master"},
    {"switch", "4-Pole Breakers"},
    {"combo", "Frequency"},
    {"slider", "Frequency Deviation"},
    {"switch", "Frequency Deviation Enabled"},
    {"combo", "Input Voltage Rating"},
    {"combo", "System Voltage Rating"},
    {"slider", "Overvoltage Fault"},
    {"slider", "Undervoltage Fault"},
    {"switch", "Overvoltage Fault Enabled"},
    {"switch", "Undervoltage Fault Enabled"},
    {"switch", "CT Cross Config"},
    {"switch", "Panel Installed"},
    {"text", "Panel Name"},
    {"int", "Logical Panel ID"},
    {"combo", "Layout"},
    {"int", "Number of Poles"},
    {"switch", "Selectable Pole Phasing"},
    {"combo", "Mains CT Interface"},
    {"combo", "Branch 1 CT Interface"},
    {"combo", "Branch 2 CT Interface"},
};

// Rows of the transformer unit settings 4621..4632.
constexpr Row transformerRows[12] = {
    {"switch", "Transformer Installed"},
    {"slider", "Output Power Rating"},
    {"int", "Output Current Rating"},
    {"slider", "Voltage Over THD"},
    {"switch", "Voltage Over THD Enabled"},
    {"switch", "High Temp Fault Enabled"},
    {"switch", "High Temp Warning Enabled"},
    {"switch", "Temp Sensor Fail Enabled"},
    {"switch", "Invalid Phase Rotation Enabled"},
    {"switch", "Phase Loss Enabled"},
    {"slider", "Undervoltage Shutdown Level"},
    {"slider", "Undervoltage Shutdown Delay"},
};

// Rows of the CT members, by base member 36..43.
constexpr Row ctRows[8] = {
    {"text", "CT Label"},
    {"int", "Primary Ratio"},
    {"int", "Secondary Ratio"},
    {"combo", "Voltage Index"},
    {"combo", "Signal Path"},
    {"combo", "Auto-Zero Hyst"},
    {"double", "Auto-Zero Level"},
    {"switch", "Polarity Invert"},
};

// Rows of the breaker members, by base member 448..484; the header row's
// label is numbered separately.
constexpr Row breakerRows[37] = {
    {"", "Breaker %1"},
    {"switch", "Installed"},
    {"int", "Logical Breaker ID"},
    {"text", "Breaker Name"},
    {"int", "Rating"},
    {"int", "Starting Slot"},
    {"int", "Number of Poles"},
    {"int", "Placement"},
    {"switch", "Breaker Neutral Pole"},
    {"combo", "Neutral Location"},
    {"combo", "CT Pole 1"},
    {"combo", "CT Pole 2"},
    {"combo", "CT Pole 3"},
    {"combo", "CT Pole 4"},
    {"combo", "CT Neutral"},
    {"combo", "CT Ground 1"},
    {"combo", "CT Ground 2"},
    {"int", "Pole 1 Phase"},
    {"int", "Pole 2 Phase"},
    {"int", "Pole 3 Phase"},
    {"combo", "BAM CAN Address"},
    {"combo", "BAM Position"},
    {"slider", "Overcurrent Fault"},
    {"slider", "Overcurrent Warning"},
    {"slider", "Neutral Overcurrent Fault"},
    {"slider", "Neutral Overcurrent Warning"},
    {"slider", "Ground Overcurrent"},
    {"slider", "Undercurrent Fault"},
    {"switch", "Overcurrent Fault Enabled"},
    {"switch", "Overcurrent Warning Enabled"},
    {"switch", "Undercurrent Fault Enabled"},
    {"switch", "Neut Overcurr Fault Enabled"},
    {"switch", "Neut Overcurr Warning Enabled"},
    {"switch", "Ground Overcurrent Enabled"},
    {"switch", "Tripped Enabled"},
    {"switch", "Accessory Fail Enabled"},
    {"int", "Event Detect Delay"},
};

// The row of a number that the tables describe; null for any other number.
// Section headers (markers) are answered separately.
const Row *rowOf(int setting)
{
    if (inRange(setting, 0, 34))
        return &commonRows[setting];
    if (inRange(setting, ConfigureUnitPresenter::XfmrInstalled, ConfigureUnitPresenter::XfmrInputUVShutdownDelay))
        return &transformerRows[setting - ConfigureUnitPresenter::XfmrInstalled];
    if (isCtMember(setting))
        return &ctRows[ConfigureUnitPresenter::baseCtSetting(setting) - ConfigureUnitPresenter::CtLabel];
    if (isBreakerMember(setting))
        return &breakerRows[ConfigureUnitPresenter::baseBreakerSetting(setting)
                            - ConfigureUnitPresenter::StartPerBreakerConfig];
    return nullptr;
}

bool isSectionHeader(int setting)
{
    return isCtMarker(setting) || isBreakerMarker(setting);
}

const char *sectionLabel(int setting)
{
    switch (setting) {
    case 35:
    case 3595:
        return "Panel Mains CTs";
    case 84:
        return "Panel Branch 1 CTs";
    case 253:
        return "Panel Branch 2 CTs";
    case 422:
        return "Panel Spare CTs";
    case 4633:
        return "Transformer Mains CTs";
    case 447:
    case 4136:
        return "Panel Mains Breaker";
    case 485:
        return "Panel Branch Breakers";
    case 4174:
        return "Subfeed Breakers";
    default:
        return nullptr;
    }
}

// The 1-based number of a breaker within its region.
int breakerNumber(int setting)
{
    int marker = 4174;
    if (setting < 485)
        marker = 447;
    else if (setting < 4136)
        marker = 485;
    else if (setting < 4174)
        marker = 4136;
    return ((setting - marker) - 1) / 37 + 1;
}

} // namespace

QString ConfigureUnitPresenter::settingType(int setting)
{
    if (isSectionHeader(setting))
        return QStringLiteral("text");
    const Row *row = rowOf(setting);
    return row ? QString::fromLatin1(row->type) : QString();
}

QString ConfigureUnitPresenter::settingLabel(int setting)
{
    const QString custom = m_settings.getCustomLabel(m_selectedBoardName, SettingIndex::Table::instance().key(setting));
    if (!custom.isEmpty())
        return custom;

    if (isSubfeedCtMarker(setting))
        return unitConfigText(QStringLiteral("Input %1 CTs").arg((setting - FirstSubfeedCtMarker) / SubfeedCtGroupSize + 1));
    if (const char *section = sectionLabel(setting))
        return unitConfigText(section);
    switch (setting) {
    case EPOOutputContact1:
        return unitConfigText("1: %1").arg(m_settings.settingValue(OutputContact1ContactSource).toString());
    case EPOOutputContact2:
        return unitConfigText("2: %1").arg(m_settings.settingValue(OutputContact2ContactSource).toString());
    default:
        break;
    }
    if (isBreakerMember(setting) && baseBreakerSetting(setting) == StartPerBreakerConfig)
        return unitConfigText(QStringLiteral("Breaker %1").arg(breakerNumber(setting)));
    const Row *row = rowOf(setting);
    return row ? unitConfigText(row->label) : QString();
}

QString ConfigureUnitPresenter::suffixForSetting(int setting)
{
    switch (setting) {
    case COVLevel:
    case OverVoltageAlarmThreshold:
    case UnderVoltageAlarmThreshold:
    case XfmrVoltageOverTHDThreshhold:
    case XfmrInputUVShutdownLevel:
        return QStringLiteral(" %");
    case FrequencyDeviationThreshold:
        return QStringLiteral(" Hz");
    case XfmrOutputPowerRating:
        return QStringLiteral(" kVA");
    case XfmrOutputCurrentRating:
        return QStringLiteral(" A");
    case XfmrInputUVShutdownDelay:
        return QStringLiteral(" cycles");
    default:
        break;
    }
    if (isCtMember(setting))
        return baseCtSetting(setting) == AutoZeroLevel ? QStringLiteral(" A") : QString();
    if (!isBreakerMember(setting))
        return {};
    switch (baseBreakerSetting(setting)) {
    case BreakerRating:
    case GroundOverCurrentThreshold:
        return QStringLiteral(" A");
    case PhaseOverCurrentFaultThreshold:
    case PhaseOverCurrentWarningThreshold:
    case NeutralOverCurrentFaultThreshold:
    case NeutralOverCurrentWarningThreshold:
    case UnderCurrentFaultThreshold:
        return QStringLiteral(" %");
    case BreakerHysteresis:
        return QStringLiteral(" s");
    default:
        return {};
    }
}

int ConfigureUnitPresenter::visibilitySetting(int setting)
{
    switch (setting) {
    case AssignEPOOutputContactHeader:
    case EPOOutputContact1:
    case EPOOutputContact2:
        return EPOInstalled;
    case FrequencyDeviationThreshold:
        return FrequencyDeviationAlarmEnabled;
    case MainsInputVoltageRating:
    case XfmrHighTempFaultEnabled:
    case XfmrHighTempWarningEnabled:
        return XfmrInstalled;
    case OverVoltageAlarmThreshold:
        return OverVoltageAlarmEnabled;
    case UnderVoltageAlarmThreshold:
        return UnderVoltageAlarmEnabled;
    case XfmrVoltageOverTHDThreshhold:
        return XfmrVoltageOverTHDEnabled;
    default:
        break;
    }
    if (inRange(setting, BoardName, MainsCtInterface)) {
        const UnitBoards board = selectedBoard();
        return BoardIndex::isPbm(board) || BoardIndex::isSfm(board) ? int(PanelInstalled) : -1;
    }

    const BreakerRange range = breakerRange(setting);
    if (range == BreakerRange::None)
        return -1;
    // The controller is a member of the same breaker block.
    const int base = baseBreakerSetting(setting);
    const auto member = [setting, base](int controller) { return setting + controller - base; };
    switch (base) {
    case PhaseOverCurrentFaultThreshold:
        return member(OverCurrentFaultEnabled);
    case PhaseOverCurrentWarningThreshold:
        return member(OverCurrentWarningEnabled);
    case NeutralOverCurrentFaultThreshold:
        return member(NeutralOverCurrentFaultEnabled);
    case NeutralOverCurrentWarningThreshold:
        return member(NeutralOverCurrentWarningEnabled);
    case GroundOverCurrentThreshold:
        return member(GroundOverCurrentFaultEnabled);
    case UnderCurrentFaultThreshold:
        return isMainsBreaker(range) ? -1 : member(UnderCurrentFaultEnabled);
    case NeutralOverCurrentWarningEnabled:
        return range == BreakerRange::Branch ? -1 : member(NeutralSwitched);
    default:
        return -1;
    }
}

QVariant ConfigureUnitPresenter::visibilityValue(int setting)
{
    if (setting >= AssignEPOOutputContactHeader && setting <= EPOOutputContact2 && hasTransformer())
        return QString(QLatin1String(""));
    if (inRange(setting, 0, 34))
        return QStringLiteral("Yes");
    switch (setting) {
    case XfmrVoltageOverTHDThreshhold:
    case XfmrHighTempFaultEnabled:
    case XfmrHighTempWarningEnabled:
        return QStringLiteral("Yes");
    default:
        break;
    }
    if (isBreakerMember(setting)) {
        const int base = baseBreakerSetting(setting);
        if ((base >= PhaseOverCurrentFaultThreshold && base <= UnderCurrentFaultThreshold)
            || base == NeutralOverCurrentWarningEnabled)
            return QStringLiteral("Yes");
    }
    return {};
}

namespace SettingRange {

Limits of(ConfigureUnitPresenter::UnitBoards board, int setting)
{
    using P = ConfigureUnitPresenter;
    constexpr double FieldTop = 65535; // the records' 16-bit numbers
    switch (setting) {
    case P::COVLevel:
        return {0.1, 2};
    case P::FrequencyDeviationThreshold:
        return {0.1, 5};
    case P::OverVoltageAlarmThreshold:
    case P::UnderVoltageAlarmThreshold:
        return {0, 100};
    case P::LogicalPanelID:
        return {0, 12};
    case P::NumPanelBoardPoles:
        if (!BoardIndex::isPbm(board))
            return {0, 12};
        return {0, BoardIndex::pbmSide(board) == 0 ? 84.0 : 42.0};
    case P::XfmrOutputPowerRating:
        return {0, 1200};
    case P::XfmrOutputCurrentRating:
        return {0, FieldTop};
    case P::XfmrVoltageOverTHDThreshhold:
        return {3, 99};
    case P::XfmrInputUVShutdownLevel:
        return {50, 85};
    case P::XfmrInputUVShutdownDelay:
        return {1, 10};
    default:
        break;
    }
    if (isCtMember(setting)) {
        const int base = P::baseCtSetting(setting);
        if (base == P::PrimaryCtRatio || base == P::SecondaryCtRatio)
            return {0, FieldTop};
        return {};
    }
    const BreakerRange range = breakerRange(setting);
    if (range == BreakerRange::None)
        return {};
    switch (P::baseBreakerSetting(setting)) {
    case P::LogicalBreakerID:
        return {0, range == BreakerRange::SfmMains ? 2.0 : 36.0};
    case P::BreakerRating:
    case P::BreakerHysteresis:
        return {0, FieldTop};
    case P::BreakerSlot:
        // A starting slot of its panel; the mains breakers stand at 0.
        return {0, double(isPanelRangeBreaker(range) ? P::numBreakers(1) : P::numBreakers(2))};
    case P::BreakerNumPoles:
        return {1, 4};
    case P::BreakerPlacement:
        return {0, 15}; // four bits of the pole byte
    case P::PhaseOverCurrentFaultThreshold:
    case P::PhaseOverCurrentWarningThreshold:
    case P::NeutralOverCurrentFaultThreshold:
    case P::NeutralOverCurrentWarningThreshold:
    case P::GroundOverCurrentThreshold:
    case P::UnderCurrentFaultThreshold:
        return {0, 100};
    default:
        return {};
    }
}

bool isRecordNumber(int setting)
{
    using P = ConfigureUnitPresenter;
    // Every number with limits but the logical identifiers, which stay out
    // of the records.
    if (setting == P::LogicalPanelID
        || (isBreakerMember(setting) && P::baseBreakerSetting(setting) == P::LogicalBreakerID))
        return false;
    return of(P::SYSTEM, setting).maximum >= 0;
}

} // namespace SettingRange

double ConfigureUnitPresenter::minimumValue(int setting)
{
    return SettingRange::of(selectedBoard(), setting).minimum;
}

double ConfigureUnitPresenter::maximumValue(int setting)
{
    return SettingRange::of(selectedBoard(), setting).maximum;
}

double ConfigureUnitPresenter::minimumValue(UnitBoards board, int setting) const
{
    return SettingRange::of(board, setting).minimum;
}

double ConfigureUnitPresenter::maximumValue(UnitBoards board, int setting) const
{
    return SettingRange::of(board, setting).maximum;
}

int ConfigureUnitPresenter::decimals(int setting)
{
    return setting == COVLevel || setting == FrequencyDeviationThreshold ? 1 : -1;
}

double ConfigureUnitPresenter::decimalsRound(int setting)
{
    const int d = decimals(setting);
    return d > 0 ? 0.5 * std::pow(10.0, -d) : 0.0;
}

int ConfigureUnitPresenter::nameBytes(int setting)
{
    constexpr int boardName = 32;
    constexpr int breakerName = 24;
    static_assert(boardName < int(sizeof(PbmPanelConfig::panelName)) && boardName < int(sizeof(SfmPanelConfig::panelName)),
                  "a board's name fits its panel record");
    static_assert(breakerName < int(sizeof(MainBreakerConfig::name)) && breakerName < int(sizeof(PbmBreakerConfig::name))
                          && breakerName < int(sizeof(SfmSubfeedConfig::name)),
                  "a breaker's name fits its record");
    if (setting == BoardName)
        return boardName;
    if (isBreakerMember(setting) && baseBreakerSetting(setting) == BreakerLabel)
        return breakerName;
    return -1;
}

QString ConfigureUnitPresenter::nameRefusal(int setting, const QString &name)
{
    const int room = nameBytes(setting);
    if (room < 0)
        return {};
    if (name.isEmpty())
        return unitConfigText("is empty");
    if (name.trimmed().isEmpty())
        return unitConfigText("is blank");
    const int bytes = name.toUtf8().size();
    if (bytes > room)
        return unitConfigText("takes %1 bytes, more than the %2 the unit holds").arg(bytes).arg(room);
    return {};
}

QString ConfigureUnitPresenter::regExValidator(int setting)
{
    // Not blank; the length is the room's, in bytes (textRefusal).
    return nameBytes(setting) < 0 ? QString() : QStringLiteral("^.*\\S.*$");
}

QString ConfigureUnitPresenter::textRefusal(int setting, const QString &text)
{
    // The unit's own numbering: no setting of the store is meant.
    return nameRefusal(setting, text);
}

bool ConfigureUnitPresenter::textFits(int setting, const QString &text)
{
    const int room = nameBytes(setting);
    return room < 0 || text.toUtf8().size() <= room;
}

QVariant ConfigureUnitPresenter::params(int setting)
{
    if (setting == OverVoltageAlarmThreshold)
        return unitConfigText("above nominal");
    if (setting == UnderVoltageAlarmThreshold)
        return unitConfigText("below nominal");
    if (isBreakerMember(setting)) {
        switch (baseBreakerSetting(setting)) {
        case PhaseOverCurrentFaultThreshold:
        case PhaseOverCurrentWarningThreshold:
        case NeutralOverCurrentFaultThreshold:
        case NeutralOverCurrentWarningThreshold:
        case UnderCurrentFaultThreshold:
            return unitConfigText("of rated");
        default:
            break;
        }
    }
    return {};
}

int ConfigureUnitPresenter::indentLevel(int setting)
{
    if (isBreakerMember(setting)) {
        const UnitBoards board = selectedBoard();
        if (board >= INPUT_1 && board <= XFMLAST)
            return 0;
        return baseBreakerSetting(setting) == StartPerBreakerConfig ? 1 : 2;
    }
    if (isCtMember(setting))
        return baseCtSetting(setting) == CtLabel ? 1 : 2;
    if (setting == EPOOutputContact1 || setting == EPOOutputContact2)
        return 1;
    if (inRange(setting, BoardName, Branch2CtInterface))
        return BoardIndex::isPbm(selectedBoard()) ? 1 : 0;
    return 0;
}

bool ConfigureUnitPresenter::readOnly(int setting, const QVariantList &)
{
    switch (setting) {
    case AssignEPOOutputContactHeader:
    case XfmrHighTempFaultEnabled:
    case XfmrHighTempWarningEnabled:
    case XfmrTempSensorFailEnabled:
        return true;
    default:
        break;
    }
    if (isSectionHeader(setting))
        return true;
    if (isCtMember(setting))
        return baseCtSetting(setting) == CtLabel;
    if (isBreakerMember(setting)) {
        const int base = baseBreakerSetting(setting);
        return base == StartPerBreakerConfig || base == BreakerSlot || base == MICICanAddress;
    }
    return false;
}

// --- Who may change each setting -------------------------------------------

namespace {

using Operation = Pelmora::IShellPresenter::Operation;
constexpr Operation administrators = Pelmora::IShellPresenter::ChangeUnitConfiguration;
constexpr Operation serviceUsers = Pelmora::IShellPresenter::ConfigureBoards;

using U = ConfigureUnitPresenter;

// What the unit settings screen saves of SYSTEM (the EPO excepted).
bool isUnitSettingsValue(int setting)
{
    switch (setting) {
    case U::EventLatchingEnabled:
    case U::LEPOEnabled:
    case U::REPOEnabled:
    case U::Frequency:
    case U::FrequencyDeviationThreshold:
    case U::FrequencyDeviationAlarmEnabled:
    case U::MainsInputVoltageRating:
    case U::MainsVoltageRating:
    case U::OverVoltageAlarmThreshold:
    case U::UnderVoltageAlarmThreshold:
    case U::OverVoltageAlarmEnabled:
    case U::UnderVoltageAlarmEnabled:
        return true;
    default:
        return false;
    }
}

// An input's event thresholds and enables, as the configuration tab lists them.
bool isInputEventValue(int setting)
{
    switch (setting) {
    case U::TripEnabled:
    case U::AccessoryFailAlarmEnabled:
    case U::FrequencyDeviationAlarmEnabled:
    case U::FrequencyDeviationThreshold:
    case U::OverVoltageAlarmEnabled:
    case U::OverVoltageAlarmThreshold:
    case U::UnderVoltageAlarmEnabled:
    case U::UnderVoltageAlarmThreshold:
    case U::XfmrInvalidPhaseRotationEnabled:
    case U::XfmrPhaseLossEnabled:
    case U::XfmrVoltageOverTHDEnabled:
    case U::XfmrVoltageOverTHDThreshhold:
        return true;
    default:
        return false;
    }
}

// A breaker's name, rating, thresholds and alarm enables, on every breaker.
bool isBreakerEventValue(int base)
{
    return base == U::BreakerLabel || base == U::BreakerRating
            || inRange(base, U::StartBreakerThresholds, U::BreakerHysteresis);
}

// What the add-breaker wizard places of a branch breaker or subfeed: its
// poles and their phases, and on a panel board the CTs under them.
bool isPlacedByTheWizard(int base, bool panelBoard)
{
    switch (base) {
    case U::BreakerEnabled:
    case U::BreakerNumPoles:
    case U::NeutralLocation:
    case U::Pole1Phase:
    case U::Pole2Phase:
    case U::Pole3Phase:
        return true;
    case U::BreakerCT1:
    case U::BreakerCT2:
    case U::BreakerCT3:
    case U::BreakerCT4:
        return panelBoard;
    default:
        return false;
    }
}

} // namespace

Pelmora::IShellPresenter::Operation ConfigureUnitPresenter::writeOperation(UnitBoards board, int setting)
{
    // The administrator changes what the administrator's screens offer: the
    // unit settings screen's system values, the configuration tab's values
    // of the inputs, panel boards and subfeed modules, and what the
    // add-breaker wizard places. The boards themselves, their CTs and
    // interfaces, the transformers and the EPO are the service user's.
    switch (BoardIndex::kind(board)) {
    case BoardIndex::Kind::System:
        return isUnitSettingsValue(setting) ? administrators : serviceUsers;
    case BoardIndex::Kind::Input:
        return isInputEventValue(setting) ? administrators : serviceUsers;
    case BoardIndex::Kind::PanelBoardA:
    case BoardIndex::Kind::PanelBoardB:
    case BoardIndex::Kind::Subfeed: {
        const bool panelBoard = BoardIndex::isPbm(board);
        if (setting == BoardName)
            return administrators;
        const BreakerRange breakers = breakerRange(setting);
        if (breakers != BreakerRange::None) {
            const int base = baseBreakerSetting(setting);
            if (isBreakerEventValue(base))
                return administrators;
            return !isMainsBreaker(breakers) && isPlacedByTheWizard(base, panelBoard) ? administrators : serviceUsers;
        }
        // The voltage paths of the branch CTs a placed breaker's poles use.
        const CtRange cts = ctRange(setting);
        if (panelBoard && (cts == CtRange::PbmBranch1 || cts == CtRange::PbmBranch2))
            return baseCtSetting(setting) == VoltageIndex ? administrators : serviceUsers;
        return serviceUsers;
    }
    case BoardIndex::Kind::Transformer:
    case BoardIndex::Kind::None:
        break;
    }
    return serviceUsers;
}

Pelmora::IShellPresenter::Operation ConfigureUnitPresenter::boardWriteOperation(UnitBoards board)
{
    // Every board but a transformer has a value the administrator changes.
    return BoardIndex::kind(board) == BoardIndex::Kind::Transformer || !BoardIndex::isValid(board) ? serviceUsers
                                                                                                      : administrators;
}

Pelmora::IShellPresenter::Operation ConfigureUnitPresenter::pathWriteOperation(const QString &path)
{
    const UnitBoards board = boardFromGroup(path);
    const QString below = path.section(QLatin1Char('/'), 1);
    const SettingIndex::Table &index = SettingIndex::Table::instance();
    const int setting = index.settingAt(below);
    if (setting >= 0)
        return writeOperation(board, setting);
    // The labels of the board's settings, which the administrator's
    // screens name.
    const QLatin1String labels("CustomLabels");
    if (below == labels || below.startsWith(labels + QLatin1Char('/')))
        return administrators;
    // A group: the operation of everything below it. A key the unit does not
    // know is the service user's.
    const QString prefix = below.isEmpty() ? QString() : below + QLatin1Char('/');
    bool any = false;
    for (int s = 0; s < NumSettings; ++s) {
        const QString &key = index.key(s);
        if (key.isEmpty())
            continue;
        QString at = index.instancePath(s).mid(1);
        at += (at.isEmpty() ? QString() : QStringLiteral("/")) + key;
        if (!prefix.isEmpty() && !at.startsWith(prefix))
            continue;
        any = true;
        if (writeOperation(board, s) == serviceUsers)
            return serviceUsers;
    }
    return any ? administrators : serviceUsers;
}

int ConfigureUnitPresenter::writeOperationOf(int board, int setting) const
{
    return BoardIndex::isValid(board) ? writeOperation(UnitBoards(board), setting) : serviceUsers;
}

} // namespace App

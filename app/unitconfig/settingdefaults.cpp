// Factory defaults: what a board's setting reads as while nothing is stored.

#include "configureunitpresenter.h"
#include "settingindex_p.h"
#include "translation_p.h"

#include <algorithm>

namespace App {

namespace {

// Shared texts, so that a default costs no allocation.
const QString &yes()
{
    static const QString text = QStringLiteral("Yes");
    return text;
}

const QString &no()
{
    static const QString text = QStringLiteral("No");
    return text;
}

const QString &none()
{
    static const QString text = QStringLiteral("NONE");
    return text;
}

QVariant yesNo(bool on)
{
    return on ? yes() : no();
}

QVariant latin1(const char *text)
{
    return QString::fromLatin1(text);
}

// The phase of phase pole q (0-based) of a panel-board breaker of numPoles
// poles whose first pole is slot: the phase of the row that pole stands on,
// which the free slots show and the CT voltage paths follow. A left-hand
// breaker counts its poles upwards from its last one, and a left neutral
// takes its first pole.
int branchPolePhase(int layout, int slot, int numPoles, int neutral, int q)
{
    using Unit = ConfigureUnitPresenter;
    const int n = std::max(1, numPoles);
    const int pole = q + (neutral == Unit::NeutralLeft ? 1 : 0);
    const bool sideBySide = layout == Unit::PBSideBySide;
    const bool right = layout == Unit::PBInlineRight || (sideBySide && slot % 2 == 0);
    const int position = slot + (sideBySide ? 2 : 1) * (right ? pole : n - 1 - pole);
    const int row = sideBySide ? (position - 1) / 2 : position - 1;
    return ((row % Unit::NumPhases) + Unit::NumPhases) % Unit::NumPhases;
}

} // namespace

QVariant ConfigureUnitPresenter::defaultValue(UnitBoards board, int setting) const
{
    switch (BoardIndex::kind(board)) {
    case BoardIndex::Kind::System:
        switch (setting) {
        case Enabled:
        case EventLatchingEnabled:
        case AutoZeroEnabled:
        case FrequencyDeviationAlarmEnabled:
        case OverVoltageAlarmEnabled:
        case UnderVoltageAlarmEnabled:
            return yes();
        case COVLevel:
            return 0.3;
        case BreakerSensingForm:
            return QStringLiteral("FORM C");
        case ZeroPhaseGndCurrentEnabled:
        case EPOOutputContact1:
        case FourPoleBreakers:
            return no();
        case EPOInstalled:
        case LEPOEnabled:
        case REPOEnabled:
            return yesNo(hasTransformer());
        case EPOOutputContact2:
            return yesNo(!hasTransformer());
        case MainsEventMaster:
            return optionList(board, setting).value(0);
        case Frequency:
            return optionList(board, setting).value(1);
        case FrequencyDeviationThreshold:
            return 0.5;
        case MainsInputVoltageRating:
            return optionList(board, setting).value(3);
        case MainsVoltageRating:
            return optionList(board, setting).value(0);
        case OverVoltageAlarmThreshold:
            return 6.0;
        case UnderVoltageAlarmThreshold:
            return 13.0;
        default:
            return {};
        }

    case BoardIndex::Kind::Input: {
        const bool first = board == INPUT_1;
        switch (setting) {
        case Enabled:
        case BreakerAuxSensing:
        case BreakerBellSensing:
            return no();
        case FrequencyDeviationThreshold:
            return 0.5;
        case FrequencyDeviationAlarmEnabled:
        case OverVoltageAlarmEnabled:
        case UnderVoltageAlarmEnabled:
        case XfmrVoltageOverTHDEnabled:
        case XfmrInvalidPhaseRotationEnabled:
        case XfmrPhaseLossEnabled:
            return yesNo(first);
        case OverVoltageAlarmThreshold:
            return 6.0;
        case UnderVoltageAlarmThreshold:
            return 13.0;
        case BoardName:
            return first ? QStringLiteral("Input 1") : QStringLiteral("Input 2");
        case TripEnabled:
        case AccessoryFailAlarmEnabled:
            return yes();
        case XfmrVoltageOverTHDThreshhold:
            return 10;
        case XfmrInputUVShutdownLevel:
            return 65;
        case XfmrInputUVShutdownDelay:
            return 3;
        default:
            return {};
        }
    }

    case BoardIndex::Kind::Transformer:
        return transformerDefault(board, setting);
    case BoardIndex::Kind::PanelBoardA:
    case BoardIndex::Kind::PanelBoardB:
        return panelBoardDefault(board, setting);
    case BoardIndex::Kind::Subfeed:
        return subfeedDefault(board, setting);
    case BoardIndex::Kind::None:
        break;
    }
    return {};
}

QVariant ConfigureUnitPresenter::transformerDefault(UnitBoards board, int setting) const
{
    if (SettingIndex::ctRange(setting) == SettingIndex::CtRange::Xfm)
        return ctDefault(board, setting);
    switch (setting) {
    case Enabled:
    case BreakerAuxSensing:
    case BreakerBellSensing:
    case NeutralSwitched:
        return no();
    case PanelInstalled:
        return yes();
    case BoardName:
        return QStringLiteral("Transformer");
    case PhaseOverCurrentFaultThreshold:
        return 80;
    case PhaseOverCurrentWarningThreshold:
    case NeutralOverCurrentWarningThreshold:
        return 70;
    case NeutralOverCurrentFaultThreshold:
        return is4Pole() ? 80 : 95;
    case GroundOverCurrentThreshold:
        return 15;
    case OverCurrentFaultEnabled:
    case OverCurrentWarningEnabled:
    case NeutralOverCurrentFaultEnabled:
    case GroundOverCurrentFaultEnabled:
    case TripEnabled:
    case AccessoryFailAlarmEnabled:
        return yes();
    case NeutralOverCurrentWarningEnabled:
        return yesNo(optionIndex(board, NeutralSwitched) != 0 && is4Pole());
    case BreakerHysteresis:
        return 5;
    case XfmrInstalled:
    case XfmrVoltageOverTHDEnabled:
    case XfmrHighTempFaultEnabled:
    case XfmrHighTempWarningEnabled:
    case XfmrTempSensorFailEnabled:
    case XfmrInvalidPhaseRotationEnabled:
    case XfmrPhaseLossEnabled:
        return yes();
    case XfmrOutputPowerRating:
        return 300;
    case XfmrOutputCurrentRating:
        return 833;
    case XfmrVoltageOverTHDThreshhold:
        return 10;
    default:
        return {};
    }
}

QVariant ConfigureUnitPresenter::panelBoardDefault(UnitBoards board, int setting) const
{
    using namespace SettingIndex;
    if (isCtMember(setting))
        return ctDefault(board, setting);
    switch (breakerRange(setting)) {
    case BreakerRange::PanelMains:
        return panelMainsBreakerDefault(board, setting);
    case BreakerRange::Branch:
        return branchBreakerDefault(board, setting);
    default:
        break;
    }

    const bool sideB = BoardIndex::pbmSide(board) == 1;
    switch (setting) {
    case Enabled:
    case BreakerAuxSensing:
    case BreakerBellSensing:
    case CTCrossConfig:
    case PanelInstalled:
    case SelectablePolePhasing:
        return no();
    case BoardName:
        return unitConfigText(QStringLiteral("Monitor %1 - %2")
                                      .arg(QString::number(BoardIndex::pbmModule(board) + 1),
                                           sideB ? QStringLiteral("PANEL B") : QStringLiteral("PANEL A")));
    case LogicalPanelID:
        return 0;
    case PanelBoardLayout:
        return QStringLiteral("SIDE-BY-SIDE");
    case NumPanelBoardPoles:
        return 42;
    case MainsCtInterface:
        return sideB ? QStringLiteral("DMIB_B") : QStringLiteral("DMIB_A");
    case Branch1CtInterface:
    case Branch2CtInterface:
        return QStringLiteral("MODULE 100A (NORM)");
    default:
        return {};
    }
}

QVariant ConfigureUnitPresenter::subfeedDefault(UnitBoards board, int setting) const
{
    using namespace SettingIndex;
    if (isCtMember(setting))
        return ctDefault(board, setting);
    switch (breakerRange(setting)) {
    case BreakerRange::SfmMains:
        return panelMainsBreakerDefault(board, setting);
    case BreakerRange::Subfeed:
        return branchBreakerDefault(board, setting);
    default:
        break;
    }

    switch (setting) {
    case Enabled:
    case BreakerAuxSensing:
    case BreakerBellSensing:
    case SelectablePolePhasing:
        return no();
    case PanelInstalled:
        return yes();
    case BoardName:
        return unitConfigText(QStringLiteral("SFM %1").arg(BoardIndex::sfmModule(board) + 1));
    case LogicalPanelID:
        return 0;
    case PanelBoardLayout:
        return QStringLiteral("IN-LINE LEFT");
    case NumPanelBoardPoles:
        return 12;
    default:
        return {};
    }
}

QVariant ConfigureUnitPresenter::ctDefault(UnitBoards board, int setting) const
{
    using SettingIndex::CtRange;
    const CtRange range = SettingIndex::ctRange(setting);
    // CT members of groups a board kind has no defaults for.
    const bool pbmBoard = BoardIndex::isPbm(board);
    if (SettingIndex::isPbmCtRange(range) != pbmBoard)
        return {};
    if ((range == CtRange::Xfm) != BoardIndex::isTransformer(board))
        return {};
    if ((range == CtRange::SfmMains || range == CtRange::Subfeed) != BoardIndex::isSfm(board))
        return {};

    const int n = ctPosition(setting);
    const bool sideB = BoardIndex::pbmSide(board) == 1;
    const bool branch = range == CtRange::PbmBranch1 || range == CtRange::PbmBranch2;
    const bool spare = range == CtRange::PbmSpare;

    switch (baseCtSetting(setting)) {
    case CtLabel:
        switch (range) {
        case CtRange::Xfm:
            return unitConfigText(defaultCtLabels[n]);
        case CtRange::PbmMains: {
            static const char *const labels[6] = {"Panel X", "Panel Y", "Panel Z",
                                                  "Panel N", "Panel G", "Isolated G"};
            return unitConfigText(labels[n]);
        }
        case CtRange::PbmBranch1:
        case CtRange::PbmBranch2: {
            const int module = range == CtRange::PbmBranch1 ? n + 1 : n + 22;
            return unitConfigText((sideB ? QStringLiteral("B Module - %1") : QStringLiteral("A Module - %1"))
                                          .arg(module));
        }
        case CtRange::PbmSpare:
            return unitConfigText((sideB ? QStringLiteral("B Spare - %1") : QStringLiteral("A Spare - %1"))
                                          .arg(n + 1));
        case CtRange::SfmMains:
            return unitConfigText(defaultMainsCtLabels[n]);
        case CtRange::Subfeed:
            return unitConfigText(QStringLiteral("Input %1 - %2")
                                          .arg(QString::number((setting - 3644) / 41 + 1),
                                               QLatin1String(defaultCtLabels[n % 5])));
        case CtRange::None:
            break;
        }
        return {};
    case PrimaryCtRatio:
        if (branch || spare)
            return 2000;
        if (range == CtRange::Xfm)
            return n <= 2 ? 1000 : n == 3 ? 1500 : 100;
        return n <= 2 ? 250 : n == 3 ? 400 : 100;
    case SecondaryCtRatio:
        return 1;
    case VoltageIndex:
        if (branch || spare)
            return defaultVoltageIndex(board, setting);
        if (range == CtRange::PbmMains) {
            if (n > 2)
                return none();
            return optionList(board, setting).value(n + (sideB ? 3 : 0));
        }
        return n <= 2 ? optionList(board, setting).value(n) : none();
    case SignalPath: {
        if (branch)
            return QStringLiteral("MODULE (100A)");
        if (spare)
            return QStringLiteral("SPARE");
        if (range == CtRange::Subfeed) {
            static const char *const paths[5] = {"SFI LINE", "SFI LINE", "SFI LINE",
                                                 "SFI NEUTRAL", "SFI GROUND"};
            return latin1(paths[n % 5]);
        }
        const bool smib = range == CtRange::SfmMains;
        if (n <= 2)
            return smib ? QStringLiteral("SMIB MAIN") : QStringLiteral("DMIB MAIN");
        if (n == 3)
            return smib ? QStringLiteral("SMIB NEUTRAL") : QStringLiteral("DMIB NEUTRAL");
        return smib ? QStringLiteral("SMIB GROUND") : QStringLiteral("DMIB GROUND");
    }
    case AutoZeroHysteresis:
        return branch || spare ? QStringLiteral("3 : 2") : QStringLiteral("2 : 1");
    case AutoZeroLevel:
        if (branch || spare)
            return 0.1;
        if (range == CtRange::Xfm)
            return n <= 2 ? 0.833 : n == 3 ? 1.45775 : 0.1;
        return n <= 2 ? 0.25 : n == 3 ? 0.4375 : 0.1;
    case PolarityInvert:
        return no();
    default:
        return {};
    }
}

QVariant ConfigureUnitPresenter::panelMainsBreakerDefault(UnitBoards board, int setting) const
{
    const bool pbm = BoardIndex::isPbm(board);
    const bool sideB = BoardIndex::pbmSide(board) == 1;
    const int base = baseBreakerSetting(setting);
    switch (base) {
    case BreakerEnabled:
        return yesNo(pbm);
    case LogicalBreakerID:
        return pbm ? QVariant() : QVariant(0);
    case BreakerLabel:
        return QStringLiteral("MAIN PANEL FEED");
    case BreakerRating:
        return 250;
    case BreakerSlot:
        return 0;
    case BreakerNumPoles:
        return 3;
    case BreakerPlacement:
        return 1;
    case NeutralSwitched:
    case UnderCurrentFaultEnabled:
        return no();
    case BreakerCT1:
    case BreakerCT2:
    case BreakerCT3:
    case NeutralCT:
    case Ground1CT:
    case Ground2CT: {
        static const char *const cts[] = {"Ix", "Iy", "Iz", "", "Neutral", "Ground", "Iso Ground"};
        const QLatin1String ct(cts[base - BreakerCT1]);
        if (!pbm)
            return QString(QLatin1String("Input Mains - ") + ct);
        return QString((sideB ? QLatin1String("B Mains - ") : QLatin1String("A Mains - ")) + ct);
    }
    case BreakerCT4:
        return none();
    case MICICanAddress:
        return pbm ? QStringLiteral("BAM 7")
                   : QStringLiteral("BAM %1").arg(BoardIndex::sfmModule(board) + 1);
    case MICIPosition:
        if (pbm)
            return QString::number(board - 4);
        return isPanelBoard(board) ? QStringLiteral("1") : QStringLiteral("0");
    case PhaseOverCurrentFaultThreshold:
        return 80;
    case PhaseOverCurrentWarningThreshold:
    case NeutralOverCurrentWarningThreshold:
        return 70;
    case NeutralOverCurrentFaultThreshold:
        return is4Pole() ? 80 : 95;
    case GroundOverCurrentThreshold:
        return 5;
    case UnderCurrentFaultThreshold:
        return 0;
    case OverCurrentFaultEnabled:
    case OverCurrentWarningEnabled:
    case NeutralOverCurrentFaultEnabled:
    case GroundOverCurrentFaultEnabled:
        return yes();
    case NeutralOverCurrentWarningEnabled:
        return yesNo(optionIndex(board, setting - NeutralOverCurrentWarningEnabled + NeutralSwitched) != 0
                     && is4Pole());
    case TripEnabled:
    case AccessoryFailAlarmEnabled:
        return yesNo(pbm);
    case BreakerHysteresis:
        return 5;
    default:
        return {};
    }
}

QVariant ConfigureUnitPresenter::branchBreakerDefault(UnitBoards board, int setting) const
{
    const bool pbm = BoardIndex::isPbm(board);
    const int slot = breakerIndex(setting) + 1;
    const int base = baseBreakerSetting(setting);
    switch (base) {
    case BreakerEnabled:
    case NeutralSwitched:
    case UnderCurrentFaultEnabled:
        return no();
    case LogicalBreakerID:
        return pbm ? QVariant() : QVariant(0);
    case BreakerLabel:
        return unitConfigText((pbm ? QStringLiteral("Branch %1") : QStringLiteral("Subfeed %1")).arg(slot));
    case BreakerRating:
        return pbm ? 20 : 250;
    case BreakerSlot:
        return slot;
    case BreakerNumPoles:
        return pbm ? 1 : 3;
    case BreakerPlacement:
        return pbm ? QVariant() : QVariant(2);
    case NeutralLocation:
        return pbm ? QVariant(none()) : QVariant();
    case Pole1Phase:
    case Pole2Phase:
    case Pole3Phase: {
        if (!pbm)
            return {};
        const int block = setting - base;
        return branchPolePhase(optionIndex(board, PanelBoardLayout), slot,
                               settingValue(board, block + BreakerNumPoles).toInt(),
                               optionIndex(board, block + NeutralLocation), base - Pole1Phase);
    }
    case BreakerCT1:
    case BreakerCT2:
    case BreakerCT3:
    case BreakerCT4:
        if (pbm) {
            const int numPoles =
                    settingValue(board, setting - base + BreakerNumPoles).toInt();
            return ctValueToOption(board, setting,
                                   getDefaultCTModuleForBreaker(board, slot, base - BreakerCT1 + 1, numPoles));
        }
        if (base == BreakerCT4)
            return none();
        return ctValueToOption(board, setting, getDefaultCTModuleForBreaker(board, slot, base - BreakerCT1, 3));
    case NeutralCT:
    case Ground1CT:
        if (pbm)
            return none();
        return ctValueToOption(board, setting,
                               getDefaultCTModuleForBreaker(board, slot, base == NeutralCT ? 3 : 4, 3));
    case Ground2CT:
        return none();
    case MICICanAddress:
        return pbm ? QVariant() : QVariant(QStringLiteral("BAM %1").arg(BoardIndex::sfmModule(board) + 1));
    case MICIPosition:
        if (pbm)
            return {};
        return QString::number(isPanelBoard(board) ? slot + 1 : slot);
    case PhaseOverCurrentFaultThreshold:
        return 80;
    case NeutralOverCurrentFaultThreshold:
        return pbm || is4Pole() ? 80 : 95;
    case PhaseOverCurrentWarningThreshold:
    case NeutralOverCurrentWarningThreshold:
        return 70;
    case GroundOverCurrentThreshold:
        return pbm ? QVariant() : QVariant(5);
    case UnderCurrentFaultThreshold:
        return 0;
    case OverCurrentFaultEnabled:
    case OverCurrentWarningEnabled:
        return yes();
    case NeutralOverCurrentFaultEnabled:
    case GroundOverCurrentFaultEnabled:
        return yesNo(!pbm);
    case NeutralOverCurrentWarningEnabled:
        if (pbm)
            return no();
        return yesNo(optionIndex(board, setting - NeutralOverCurrentWarningEnabled + NeutralSwitched) != 0
                     && is4Pole());
    case TripEnabled:
    case AccessoryFailAlarmEnabled:
        return pbm ? QVariant() : QVariant(yes());
    case BreakerHysteresis:
        return 5;
    default:
        return {};
    }
}

QString ConfigureUnitPresenter::defaultVoltageIndex(UnitBoards board, int setting) const
{
    if (setting > 421)
        return none();
    const bool sideB = BoardIndex::pbmSide(board) == 1
            && settingValue(UnitBoards(board - 1), NumPanelBoardPoles).toInt() <= 42;
    const bool inverted =
            optionIndex(board, setting <= 252 ? Branch1CtInterface : Branch2CtInterface) == 1;
    QString phase;
    switch (ctPosition(setting) % 3) {
    case 1:
        phase = QStringLiteral("Phase Y");
        break;
    case 0:
        phase = inverted ? QStringLiteral("Phase Z") : QStringLiteral("Phase X");
        break;
    default:
        phase = inverted ? QStringLiteral("Phase X") : QStringLiteral("Phase Z");
        break;
    }
    return phase + (sideB ? QLatin1String(" / Panel B") : QLatin1String(" / Panel A"));
}

QVariant ConfigureUnitPresenter::ctValueToOption(UnitBoards board, int setting, int ctValue) const
{
    if (ctValue == UnusedCT)
        return none();
    if (BoardIndex::pbmSide(board) == 1 && !crossConfig(board))
        ctValue -= PanelBCTStart;
    const QStringList options = optionList(board, setting);
    if (options.isEmpty())
        return {};
    return options.value(ctValue);
}

int ConfigureUnitPresenter::voltageFromIndex(int option)
{
    static const int volts[4] = {208, 400, 415, 480};
    return option >= 0 && option < 4 ? volts[option] : 0;
}

int ConfigureUnitPresenter::frequencyFromIndex(int option)
{
    if (option == 0)
        return 50;
    return option == 1 ? 60 : 0;
}

} // namespace App

#pragma once

#include <boardindex.h>

#include <QMetaType>
#include <QObject>
#include <QString>

namespace App {

// Second element of a breaker's storage group: mains, branch, subfeed.
inline constexpr const char *breakerGroupKeys[3] = {
    "PanelMainsBreaker", "PanelBranchBreakers", "SubfeedBreakers"};

// Second element of a CT's storage group.
inline constexpr const char *ctGroupKeys[17] = {
    "SubfeedMainsCt",
    "Subfeed 1", "Subfeed 2", "Subfeed 3", "Subfeed 4", "Subfeed 5", "Subfeed 6",
    "Subfeed 7", "Subfeed 8", "Subfeed 9", "Subfeed 10", "Subfeed 11", "Subfeed 12",
    "PanelMainsCt", "PanelBranch1", "PanelBranch2", "PanelSpare"};

// Factory names of the mains CTs (CT numbers 0..5) and of the five CTs of a
// transformer or subfeed (0..4).
inline constexpr const char *defaultMainsCtLabels[6] = {
    "Input Mains X", "Input Mains Y", "Input Mains Z",
    "Input Mains N", "Input Mains G", "Input Mains Isolated G"};
inline constexpr const char *defaultCtLabels[5] = {
    "Phase X", "Phase Y", "Phase Z", "Neutral", "Ground"};

// The unit's boards and the flat index space of their settings, with the
// block arithmetic of the repeated CT and breaker blocks, the groups and
// keys every setting is stored under, and the boards' bus nodes and names.
class UnitIndex
{
    Q_GADGET
public:
    enum UnitBoards : int {
        SYSTEM = 0,
        INPUT_1 = 1,
        INPUT_2 = 2,
        START_XFM = 3,
        XFMLAST = 4,
        START_PBM = 5,
        PBMLAST = 16,
        START_SFM = 17,
        SFMLAST = 22,
        NumBoards = 23
    };
    Q_ENUM(UnitBoards)

    enum PanelBoards { PanelA = 0, PanelB = 1, NumPanelBoards = 2 };
    Q_ENUM(PanelBoards)

    enum CTMappingNumbers {
        NumPanelBranchCts = 21,
        NumPanelSpareCts = 3,
        PanelBCTStart = 51,
        UnusedCT = 127
    };
    Q_ENUM(CTMappingNumbers)

    enum MainsCtTypes {
        MainsX = 0,
        MainsY = 1,
        MainsZ = 2,
        MainsN = 3,
        MainsG = 4,
        IsoG = 5,
        NumPanelMainsCts = 6
    };
    Q_ENUM(MainsCtTypes)

    enum PBMCtVoltagePaths {
        PanelAPathPhaseX = 0,
        PanelAPathPhaseY = 1,
        PanelAPathPhaseZ = 2,
        PanelBPathPhaseX = 3,
        PanelBPathPhaseY = 4,
        PanelBPathPhaseZ = 5,
        PBMPathNone = 6,
        NumPBMVoltagePaths = 7
    };
    Q_ENUM(PBMCtVoltagePaths)

    enum NeutralLocations { NeutralNone = 0, NeutralLeft = 1, NeutralRight = 2 };
    Q_ENUM(NeutralLocations)

    enum PanelBoardLayouts { PBInlineLeft = 0, PBInlineRight = 1, PBSideBySide = 2 };
    Q_ENUM(PanelBoardLayouts)

    enum PolePhases { PhaseA = 0, PhaseB = 1, PhaseC = 2, NumPhases = 3 };
    Q_ENUM(PolePhases)

    // Flat setting numbers. Where names share a value the first one is the
    // storage key; the others mark regions, block sizes or counts.
    enum UnitSettings {
        Enabled = 0,
        COVLevel = 1,
        BreakerSensingForm = 2,
        EventLatchingEnabled = 3,
        AutoZeroEnabled = 4,
        BreakerAuxSensing = 5,
        BreakerBellSensing = 6,
        ZeroPhaseGndCurrentEnabled = 7,
        EPOInstalled = 8,
        AssignEPOOutputContactHeader = 9,
        EPOOutputContact1 = 10,
        EPOOutputContact2 = 11,
        LEPOEnabled = 12,
        REPOEnabled = 13,
        MainsEventMaster = 14,
        StartSystemPanelSettings = 14,
        FourPoleBreakers = 15,
        Frequency = 16,
        FrequencyDeviationThreshold = 17,
        FrequencyDeviationAlarmEnabled = 18,
        MainsInputVoltageRating = 19,
        MainsVoltageRating = 20,
        OverVoltageAlarmThreshold = 21,
        UnderVoltageAlarmThreshold = 22,
        OverVoltageAlarmEnabled = 23,
        UnderVoltageAlarmEnabled = 24,
        CTCrossConfig = 25,
        EndCommonUnitConfig = 25,
        StartPBMUnitConfig = 25,
        PanelInstalled = 26,
        EndPBMUnitConfig = 26,
        StartPanelBoardConfig = 26,
        BoardName = 27,
        LogicalPanelID = 28,
        PanelBoardLayout = 29,
        NumPanelBoardPoles = 30,
        SelectablePolePhasing = 31,
        MainsCtInterface = 32,
        Branch1CtInterface = 33,
        Branch2CtInterface = 34,
        EndPanelBoardConfigs = 35,
        PanelBoardOffset = 9,
        StartPBMCtMainsConfig = 35,
        CtLabel = 36,
        PrimaryCtRatio = 37,
        SecondaryCtRatio = 38,
        VoltageIndex = 39,
        SignalPath = 40,
        AutoZeroHysteresis = 41,
        AutoZeroLevel = 42,
        PolarityInvert = 43,
        NumCtConfigs = 44,
        CtOffset = 8,
        StartBranchCt1Config = 84,
        StartBranchCt2Config = 253,
        StartSpareCtConfig = 422,
        StartBreakerConfig = 447,
        EndPBMCtConfig = 447,
        StartPerBreakerConfig = 448,
        BreakerEnabled = 449,
        LogicalBreakerID = 450,
        BreakerLabel = 451,
        BreakerRating = 452,
        BreakerSlot = 453,
        BreakerNumPoles = 454,
        BreakerPlacement = 455,
        NeutralSwitched = 456,
        NeutralLocation = 457,
        BreakerCT1 = 458,
        BreakerCT2 = 459,
        BreakerCT3 = 460,
        BreakerCT4 = 461,
        NeutralCT = 462,
        Ground1CT = 463,
        Ground2CT = 464,
        Pole1Phase = 465,
        Pole2Phase = 466,
        Pole3Phase = 467,
        MICICanAddress = 468,
        MICIPosition = 469,
        EndBreakerNoEventConfig = 469,
        PhaseOverCurrentFaultThreshold = 470,
        StartBreakerThresholds = 470,
        PhaseOverCurrentWarningThreshold = 471,
        NeutralOverCurrentFaultThreshold = 472,
        NeutralOverCurrentWarningThreshold = 473,
        GroundOverCurrentThreshold = 474,
        UnderCurrentFaultThreshold = 475,
        LastBreakerThreshold = 475,
        OverCurrentFaultEnabled = 476,
        StartBreakerEnables = 476,
        OverCurrentWarningEnabled = 477,
        UnderCurrentFaultEnabled = 478,
        NeutralOverCurrentFaultEnabled = 479,
        NeutralOverCurrentWarningEnabled = 480,
        GroundOverCurrentFaultEnabled = 481,
        TripEnabled = 482,
        AccessoryFailAlarmEnabled = 483,
        LastBreakerEnable = 483,
        BreakerHysteresis = 484,
        NumBreakerConfigs = 485,
        BreakerOffset = 37,
        StartBranchBreakerConfig = 485,
        EndBreakerConfig = 3593,
        StartSFMUnitConfig = 3594,
        StartSFMCtMainsConfig = 3595,
        EndSFMUnitConfig = 3595,
        StartSubfeedCt1Config = 3644,
        StartSubfeedCt2Config = 3685,
        StartSubfeedCt3Config = 3726,
        StartSubfeedCt4Config = 3767,
        StartSubfeedCt5Config = 3808,
        StartSubfeedCt6Config = 3849,
        StartSubfeedCt7Config = 3890,
        StartSubfeedCt8Config = 3931,
        StartSubfeedCt9Config = 3972,
        StartSubfeedCt10Config = 4013,
        StartSubfeedCt11Config = 4054,
        StartSubfeedCt12Config = 4095,
        StartSubfeedMainsConfig = 4136,
        EndSFMCtConfig = 4136,
        EndSubfeedMainsConfig = 4174,
        StartSubfeedConfig = 4174,
        EndSubfeedConfig = 4619,
        StartXFMUnitConfig = 4620,
        XfmrInstalled = 4621,
        XfmrOutputPowerRating = 4622,
        XfmrOutputCurrentRating = 4623,
        XfmrVoltageOverTHDThreshhold = 4624,
        XfmrVoltageOverTHDEnabled = 4625,
        XfmrHighTempFaultEnabled = 4626,
        XfmrHighTempWarningEnabled = 4627,
        XfmrTempSensorFailEnabled = 4628,
        XfmrInvalidPhaseRotationEnabled = 4629,
        XfmrPhaseLossEnabled = 4630,
        XfmrInputUVShutdownLevel = 4631,
        XfmrInputUVShutdownDelay = 4632,
        StartXFMCtMainsConfig = 4633,
        EndXFMUnitConfig = 4633,
        EndXFMCtConfig = 4674
    };
    Q_ENUM(UnitSettings)

    // --- Setting index space ------------------------------------------------
    static int ctPosition(int setting);
    static int baseCtSetting(int setting);
    static int baseBreakerSetting(int setting);
    static int breakerIndex(int setting);
    static QString settingKey(int setting);
    static QString settingInstancePath(int setting);
    // The group a board's setting is stored under: the board's display name
    // (none for a number outside 0..22) followed by the instance path.
    static QString settingGroup(UnitBoards board, int setting);
    // Number to add to a base breaker member (448..484) for the breaker in
    // `slot` (0 the board's mains breaker); -1 on boards without breakers.
    static int breakerSettingOffset(UnitBoards board, int slot);
    // Whether a board's setting decides the slots its branch breakers hold:
    // a branch breaker's enable, pole count or starting slot, or a panel
    // board's layout (side by side a breaker's poles take every other slot).
    static bool isSlotSetting(UnitBoards board, int setting);
    // The number to add to a base CT member (CtLabel..PolarityInvert) for
    // CT `ct` (0-based) of the CT group whose marker is `groupMarker`.
    static constexpr int ctOffset(int groupMarker, int ct)
    {
        return groupMarker + 1 + CtOffset * ct - CtLabel;
    }
    // The marker of subfeed k's CT group (k = 1..12).
    static constexpr int subfeedCtMarker(int subfeed)
    {
        return StartSubfeedCt1Config + (StartSubfeedCt2Config - StartSubfeedCt1Config) * (subfeed - 1);
    }
    static int numPbmCts(int ctGroup);
    static int numSfmCts(int ctGroup);
    static int numBreakers(int breakerGroup);
    static QString boardNameFromGroup(const QString &group);
    static UnitBoards boardFromGroup(const QString &group);
    static QString itemNameFromGroup(const QString &group);
    static int itemNumberFromGroup(const QString &group);
    static UnitBoards mainsEventMasterBoard(int option);

    // --- Nodes and names ----------------------------------------------------
    static QString nodeName(int node);
    static QString boardTypeName(UnitBoards board);
    static UnitBoards boardForNode(int node, int side);
    static int nodeForBoard(UnitBoards board);
};

static_assert(UnitIndex::ctOffset(UnitIndex::StartPBMCtMainsConfig, 0) == 0
              && UnitIndex::ctOffset(UnitIndex::StartBranchCt1Config, 0) == 49
              && UnitIndex::ctOffset(UnitIndex::StartSpareCtConfig, 2) == 403
              && UnitIndex::ctOffset(UnitIndex::subfeedCtMarker(1), 0) == 3609
              && UnitIndex::subfeedCtMarker(12) == UnitIndex::StartSubfeedCt12Config
              && UnitIndex::ctOffset(UnitIndex::StartXFMCtMainsConfig, 4) == 4630,
              "CT offsets count from each group's marker");

static_assert(int(UnitIndex::SYSTEM) == BoardIndex::SYSTEM
              && int(UnitIndex::INPUT_1) == BoardIndex::INPUT_1
              && int(UnitIndex::INPUT_2) == BoardIndex::INPUT_2
              && int(UnitIndex::START_XFM) == BoardIndex::START_XFM
              && int(UnitIndex::XFMLAST) == BoardIndex::XFMLAST
              && int(UnitIndex::START_PBM) == BoardIndex::START_PBM
              && int(UnitIndex::PBMLAST) == BoardIndex::PBMLAST
              && int(UnitIndex::START_SFM) == BoardIndex::START_SFM
              && int(UnitIndex::SFMLAST) == BoardIndex::SFMLAST
              && int(UnitIndex::NumBoards) == BoardIndex::NumBoards,
              "the unit's boards are the device layer's boards");

} // namespace App

/*
 * Fixes the byte layout of three stored record types (unit, CT table, panel) and of the CT,
 * main-breaker and branch-breaker blocks nested in them. Packing to one byte keeps padding out, so
 * a struct's bytes are the record image, and the compile-time checks at the end pin each size and
 * offset. Every field has a zero initialiser, so a default-constructed record is all zeros. Each
 * of the three records ends in a 16-bit fcs. Inserting, widening or reordering a field moves what
 * follows it and stops the build at those checks.
 */
#pragma once

// Configuration records of a panel-board module, and the CT and main-breaker
// blocks that the subfeed and transformer records reuse.

#include "recordlayout.h"

#include <QtGlobal>

#pragma pack(push, 1)

// One current transformer.
struct CtConfig
{
    // A mask for the flags byte; change it with OR and AND so that the other seven bits keep their
    // values.
    enum Flags : quint8 { PolarityInvert = 0x01 };

    // The fields add up to 12 bytes, so entry n of a CT table starts at byte 12n: entry 101 at
    // 1212.
    quint16 primaryRatio{};
    quint16 secondaryRatio{};
    quint8 voltageIndex{};
    quint8 signalPathId{};
    quint8 autoZeroHysteresis{};
    quint8 flags{};
    float autoZeroLevel{};
};

// Packed pole count and placement byte of a breaker block.
namespace BreakerPoles {
// Count and placement share one byte: 0x23 gives 0x23 & 0x0F = 3 poles and (0x23 & 0xF0) >> 4 =
// placement 2. Mask before writing either half, or a value above 15 spills into or past the other.
enum : quint8 { PoleCountMask = 0x0F, PlacementMask = 0xF0, PlacementShift = 4 };
}

// The main breaker of a panel.
struct MainBreakerConfig
{
    enum NeutralFlags : quint8 { MainNeutralSwitched = 0x01 };

    // With setRecordUtf8 this holds at most 25 bytes of text, since the last byte is kept for the
    // terminator; accented characters take more than one byte each.
    char name[26]{};
    quint16 breakerRatings{};
    // Inside an SfmPanelConfig this byte also classifies the module: SfmConfigImage::validatePanel
    // treats any non-zero value as a subfeed panelboard.
    quint8 position{};
    quint8 reserved1{};
    quint8 poles{}; // BreakerPoles
    quint8 reserved2{};
    quint8 xPhaseCtIndex{};
    quint8 yPhaseCtIndex{};
    quint8 zPhaseCtIndex{};
    quint8 nPhaseCtIndex{};
    quint8 g1PhaseCtIndex{};
    quint8 g2PhaseCtIndex{};
    quint16 phaseOcAlarmSetpoint{};
    quint16 phaseOcWarnSetpoint{};
    quint16 neutOcAlarmSetpoint{};
    quint16 neutOcWarningSetpoint{};
    quint16 groundOcSetpoint{};
    quint16 hysteresisInterval{};
    quint16 phaseCurrentMultiplier{};
    quint16 neutralCurrentMultiplier{};
    quint16 mainEventEnables{};
    quint8 bamLocation{};
    quint8 bamPosition{};
    quint8 neutralFlags{};
    quint8 reserved3{};
    // Bytes 60-65, which bring the block to 66. Reserved fields must stay, because they hold the
    // later offsets in place.
    quint16 reserved8[3]{};
};

// One branch breaker of a PBM panel. Its set points are single bytes.
struct PbmBreakerConfig
{
    // Only the low four bits of neutralPosition carry the position: 0x13 & 0x0F = 3.
    enum NeutralPosition : quint8 { NeutralPositionMask = 0x0F };

    char name[26]{};
    quint16 breakerRating{};
    quint8 slotNumber{};
    quint8 poleCount{};
    quint8 position1CtIndex{};
    quint8 position2CtIndex{};
    quint8 position3CtIndex{};
    quint8 position4CtIndex{};
    // The five set points from here on range from 0 to 255. The main breaker's are 16 bits wide,
    // so a value copied from there must be range-checked first: 300 would be stored as 44.
    quint8 ocAlarmSetpoint{};
    quint8 ocWarningSetpoint{};
    quint8 ucAlarmSetpoint{};
    quint8 neutOcAlarmSetpoint{};
    quint8 neutOcWarningSetpoint{};
    quint8 neutralPosition{};
    quint16 hysteresisInterval{};
    quint16 phaseCurrentMultiplier{};
    quint16 breakerEventEnables{};
};

// Record type 0, one per PBM module.
struct PbmUnitConfig
{
    // SfmUnitConfig uses the same values from 0x0002 up, but XfmUnitConfig gives 0x0010 and 0x0020
    // other meanings, so flags can't be copied to a transformer record unchanged.
    enum Flags : quint16 {
        CrossConfigEnable = 0x0001,
        EventLatchingEnable = 0x0002,
        AutoZeroEnable = 0x0004,
        ZeroPhaseSeqEnable = 0x0008,
        LepoEnable = 0x0010,
        RepoEnable = 0x0020
    };

    char unitName[34]{};
    quint16 unitAddress{};
    quint16 flags{};
    quint16 meteringUpdatePercent{};
    quint16 breakerSensing{};
    quint16 epoInstalled{};
    quint16 reserved2[3]{};
    quint16 fcs{};
};

// Record type 3, one per PBM module: CTs 0-50 belong to side A, 51-101 to
// side B.
struct PbmCtConfig
{
    static constexpr int NumCts = 102;
    // Added to a side A index this gives the matching side B entry: 0 becomes 51 and 50 becomes
    // 101, the last one.
    static constexpr int CtsPerSide = 51;

    CtConfig cts[NumCts]{};
    quint16 fcs{};
};

// Record type 4, one per PBM module and side (index module x 2 + side).
struct PbmPanelConfig
{
    static constexpr int NumBreakers = 84;
    // The limit itself is still allowed: 42 is not large, 43 is.
    static constexpr quint16 LargePanelPoles = 42; // side A above this is a large panel

    enum Flags : quint16 { BranchNeutralSupported = 0x0001, SelectablePolePhasing = 0x0002 };

    char panelName[34]{};
    quint16 panelIsInstalled{};
    quint16 panelLayout{};
    quint16 panelSize{};
    quint16 flags{};
    quint16 reserved2{};
    quint16 mainInterfaceBoard{};
    quint16 branchInterface1{};
    quint16 branchInterface2{};
    quint16 reserved3{};
    quint16 reserved4{};
    quint16 reserved5{};
    quint16 reserved6{};
    quint16 breakerCount{};
    quint16 mainVoltageRating{};
    quint16 overVoltageSetpoint{};
    quint16 underVoltageSetpoint{};
    quint16 nominalFrequency{};
    quint16 freqDeviationSetpoint{};
    quint16 panelEventEnables{};
    quint16 reserved7[2]{};
    MainBreakerConfig mainBreaker{};
    // Breaker i starts at byte 142 + 46 * (i - 1), so breaker 84 occupies bytes 3960-4005 and fcs
    // follows directly. Index 0 is breaker 1, not an unused entry.
    PbmBreakerConfig breakers[NumBreakers]{}; // branch breaker i at index i - 1
    quint16 fcs{};
};

#pragma pack(pop)

// The checks cost nothing at run time. They can stand after the pack(pop) because a struct keeps
// the packing in force where it was defined.
VCE_RECORD_SIZE(CtConfig, 12);
VCE_FIELD_AT(CtConfig, primaryRatio, 0);
VCE_FIELD_AT(CtConfig, secondaryRatio, 2);
VCE_FIELD_AT(CtConfig, voltageIndex, 4);
VCE_FIELD_AT(CtConfig, signalPathId, 5);
VCE_FIELD_AT(CtConfig, autoZeroHysteresis, 6);
VCE_FIELD_AT(CtConfig, flags, 7);
VCE_FIELD_AT(CtConfig, autoZeroLevel, 8);

VCE_RECORD_SIZE(MainBreakerConfig, 66);
VCE_FIELD_AT(MainBreakerConfig, name, 0);
VCE_FIELD_AT(MainBreakerConfig, breakerRatings, 26);
VCE_FIELD_AT(MainBreakerConfig, position, 28);
VCE_FIELD_AT(MainBreakerConfig, reserved1, 29);
VCE_FIELD_AT(MainBreakerConfig, poles, 30);
VCE_FIELD_AT(MainBreakerConfig, reserved2, 31);
VCE_FIELD_AT(MainBreakerConfig, xPhaseCtIndex, 32);
VCE_FIELD_AT(MainBreakerConfig, yPhaseCtIndex, 33);
VCE_FIELD_AT(MainBreakerConfig, zPhaseCtIndex, 34);
VCE_FIELD_AT(MainBreakerConfig, nPhaseCtIndex, 35);
VCE_FIELD_AT(MainBreakerConfig, g1PhaseCtIndex, 36);
VCE_FIELD_AT(MainBreakerConfig, g2PhaseCtIndex, 37);
VCE_FIELD_AT(MainBreakerConfig, phaseOcAlarmSetpoint, 38);
VCE_FIELD_AT(MainBreakerConfig, phaseOcWarnSetpoint, 40);
VCE_FIELD_AT(MainBreakerConfig, neutOcAlarmSetpoint, 42);
VCE_FIELD_AT(MainBreakerConfig, neutOcWarningSetpoint, 44);
VCE_FIELD_AT(MainBreakerConfig, groundOcSetpoint, 46);
VCE_FIELD_AT(MainBreakerConfig, hysteresisInterval, 48);
VCE_FIELD_AT(MainBreakerConfig, phaseCurrentMultiplier, 50);
VCE_FIELD_AT(MainBreakerConfig, neutralCurrentMultiplier, 52);
VCE_FIELD_AT(MainBreakerConfig, mainEventEnables, 54);
VCE_FIELD_AT(MainBreakerConfig, bamLocation, 56);
VCE_FIELD_AT(MainBreakerConfig, bamPosition, 57);
VCE_FIELD_AT(MainBreakerConfig, neutralFlags, 58);
VCE_FIELD_AT(MainBreakerConfig, reserved3, 59);
VCE_FIELD_AT(MainBreakerConfig, reserved8, 60);

VCE_RECORD_SIZE(PbmBreakerConfig, 46);
VCE_FIELD_AT(PbmBreakerConfig, name, 0);
VCE_FIELD_AT(PbmBreakerConfig, breakerRating, 26);
VCE_FIELD_AT(PbmBreakerConfig, slotNumber, 28);
VCE_FIELD_AT(PbmBreakerConfig, poleCount, 29);
VCE_FIELD_AT(PbmBreakerConfig, position1CtIndex, 30);
VCE_FIELD_AT(PbmBreakerConfig, position2CtIndex, 31);
VCE_FIELD_AT(PbmBreakerConfig, position3CtIndex, 32);
VCE_FIELD_AT(PbmBreakerConfig, position4CtIndex, 33);
VCE_FIELD_AT(PbmBreakerConfig, ocAlarmSetpoint, 34);
VCE_FIELD_AT(PbmBreakerConfig, ocWarningSetpoint, 35);
VCE_FIELD_AT(PbmBreakerConfig, ucAlarmSetpoint, 36);
VCE_FIELD_AT(PbmBreakerConfig, neutOcAlarmSetpoint, 37);
VCE_FIELD_AT(PbmBreakerConfig, neutOcWarningSetpoint, 38);
VCE_FIELD_AT(PbmBreakerConfig, neutralPosition, 39);
VCE_FIELD_AT(PbmBreakerConfig, hysteresisInterval, 40);
VCE_FIELD_AT(PbmBreakerConfig, phaseCurrentMultiplier, 42);
VCE_FIELD_AT(PbmBreakerConfig, breakerEventEnables, 44);

VCE_RECORD_SIZE(PbmUnitConfig, 52);
VCE_FIELD_AT(PbmUnitConfig, unitName, 0);
VCE_FIELD_AT(PbmUnitConfig, unitAddress, 34);
VCE_FIELD_AT(PbmUnitConfig, flags, 36);
VCE_FIELD_AT(PbmUnitConfig, meteringUpdatePercent, 38);
VCE_FIELD_AT(PbmUnitConfig, breakerSensing, 40);
VCE_FIELD_AT(PbmUnitConfig, epoInstalled, 42);
VCE_FIELD_AT(PbmUnitConfig, reserved2, 44);
VCE_FIELD_AT(PbmUnitConfig, fcs, 50);

// 102 CTs of 12 bytes plus fcs make 1226. Without the packing, the float in CtConfig would force
// 4-byte alignment and round this up to 1228.
VCE_RECORD_SIZE(PbmCtConfig, 1226);
VCE_FIELD_AT(PbmCtConfig, cts, 0);
VCE_FIELD_AT(PbmCtConfig, cts[101], 1212);
VCE_FIELD_AT(PbmCtConfig, fcs, 1224);

VCE_RECORD_SIZE(PbmPanelConfig, 4008);
VCE_FIELD_AT(PbmPanelConfig, panelName, 0);
VCE_FIELD_AT(PbmPanelConfig, panelIsInstalled, 34);
VCE_FIELD_AT(PbmPanelConfig, panelLayout, 36);
VCE_FIELD_AT(PbmPanelConfig, panelSize, 38);
VCE_FIELD_AT(PbmPanelConfig, flags, 40);
VCE_FIELD_AT(PbmPanelConfig, reserved2, 42);
VCE_FIELD_AT(PbmPanelConfig, mainInterfaceBoard, 44);
VCE_FIELD_AT(PbmPanelConfig, branchInterface1, 46);
VCE_FIELD_AT(PbmPanelConfig, branchInterface2, 48);
VCE_FIELD_AT(PbmPanelConfig, reserved3, 50);
VCE_FIELD_AT(PbmPanelConfig, reserved4, 52);
VCE_FIELD_AT(PbmPanelConfig, reserved5, 54);
VCE_FIELD_AT(PbmPanelConfig, reserved6, 56);
VCE_FIELD_AT(PbmPanelConfig, breakerCount, 58);
VCE_FIELD_AT(PbmPanelConfig, mainVoltageRating, 60);
VCE_FIELD_AT(PbmPanelConfig, overVoltageSetpoint, 62);
VCE_FIELD_AT(PbmPanelConfig, underVoltageSetpoint, 64);
VCE_FIELD_AT(PbmPanelConfig, nominalFrequency, 66);
VCE_FIELD_AT(PbmPanelConfig, freqDeviationSetpoint, 68);
VCE_FIELD_AT(PbmPanelConfig, panelEventEnables, 70);
VCE_FIELD_AT(PbmPanelConfig, reserved7, 72);
VCE_FIELD_AT(PbmPanelConfig, mainBreaker, 76);
VCE_FIELD_AT(PbmPanelConfig, breakers, 142);
// Checking the last element as well as the first pins the spacing between breakers, not just where
// the array begins.
VCE_FIELD_AT(PbmPanelConfig, breakers[83], 142 + 46 * 83);
VCE_FIELD_AT(PbmPanelConfig, fcs, 4006);

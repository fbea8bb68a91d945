/*
 * Fixes the byte layout of the stored records for subfeed and transformer modules, building on the
 * CT and main-breaker blocks of the panel-board records. The structs are packed and
 * zero-initialised, each record ends in a 16-bit fcs, and the checks at the end stop the build if
 * a size or offset moves. Apart from two helpers that reach single event bits in the transformer
 * unit record, the types are plain data. The rules on how many subfeeds and panelboards may exist
 * are applied by SfmConfigImage, not here.
 */
#pragma once

// Configuration records of the subfeed modules (SFM) and transformer
// modules (XFM).

#include "pbmrecords.h"
#include "recordlayout.h"

#include <QtGlobal>

#pragma pack(push, 1)

// Record type 9, one per SFM module: the PBM unit layout without the cross
// configuration bit.
struct SfmUnitConfig
{
    // Bit 0x0001, the cross-configuration bit of PbmUnitConfig, has no name here; the rest keep
    // the same values as there.
    enum Flags : quint16 {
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

// Record type 10, one per SFM module: 6 main-breaker CTs, then 5 per subfeed.
struct SfmCtConfig
{
    // 6 + 5 * 12 = 66, so this must change together with SfmPanelConfig::NumSubfeeds.
    static constexpr int NumCts = 66;

    // The five CTs of subfeed i start at index 6 + 5 * (i - 1): subfeed 1 has 6-10 and subfeed 12
    // has 61-65.
    CtConfig cts[NumCts]{};
    quint16 fcs{};
};

// One subfeed breaker: the main-breaker layout with a slot number in place
// of the position and no second ground CT.
struct SfmSubfeedConfig
{
    enum NeutralFlags : quint8 { NeutralSwitched = 0x01 };

    // As in the main breaker, setRecordUtf8 leaves room for 25 bytes of text and a terminator.
    char name[26]{};
    quint16 breakerRating{};
    // Byte 28, where MainBreakerConfig has position. The test for a subfeed panelboard reads the
    // main breaker's byte, never this one.
    quint8 slotNumber{};
    quint8 reserved1{};
    // Count in the low four bits, placement in the high four: 0x13 is 3 poles at placement 1.
    quint8 poles{}; // BreakerPoles
    quint8 reserved2{};
    quint8 position1CtIndex{};
    quint8 position2CtIndex{};
    quint8 position3CtIndex{};
    quint8 nPhaseCtIndex{};
    quint8 gPhaseCtIndex{};
    // Takes the byte of the main breaker's g2PhaseCtIndex, which keeps the set points from offset
    // 38 on aligned with that block.
    quint8 reserved3{};
    quint16 ocAlarmSetpoint{};
    quint16 ocWarningSetpoint{};
    quint16 neutralOcAlarmSetpoint{};
    quint16 neutralOcWarningSetpoint{};
    quint16 groundOcSetpoint{};
    quint16 hysteresisInterval{};
    quint16 phaseCurrentMultiplier{};
    quint16 neutralCurrentMultiplier{};
    quint16 breakerEventEnables{};
    quint8 bamLocation{};
    quint8 bamPosition{};
    quint8 neutralFlags{};
    quint8 reserved4{};
    quint16 reserved5[3]{};
};

// Record type 11, one per SFM module. A module whose main breaker Position
// is non-zero is a subfeed panelboard.
struct SfmPanelConfig
{
    // Capacity of one module. SfmConfigImage::MaxSubfeeds is 36, so three full modules that aren't
    // panelboards already reach the limit for the unit.
    static constexpr int NumSubfeeds = 12;

    char panelName[34]{};
    quint16 reserved1[1]{};
    quint16 panelSize{};
    quint16 reserved2[5]{};
    // This stored number is what validatePanel adds up; it doesn't look at the subfeeds array, so
    // the two must be kept in step by whoever edits the record.
    quint16 subfeedCount{};
    quint16 mainVoltageRating{};
    quint16 ovSetpoint{};
    quint16 uvSetpoint{};
    quint16 nominalFrequency{};
    quint16 frequencyDeviation{};
    quint16 panelEventEnables{};
    quint16 reserved3[2]{};
    // Its position byte decides how the whole module is counted: zero adds subfeedCount to the
    // subfeed total, non-zero adds one panelboard instead.
    MainBreakerConfig mainBreaker{};
    SfmSubfeedConfig subfeeds[NumSubfeeds]{}; // subfeed i at index i - 1
    quint16 fcs{};
};

// Record type 13, one per transformer module.
struct XfmUnitConfig
{
    // The values 0x0010 and 0x0020 mean LepoEnable and RepoEnable in the PBM and SFM unit records.
    // Here those two are event bits 10 and 11, so always use the constants of the matching record
    // type.
    enum Flags : quint16 {
        EventLatchingEnable = 0x0002,
        AutoZeroEnable = 0x0004,
        ZeroPhaseSeqEnable = 0x0008,
        DualInputEnable = 0x0010,
        XfmrInstalled = 0x0020
    };
    // Byte 40: aux, bell and a two-bit form per input.
    enum BreakerBits : quint8 {
        // Input 2 repeats the layout of input 1 four bits higher. For example, 0x49 has input 1
        // aux set, input 1 form (0x49 & 0x0C) >> 2 = 2, and input 2 form (0x49 & 0xC0) >> 6 = 1.
        Input1BreakerAux = 0x01,
        Input1BreakerBell = 0x02,
        Input1BreakerFormMask = 0x0C,
        Input1BreakerFormShift = 2,
        Input2BreakerAux = 0x10,
        Input2BreakerBell = 0x20,
        Input2BreakerFormMask = 0xC0,
        Input2BreakerFormShift = 6
    };
    // Bit n of the 32 event-enable bits is bit n % 8 of eventEnables[n / 8].
    enum EventEnableBit : int {
        // These are bit numbers, not masks like the other enums here: pass them to eventEnabled
        // and setEventEnabled, and don't OR them together. Numbers 25-31 have no name, but the
        // helpers accept them.
        OutputOvEnable = 0,
        OutputUvEnable = 1,
        OutputFreqDevEnable = 2,
        PhaseOcAlarmEnable = 3,
        PhaseOcWarningEnable = 4,
        NeutralOcAlarmEnable = 5,
        GroundOcEnable = 6,
        XfmrHighTempAlarmEnable = 7,
        XfmrOverTempWarningEnable = 8,
        XfmrTempSensorFailEnable = 9,
        LepoEnable = 10,
        RepoEnable = 11,
        Input1OvEnable = 12,
        Input1UvEnable = 13,
        Input1FreqDevEnable = 14,
        Input1InvPhRotationEnable = 15,
        Input1PhaseLossEnable = 16,
        Input1ExcessiveVthdEnable = 17,
        Input2OvEnable = 18,
        Input2UvEnable = 19,
        Input2FreqDevEnable = 20,
        Input2InvPhRotationEnable = 21,
        Input2PhaseLossEnable = 22,
        Input2ExcessiveVthdEnable = 23,
        NeutralOcWarnEnable = 24
    };
    enum InputEnables : quint16 {
        // Masks for the 16-bit inputEnables field; input 2 uses the bits of input 1 shifted left
        // by two.
        Input1TripEnable = 0x0001,
        Input1AccessoryFailEnable = 0x0002,
        Input2TripEnable = 0x0004,
        Input2AccessoryFailEnable = 0x0008
    };
    // Sixteen bits wide here, while the main-breaker and subfeed blocks keep their neutral flags
    // in one byte.
    enum NeutralFlags : quint16 { MainNeutralSwitched = 0x0001 };

    char unitName[34]{};
    quint16 reserved1{};
    quint16 flags{};
    quint16 meteringUpdatePercent{};
    // Read and written through BreakerBits. To change a form, clear its two bits with the mask
    // before ORing in the shifted value, or old bits remain.
    quint8 breakerBits{};
    quint8 breakerBitsUnused{};
    quint16 input1UvShutdownLevel{};
    quint16 input1UvShutdownDelay{};
    quint16 input2UvShutdownLevel{};
    quint16 input2UvShutdownDelay{};
    quint16 mainInputVoltageRating{};
    quint16 mainOutputVoltageRating{};
    quint16 mainPowerRating{};
    quint16 mainCurrentRating{};
    quint16 nominalFrequency{};
    quint16 input1OvSetpoint{};
    quint16 input1UvSetpoint{};
    quint16 input1FreqDeviationSetpoint{};
    quint16 input1VOverThdThreshold{};
    quint16 input2OvSetpoint{};
    quint16 input2UvSetpoint{};
    quint16 input2FreqDeviationSetpoint{};
    quint16 input2VOverThdThreshold{};
    quint16 outputOvSetpoint{};
    quint16 outputUvSetpoint{};
    quint16 outputFreqDeviationSetpoint{};
    quint16 phaseOcAlarmSetpoint{};
    quint16 phaseOcWarningSetpoint{};
    quint16 neutralOcAlarmSetpoint{};
    quint16 neutralOcWarningSetpoint{};
    quint16 groundOcSetpoint{};
    quint16 outputVOverThdThreshold{};
    quint16 hysteresisInterval{};
    quint16 epoInstalled{};
    quint16 phaseCurrentMultiplier{};
    quint16 neutralCurrentMultiplier{};
    // A byte array rather than a quint32; bit 24, NeutralOcWarnEnable, is the lowest bit of the
    // last byte.
    quint8 eventEnables[4]{};
    quint16 inputEnables{};
    quint16 neutralFlags{};
    quint16 reserved4[9]{};
    quint16 fcs{};

    // Plain member functions add no bytes to the record. A virtual one would, and would break the
    // layout checks.
    bool eventEnabled(int bit) const
    {
        // The range tests come first, so a bad number yields false without touching the array. &
        // binds tighter than &&, so the shifted byte is masked before the results are combined.
        // Bit 9 reads byte 1, shifted right by 1.
        return bit >= 0 && bit < 32 && (eventEnables[bit / 8] >> (bit % 8)) & 1;
    }
    void setEventEnabled(int bit, bool on)
    {
        if (bit < 0 || bit >= 32)
            return;
        // Bit 12 gives byte 12 / 8 = 1 and mask 1 << 4 = 0x10.
        const quint8 mask = quint8(1u << (bit % 8));
        // Only the addressed bit changes: with mask 0x10, 0x03 becomes 0x13 when switched on and
        // 0x03 again when switched off. The casts bring the int results back to one byte.
        eventEnables[bit / 8] = on ? quint8(eventEnables[bit / 8] | mask)
                                   : quint8(eventEnables[bit / 8] & ~mask);
    }
};

// Record type 14, one per transformer module.
struct XfmCtConfig
{
    static constexpr int NumCts = 5;

    CtConfig cts[NumCts]{};
    quint16 fcs{};
};

#pragma pack(pop)

// Same size and offsets as PbmUnitConfig, yet a separate type, so each keeps its own flag names.
VCE_RECORD_SIZE(SfmUnitConfig, 52);
VCE_FIELD_AT(SfmUnitConfig, unitName, 0);
VCE_FIELD_AT(SfmUnitConfig, unitAddress, 34);
VCE_FIELD_AT(SfmUnitConfig, flags, 36);
VCE_FIELD_AT(SfmUnitConfig, meteringUpdatePercent, 38);
VCE_FIELD_AT(SfmUnitConfig, breakerSensing, 40);
VCE_FIELD_AT(SfmUnitConfig, epoInstalled, 42);
VCE_FIELD_AT(SfmUnitConfig, reserved2, 44);
VCE_FIELD_AT(SfmUnitConfig, fcs, 50);

// 66 CTs of 12 bytes plus fcs; unpacked, the float's alignment would round 794 up to 796.
VCE_RECORD_SIZE(SfmCtConfig, 794);
VCE_FIELD_AT(SfmCtConfig, cts, 0);
VCE_FIELD_AT(SfmCtConfig, cts[65], 780);
VCE_FIELD_AT(SfmCtConfig, fcs, 792);

// Also 66 bytes, like MainBreakerConfig, but bytes 28 and 37 differ in meaning, so the blocks
// aren't interchangeable.
VCE_RECORD_SIZE(SfmSubfeedConfig, 66);
VCE_FIELD_AT(SfmSubfeedConfig, name, 0);
VCE_FIELD_AT(SfmSubfeedConfig, breakerRating, 26);
VCE_FIELD_AT(SfmSubfeedConfig, slotNumber, 28);
VCE_FIELD_AT(SfmSubfeedConfig, reserved1, 29);
VCE_FIELD_AT(SfmSubfeedConfig, poles, 30);
VCE_FIELD_AT(SfmSubfeedConfig, reserved2, 31);
VCE_FIELD_AT(SfmSubfeedConfig, position1CtIndex, 32);
VCE_FIELD_AT(SfmSubfeedConfig, position2CtIndex, 33);
VCE_FIELD_AT(SfmSubfeedConfig, position3CtIndex, 34);
VCE_FIELD_AT(SfmSubfeedConfig, nPhaseCtIndex, 35);
VCE_FIELD_AT(SfmSubfeedConfig, gPhaseCtIndex, 36);
VCE_FIELD_AT(SfmSubfeedConfig, reserved3, 37);
VCE_FIELD_AT(SfmSubfeedConfig, ocAlarmSetpoint, 38);
VCE_FIELD_AT(SfmSubfeedConfig, ocWarningSetpoint, 40);
VCE_FIELD_AT(SfmSubfeedConfig, neutralOcAlarmSetpoint, 42);
VCE_FIELD_AT(SfmSubfeedConfig, neutralOcWarningSetpoint, 44);
VCE_FIELD_AT(SfmSubfeedConfig, groundOcSetpoint, 46);
VCE_FIELD_AT(SfmSubfeedConfig, hysteresisInterval, 48);
VCE_FIELD_AT(SfmSubfeedConfig, phaseCurrentMultiplier, 50);
VCE_FIELD_AT(SfmSubfeedConfig, neutralCurrentMultiplier, 52);
VCE_FIELD_AT(SfmSubfeedConfig, breakerEventEnables, 54);
VCE_FIELD_AT(SfmSubfeedConfig, bamLocation, 56);
VCE_FIELD_AT(SfmSubfeedConfig, bamPosition, 57);
VCE_FIELD_AT(SfmSubfeedConfig, neutralFlags, 58);
VCE_FIELD_AT(SfmSubfeedConfig, reserved4, 59);
VCE_FIELD_AT(SfmSubfeedConfig, reserved5, 60);

VCE_RECORD_SIZE(SfmPanelConfig, 926);
VCE_FIELD_AT(SfmPanelConfig, panelName, 0);
VCE_FIELD_AT(SfmPanelConfig, reserved1, 34);
VCE_FIELD_AT(SfmPanelConfig, panelSize, 36);
VCE_FIELD_AT(SfmPanelConfig, reserved2, 38);
VCE_FIELD_AT(SfmPanelConfig, subfeedCount, 48);
VCE_FIELD_AT(SfmPanelConfig, mainVoltageRating, 50);
VCE_FIELD_AT(SfmPanelConfig, ovSetpoint, 52);
VCE_FIELD_AT(SfmPanelConfig, uvSetpoint, 54);
VCE_FIELD_AT(SfmPanelConfig, nominalFrequency, 56);
VCE_FIELD_AT(SfmPanelConfig, frequencyDeviation, 58);
VCE_FIELD_AT(SfmPanelConfig, panelEventEnables, 60);
VCE_FIELD_AT(SfmPanelConfig, reserved3, 62);
VCE_FIELD_AT(SfmPanelConfig, mainBreaker, 66);
// 66 + 28: pins the nested byte that validatePanel classifies modules by, through both structs.
VCE_FIELD_AT(SfmPanelConfig, mainBreaker.position, 94);
VCE_FIELD_AT(SfmPanelConfig, subfeeds, 132);
// The twelfth subfeed starts at 858 and ends where fcs begins, at 924.
VCE_FIELD_AT(SfmPanelConfig, subfeeds[11], 132 + 66 * 11);
VCE_FIELD_AT(SfmPanelConfig, fcs, 924);

VCE_RECORD_SIZE(XfmUnitConfig, 130);
VCE_FIELD_AT(XfmUnitConfig, unitName, 0);
VCE_FIELD_AT(XfmUnitConfig, reserved1, 34);
VCE_FIELD_AT(XfmUnitConfig, flags, 36);
VCE_FIELD_AT(XfmUnitConfig, meteringUpdatePercent, 38);
VCE_FIELD_AT(XfmUnitConfig, breakerBits, 40);
VCE_FIELD_AT(XfmUnitConfig, breakerBitsUnused, 41);
VCE_FIELD_AT(XfmUnitConfig, input1UvShutdownLevel, 42);
VCE_FIELD_AT(XfmUnitConfig, input1UvShutdownDelay, 44);
VCE_FIELD_AT(XfmUnitConfig, input2UvShutdownLevel, 46);
VCE_FIELD_AT(XfmUnitConfig, input2UvShutdownDelay, 48);
VCE_FIELD_AT(XfmUnitConfig, mainInputVoltageRating, 50);
VCE_FIELD_AT(XfmUnitConfig, mainOutputVoltageRating, 52);
VCE_FIELD_AT(XfmUnitConfig, mainPowerRating, 54);
VCE_FIELD_AT(XfmUnitConfig, mainCurrentRating, 56);
VCE_FIELD_AT(XfmUnitConfig, nominalFrequency, 58);
VCE_FIELD_AT(XfmUnitConfig, input1OvSetpoint, 60);
VCE_FIELD_AT(XfmUnitConfig, input1UvSetpoint, 62);
VCE_FIELD_AT(XfmUnitConfig, input1FreqDeviationSetpoint, 64);
VCE_FIELD_AT(XfmUnitConfig, input1VOverThdThreshold, 66);
VCE_FIELD_AT(XfmUnitConfig, input2OvSetpoint, 68);
VCE_FIELD_AT(XfmUnitConfig, input2UvSetpoint, 70);
VCE_FIELD_AT(XfmUnitConfig, input2FreqDeviationSetpoint, 72);
VCE_FIELD_AT(XfmUnitConfig, input2VOverThdThreshold, 74);
VCE_FIELD_AT(XfmUnitConfig, outputOvSetpoint, 76);
VCE_FIELD_AT(XfmUnitConfig, outputUvSetpoint, 78);
VCE_FIELD_AT(XfmUnitConfig, outputFreqDeviationSetpoint, 80);
VCE_FIELD_AT(XfmUnitConfig, phaseOcAlarmSetpoint, 82);
VCE_FIELD_AT(XfmUnitConfig, phaseOcWarningSetpoint, 84);
VCE_FIELD_AT(XfmUnitConfig, neutralOcAlarmSetpoint, 86);
VCE_FIELD_AT(XfmUnitConfig, neutralOcWarningSetpoint, 88);
VCE_FIELD_AT(XfmUnitConfig, groundOcSetpoint, 90);
VCE_FIELD_AT(XfmUnitConfig, outputVOverThdThreshold, 92);
VCE_FIELD_AT(XfmUnitConfig, hysteresisInterval, 94);
VCE_FIELD_AT(XfmUnitConfig, epoInstalled, 96);
VCE_FIELD_AT(XfmUnitConfig, phaseCurrentMultiplier, 98);
VCE_FIELD_AT(XfmUnitConfig, neutralCurrentMultiplier, 100);
// Four single bytes at 102-105, then inputEnables at 106.
VCE_FIELD_AT(XfmUnitConfig, eventEnables, 102);
VCE_FIELD_AT(XfmUnitConfig, inputEnables, 106);
VCE_FIELD_AT(XfmUnitConfig, neutralFlags, 108);
VCE_FIELD_AT(XfmUnitConfig, reserved4, 110);
VCE_FIELD_AT(XfmUnitConfig, fcs, 128);

// 5 * 12 + 2 = 62; without packing this would grow to 64.
VCE_RECORD_SIZE(XfmCtConfig, 62);
VCE_FIELD_AT(XfmCtConfig, cts, 0);
VCE_FIELD_AT(XfmCtConfig, cts[4], 48);
VCE_FIELD_AT(XfmCtConfig, fcs, 60);

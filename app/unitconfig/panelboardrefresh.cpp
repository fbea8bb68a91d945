// Panel-board modules read back from their records: the unit record into the
// A side, the CT table into both sides, each panel record into its side.

#include "configureunitpresenter.h"

#include "logging.h"
#include "recordfields_p.h"
#include "recordreadback_p.h"

#include <isettings.h>

#include <QSet>

#include <algorithm>

namespace App {

namespace {

// Carries what the panel-board modules report into the settings. refreshPanelBoards asks the image
// m_pbmImage about each module and passes whatever it hands over to the three apply methods, which
// write the module's own settings through RecordFields::ReadBack but save nothing themselves.
// Values that belong to the whole system travel the other way: a record's copy is only compared
// with the SYSTEM setting, and on a disagreement the system's value goes into a change list that
// is validated and saved for the board. Within a module the unit record and CT table come before
// the two panel records, and the views are told last.
constexpr int NumSystemSettings = ConfigureUnitPresenter::EndCommonUnitConfig;
// Poles a side may have: a B side shares its module with the A side.
constexpr int MaxPolesSideA = PbmPanelConfig::NumBreakers;
constexpr int MaxPolesSideB = PbmPanelConfig::LargePanelPoles;

} // namespace

// Takes only the bits that belong to the module itself. The remaining bits of flags and
// breakerSensing mirror system settings, so refreshPanelBoards compares them and they are not
// stored here.
void ConfigureUnitPresenter::applyPanelUnitRecord(const PbmUnitConfig &record, int module)
{
    const UnitBoards sideA = UnitBoards(BoardIndex::pbmBoard(module, PanelA));
    if (!BoardIndex::isPbm(sideA))
        return;
    RecordFields::ReadBack readBack(*this, m_settings, sideA);
    readBack.flag(CTCrossConfig, record.flags & PbmUnitConfig::CrossConfigEnable);
    readBack.flag(BreakerAuxSensing, record.breakerSensing & 1);
    readBack.flag(BreakerBellSensing, record.breakerSensing & 2);
}

// Runs once through the whole table and splits it by position, the first CtsPerSide entries to the
// A side and the next ones to the B side. It relies on the B side's board number following
// directly on the A side's.
void ConfigureUnitPresenter::applyPanelCtRecord(const PbmCtConfig &record, int module)
{
    const int sideA = BoardIndex::pbmBoard(module, PanelA);
    if (!BoardIndex::isPbm(sideA))
        return;
    for (int e = 0; e < PbmCtConfig::NumCts; ++e) {
        // The quotient picks the side and the remainder the CT within it: entry CtsPerSide - 1 is
        // the last CT of side 0, and entry CtsPerSide is CT 0 of side 1.
        const int side = e / PbmCtConfig::CtsPerSide;
        ctConfigToSettings(record.cts[e], RecordFields::panelCtOffset(e % PbmCtConfig::CtsPerSide),
                           UnitBoards(sideA + side));
    }
}

// The mains breaker is written at the plain setting numbers, each branch breaker at the same
// numbers plus the offset of its slot. Slots without a usable entry are switched off at the end,
// so the board's enabled breakers match the record.
void ConfigureUnitPresenter::applyPanelRecord(const PbmPanelConfig &record, int module, int panel)
{
    const UnitBoards board = UnitBoards(BoardIndex::pbmBoard(module, panel));
    if (!BoardIndex::isPbm(board))
        return;
    RecordFields::ReadBack readBack(*this, m_settings, board);

    // A record without a name leaves the stored board name as it is.
    const QByteArray name = recordText(record.panelName);
    if (!name.isEmpty())
        readBack.text(BoardName, name);
    // Its dependants (the B side's enable, the panel number and name)
    // follow the installation.
    if (readBack.storedOption(PanelInstalled) != record.panelIsInstalled) {
        // A value for which no option text comes back is not written, so the stored installation
        // state and its dependants stay untouched.
        const QVariant installed = readBack.optionText(PanelInstalled, record.panelIsInstalled);
        if (installed.isValid())
            setSettingValue(board, PanelInstalled, installed);
    }
    readBack.option(PanelBoardLayout, record.panelLayout);
    // An oversized count is refused as a whole and not cut down to the limit; the rest of the
    // record is still read.
    const int maxPoles = panel == PanelA ? MaxPolesSideA : MaxPolesSideB;
    if (record.panelSize <= maxPoles)
        readBack.integer(NumPanelBoardPoles, record.panelSize);
    else
        qCWarning(lcUnitConfig) << "the panel record of board" << int(board) << "has" << record.panelSize
                                << "poles, more than" << maxPoles << "; the pole count is kept";
    readBack.flag(SelectablePolePhasing, record.flags & PbmPanelConfig::SelectablePolePhasing);
    readBack.option(MainsCtInterface, record.mainInterfaceBoard);
    readBack.option(Branch1CtInterface, record.branchInterface1);
    readBack.option(Branch2CtInterface, record.branchInterface2);

    const MainBreakerConfig &mains = record.mainBreaker;
    // The enable is not taken from the record: a mains breaker is stored as switched on for any
    // panel record that is read.
    readBack.store(BreakerEnabled, valueForOption(board, BreakerEnabled, 1));
    readBack.text(BreakerLabel, recordText(mains.name));
    readBack.integer(BreakerRating, mains.breakerRatings);
    readBack.integer(BreakerSlot, mains.position);
    // One field holds two values: the masked low bits are the number of poles, and what remains
    // after the shift is the placement.
    readBack.integer(BreakerNumPoles, mains.poles & BreakerPoles::PoleCountMask);
    readBack.integer(BreakerPlacement, mains.poles >> BreakerPoles::PlacementShift);
    readBack.ct(BreakerCT1, mains.xPhaseCtIndex);
    readBack.ct(BreakerCT2, mains.yPhaseCtIndex);
    readBack.ct(BreakerCT3, mains.zPhaseCtIndex);
    readBack.ct(NeutralCT, mains.nPhaseCtIndex);
    readBack.ct(Ground1CT, mains.g1PhaseCtIndex);
    readBack.ct(Ground2CT, mains.g2PhaseCtIndex);
    readBack.integer(PhaseOverCurrentFaultThreshold, mains.phaseOcAlarmSetpoint);
    readBack.integer(PhaseOverCurrentWarningThreshold, mains.phaseOcWarnSetpoint);
    readBack.integer(NeutralOverCurrentFaultThreshold, mains.neutOcAlarmSetpoint);
    readBack.integer(NeutralOverCurrentWarningThreshold, mains.neutOcWarningSetpoint);
    readBack.integer(GroundOverCurrentThreshold, mains.groundOcSetpoint);
    readBack.integer(BreakerHysteresis, mains.hysteresisInterval);
    // The list order is the bit order, starting at bit 0, so its entries must not be rearranged.
    // With mainEventEnables at 0x41, bits 0 and 6 are set: over-current fault and neutral
    // over-current warning go on, and the five between them go off.
    int bit = 0;
    for (int setting : {OverCurrentFaultEnabled, OverCurrentWarningEnabled, NeutralOverCurrentFaultEnabled,
                        GroundOverCurrentFaultEnabled, TripEnabled, AccessoryFailAlarmEnabled,
                        NeutralOverCurrentWarningEnabled})
        readBack.flag(setting, (mains.mainEventEnables >> bit++) & 1);
    // The location is a character digit, so '3' becomes option 3.
    readBack.option(MICICanAddress, mains.bamLocation - '0');
    readBack.option(MICIPosition, mains.bamPosition);
    readBack.flag(NeutralSwitched, mains.neutralFlags & MainBreakerConfig::MainNeutralSwitched);

    // The entries name their slots; no more than the record holds are read,
    // and an entry naming no slot of the board is left out.
    QSet<int> named;
    const int count = std::min<int>(record.breakerCount, PbmPanelConfig::NumBreakers);
    if (record.breakerCount > PbmPanelConfig::NumBreakers)
        qCWarning(lcUnitConfig) << "the panel record of board" << int(board) << "counts" << record.breakerCount
                                << "breakers; only" << count << "are read";
    // Entries are placed by the slot they name and not by their index n. Two entries naming the
    // same slot are both written to the same offset, in record order.
    for (int n = 0; n < count; ++n) {
        const PbmBreakerConfig &entry = record.breakers[n];
        const int slot = entry.slotNumber;
        // Slots count from 1. Slot 0 has to be turned away because its offset is that of the mains
        // breaker, whose settings the entry would overwrite.
        if (slot < 1 || slot > PbmPanelConfig::NumBreakers) {
            qCWarning(lcUnitConfig) << "breaker entry" << n << "of board" << int(board) << "names slot" << slot
                                    << ", which the board does not have; it is skipped";
            continue;
        }
        const int o = getBreakerSettingOffset(board, slot);
        readBack.store(o + BreakerEnabled, valueForOption(board, o + BreakerEnabled, 1));
        readBack.text(o + BreakerLabel, recordText(entry.name));
        readBack.integer(o + BreakerRating, entry.breakerRating);
        readBack.integer(o + BreakerSlot, entry.slotNumber);
        readBack.integer(o + BreakerNumPoles, entry.poleCount);
        readBack.ct(o + BreakerCT1, entry.position1CtIndex);
        readBack.ct(o + BreakerCT2, entry.position2CtIndex);
        readBack.ct(o + BreakerCT3, entry.position3CtIndex);
        readBack.ct(o + BreakerCT4, entry.position4CtIndex);
        readBack.integer(o + PhaseOverCurrentFaultThreshold, entry.ocAlarmSetpoint);
        readBack.integer(o + PhaseOverCurrentWarningThreshold, entry.ocWarningSetpoint);
        readBack.integer(o + UnderCurrentFaultThreshold, entry.ucAlarmSetpoint);
        readBack.integer(o + NeutralOverCurrentFaultThreshold, entry.neutOcAlarmSetpoint);
        readBack.integer(o + NeutralOverCurrentWarningThreshold, entry.neutOcWarningSetpoint);
        // Compared as the record encodes it: a neutral on the right of a
        // one-pole breaker is written as 1, as a left one is.
        const int neutral = entry.neutralPosition & PbmBreakerConfig::NeutralPositionMask;
        // The stored side is put into the record's encoding before comparing, because the record
        // alone cannot tell left from right on one pole. Stored right with one pole encodes as 1;
        // a record saying 1 then agrees and right is kept. Stored left on three poles also encodes
        // as 1, so a record saying 3 differs and right is stored.
        const int storedNeutral = readBack.storedOption(o + NeutralLocation);
        const int encoded = storedNeutral == NeutralNone ? 0
                : storedNeutral == NeutralLeft           ? 1
                                                         : entry.poleCount & PbmBreakerConfig::NeutralPositionMask;
        if (encoded != neutral)
            readBack.option(o + NeutralLocation, neutral == 0 ? NeutralNone : neutral == 1 ? NeutralLeft : NeutralRight);
        readBack.integer(o + BreakerHysteresis, entry.hysteresisInterval);
        // The bit order differs from that of the mains breaker: bit 2 is the under-current fault
        // here, and the neutral fault and warning follow in bits 3 and 4.
        int enable = 0;
        for (int setting : {OverCurrentFaultEnabled, OverCurrentWarningEnabled, UnderCurrentFaultEnabled,
                            NeutralOverCurrentFaultEnabled, NeutralOverCurrentWarningEnabled})
            readBack.flag(o + setting, (entry.breakerEventEnables >> enable++) & 1);
        // Reached only by entries that passed the slot check, so a skipped entry does not keep a
        // slot switched on.
        named.insert(slot);
    }
    // Only the enable is changed; label, rating and thresholds of an unnamed slot keep their
    // stored values. A record counting no breakers switches off every slot.
    for (int slot = 1; slot <= PbmPanelConfig::NumBreakers; ++slot) {
        if (!named.contains(slot)) {
            const int enabled = getBreakerSettingOffset(board, slot) + BreakerEnabled;
            readBack.store(enabled, valueForOption(board, enabled, 0));
        }
    }
}

// Works through the modules one by one, each with its own change list. Settings read from a record
// are written whenever that record was refreshed, but a save follows only when a copy of a system
// value disagrees.
void ConfigureUnitPresenter::refreshPanelBoards()
{
    for (int m = 0; m < PbmConfigImage::NumModules; ++m) {
        const UnitBoards sideA = UnitBoards(BoardIndex::pbmBoard(m, PanelA));
        // Holds one place per system setting, and a place left as it is means no change. The
        // lambda below fills it by reference, so replacing the list later also empties what it
        // writes to.
        QVariantList changes = RecordFields::noChanges(NumSystemSettings);
        bool refreshed = false;

        const auto option = [this](int setting) { return optionIndex(SYSTEM, setting); };
        const auto tenthsOf = [this](int setting) {
            return RecordFields::tenths(settingValue(SYSTEM, setting).toDouble(), decimalsRound(setting), false);
        };
        // The system's value goes into the list where the record's copy
        // disagrees; numbers go in as numbers.
        const auto differs = [&](int setting, bool disagrees, bool asNumber, bool &flag) {
            if (!disagrees)
                return;
            const QVariant value = settingValue(SYSTEM, setting);
            changes[setting] = asNumber ? QVariant(value.toDouble()) : value;
            flag = true;
        };

        bool unitDiffers = false;
        if (m_pbmImage.refreshUnit(m)) {
            const PbmUnitConfig record = m_pbmImage.unit(m);
            applyPanelUnitRecord(record, m);
            refreshed = true;
            // Starts at 1 because bit 0 is not among these settings; the five in the list are
            // compared with bits 1 to 5 in this order.
            int bit = 1;
            for (int setting : {EventLatchingEnabled, AutoZeroEnabled, ZeroPhaseGndCurrentEnabled, LEPOEnabled,
                                REPOEnabled})
                differs(setting, option(setting) != ((record.flags >> bit++) & 1), false, unitDiffers);
            // The form sits above the two sensing bits that applyPanelUnitRecord reads. A
            // breakerSensing of 9 (binary 1001) means auxiliary sensing on, bell sensing off and
            // form 2.
            differs(BreakerSensingForm, option(BreakerSensingForm) != ((record.breakerSensing >> 2) & 3), false,
                    unitDiffers);
            differs(EPOInstalled, option(EPOInstalled) != record.epoInstalled, false, unitDiffers);
            const quint16 cov = RecordFields::tenths(settingValue(SYSTEM, COVLevel).toDouble(), decimalsRound(COVLevel),
                                                     true);
            differs(COVLevel, cov != record.meteringUpdatePercent, true, unitDiffers);
        }
        if (m_pbmImage.refreshCtTable(m)) {
            applyPanelCtRecord(m_pbmImage.ctTable(m), m);
            refreshed = true;
        }
        // Waits until the CT table has been read too, so the board is validated with both records
        // in place. The list is then emptied so that the panel saves below do not carry the unit's
        // differences again.
        if (unitDiffers) {
            validate(sideA, changes, false, false);
            saveComplete(sideA, false);
            Q_EMIT panelConfigUpdateComplete(sideA);
            changes = RecordFields::noChanges(NumSystemSettings);
        }

        // Once a side was saved for the system's values, the other side's
        // new record is saved with the same list.
        bool panelDiffers = false;
        for (int side = PanelA; side <= PanelB; ++side) {
            const UnitBoards board = UnitBoards(sideA + side);
            if (!m_pbmImage.refreshPanel(m, side))
                continue;
            const PbmPanelConfig record = m_pbmImage.panel(m, side);
            applyPanelRecord(record, m, side);
            refreshed = true;

            // Both sides are judged by the module's A side: unless the master is the system or
            // that board, the three mains alarms are expected to be off in the record. A set bit
            // then counts as a disagreement even where the system has the alarm on.
            const UnitBoards master = mainsEventMasterBoard(option(MainsEventMaster));
            const bool mainsEventPanel = master == SYSTEM || master == sideA;
            int bit = 0;
            for (int setting : {OverVoltageAlarmEnabled, UnderVoltageAlarmEnabled, FrequencyDeviationAlarmEnabled}) {
                const int expected = mainsEventPanel ? option(setting) & 1 : 0;
                differs(setting, expected != ((record.panelEventEnables >> bit++) & 1), false, panelDiffers);
            }
            // The record holds the frequency in tenths, so an index standing for 60 is compared as
            // 600.
            differs(Frequency, frequencyFromIndex(option(Frequency)) * 10 != record.nominalFrequency, false,
                    panelDiffers);
            differs(FrequencyDeviationThreshold, tenthsOf(FrequencyDeviationThreshold) != record.freqDeviationSetpoint,
                    true, panelDiffers);
            differs(MainsVoltageRating, voltageFromIndex(option(MainsVoltageRating)) != record.mainVoltageRating,
                    false, panelDiffers);
            // Unlike the frequency deviation, the two voltage thresholds are compared unscaled.
            differs(OverVoltageAlarmThreshold,
                    settingValue(SYSTEM, OverVoltageAlarmThreshold).toDouble() != record.overVoltageSetpoint, true,
                    panelDiffers);
            differs(UnderVoltageAlarmThreshold,
                    settingValue(SYSTEM, UnderVoltageAlarmThreshold).toDouble() != record.underVoltageSetpoint, true,
                    panelDiffers);
            // The masked flag is the bit's own value, which need not be 1, so it is made a bool
            // before it is compared.
            differs(FourPoleBreakers,
                    is4Pole() != bool(record.flags & PbmPanelConfig::BranchNeutralSupported), false, panelDiffers);
            // The flag is not reset between the sides. If only the A side disagrees, a refreshed B
            // side is saved as well; if only the B side does, the A side has already passed
            // without a save.
            if (panelDiffers) {
                validate(board, changes, false, false);
                saveComplete(board, false);
                Q_EMIT panelConfigUpdateComplete(board);
            }
        }

        // Signalled at most once per module, after both sides are done, and only when the selected
        // board is one of them.
        const UnitBoards selected = selectedBoard();
        if (refreshed && (selected == sideA || selected == sideA + 1))
            Q_EMIT selectedItemChanged();
    }
}

} // namespace App

// Subfeed modules read back from their records: unit, CT table and panel
// with the mains breaker and the subfeed entries.

#include "configureunitpresenter.h"

#include "logging.h"
#include "recordfields_p.h"
#include "recordreadback_p.h"

#include <isettings.h>

#include <QList>

#include <algorithm>

namespace App {

namespace {

// Length of the change list refreshSfmBoards() builds. That list is indexed by setting number, so
// a system setting compared there has to lie below this bound.
constexpr int NumSystemSettings = ConfigureUnitPresenter::EndCommonUnitConfig;

} // namespace

// Stores just the two sensing bits that belong to the module itself. The record's other fields
// mirror system settings, and refreshSfmBoards() compares those instead of storing them.
void ConfigureUnitPresenter::applySfmUnitRecord(const SfmUnitConfig &record, int x)
{
    const UnitBoards board = UnitBoards(BoardIndex::sfmBoard(x));
    // A module number that maps to no subfeed board ends the call before anything is stored; the
    // two methods below open with the same check.
    if (!BoardIndex::isSfm(board))
        return;
    RecordFields::ReadBack readBack(*this, m_settings, board);
    // Bit 0 is the auxiliary contact and bit 1 the bell; bits 2 and 3 hold the sensing form. A
    // value of 14 (binary 1110) therefore reads as auxiliary off, bell on, form 3.
    readBack.flag(BreakerAuxSensing, record.breakerSensing & 1);
    readBack.flag(BreakerBellSensing, record.breakerSensing & 2);
}

void ConfigureUnitPresenter::applySfmCtRecord(const SfmCtConfig &record, int x)
{
    const UnitBoards board = UnitBoards(BoardIndex::sfmBoard(x));
    if (!BoardIndex::isSfm(board))
        return;
    // The CT number e counts from 0 in the record's table, and subfeedCtOffset() turns it into the
    // base that the CT's setting numbers are added to.
    for (int e = 0; e < SfmCtConfig::NumCts; ++e)
        ctConfigToSettings(record.cts[e], RecordFields::subfeedCtOffset(e), board);
}

// Works in a fixed order: the board's name, the mains breaker, then the list of usable entries,
// then switching off the slots no entry names, and last the fields of each usable entry. Alarm
// limits and ratings that the record shares with the system are left to refreshSfmBoards().
void ConfigureUnitPresenter::applySfmPanelRecord(const SfmPanelConfig &record, int x)
{
    const UnitBoards board = UnitBoards(BoardIndex::sfmBoard(x));
    if (!BoardIndex::isSfm(board))
        return;
    RecordFields::ReadBack readBack(*this, m_settings, board);
    // Enables go through setSettingValue() rather than the read-back helper, with the on or off
    // state first turned into the value of option 1 or 0.
    const auto enable = [&](int setting, bool on) {
        setSettingValue(board, setting, valueForOption(board, setting, on ? 1 : 0));
    };

    const QByteArray name = recordText(record.panelName);
    // An empty name in the record leaves the stored board name as it is.
    if (!name.isEmpty())
        readBack.text(BoardName, name);

    // A non-zero position makes the module a subfeed panelboard; its
    // dependants (the logical numbers and the name) follow.
    const MainBreakerConfig &mains = record.mainBreaker;
    // Slot 0 of getBreakerSettingOffset() is the mains breaker and slots from 1 up are subfeeds,
    // so the same member numbers serve both with a different base.
    const int m = getBreakerSettingOffset(board, 0);
    const bool ownMains = mains.position != 0;
    // Written only on a real change of state. A stored value other than option 1 counts as off.
    if ((readBack.storedOption(m + BreakerEnabled) == 1) != ownMains)
        enable(m + BreakerEnabled, ownMains);
    readBack.text(m + BreakerLabel, recordText(mains.name));
    readBack.integer(m + BreakerRating, mains.breakerRatings);
    readBack.integer(m + BreakerSlot, mains.position);
    // One byte carries two numbers: the low bits are the pole count and the bits above them the
    // placement, so both lines must use the same mask and shift as the code that fills the record.
    readBack.integer(m + BreakerNumPoles, mains.poles & BreakerPoles::PoleCountMask);
    readBack.integer(m + BreakerPlacement, mains.poles >> BreakerPoles::PlacementShift);
    readBack.ct(m + BreakerCT1, mains.xPhaseCtIndex);
    readBack.ct(m + BreakerCT2, mains.yPhaseCtIndex);
    readBack.ct(m + BreakerCT3, mains.zPhaseCtIndex);
    readBack.ct(m + NeutralCT, mains.nPhaseCtIndex);
    readBack.ct(m + Ground1CT, mains.g1PhaseCtIndex);
    readBack.ct(m + Ground2CT, mains.g2PhaseCtIndex);
    readBack.integer(m + PhaseOverCurrentFaultThreshold, mains.phaseOcAlarmSetpoint);
    readBack.integer(m + PhaseOverCurrentWarningThreshold, mains.phaseOcWarnSetpoint);
    readBack.integer(m + NeutralOverCurrentFaultThreshold, mains.neutOcAlarmSetpoint);
    readBack.integer(m + NeutralOverCurrentWarningThreshold, mains.neutOcWarningSetpoint);
    readBack.integer(m + GroundOverCurrentThreshold, mains.groundOcSetpoint);
    readBack.integer(m + BreakerHysteresis, mains.hysteresisInterval);
    // The position in this array is the bit number in the record, and the subfeed entries below
    // reuse it, so the order must not change. Enables of 0x0F switch on the first four and switch
    // off trip, accessory failure and the neutral warning.
    const int eventSettings[] = {OverCurrentFaultEnabled,       OverCurrentWarningEnabled,
                                 NeutralOverCurrentFaultEnabled, GroundOverCurrentFaultEnabled,
                                 TripEnabled,                   AccessoryFailAlarmEnabled,
                                 NeutralOverCurrentWarningEnabled};
    for (int bit = 0; bit < 7; ++bit)
        readBack.flag(m + eventSettings[bit], (mains.mainEventEnables >> bit) & 1);
    // The location is held as a digit character, so '6' becomes option 6; the position on the next
    // line is a plain number.
    readBack.option(m + MICICanAddress, mains.bamLocation - '0');
    readBack.option(m + MICIPosition, mains.bamPosition);
    readBack.flag(m + NeutralSwitched, mains.neutralFlags & MainBreakerConfig::MainNeutralSwitched);

    // The entries name their slots; no more than the record holds are read,
    // and an entry naming no subfeed of the module is left out.
    const int count = std::min<int>(record.subfeedCount, SfmPanelConfig::NumSubfeeds);
    // Too high a count is only logged; the entries that fit are still read.
    if (record.subfeedCount > SfmPanelConfig::NumSubfeeds)
        qCWarning(lcUnitConfig) << "the panel record of subfeed module" << int(board) << "counts"
                                << record.subfeedCount << "subfeeds; only" << count << "are read";
    // Holds indexes into the record, not slot numbers. It is filled before any subfeed setting is
    // written, because the switching off below needs to know which slots are named.
    QList<int> entries;
    for (int n = 0; n < count; ++n) {
        const int slot = record.subfeeds[n].slotNumber;
        // Slot 0 must be refused here: it is the mains breaker's offset, and an entry applied to
        // it would overwrite the mains settings stored above.
        if (slot < 1 || slot > SfmPanelConfig::NumSubfeeds) {
            qCWarning(lcUnitConfig) << "subfeed entry" << n << "of board" << int(board) << "names slot" << slot
                                    << ", which the module does not have; it is skipped";
            continue;
        }
        entries.append(n);
    }
    QList<int> slots;
    for (int n : qAsConst(entries))
        slots.append(record.subfeeds[n].slotNumber);
    // A slot that no usable entry names is switched off, so a record with a count of 0 switches
    // off each subfeed of the module. Its other settings keep their values.
    for (int slot = 1; slot <= SfmPanelConfig::NumSubfeeds; ++slot) {
        if (!slots.contains(slot))
            enable(getBreakerSettingOffset(board, slot) + BreakerEnabled, false);
    }

    // Entries are applied in record order. If two name the same slot, the later one's values are
    // what stays.
    for (int n : qAsConst(entries)) {
        const SfmSubfeedConfig &entry = record.subfeeds[n];
        const int o = getBreakerSettingOffset(board, entry.slotNumber);
        // Below 1 covers off as well as a stored value that is no option; a subfeed already on is
        // not written again.
        if (readBack.storedOption(o + BreakerEnabled) < 1)
            enable(o + BreakerEnabled, true);
        readBack.text(o + BreakerLabel, recordText(entry.name));
        readBack.integer(o + BreakerRating, entry.breakerRating);
        readBack.integer(o + BreakerSlot, entry.slotNumber);
        readBack.integer(o + BreakerNumPoles, entry.poles & BreakerPoles::PoleCountMask);
        readBack.integer(o + BreakerPlacement, entry.poles >> BreakerPoles::PlacementShift);
        readBack.ct(o + BreakerCT1, entry.position1CtIndex);
        readBack.ct(o + BreakerCT2, entry.position2CtIndex);
        readBack.ct(o + BreakerCT3, entry.position3CtIndex);
        readBack.ct(o + NeutralCT, entry.nPhaseCtIndex);
        // An entry has a single ground CT where the mains have two, so a subfeed's Ground2CT is
        // not touched here.
        readBack.ct(o + Ground1CT, entry.gPhaseCtIndex);
        readBack.integer(o + PhaseOverCurrentFaultThreshold, entry.ocAlarmSetpoint);
        readBack.integer(o + PhaseOverCurrentWarningThreshold, entry.ocWarningSetpoint);
        readBack.integer(o + NeutralOverCurrentFaultThreshold, entry.neutralOcAlarmSetpoint);
        readBack.integer(o + NeutralOverCurrentWarningThreshold, entry.neutralOcWarningSetpoint);
        readBack.integer(o + GroundOverCurrentThreshold, entry.groundOcSetpoint);
        readBack.integer(o + BreakerHysteresis, entry.hysteresisInterval);
        for (int bit = 0; bit < 7; ++bit)
            readBack.flag(o + eventSettings[bit], (entry.breakerEventEnables >> bit) & 1);
        readBack.option(o + MICICanAddress, entry.bamLocation - '0');
        readBack.option(o + MICIPosition, entry.bamPosition);
        readBack.flag(o + NeutralSwitched, entry.neutralFlags & SfmSubfeedConfig::NeutralSwitched);
    }
}

// Takes a module's own settings from its records but lets the system settings win over them. Where
// a record disagrees with a system setting, the system's value goes into the change list, and
// validating and saving with that list rebuilds the record and commits it.
void ConfigureUnitPresenter::refreshSfmBoards()
{
    for (int b = START_SFM; b <= SFMLAST; ++b) {
        const UnitBoards board = UnitBoards(b);
        const int x = BoardIndex::sfmModule(b);
        // Starts with no setting marked as changed; one list gathers the differences found in the
        // unit and the panel record, so the module is validated and saved once.
        QVariantList changes = RecordFields::noChanges(NumSystemSettings);
        bool refreshed = false;
        bool push = false;

        const auto option = [this](int setting) { return optionIndex(SYSTEM, setting); };
        // Converts a system setting to the whole tenths that the record fields hold, such as 2.5
        // to 25, so that the comparison is between integers.
        const auto inTenths = [this](int setting, bool singleSum) {
            return RecordFields::tenths(double(settingValue(SYSTEM, setting).toFloat()), decimalsRound(setting),
                                        singleSum);
        };
        // Puts the system's value, not the record's, into the list. With asNumber the value is
        // passed on as a double.
        const auto differs = [&](int setting, bool disagrees, bool asNumber) {
            if (!disagrees)
                return;
            const QVariant value = settingValue(SYSTEM, setting);
            changes[setting] = asNumber ? QVariant(value.toDouble()) : value;
            push = true;
        };

        if (m_sfmImage.refreshUnit(x)) {
            const SfmUnitConfig record = m_sfmImage.unit(x);
            applySfmUnitRecord(record, x);
            refreshed = true;
            differs(COVLevel, inTenths(COVLevel, true) != record.meteringUpdatePercent, true);
            // Counts up once per setting whether or not it differs, so the list's order is the bit
            // order: event latching is bit 1 and REPO bit 5. Bit 0 is not compared.
            int bit = 1;
            for (int setting : {EventLatchingEnabled, AutoZeroEnabled, ZeroPhaseGndCurrentEnabled, LEPOEnabled,
                                REPOEnabled})
                differs(setting, option(setting) != ((record.flags >> bit++) & 1), false);
            differs(BreakerSensingForm, option(BreakerSensingForm) != ((record.breakerSensing >> 2) & 3), false);
            differs(EPOInstalled, option(EPOInstalled) != record.epoInstalled, false);
        }
        if (m_sfmImage.refreshCtTable(x)) {
            applySfmCtRecord(m_sfmImage.ctTable(x), x);
            refreshed = true;
            // A refreshed CT table is pushed without a comparison, unlike the unit and panel
            // records, which push only when a system setting disagrees.
            push = true;
        }
        if (m_sfmImage.refreshPanel(x)) {
            const SfmPanelConfig record = m_sfmImage.panel(x);
            applySfmPanelRecord(record, x);
            refreshed = true;
            const UnitBoards master = mainsEventMasterBoard(option(MainsEventMaster));
            // With one particular board as master, the mains alarms of the others are expected to
            // be 0. If SFM 2 is the master, SFM 1 agrees with the system only when its three alarm
            // bits are clear. SYSTEM as master masks nobody.
            const bool masked = master != SYSTEM && master != board;
            const auto alarm = [&](int setting) { return masked ? 0 : option(setting) & 1; };
            // The record holds tenths of a hertz, so 60 Hz is compared as 600.
            differs(Frequency, frequencyFromIndex(option(Frequency)) * 10 != record.nominalFrequency, false);
            differs(FrequencyDeviationThreshold,
                    inTenths(FrequencyDeviationThreshold, false) != record.frequencyDeviation, true);
            differs(MainsVoltageRating, voltageFromIndex(option(MainsVoltageRating)) != record.mainVoltageRating,
                    false);
            differs(OverVoltageAlarmThreshold,
                    settingValue(SYSTEM, OverVoltageAlarmThreshold).toDouble() != record.ovSetpoint, true);
            differs(UnderVoltageAlarmThreshold,
                    settingValue(SYSTEM, UnderVoltageAlarmThreshold).toDouble() != record.uvSetpoint, true);
            differs(OverVoltageAlarmEnabled, alarm(OverVoltageAlarmEnabled) != (record.panelEventEnables & 1), false);
            differs(UnderVoltageAlarmEnabled,
                    alarm(UnderVoltageAlarmEnabled) != ((record.panelEventEnables >> 1) & 1), false);
            differs(FrequencyDeviationAlarmEnabled,
                    alarm(FrequencyDeviationAlarmEnabled) != ((record.panelEventEnables >> 2) & 1), false);
        }
        if (push) {
            // Validation has to come first, since it builds the records that saveComplete() then
            // commits.
            validate(board, changes, false, false);
            saveComplete(board, false);
            Q_EMIT panelConfigUpdateComplete(board);
        }
        // Announced even when nothing was pushed, because applying a record may have changed what
        // the selected board shows.
        if (refreshed && selectedBoard() == board)
            Q_EMIT selectedItemChanged();
    }
}

} // namespace App

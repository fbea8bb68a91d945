// A subfeed module in its records: unit, CT table and panel, built from the
// settings with the pending values applied, with the logical number checks
// of subfeeds and subfeed panelboards.

#include "configureunitpresenter.h"

#include "recordfields_p.h"
#include <unittext.h>

#include <isettings.h>

namespace App {

namespace {

using RecordFields::subfeedCtOffset;

// The leading blank line sets each clash apart from text already appended for the board. `other`
// is the name of the entry that holds the number, `own` that of the entry being checked. All three
// values go into one arg() call, so a name that itself contains "%1" is not substituted again.
QString duplicateMessage(int id, const QString &other, const QString &own)
{
    return unitConfigText("\n\nDuplicate Logical ID Found: %1\n\t%2\n\t%3").arg(QString::number(id), other, own);
}

} // namespace

// Rebuilds only those of the three records that a pending value touches, in the order unit, CT
// table, panel. The result turns false only for a duplicate logical number or a panel that
// validatePanel rejects. Both are decided last, so a false return leaves the panel unstored while
// a changed unit or CT table has already been written to m_sfmImage.
bool ConfigureUnitPresenter::validateSfmBoard(UnitBoards board, const QVariantList &changedVals, bool import,
                                              bool forceAll)
{
    using namespace RecordFields;
    const int module = BoardIndex::sfmModule(board);
    bool result = true;

    if (forceAll) {
        m_sfmUnitChanged = true;
        m_sfmCtChanged = true;
        m_sfmPanelChanged = true;
    } else {
        // The flags are members and keep the answer of the previous call, so they are cleared
        // before the scan.
        m_sfmUnitChanged = false;
        m_sfmCtChanged = false;
        m_sfmPanelChanged = false;
        // The index into changedVals is the setting number, and an invalid QVariant means that
        // setting has no pending change. The scan stops early once all three flags are set.
        for (int i = 0; i < changedVals.size() && !(m_sfmUnitChanged && m_sfmCtChanged && m_sfmPanelChanged);
             ++i) {
            if (!changedVals.at(i).isValid())
                continue;
            // Tested ahead of the ranges, because Enabled must mark two records and a range
            // further down would mark just one.
            if (i == Enabled) {
                m_sfmUnitChanged = true;
                m_sfmPanelChanged = true;
            } else if (i <= REPOEnabled || i == StartSFMUnitConfig) {
                m_sfmUnitChanged = true;
            } else if ((i >= MainsEventMaster && i < CTCrossConfig) || (i >= PanelInstalled && i < EndPanelBoardConfigs)) {
                m_sfmPanelChanged = true;
            } else if (i > StartPBMCtMainsConfig && i < StartSubfeedMainsConfig) {
                // Both bounds are exclusive here and in the next range, so an index equal to
                // StartSubfeedMainsConfig matches neither of the two.
                m_sfmCtChanged = true;
            } else if (i > StartSubfeedMainsConfig && i < EndSubfeedConfig) {
                m_sfmPanelChanged = true;
            }
        }
    }

    const Effective effective(*this, board, changedVals);

    if (m_sfmUnitChanged) {
        SfmUnitConfig unit;
        setText(unit.unitName, QStringLiteral("MORVAST SFM "));
        // Bit 0 stays clear; the five flags take bits 1 to 5. With event latching and REPO on and
        // the rest off, the word is 2 | 32 = 34.
        unit.flags = quint16(effective.systemFlag(EventLatchingEnabled) << 1
                             | effective.systemFlag(AutoZeroEnabled) << 2
                             | effective.systemFlag(ZeroPhaseGndCurrentEnabled) << 3
                             | effective.systemFlag(LEPOEnabled) << 4 | effective.systemFlag(REPOEnabled) << 5);
        unit.meteringUpdatePercent =
                tenths(double(effective.system(COVLevel).toFloat()), decimalsRound(COVLevel), true);
        // Bits 0 and 1 hold the two sensing flags, bits 2 and 3 the form. The mask keeps a larger
        // option from spilling into higher bits. Auxiliary sensing on, bell off and form 2 give 1
        // | 2 << 2 = 9.
        unit.breakerSensing = quint16(effective.flag(BreakerAuxSensing) | effective.flag(BreakerBellSensing) << 1
                                      | (effective.systemOption(BreakerSensingForm) & 3) << 2);
        unit.epoInstalled = quint16(effective.systemOption(EPOInstalled));
        QString message;
        // Findings on the unit become text only: the record is stored either way and `result` is
        // untouched. The CT table below is handled the same way.
        m_sfmImage.validateUnit(unit, message);
        m_sfmImage.setUnit(unit, module);
        appendValidationText(board, message);
    }

    if (m_sfmCtChanged) {
        // The refresh has to come before the read, since `table` is a local copy taken at that
        // moment. The edits in the loop reach the image only through setCtTable.
        m_sfmImage.refreshCtTable(module);
        SfmCtConfig table = m_sfmImage.ctTable(module);
        for (int e = 0; e < SfmCtConfig::NumCts; ++e)
            ctConfigFromSettings(board, subfeedCtOffset(e), changedVals, table.cts[e]);
        QString message;
        m_sfmImage.validateCtTable(table, message);
        m_sfmImage.setCtTable(table, module);
        appendValidationText(board, message);
    }

    if (!m_sfmPanelChanged)
        return result;

    // The panel starts from an empty record, not from the one in the image, so even a single
    // changed setting rebuilds every field. A field not assigned below keeps its SfmPanelConfig
    // default.
    SfmPanelConfig panel;
    setText(panel.panelName, effective.text(BoardName));
    panel.panelSize = effective.field<quint16>(NumPanelBoardPoles);
    panel.mainVoltageRating = quint16(voltageFromIndex(effective.systemOption(MainsVoltageRating)));
    panel.ovSetpoint = effective.systemField<quint16>(OverVoltageAlarmThreshold);
    panel.uvSetpoint = effective.systemField<quint16>(UnderVoltageAlarmThreshold);
    // Stored in tenths, so 60 becomes 600.
    panel.nominalFrequency = quint16(frequencyFromIndex(effective.systemOption(Frequency)) * 10);
    panel.frequencyDeviation = tenths(double(effective.system(FrequencyDeviationThreshold).toFloat()),
                                      decimalsRound(FrequencyDeviationThreshold), false);
    const UnitBoards master = mainsEventMasterBoard(effective.systemOption(MainsEventMaster));
    // When another board is the mains event master, the enables keep their default from the fresh
    // record. Otherwise bits 0, 1 and 2 stand for over voltage, under voltage and frequency
    // deviation; all three on give 7.
    if (master == SYSTEM || master == board) {
        panel.panelEventEnables = quint16(effective.systemFlag(OverVoltageAlarmEnabled)
                                          | effective.systemFlag(UnderVoltageAlarmEnabled) << 1
                                          | effective.systemFlag(FrequencyDeviationAlarmEnabled) << 2);
    }

    // Takes a complete setting number, whereas `poles` and `events` take the offset of a breaker
    // and add the individual settings themselves.
    const auto ct = [&](int setting) {
        return quint8(ctIndexFromValue(board, setting, effective.value(setting)));
    };
    const auto poles = [&](int offset) {
        return quint8(nibble(effective.value(offset + BreakerNumPoles))
                      | nibble(effective.value(offset + BreakerPlacement)) << BreakerPoles::PlacementShift);
    };
    const auto events = [&](int offset) {
        quint16 enables = 0;
        int bit = 0;
        // The position in this list is the bit number in the record, so reordering or inserting an
        // entry changes the meaning of the stored word. `bit` advances for cleared flags too: over
        // current fault (bit 0) and trip (bit 4) alone give 1 + 16 = 17.
        for (int base : {OverCurrentFaultEnabled, OverCurrentWarningEnabled, NeutralOverCurrentFaultEnabled,
                         GroundOverCurrentFaultEnabled, TripEnabled, AccessoryFailAlarmEnabled,
                         NeutralOverCurrentWarningEnabled})
            enables |= quint16(effective.flag(offset + base) << bit++);
        return enables;
    };

    // Slot 0 is the main breaker; the subfeeds use slots 1 to NumSubfeeds.
    const int m = getBreakerSettingOffset(board, 0);
    MainBreakerConfig &mains = panel.mainBreaker;
    setText(mains.name, effective.text(m + BreakerLabel));
    mains.breakerRatings = effective.field<quint16>(m + BreakerRating);
    // Also decides further down which logical number check applies: 0 means a plain module, any
    // other value a subfeed panelboard.
    mains.position = quint8(effective.option(m + BreakerEnabled));
    mains.poles = poles(m);
    mains.xPhaseCtIndex = ct(m + BreakerCT1);
    mains.yPhaseCtIndex = ct(m + BreakerCT2);
    mains.zPhaseCtIndex = ct(m + BreakerCT3);
    mains.nPhaseCtIndex = ct(m + NeutralCT);
    mains.g1PhaseCtIndex = ct(m + Ground1CT);
    mains.g2PhaseCtIndex = ct(m + Ground2CT);
    mains.phaseOcAlarmSetpoint = effective.field<quint16>(m + PhaseOverCurrentFaultThreshold);
    mains.phaseOcWarnSetpoint = effective.field<quint16>(m + PhaseOverCurrentWarningThreshold);
    mains.neutOcAlarmSetpoint = effective.field<quint16>(m + NeutralOverCurrentFaultThreshold);
    mains.neutOcWarningSetpoint = effective.field<quint16>(m + NeutralOverCurrentWarningThreshold);
    mains.groundOcSetpoint = effective.field<quint16>(m + GroundOverCurrentThreshold);
    mains.hysteresisInterval = effective.field<quint16>(m + BreakerHysteresis);
    mains.phaseCurrentMultiplier = multiplier(mains.breakerRatings);
    // The neutral is scaled for 175 % of the breaker rating, rounded to the nearest integer by
    // adding 0.5 before the cast: 225 gives 393.75 and so 394. breakerRatings must be filled in
    // before both multipliers.
    mains.neutralCurrentMultiplier = multiplier(int(float(mains.breakerRatings) * 1.75f + 0.5f));
    mains.mainEventEnables = events(m);
    // Stored as a character, not a number: option 3 becomes '3'.
    mains.bamLocation = quint8('0' + effective.option(m + MICICanAddress));
    mains.bamPosition = quint8(effective.option(m + MICIPosition));
    mains.neutralFlags = quint8(effective.flag(m + NeutralSwitched));

    int count = 0;
    for (int slot = 1; slot <= SfmPanelConfig::NumSubfeeds; ++slot) {
        const int offset = getBreakerSettingOffset(board, slot);
        if (effective.option(offset + BreakerEnabled) == 0)
            continue;
        // Enabled subfeeds are packed without gaps, so the array index is not the slot: with slots
        // 1 and 3 enabled they land in entries 0 and 1. `count` grows at most once per slot and
        // cannot pass NumSubfeeds.
        SfmSubfeedConfig &entry = panel.subfeeds[count++];
        setText(entry.name, effective.text(offset + BreakerLabel));
        entry.breakerRating = effective.field<quint16>(offset + BreakerRating);
        entry.slotNumber = effective.field<quint8>(offset + BreakerSlot);
        entry.poles = poles(offset);
        entry.position1CtIndex = ct(offset + BreakerCT1);
        entry.position2CtIndex = ct(offset + BreakerCT2);
        entry.position3CtIndex = ct(offset + BreakerCT3);
        entry.nPhaseCtIndex = ct(offset + NeutralCT);
        entry.gPhaseCtIndex = ct(offset + Ground1CT);
        entry.ocAlarmSetpoint = effective.field<quint16>(offset + PhaseOverCurrentFaultThreshold);
        entry.ocWarningSetpoint = effective.field<quint16>(offset + PhaseOverCurrentWarningThreshold);
        entry.neutralOcAlarmSetpoint = effective.field<quint16>(offset + NeutralOverCurrentFaultThreshold);
        entry.neutralOcWarningSetpoint = effective.field<quint16>(offset + NeutralOverCurrentWarningThreshold);
        entry.groundOcSetpoint = effective.field<quint16>(offset + GroundOverCurrentThreshold);
        entry.hysteresisInterval = effective.field<quint16>(offset + BreakerHysteresis);
        entry.phaseCurrentMultiplier = multiplier(entry.breakerRating);
        entry.neutralCurrentMultiplier = multiplier(neutralRating(entry.breakerRating));
        entry.breakerEventEnables = events(offset);
        entry.bamLocation = quint8('0' + effective.option(offset + MICICanAddress));
        entry.bamPosition = quint8(effective.option(offset + MICIPosition));
        entry.neutralFlags = quint8(effective.flag(offset + NeutralSwitched));
    }
    panel.subfeedCount = quint16(count);

    // Logical numbers: subfeeds of plain modules are numbered across those
    // modules, subfeed panelboards among themselves. The first clash ends
    // the check.
    if (mains.position == 0) {
        if (effective.option(Enabled) != 0) {
            for (int i = 1; i <= SfmPanelConfig::NumSubfeeds; ++i) {
                const int own = getBreakerSettingOffset(board, i);
                if (effective.option(own + BreakerEnabled) == 0)
                    continue;
                // Only a subfeed whose number, enabling or module state is pending gets checked,
                // so an existing clash between untouched entries does not block an unrelated edit.
                // The main breaker counts as well, since changing it can turn a panelboard into a
                // plain module and bring its subfeeds into this numbering.
                if (!effective.pending(own + BreakerEnabled) && !effective.pending(m + BreakerEnabled)
                    && !effective.pending(Enabled) && !effective.pending(own + LogicalBreakerID))
                    continue;
                const int id = effective.integer(own + LogicalBreakerID);
                for (int b = START_SFM; b <= SFMLAST; ++b) {
                    const UnitBoards other = UnitBoards(b);
                    // The module itself passes this filter unconditionally, so two of its own
                    // subfeeds are compared with each other as well.
                    if (other != board && (!isBoardEnabled(other) || isPanelBoard(other)))
                        continue;
                    for (int j = 1; j <= SfmPanelConfig::NumSubfeeds; ++j) {
                        if (other == board && j == i)
                            continue;
                        const int offset = getBreakerSettingOffset(other, j);
                        // Pending values exist for this board alone; other modules are read
                        // through the presenter's settings.
                        const bool enabled = other == board ? effective.option(offset + BreakerEnabled) != 0
                                                            : optionIndex(other, offset + BreakerEnabled) != 0;
                        if (!enabled)
                            continue;
                        // toInt yields 0 for a value that is no number, so such an entry on
                        // another module counts as number 0.
                        const int otherId = other == board ? effective.integer(offset + LogicalBreakerID)
                                                           : settingValue(other, offset + LogicalBreakerID).toInt();
                        if (otherId != id)
                            continue;
                        appendValidationText(board, duplicateMessage(id,
                                                                     settingValue(other, offset + BreakerLabel).toString(),
                                                                     effective.text(own + BreakerLabel)));
                        return false;
                    }
                }
            }
        }
    } else if ((effective.pending(m + LogicalBreakerID) || effective.pending(Enabled))
               && effective.option(Enabled) != 0 && effective.option(m + BreakerEnabled) != 0) {
        // A subfeed panelboard carries its logical number in the settings of its main breaker.
        const int id = effective.integer(m + LogicalBreakerID);
        for (int b = START_SFM; b <= SFMLAST; ++b) {
            const UnitBoards other = UnitBoards(b);
            // `m` was computed for this board and is reused for the others, which relies on the
            // main breaker settings having the same offset on every module in the range.
            if (other == board || !isBoardEnabled(other) || !isPanelBoard(other)
                || settingValue(other, m + LogicalBreakerID).toInt() != id)
                continue;
            appendValidationText(board, duplicateMessage(id, settingValue(other, BoardName).toString(),
                                                         QString::fromUtf8(recordText(panel.panelName))));
            return false;
        }
    }

    QString message;
    // The panel is stored only when validation accepts it. The message is appended in both cases,
    // so remarks on an accepted panel are shown too.
    if (m_sfmImage.validatePanel(panel, module, import, message))
        m_sfmImage.setPanel(panel, module);
    else
        result = false;
    appendValidationText(board, message);
    return result;
}

} // namespace App

// The inputs and transformers in their records: XFM 1's unit record also
// carries both input boards, and every unit record a copy of the system's
// settings.

#include "configureunitpresenter.h"

#include "recordfields_p.h"
#include <unittext.h>

#include <isettings.h>

namespace App {

namespace {

// Finds where the settings of CT n begin. Writing and reading the CT table both go through this
// offset, which keeps entry n tied to the same settings in both directions.
constexpr int xfmCtOffset(int n)
{
    return ConfigureUnitPresenter::ctOffset(ConfigureUnitPresenter::StartXFMCtMainsConfig, n);
}

// These bounds sort a changed setting into the unit record or the CT table. The CT range leaves
// out its start and end markers, which hold no setting of their own.
constexpr int XfmUnitLastSetting = ConfigureUnitPresenter::XfmrInputUVShutdownDelay;
constexpr int XfmCtFirstSetting = ConfigureUnitPresenter::StartXFMCtMainsConfig + 1;
constexpr int XfmCtLastSetting = ConfigureUnitPresenter::EndXFMCtConfig - 1;

} // namespace

// Rebuilds the records touched by a change on board b and puts them into m_xfmImage. changedVals
// is indexed by setting number, and an invalid entry means that the setting has not changed.
// Messages from the image's validation are appended for the user but do not affect the result;
// only Input 2 enabled without Input 1 returns false.
bool ConfigureUnitPresenter::validateXfmBoard(UnitBoards b, const QVariantList &changedVals, bool forceAll)
{
    using namespace RecordFields;
    // The inputs have no record of their own here, so a change to either one rebuilds that of XFM
    // 1, with x = 0. A transformer board keeps its own place: START_XFM + 1 gives x = 1.
    const UnitBoards t = BoardIndex::isInput(b) ? START_XFM : b;
    const int x = t - START_XFM;

    // The two flags are members and keep their values after the return, so each call sets both
    // afresh.
    if (forceAll) {
        m_xfmUnitChanged = true;
        m_xfmCtChanged = true;
    } else {
        m_xfmUnitChanged = false;
        m_xfmCtChanged = false;
        // With nothing pending, both flags stay false and the image is left as it was.
        if (changedVals.isEmpty())
            return true;
        // Stops as soon as both flags are set, since further entries could not change the outcome.
        for (int i = 0; i < changedVals.size() && !(m_xfmUnitChanged && m_xfmCtChanged); ++i) {
            if (!changedVals.at(i).isValid())
                continue;
            // The index i is the setting number. A number past the unit settings but outside the
            // CT range sets neither flag, so a change there alone rebuilds nothing.
            if (i <= XfmUnitLastSetting)
                m_xfmUnitChanged = true;
            else if (i >= XfmCtFirstSetting && i <= XfmCtLastSetting)
                m_xfmCtChanged = true;
        }
    }

    bool result = true;
    // Lays the pending values over the stored ones, so the records show the settings as they would
    // be after the change.
    const Effective effective(*this, b, changedVals);
    // Which board's pending values a field takes: every board's, or only
    // those of the board named.
    const bool any = true;
    // changedVals carries setting numbers but no board, and both inputs use the same numbers.
    // These flags keep an edit of Input 1's over-voltage threshold from also landing in Input 2's
    // field.
    const bool input1 = b == INPUT_1;
    const bool input2 = b == INPUT_2;
    const bool output = b == START_XFM;
    // False when b is an input, because t then names XFM 1 instead. A pending THD threshold of
    // Input 1 thus goes into input1VOverThdThreshold and not into the transformer's
    // outputVOverThdThreshold.
    const bool transformer = b == t;
    const auto bit = [&](UnitBoards source, int setting, bool consult) {
        return effective.flag(source, setting, consult) != 0;
    };
    const auto u16 = [&](UnitBoards source, int setting, bool consult) {
        return effective.field<quint16>(source, setting, consult);
    };
    // The record holds such values as whole tenths, so 0.5 is written as 5. applyXfmUnitRecord()
    // divides by ten to get the setting back.
    const auto inTenths = [&](UnitBoards source, int setting, bool consult, bool singleSum) {
        return tenths(double(effective.value(source, setting, consult).toFloat()), decimalsRound(setting),
                      singleSum);
    };

    // The record is filled completely even if a single setting changed, because setUnit() below
    // takes it as a whole.
    if (m_xfmUnitChanged) {
        XfmUnitConfig record;
        setText(record.unitName, QStringLiteral("MORVAST XFM "));

        // Kept for two uses: the dual input flag here and the check of the input combination after
        // the record is stored.
        const int enabled1 = effective.option(INPUT_1, Enabled, input1);
        const int enabled2 = effective.option(INPUT_2, Enabled, input2);
        quint16 flags = 0;
        if (bit(SYSTEM, EventLatchingEnabled, any))
            flags |= XfmUnitConfig::EventLatchingEnable;
        if (bit(SYSTEM, AutoZeroEnabled, any))
            flags |= XfmUnitConfig::AutoZeroEnable;
        if (bit(SYSTEM, ZeroPhaseGndCurrentEnabled, any))
            flags |= XfmUnitConfig::ZeroPhaseSeqEnable;
        // One flag stands for the pair, so it does not tell which input is on when only one is.
        // applyXfmUnitRecord() has to allow for that when it restores the enables.
        if (enabled1 != 0 && enabled2 != 0)
            flags |= XfmUnitConfig::DualInputEnable;
        if (bit(t, XfmrInstalled, any))
            flags |= XfmUnitConfig::XfmrInstalled;
        record.flags = flags;
        record.meteringUpdatePercent = inTenths(SYSTEM, COVLevel, any, true);

        // The mask keeps the form within two bits, so an option outside 0 to 3 cannot spill into
        // the neighbouring flags. Both inputs get the same form, as it is a system setting.
        const int form = effective.option(SYSTEM, BreakerSensingForm) & 3;
        // Input 1 uses the low bits and Input 2 the same layout four bits higher. With flags of 1,
        // aux and bell on Input 1 give 1 | 2 = 3, and aux on Input 2 adds 16.
        record.breakerBits = quint8(effective.flag(INPUT_1, BreakerAuxSensing, input1)
                                    | effective.flag(INPUT_1, BreakerBellSensing, input1) << 1
                                    | form << XfmUnitConfig::Input1BreakerFormShift
                                    | effective.flag(INPUT_2, BreakerAuxSensing, input2) << 4
                                    | effective.flag(INPUT_2, BreakerBellSensing, input2) << 5
                                    | form << XfmUnitConfig::Input2BreakerFormShift);
        // Both inputs are written whichever board is being edited; the one not edited contributes
        // its stored values, so its part of the record is not blanked.
        record.input1UvShutdownLevel = u16(INPUT_1, XfmrInputUVShutdownLevel, input1);
        record.input1UvShutdownDelay = u16(INPUT_1, XfmrInputUVShutdownDelay, input1);
        record.input2UvShutdownLevel = u16(INPUT_2, XfmrInputUVShutdownLevel, input2);
        record.input2UvShutdownDelay = u16(INPUT_2, XfmrInputUVShutdownDelay, input2);
        // The system keeps these ratings as option indexes, while the record carries the voltage
        // that the index stands for.
        record.mainInputVoltageRating = quint16(voltageFromIndex(effective.option(SYSTEM, MainsInputVoltageRating)));
        record.mainOutputVoltageRating = quint16(voltageFromIndex(effective.option(SYSTEM, MainsVoltageRating)));
        record.mainPowerRating = u16(t, XfmrOutputPowerRating, any);
        record.mainCurrentRating = u16(t, XfmrOutputCurrentRating, any);
        // Frequency goes out in tenths: 60 becomes 600.
        record.nominalFrequency = quint16(frequencyFromIndex(effective.option(SYSTEM, Frequency)) * 10);
        record.input1OvSetpoint = u16(INPUT_1, OverVoltageAlarmThreshold, input1);
        record.input1UvSetpoint = u16(INPUT_1, UnderVoltageAlarmThreshold, input1);
        record.input1FreqDeviationSetpoint = inTenths(INPUT_1, FrequencyDeviationThreshold, input1, false);
        record.input1VOverThdThreshold = u16(INPUT_1, XfmrVoltageOverTHDThreshhold, input1);
        record.input2OvSetpoint = u16(INPUT_2, OverVoltageAlarmThreshold, input2);
        record.input2UvSetpoint = u16(INPUT_2, UnderVoltageAlarmThreshold, input2);
        record.input2FreqDeviationSetpoint = inTenths(INPUT_2, FrequencyDeviationThreshold, input2, false);
        record.input2VOverThdThreshold = u16(INPUT_2, XfmrVoltageOverTHDThreshhold, input2);
        // These three limits are the system's, copied into the transformer's record, whereas the
        // overcurrent limits below are the transformer's own. applyXfmUnitRecord() therefore does
        // not read these three back.
        record.outputOvSetpoint = u16(SYSTEM, OverVoltageAlarmThreshold, output);
        record.outputUvSetpoint = u16(SYSTEM, UnderVoltageAlarmThreshold, output);
        record.outputFreqDeviationSetpoint = inTenths(SYSTEM, FrequencyDeviationThreshold, output, false);
        record.phaseOcAlarmSetpoint = u16(t, PhaseOverCurrentFaultThreshold, any);
        record.phaseOcWarningSetpoint = u16(t, PhaseOverCurrentWarningThreshold, any);
        record.neutralOcAlarmSetpoint = u16(t, NeutralOverCurrentFaultThreshold, any);
        record.neutralOcWarningSetpoint = u16(t, NeutralOverCurrentWarningThreshold, any);
        record.groundOcSetpoint = u16(t, GroundOverCurrentThreshold, any);
        // The transformer's own threshold, so that reading the record back
        // keeps it.
        record.outputVOverThdThreshold = u16(t, XfmrVoltageOverTHDThreshhold, transformer);
        record.hysteresisInterval = u16(t, BreakerHysteresis, any);
        record.epoInstalled = quint16(effective.option(SYSTEM, EPOInstalled));
        // Both multipliers derive from mainCurrentRating, so that field must be filled before this
        // point. The neutral one first converts the main rating to the neutral's.
        record.phaseCurrentMultiplier = multiplier(record.mainCurrentRating);
        record.neutralCurrentMultiplier = multiplier(neutralRating(record.mainCurrentRating));

        // The output alarms belong to the mains event master alone.
        const UnitBoards master = mainsEventMasterBoard(effective.option(SYSTEM, MainsEventMaster));
        // With SYSTEM as master no transformer is masked. With XFM 2 as master, the record of XFM
        // 1 gets its three output enables cleared, while its setpoints above stay filled in.
        const bool masked = master != SYSTEM && master != t;
        record.setEventEnabled(XfmUnitConfig::OutputOvEnable, !masked && bit(SYSTEM, OverVoltageAlarmEnabled, output));
        record.setEventEnabled(XfmUnitConfig::OutputUvEnable, !masked && bit(SYSTEM, UnderVoltageAlarmEnabled, output));
        record.setEventEnabled(XfmUnitConfig::OutputFreqDevEnable,
                               !masked && bit(SYSTEM, FrequencyDeviationAlarmEnabled, output));
        // The transformer's own events are not masked: each unit reports its overcurrent and
        // temperature whichever board is the event master.
        record.setEventEnabled(XfmUnitConfig::PhaseOcAlarmEnable, bit(t, OverCurrentFaultEnabled, any));
        record.setEventEnabled(XfmUnitConfig::PhaseOcWarningEnable, bit(t, OverCurrentWarningEnabled, any));
        record.setEventEnabled(XfmUnitConfig::NeutralOcAlarmEnable, bit(t, NeutralOverCurrentFaultEnabled, any));
        record.setEventEnabled(XfmUnitConfig::GroundOcEnable, bit(t, GroundOverCurrentFaultEnabled, any));
        record.setEventEnabled(XfmUnitConfig::XfmrHighTempAlarmEnable, bit(t, XfmrHighTempFaultEnabled, any));
        record.setEventEnabled(XfmUnitConfig::XfmrOverTempWarningEnable, bit(t, XfmrHighTempWarningEnabled, any));
        record.setEventEnabled(XfmUnitConfig::XfmrTempSensorFailEnable, bit(t, XfmrTempSensorFailEnabled, any));
        record.setEventEnabled(XfmUnitConfig::LepoEnable, bit(SYSTEM, LEPOEnabled, any));
        record.setEventEnabled(XfmUnitConfig::RepoEnable, bit(SYSTEM, REPOEnabled, any));
        const struct
        {
            UnitBoards board;
            bool consult;
            int first; // the input's OV enable bit; the other five follow it
        } inputs[] = {{INPUT_1, input1, XfmUnitConfig::Input1OvEnable},
                      {INPUT_2, input2, XfmUnitConfig::Input2OvEnable}};
        // The settings are listed in the order of the record's bits, with n stepping along: the
        // fourth, XfmrInvalidPhaseRotationEnabled, lands on Input1OvEnable + 3. inputAlarms in
        // applyXfmUnitRecord() repeats this order, so a change to one list needs the same change
        // in the other.
        for (const auto &input : inputs) {
            int n = input.first;
            for (int setting : {OverVoltageAlarmEnabled, UnderVoltageAlarmEnabled, FrequencyDeviationAlarmEnabled,
                                XfmrInvalidPhaseRotationEnabled, XfmrPhaseLossEnabled, XfmrVoltageOverTHDEnabled})
                record.setEventEnabled(n++, bit(input.board, setting, input.consult));
        }
        record.setEventEnabled(XfmUnitConfig::NeutralOcWarnEnable, bit(t, NeutralOverCurrentWarningEnabled, any));

        // Trip and accessory failure are not among the numbered events; both inputs share this
        // separate word for them.
        quint16 inputEnables = 0;
        if (bit(INPUT_1, TripEnabled, input1))
            inputEnables |= XfmUnitConfig::Input1TripEnable;
        if (bit(INPUT_1, AccessoryFailAlarmEnabled, input1))
            inputEnables |= XfmUnitConfig::Input1AccessoryFailEnable;
        if (bit(INPUT_2, TripEnabled, input2))
            inputEnables |= XfmUnitConfig::Input2TripEnable;
        if (bit(INPUT_2, AccessoryFailAlarmEnabled, input2))
            inputEnables |= XfmUnitConfig::Input2AccessoryFailEnable;
        record.inputEnables = inputEnables;
        record.neutralFlags = bit(t, NeutralSwitched, any) ? XfmUnitConfig::MainNeutralSwitched : 0;

        QString message;
        // The record goes into the image whatever the validation says. Messages are filed under b,
        // the board being edited, which for an input differs from the board t whose record was
        // built.
        m_xfmImage.validateUnit(record, message);
        m_xfmImage.setUnit(record, x);
        appendValidationText(b, message);
        // Checked only when the unit record is rebuilt, so a change to CT settings alone does not
        // report it. By now the image already holds the record, and the false result is left for
        // the caller to act on.
        if (enabled2 != 0 && enabled1 == 0) {
            appendValidationText(b, unitConfigText("\n\n1.  Input 1 must be enabled if Input 2 is enabled"));
            result = false;
        }
    }

    if (m_xfmCtChanged) {
        // The refresh must come before the copy is taken, so that anything ctConfigFromSettings()
        // leaves alone in an entry keeps its refreshed value.
        m_xfmImage.refreshCtTable(x);
        XfmCtConfig table = m_xfmImage.ctTable(x);
        // The CTs belong to the transformer, so t is passed rather than b.
        for (int n = 0; n < XfmCtConfig::NumCts; ++n)
            ctConfigFromSettings(t, xfmCtOffset(n), changedVals, table.cts[n]);
        QString message;
        // As with the unit record, the table is stored even if there is a message, and the result
        // stays unchanged.
        m_xfmImage.validateCtTable(table, message);
        m_xfmImage.setCtTable(table, x);
        appendValidationText(b, message);
    }
    return result;
}

// Takes a unit record back into the settings of the inputs and of one transformer, writing only
// what differs from the store. The system's settings in the record, such as the voltage ratings,
// the output limits and the EPO enables, are only copies and are not written back.
void ConfigureUnitPresenter::applyXfmUnitRecord(const XfmUnitConfig &record, int xfmIndex)
{
    // An index outside the image would name a board that is no transformer, so nothing is written
    // for it.
    if (xfmIndex < 0 || xfmIndex >= XfmConfigImage::NumModules)
        return;
    const UnitBoards t = UnitBoards(START_XFM + xfmIndex);

    // Straight into the store: a record read back starts no follow-ups.
    const auto store = [this](UnitBoards board, int setting, const QVariant &value) {
        m_settings.setValue(settingGroup(board, setting), settingKey(setting), value);
    };
    // Compares option numbers and not texts, then stores the setting's own wording for option 1 or
    // 0. A stored option other than these two is replaced in either case.
    const auto bit = [&](UnitBoards board, int setting, bool on) {
        const int option = on ? 1 : 0;
        if (optionIndex(board, setting) != option)
            store(board, setting, valueForOption(board, setting, option));
    };
    // Compares as numbers, so a stored value that already converts to the field is left in the
    // form it has.
    const auto integer = [&](UnitBoards board, int setting, quint16 field) {
        if (RecordFields::wholeNumber(settingValue(board, setting)) != field)
            store(board, setting, int(field));
    };
    // Compares in the record's tenths, so a stored value that rounds to the same field keeps its
    // finer digits. Dividing by 10.0 keeps the fraction: 15 becomes 1.5, where integer division
    // would give 1.
    const auto inTenths = [&](UnitBoards board, int setting, quint16 field) {
        const double stored = double(settingValue(board, setting).toFloat());
        if (RecordFields::tenths(stored, decimalsRound(setting), false) != field)
            store(board, setting, field / 10.0);
    };
    const auto event = [&](UnitBoards board, int setting, int n) {
        bit(board, setting, record.eventEnabled(n));
    };

    const bool dual = record.flags & XfmUnitConfig::DualInputEnable;
    const bool bothEnabled = optionIndex(INPUT_1, Enabled) != 0 && optionIndex(INPUT_2, Enabled) != 0;
    // If the flag agrees with the store, the enables stay as they are; a clear flag cannot say
    // which single input is in use. If it differs, a set flag turns both inputs on, and a clear
    // one, met while both are on, keeps Input 1 and turns Input 2 off.
    if (dual != bothEnabled) {
        store(INPUT_1, Enabled, valueForOption(INPUT_1, Enabled, 1));
        store(INPUT_2, Enabled, valueForOption(INPUT_2, Enabled, dual ? 1 : 0));
    }

    // Only the aux and bell bits are taken back. The form bits between them come from the system's
    // BreakerSensingForm and are passed over.
    bit(INPUT_1, BreakerAuxSensing, record.breakerBits & XfmUnitConfig::Input1BreakerAux);
    bit(INPUT_1, BreakerBellSensing, record.breakerBits & XfmUnitConfig::Input1BreakerBell);
    integer(INPUT_1, XfmrInputUVShutdownLevel, record.input1UvShutdownLevel);
    integer(INPUT_1, XfmrInputUVShutdownDelay, record.input1UvShutdownDelay);
    bit(INPUT_2, BreakerAuxSensing, record.breakerBits & XfmUnitConfig::Input2BreakerAux);
    bit(INPUT_2, BreakerBellSensing, record.breakerBits & XfmUnitConfig::Input2BreakerBell);
    integer(INPUT_2, XfmrInputUVShutdownLevel, record.input2UvShutdownLevel);
    integer(INPUT_2, XfmrInputUVShutdownDelay, record.input2UvShutdownDelay);

    integer(INPUT_1, OverVoltageAlarmThreshold, record.input1OvSetpoint);
    integer(INPUT_1, UnderVoltageAlarmThreshold, record.input1UvSetpoint);
    // The frequency deviations are the fields read back in tenths; the other numbers here are
    // whole.
    inTenths(INPUT_1, FrequencyDeviationThreshold, record.input1FreqDeviationSetpoint);
    integer(INPUT_1, XfmrVoltageOverTHDThreshhold, record.input1VOverThdThreshold);
    integer(INPUT_2, OverVoltageAlarmThreshold, record.input2OvSetpoint);
    integer(INPUT_2, UnderVoltageAlarmThreshold, record.input2UvSetpoint);
    inTenths(INPUT_2, FrequencyDeviationThreshold, record.input2FreqDeviationSetpoint);
    integer(INPUT_2, XfmrVoltageOverTHDThreshhold, record.input2VOverThdThreshold);

    // From here on the values belong to transformer t, apart from the input alarms and input
    // enables further down.
    bit(t, XfmrInstalled, record.flags & XfmUnitConfig::XfmrInstalled);
    integer(t, XfmrOutputPowerRating, record.mainPowerRating);
    integer(t, XfmrOutputCurrentRating, record.mainCurrentRating);
    integer(t, PhaseOverCurrentFaultThreshold, record.phaseOcAlarmSetpoint);
    integer(t, PhaseOverCurrentWarningThreshold, record.phaseOcWarningSetpoint);
    integer(t, NeutralOverCurrentFaultThreshold, record.neutralOcAlarmSetpoint);
    integer(t, NeutralOverCurrentWarningThreshold, record.neutralOcWarningSetpoint);
    integer(t, GroundOverCurrentThreshold, record.groundOcSetpoint);
    // Unlike the other output limits this one was written from the transformer's own setting, so
    // it can be restored to t.
    integer(t, XfmrVoltageOverTHDThreshhold, record.outputVOverThdThreshold);
    integer(t, BreakerHysteresis, record.hysteresisInterval);

    event(t, OverCurrentFaultEnabled, XfmUnitConfig::PhaseOcAlarmEnable);
    event(t, OverCurrentWarningEnabled, XfmUnitConfig::PhaseOcWarningEnable);
    event(t, NeutralOverCurrentFaultEnabled, XfmUnitConfig::NeutralOcAlarmEnable);
    event(t, GroundOverCurrentFaultEnabled, XfmUnitConfig::GroundOcEnable);
    event(t, XfmrHighTempFaultEnabled, XfmUnitConfig::XfmrHighTempAlarmEnable);
    event(t, XfmrHighTempWarningEnabled, XfmUnitConfig::XfmrOverTempWarningEnable);
    event(t, XfmrTempSensorFailEnabled, XfmUnitConfig::XfmrTempSensorFailEnable);
    // Must match the order in which validateXfmBoard() numbers the bits, because each alarm is
    // found by its position after the input's first bit.
    const int inputAlarms[] = {OverVoltageAlarmEnabled, UnderVoltageAlarmEnabled, FrequencyDeviationAlarmEnabled,
                               XfmrInvalidPhaseRotationEnabled, XfmrPhaseLossEnabled, XfmrVoltageOverTHDEnabled};
    for (int i = 0; i < 6; ++i)
        event(INPUT_1, inputAlarms[i], XfmUnitConfig::Input1OvEnable + i);
    event(t, NeutralOverCurrentWarningEnabled, XfmUnitConfig::NeutralOcWarnEnable);
    // The same list serves Input 2 from its own first bit; the last step, i = 5, reads
    // XfmrVoltageOverTHDEnabled from Input2OvEnable + 5.
    for (int i = 0; i < 6; ++i)
        event(INPUT_2, inputAlarms[i], XfmUnitConfig::Input2OvEnable + i);

    // These come from the separate word of input enables, so they are tested by mask and not by
    // event number.
    bit(INPUT_1, TripEnabled, record.inputEnables & XfmUnitConfig::Input1TripEnable);
    bit(INPUT_1, AccessoryFailAlarmEnabled, record.inputEnables & XfmUnitConfig::Input1AccessoryFailEnable);
    bit(INPUT_2, TripEnabled, record.inputEnables & XfmUnitConfig::Input2TripEnable);
    bit(INPUT_2, AccessoryFailAlarmEnabled, record.inputEnables & XfmUnitConfig::Input2AccessoryFailEnable);
    bit(t, NeutralSwitched, record.neutralFlags & XfmUnitConfig::MainNeutralSwitched);
}

// Hands the table's entries back to the settings of one transformer, the reverse of the CT part of
// validateXfmBoard(). An index outside the image changes nothing.
void ConfigureUnitPresenter::applyXfmCtRecord(const XfmCtConfig &record, int xfmIndex)
{
    if (xfmIndex < 0 || xfmIndex >= XfmConfigImage::NumModules)
        return;
    // n picks both the entry and its block of settings, so each CT returns to the offset it was
    // read from.
    for (int n = 0; n < XfmCtConfig::NumCts; ++n)
        ctConfigToSettings(record.cts[n], xfmCtOffset(n), UnitBoards(START_XFM + xfmIndex));
}

} // namespace App

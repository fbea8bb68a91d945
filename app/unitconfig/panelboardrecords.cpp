// A panel-board module in its records: one unit record per module, one CT
// table for both sides and a panel record per side, built from the settings
// with the pending values applied.

#include "configureunitpresenter.h"

#include "recordfields_p.h"
#include <unittext.h>

#include <isettings.h>

#include <algorithm>

namespace App {

namespace {

using RecordFields::panelCtOffset;

bool remapsCts(int storedPoles, int poles)
{
    return (storedPoles <= PbmPanelConfig::LargePanelPoles) != (poles <= PbmPanelConfig::LargePanelPoles);
}

} // namespace

bool ConfigureUnitPresenter::validatePanelBoard(UnitBoards board, const QVariantList &changedVals, bool import,
                                                bool forceAll)
{
    using namespace RecordFields;
    const int module = BoardIndex::pbmModule(board);
    const int side = BoardIndex::pbmSide(board);
    m_pbmLayoutChanged = false;
    bool result = true;

    if (forceAll) {
        m_pbmUnitChanged = true;
        m_pbmCtChanged = true;
        m_pbmPanelChanged = true;
    } else {
        m_pbmUnitChanged = false;
        m_pbmCtChanged = false;
        m_pbmPanelChanged = false;
        // The whole list is seen, so that a pole count or CT interface change
        // always asks for the CT table of both sides.
        for (int i = 0; i < changedVals.size(); ++i) {
            const QVariant &change = changedVals.at(i);
            if (!change.isValid())
                continue;
            if (i == Enabled) {
                m_pbmUnitChanged = true;
                m_pbmPanelChanged = true;
            } else if (i <= REPOEnabled || i == CTCrossConfig) {
                m_pbmUnitChanged = true;
            } else if (i < CTCrossConfig) {
                m_pbmPanelChanged = true;
            } else if (i >= PanelInstalled && i <= Branch2CtInterface) {
                m_pbmPanelChanged = true;
                if (i == NumPanelBoardPoles
                    && remapsCts(settingValue(board, NumPanelBoardPoles).toInt(), change.toInt()))
                    m_pbmCtRemapPending = true;
                if (i == Branch1CtInterface || i == Branch2CtInterface)
                    m_pbmCtRemapPending = true;
            } else if (i > StartPBMCtMainsConfig && i < EndPBMCtConfig) {
                m_pbmCtChanged = true;
            } else if (i > StartBreakerConfig && i <= EndBreakerConfig) {
                m_pbmPanelChanged = true;
            }
        }
    }

    const Effective effective(*this, board, changedVals);

    if (m_pbmUnitChanged) {
        PbmUnitConfig unit;
        setText(unit.unitName, QStringLiteral("MORVAST PBM "));
        unit.flags = quint16(effective.flag(CTCrossConfig) | effective.systemFlag(EventLatchingEnabled) << 1
                             | effective.systemFlag(AutoZeroEnabled) << 2
                             | effective.systemFlag(ZeroPhaseGndCurrentEnabled) << 3
                             | effective.systemFlag(LEPOEnabled) << 4 | effective.systemFlag(REPOEnabled) << 5);
        unit.meteringUpdatePercent = tenths(effective.system(COVLevel).toDouble(), decimalsRound(COVLevel), true);
        unit.breakerSensing = quint16(effective.flag(BreakerAuxSensing) | effective.flag(BreakerBellSensing) << 1
                                      | (effective.systemOption(BreakerSensingForm) & 3) << 2);
        unit.epoInstalled = quint16(effective.systemOption(EPOInstalled));
        QString message;
        m_pbmImage.validateUnit(unit, message);
        m_pbmImage.setUnit(unit, module);
        appendValidationText(board, message);
    }

    if (m_pbmCtChanged || m_pbmCtRemapping) {
        m_pbmCtChanged = true;
        m_pbmImage.refreshCtTable(module);
        PbmCtConfig table = m_pbmImage.ctTable(module);
        const int first = side == PanelA ? 0 : PanelBCTStart;
        for (int e = 0; e < PbmCtConfig::CtsPerSide; ++e)
            ctConfigFromSettings(board, panelCtOffset(e), changedVals, table.cts[first + e]);
        if (m_pbmCtRemapping) {
            // The A side of a large panel also uses the B side's CTs.
            for (int e = 0; e < PbmCtConfig::CtsPerSide; ++e)
                ctConfigFromSettings(UnitBoards(board + 1), panelCtOffset(e), changedVals,
                                     table.cts[PanelBCTStart + e]);
        }
        QString message;
        m_pbmImage.validateCtTable(table, message);
        m_pbmImage.setCtTable(table, module);
        appendValidationText(board, message);
    }

    if (!m_pbmPanelChanged)
        return result;

    // A layout taken from the pending values (outside an import) leaves the
    // breakers to be cleared on save.
    const auto layout = [&](int setting) {
        if (!import && effective.pending(setting))
            m_pbmLayoutChanged = true;
    };

    PbmPanelConfig panel;
    setText(panel.panelName, effective.text(BoardName));
    panel.panelIsInstalled = quint16(effective.option(PanelInstalled));
    panel.panelLayout = quint16(effective.option(PanelBoardLayout));
    layout(PanelBoardLayout);
    panel.panelSize = effective.field<quint16>(NumPanelBoardPoles);
    layout(NumPanelBoardPoles);
    panel.flags = quint16(effective.systemFlag(FourPoleBreakers) | effective.flag(SelectablePolePhasing) << 1);
    panel.mainInterfaceBoard = quint16(effective.option(MainsCtInterface));
    layout(MainsCtInterface);
    panel.branchInterface1 = quint16(effective.option(Branch1CtInterface));
    layout(Branch1CtInterface);
    panel.branchInterface2 = quint16(effective.option(Branch2CtInterface));
    layout(Branch2CtInterface);
    panel.mainVoltageRating = quint16(voltageFromIndex(effective.systemOption(MainsVoltageRating)));
    panel.overVoltageSetpoint = effective.systemField<quint16>(OverVoltageAlarmThreshold);
    panel.underVoltageSetpoint = effective.systemField<quint16>(UnderVoltageAlarmThreshold);
    panel.nominalFrequency = quint16(frequencyFromIndex(effective.systemOption(Frequency)) * 10);
    panel.freqDeviationSetpoint = tenths(effective.system(FrequencyDeviationThreshold).toDouble(),
                                         decimalsRound(FrequencyDeviationThreshold), false);
    // The mains alarms go to the panels of the mains event master's module.
    const UnitBoards master = mainsEventMasterBoard(effective.systemOption(MainsEventMaster));
    const UnitBoards sideA = side == PanelA ? board : UnitBoards(board - 1);
    if (master == SYSTEM || master == sideA) {
        panel.panelEventEnables = quint16(effective.systemFlag(OverVoltageAlarmEnabled)
                                          | effective.systemFlag(UnderVoltageAlarmEnabled) << 1
                                          | effective.systemFlag(FrequencyDeviationAlarmEnabled) << 2);
    }

    const auto ct = [&](int setting) {
        return quint8(ctIndexFromValue(board, setting, effective.value(setting)));
    };
    MainBreakerConfig &mains = panel.mainBreaker;
    setText(mains.name, effective.text(BreakerLabel));
    mains.breakerRatings = effective.field<quint16>(BreakerRating);
    mains.position = 1;
    mains.poles = quint8(nibble(effective.value(BreakerNumPoles))
                         | nibble(effective.value(BreakerPlacement)) << BreakerPoles::PlacementShift);
    mains.xPhaseCtIndex = ct(BreakerCT1);
    mains.yPhaseCtIndex = ct(BreakerCT2);
    mains.zPhaseCtIndex = ct(BreakerCT3);
    mains.nPhaseCtIndex = ct(NeutralCT);
    mains.g1PhaseCtIndex = ct(Ground1CT);
    mains.g2PhaseCtIndex = ct(Ground2CT);
    mains.phaseOcAlarmSetpoint = effective.field<quint16>(PhaseOverCurrentFaultThreshold);
    mains.phaseOcWarnSetpoint = effective.field<quint16>(PhaseOverCurrentWarningThreshold);
    mains.neutOcAlarmSetpoint = effective.field<quint16>(NeutralOverCurrentFaultThreshold);
    mains.neutOcWarningSetpoint = effective.field<quint16>(NeutralOverCurrentWarningThreshold);
    mains.groundOcSetpoint = effective.field<quint16>(GroundOverCurrentThreshold);
    mains.hysteresisInterval = effective.field<quint16>(BreakerHysteresis);
    mains.phaseCurrentMultiplier = multiplier(mains.breakerRatings);
    mains.neutralCurrentMultiplier = multiplier(neutralRating(mains.breakerRatings));
    quint16 events = 0;
    int bit = 0;
    for (int setting : {OverCurrentFaultEnabled, OverCurrentWarningEnabled, NeutralOverCurrentFaultEnabled,
                        GroundOverCurrentFaultEnabled, TripEnabled, AccessoryFailAlarmEnabled,
                        NeutralOverCurrentWarningEnabled})
        events |= quint16(effective.flag(setting) << bit++);
    mains.mainEventEnables = events;
    mains.bamLocation = quint8('0' + effective.option(MICICanAddress));
    mains.bamPosition = quint8(effective.option(MICIPosition));
    mains.neutralFlags = quint8(effective.flag(NeutralSwitched));

    if (!m_pbmLayoutChanged) {
        // Side by side, a breaker's poles take every other slot.
        const int poleStep = panel.panelLayout == PBSideBySide ? 2 : 1;
        const int panelPoles = effective.integer(NumPanelBoardPoles);
        int count = 0;
        for (int slot = 1; slot <= PbmPanelConfig::NumBreakers; ++slot) {
            const int offset = getBreakerSettingOffset(board, slot);
            if (effective.option(offset + BreakerEnabled) == 0)
                continue;
            // The screens place a breaker on the panel's slots only; one
            // beyond them (an import's) has no place on the panel.
            const int firstSlot = effective.integer(offset + BreakerSlot);
            const int poles = std::max(effective.integer(offset + BreakerNumPoles), 1);
            if (firstSlot + poleStep * (poles - 1) > panelPoles) {
                const QString text = unitConfigText("\n\n%1 - %2 on slot %3 does not fit the %4 poles of the panel.");
                appendValidationText(board, text.arg(effective.text(BoardName), effective.text(offset + BreakerLabel),
                                                     QString::number(firstSlot), QString::number(panelPoles)));
                result = false;
            }
            PbmBreakerConfig &entry = panel.breakers[count++];
            setText(entry.name, effective.text(offset + BreakerLabel));
            entry.breakerRating = effective.field<quint16>(offset + BreakerRating);
            entry.slotNumber = effective.field<quint8>(offset + BreakerSlot);
            entry.poleCount = effective.field<quint8>(offset + BreakerNumPoles);
            // A pole's CT follows its slot unless the user picked one now.
            quint8 *const poleCts[4] = {&entry.position1CtIndex, &entry.position2CtIndex,
                                        &entry.position3CtIndex, &entry.position4CtIndex};
            for (int pole = 1; pole <= 4; ++pole) {
                const int base = BreakerCT1 + pole - 1;
                const int setting = offset + base;
                *poleCts[pole - 1] = quint8(
                        effective.pending(setting)
                                ? ctIndexFromValue(board, base, changedVals.at(setting))
                                : getDefaultCTModuleForBreaker(board, entry.slotNumber, pole, entry.poleCount));
            }
            entry.ocAlarmSetpoint = effective.field<quint8>(offset + PhaseOverCurrentFaultThreshold);
            entry.ocWarningSetpoint = effective.field<quint8>(offset + PhaseOverCurrentWarningThreshold);
            entry.ucAlarmSetpoint = effective.field<quint8>(offset + UnderCurrentFaultThreshold);
            entry.neutOcAlarmSetpoint = effective.field<quint8>(offset + NeutralOverCurrentFaultThreshold);
            entry.neutOcWarningSetpoint = effective.field<quint8>(offset + NeutralOverCurrentWarningThreshold);
            const int neutral = effective.option(offset + NeutralLocation);
            entry.neutralPosition = quint8(neutral == NeutralNone ? 0
                                           : neutral == NeutralLeft ? 1
                                                                    : entry.poleCount & PbmBreakerConfig::NeutralPositionMask);
            entry.hysteresisInterval = effective.field<quint16>(offset + BreakerHysteresis);
            entry.phaseCurrentMultiplier = multiplier(entry.breakerRating);
            quint16 enables = 0;
            int n = 0;
            for (int base : {OverCurrentFaultEnabled, OverCurrentWarningEnabled, UnderCurrentFaultEnabled,
                             NeutralOverCurrentFaultEnabled, NeutralOverCurrentWarningEnabled})
                enables |= quint16(effective.flag(offset + base) << n++);
            entry.breakerEventEnables = enables;
        }
        panel.breakerCount = quint16(count);
        const QString clashes = slotClashes(board, changedVals);
        if (!clashes.isEmpty()) {
            appendValidationText(board, clashes);
            result = false;
        }
    }

    // Every other installed panel with the same logical number is a clash.
    if ((effective.pending(LogicalPanelID) || effective.pending(Enabled) || effective.pending(PanelInstalled))
        && effective.option(Enabled) != 0 && effective.option(PanelInstalled) != 0) {
        const int id = effective.integer(LogicalPanelID);
        const QString name = QString::fromUtf8(recordText(panel.panelName));
        for (int b = START_PBM; b <= PBMLAST; ++b) {
            const UnitBoards other = UnitBoards(b);
            if (other == board || !isBoardEnabled(other) || !isPanelBoard(other)
                || settingValue(other, LogicalPanelID).toInt() != id)
                continue;
            appendValidationText(board, unitConfigText("\n\nDuplicate Logical ID Found: %1\n\t%2\n\t%3")
                                                .arg(QString::number(id), settingValue(other, BoardName).toString(),
                                                     name));
            result = false;
        }
    }

    if (result) {
        QString message;
        if (m_pbmImage.validatePanel(panel, module, side, import, message))
            m_pbmImage.setPanel(panel, module, side);
        else
            result = false;
        appendValidationText(board, message);
    }
    return result;
}

} // namespace App

.pragma library
// The arithmetic of adding and editing breakers: CT voltage paths and CT
// setting numbers, and the setting lists the wizard and the configuration
// tab edit. Numbers are the unit configuration's setting numbers,
// enumerations and board indexes.

var NeutralNone = 0, NeutralLeft = 1, NeutralRight = 2
var PhaseA = 0, PhaseB = 1, PhaseC = 2
var PanelAPathPhaseX = 0, PanelBPathPhaseX = 3, PBMPathNone = 6
var PanelB = 1, NumPanelBoards = 2, PanelBCTStart = 51
var INPUT_1 = 1, INPUT_2 = 2, START_XFM = 3, XFMLAST = 4, START_PBM = 5, PBMLAST = 16, START_SFM = 17, SFMLAST = 22

var S = {
    TripEnabled: 482, AccessoryFailAlarmEnabled: 483, FrequencyDeviationAlarmEnabled: 18,
    FrequencyDeviationThreshold: 17, OverVoltageAlarmEnabled: 23, OverVoltageAlarmThreshold: 21,
    UnderVoltageAlarmEnabled: 24, UnderVoltageAlarmThreshold: 22, XfmrInvalidPhaseRotationEnabled: 4629,
    XfmrPhaseLossEnabled: 4630, XfmrVoltageOverTHDEnabled: 4625, XfmrVoltageOverTHDThreshhold: 4624,
    BoardName: 27, CtLabel: 36, VoltageIndex: 39,
    BreakerEnabled: 449, BreakerLabel: 451, BreakerRating: 452, BreakerNumPoles: 454, NeutralSwitched: 456,
    NeutralLocation: 457, BreakerCT1: 458, BreakerCT2: 459, BreakerCT3: 460, BreakerCT4: 461, NeutralCT: 462,
    Ground1CT: 463, Ground2CT: 464, Pole1Phase: 465, Pole2Phase: 466, Pole3Phase: 467, MICICanAddress: 468,
    MICIPosition: 469, PhaseOverCurrentFaultThreshold: 470, PhaseOverCurrentWarningThreshold: 471,
    NeutralOverCurrentFaultThreshold: 472, NeutralOverCurrentWarningThreshold: 473,
    GroundOverCurrentThreshold: 474, UnderCurrentFaultThreshold: 475, OverCurrentFaultEnabled: 476,
    OverCurrentWarningEnabled: 477, UnderCurrentFaultEnabled: 478, NeutralOverCurrentFaultEnabled: 479,
    NeutralOverCurrentWarningEnabled: 480, GroundOverCurrentFaultEnabled: 481, BreakerHysteresis: 484
}

function isPbm(board) { return board >= START_PBM && board <= PBMLAST }
function isSfm(board) { return board >= START_SFM && board <= SFMLAST }
function isInput(board) { return board === INPUT_1 || board === INPUT_2 }
function isXfm(board) { return board >= START_XFM && board <= XFMLAST }

// The neutral a new breaker of `poles` poles gets.
function defaultNeutral(fourPole, poles) {
    return fourPole && (poles === 2 || poles === 4) ? NeutralRight : NeutralNone
}

// The voltage path of pole p (1-based) of a breaker of n poles on a panel
// board; the neutral pole has none.
function voltagePath(board, p, n, neutral, phases) {
    if ((p === 1 && neutral === NeutralLeft) || (p === n && neutral === NeutralRight))
        return PBMPathNone
    var q = p - 1
    if (neutral === NeutralLeft)
        q -= 1
    var phase = phases[q]
    if (phase !== PhaseA && phase !== PhaseB && phase !== PhaseC)
        return PBMPathNone
    var path = PanelAPathPhaseX + phase
    if ((board - START_PBM) % NumPanelBoards === PanelB)
        path += PanelBPathPhaseX
    return path
}

// The CtLabel setting of CT c of a panel board (mains CTs, then the two
// branch banks and the spares; the B side numbers its CTs from 51).
function ctLabelSetting(c) {
    var r = c >= PanelBCTStart ? c - PanelBCTStart : c
    var start = 36
    if (r >= 6) {
        r -= 6
        start = 85
    }
    if (r >= 21) {
        r -= 21
        start = 254
    }
    if (r >= 21) {
        r -= 21
        start = 423
    }
    return start + 8 * r
}
function ctVoltageIndexSetting(c) {
    return ctLabelSetting(c) + 3
}

function offsetList(list, offset) {
    var out = []
    for (var i = 0; i < list.length; ++i)
        out.push(list[i] + offset)
    return out
}

// The settings of a new breaker (base numbers): panel board or subfeed.
function wizardSettings(board, neutral) {
    if (isSfm(board)) {
        return [S.BreakerLabel, S.BreakerRating, S.OverCurrentFaultEnabled, S.PhaseOverCurrentFaultThreshold,
                S.OverCurrentWarningEnabled, S.PhaseOverCurrentWarningThreshold, S.NeutralOverCurrentFaultEnabled,
                S.NeutralOverCurrentFaultThreshold, S.GroundOverCurrentFaultEnabled, S.GroundOverCurrentThreshold]
    }
    var list = [S.BreakerLabel, S.BreakerRating, S.OverCurrentFaultEnabled, S.PhaseOverCurrentFaultThreshold,
                S.OverCurrentWarningEnabled, S.PhaseOverCurrentWarningThreshold, S.UnderCurrentFaultEnabled,
                S.UnderCurrentFaultThreshold]
    if (neutral !== NeutralNone)
        list = list.concat(neutralSettings())
    return list
}
function neutralSettings() {
    return [S.NeutralOverCurrentFaultEnabled, S.NeutralOverCurrentFaultThreshold,
            S.NeutralOverCurrentWarningEnabled, S.NeutralOverCurrentWarningThreshold]
}

// From OverCurrentFaultEnabled to BreakerHysteresis, for a mains or a subfeed.
function protectionSettings(fourPole) {
    var list = [S.OverCurrentFaultEnabled, S.PhaseOverCurrentFaultThreshold, S.OverCurrentWarningEnabled,
                S.PhaseOverCurrentWarningThreshold, S.NeutralOverCurrentFaultEnabled,
                S.NeutralOverCurrentFaultThreshold]
    if (fourPole)
        list.push(S.NeutralOverCurrentWarningEnabled, S.NeutralOverCurrentWarningThreshold)
    return list.concat([S.GroundOverCurrentFaultEnabled, S.GroundOverCurrentThreshold, S.TripEnabled,
                        S.AccessoryFailAlarmEnabled, S.BreakerHysteresis])
}

// The settings the configuration tab edits. q answers: offset (the selected
// item's setting offset), fourPole, writable(setting) (whether the user's
// role may change the setting, as the unit configuration declares it; the
// neutral switching, CT and MICI rows are listed only then), storedNeutral
// and storedPoles (of the selected breaker).
function configurationSettings(board, item, q) {
    if (isInput(board)) {
        return [S.TripEnabled, S.AccessoryFailAlarmEnabled, S.FrequencyDeviationAlarmEnabled,
                S.FrequencyDeviationThreshold, S.OverVoltageAlarmEnabled, S.OverVoltageAlarmThreshold,
                S.UnderVoltageAlarmEnabled, S.UnderVoltageAlarmThreshold, S.XfmrInvalidPhaseRotationEnabled,
                S.XfmrPhaseLossEnabled, S.XfmrVoltageOverTHDEnabled, S.XfmrVoltageOverTHDThreshhold]
    }
    if (isXfm(board)) {
        var x = [S.OverCurrentFaultEnabled, S.PhaseOverCurrentFaultThreshold, S.OverCurrentWarningEnabled,
                 S.PhaseOverCurrentWarningThreshold, S.NeutralOverCurrentFaultEnabled,
                 S.NeutralOverCurrentFaultThreshold]
        if (q.fourPole)
            x.push(S.NeutralOverCurrentWarningEnabled, S.NeutralOverCurrentWarningThreshold)
        return x.concat([S.GroundOverCurrentFaultEnabled, S.GroundOverCurrentThreshold,
                         S.XfmrVoltageOverTHDEnabled, S.XfmrVoltageOverTHDThreshhold, S.BreakerHysteresis])
    }
    var s = q.offset
    // The rows offered only to a user who may change them.
    function writable(list) {
        return list.filter(function(setting) { return q.writable(setting + s) })
    }
    var list
    if (item <= 0) {
        list = [S.BoardName, S.BreakerRating + s]
        if (q.fourPole)
            list = list.concat(offsetList(writable([S.NeutralSwitched]), s))
        list = list.concat(offsetList(protectionSettings(q.fourPole), s))
        return list.concat(offsetList(writable([S.MICICanAddress, S.MICIPosition, S.BreakerCT1, S.BreakerCT2,
                                                S.BreakerCT3, S.NeutralCT, S.Ground1CT, S.Ground2CT]), s))
    }
    var base
    if (isSfm(board)) {
        base = [S.BreakerLabel, S.BreakerRating]
        if (q.fourPole)
            base = base.concat(writable([S.NeutralSwitched]))
        base = base.concat(protectionSettings(q.fourPole))
    } else {
        base = wizardSettings(START_PBM, NeutralNone)
        if (q.storedNeutral !== NeutralNone)
            base = base.concat(neutralSettings())
        base.push(S.BreakerHysteresis)
    }
    var poles = q.storedPoles > 1 ? Math.min(q.storedPoles, 4) : 1
    var cts = [S.BreakerCT1, S.BreakerCT2, S.BreakerCT3, S.BreakerCT4].slice(0, poles)
    if (isSfm(board))
        cts = cts.concat([S.NeutralCT, S.Ground1CT, S.MICICanAddress, S.MICIPosition])
    return offsetList(base.concat(writable(cts)), s)
}

// Whether the configuration tab may edit the settings it lists: each one
// writable by the user's role.
function configurationEditable(list, writable) {
    return list.length > 0 && list.every(writable)
}

// Sets the pending value of a setting in a change list indexed by setting
// number: kept when it differs from the stored value, dropped when equal.
function recordChange(list, setting, value, stored) {
    var out = list.slice()
    if (value == stored)
        out[setting] = undefined
    else
        out[setting] = value
    return out
}
function pendingCount(list) {
    var n = 0
    for (var i = 0; i < list.length; ++i)
        if (list[i] !== undefined)
            ++n
    return n
}

// The pending values of a new breaker at setting offset o besides its
// settings list: pole count, enabled, neutral and pole phases, as editor
// values (option indices where the setting has options).
function breakerEntries(o, poles, neutral, phases) {
    var entries = [[S.BreakerNumPoles + o, poles], [S.BreakerEnabled + o, 1], [S.NeutralLocation + o, neutral]]
    var phaseSettings = [S.Pole1Phase, S.Pole2Phase, S.Pole3Phase]
    for (var i = 0; i < 3; ++i)
        entries.push([phaseSettings[i] + o, phases[i] === undefined ? 0 : phases[i]])
    return entries
}

// Copies the model breaker's pending values (change list indexed by
// setting) of the listed base settings, BreakerLabel excepted, from offset
// o to offset other.
function copyPending(list, settings, o, other) {
    var out = list.slice()
    for (var i = 0; i < settings.length; ++i) {
        var base = settings[i]
        if (base === S.BreakerLabel)
            continue
        if (list[base + o] !== undefined)
            out[base + other] = list[base + o]
    }
    return out
}

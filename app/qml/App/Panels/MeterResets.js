.pragma library
// The confirmations of the meter tab's reset buttons. Each is a title, a
// text and buttons: a name, whether it is an active path, and what it does:
// nothing, a reset (the presenter's method with the target, isGlobal and
// fullPanel), or opening the global confirmation. The texts are marked for translation in
// this file's context ("MeterResets") and translated where they are shown.

var Energy = "energy", PeakDemand = "peakDemand", PeakCurrent = "peakCurrent"
var PanelBoard = "panelBoard", Breaker = "breaker", System = "system", Global = "global"

var methods = { energy: "meterResetkWH", peakDemand: "meterResetPeakDemand", peakCurrent: "meterResetPeakCurrent" }

var titles = {
    energy: { local: QT_TR_NOOP("RESET Energy"), global: QT_TR_NOOP("RESET Global Energy") },
    peakDemand: { local: QT_TR_NOOP("RESET PEAK DEMAND"), global: QT_TR_NOOP("RESET Global Peak Demand") },
    peakCurrent: { local: QT_TR_NOOP("RESET Peak Current"), global: QT_TR_NOOP("RESET Global Peak Current") }
}

var texts = {
    energy: {
        panelBoard: QT_TR_NOOP("Are you sure you want to reset the Energy accumulator of this breaker?\n\n Press Reset Main to reset the Energy accumulator of this breaker\n\n Press Reset Panelboard to reset all Energy accumulators of the main and panelboard breakers \n\n Press Reset Global to reset all Energy accumulators of the System\n\n This action cannot be undone"),
        breaker: QT_TR_NOOP("Are you sure you want to reset Energy accumulator of this breaker?\n\n Press Reset to reset the Energy accumulator of this breaker\n\n Press Reset Global to reset all Energy accumulators of this System\n\n This action cannot be undone"),
        system: QT_TR_NOOP("Are you sure you want to reset the Energy accumulator of the System?\n\n Press Reset to reset the Energy accumulator of the System\n\n Press Reset Global to reset all Energy accumulators of the System\n\nThis action cannot be undone"),
        global: QT_TR_NOOP("WARNING!!\n\n Are you sure you want to reset ALL Energy accumulators of this System?\n\n This will affect ALL boards\n\n This action cannot be undone")
    },
    peakDemand: {
        panelBoard: QT_TR_NOOP("Are you sure you want to reset the Peak Demand of this breaker?\n\n Press Reset Main to reset the Peak Demand of this breaker\n\n Press Reset Panelboard to reset all Peak Demand values of the main and panelboard breakers \n\n Press Reset Global to reset all Peak Demand values of the System\n\n This action cannot be undone"),
        breaker: QT_TR_NOOP("Are you sure you want to reset the Peak Demand of this breaker?\n\n Press Reset to reset the Peak Demand of this breaker\n\n Press Reset Global to reset all Peak Demand values of this System\n\nThis action cannot be undone"),
        system: QT_TR_NOOP("Are you sure you want to reset the Peak Demand of the System?\n\n Press Reset to reset the Peak Demand of the System\n\n Press Reset Global to reset all Peak Demand values of this System\n\nThis action cannot be undone"),
        global: QT_TR_NOOP("WARNING!!\n\n Are you sure you want to reset ALL Peak Demand accumulators of this System?\n\n This will affect ALL boards\n\n This action cannot be undone")
    },
    peakCurrent: {
        panelBoard: QT_TR_NOOP("Are you sure you want to reset the Peak Current of this breaker?\n\n Press Reset Main to reset the Peak Current of this breaker\n\n Press Reset Panelboard to reset all Peak Current values of the main and panelboard breakers \n\n Press Reset Global to reset all Peak Current values of the System\n\n This action cannot be undone"),
        breaker: QT_TR_NOOP("Are you sure you want to reset the Peak Current of this breaker?\n\n Press Reset to reset the Peak Current of this breaker\n\n Press Reset Global to reset all Peak Current values of this System\n\nThis action cannot be undone"),
        system: QT_TR_NOOP("Are you sure you want to reset the Peak Current of the System?\n\n Press Reset to reset the Peak Current of the System\n\n Press Reset Global to reset all Peak Current values of this System\n\nThis action cannot be undone"),
        global: QT_TR_NOOP("WARNING!!\n\n Are you sure you want to reset ALL Peak Current accumulators of this System?\n\n This will affect ALL boards\n\n This action cannot be undone")
    }
}

// Which confirmation a reset opens for the selected board and item.
function scope(board, item, startXfm, lastXfm) {
    if (board >= startXfm && board <= lastXfm)
        return System
    return item > 0 ? Breaker : PanelBoard
}

function reset(kind, isGlobal, fullPanel) {
    return { method: methods[kind], isGlobal: isGlobal, fullPanel: fullPanel }
}

// { title, text, buttons: [{ name, active, reset | openGlobal }] }
function confirmation(kind, which) {
    var cancel = { name: QT_TR_NOOP("Cancel"), active: false }
    if (which === Global) {
        return { title: titles[kind].global, text: texts[kind].global,
                 buttons: [cancel, { name: QT_TR_NOOP("Reset Global"), active: true, reset: reset(kind, true, true) }] }
    }
    var buttons = [cancel]
    if (which === PanelBoard) {
        buttons.push({ name: QT_TR_NOOP("Reset Main"), active: true, reset: reset(kind, false, false) })
        buttons.push({ name: QT_TR_NOOP("Reset Panelboard"), active: true, reset: reset(kind, false, true) })
    } else {
        buttons.push({ name: QT_TR_NOOP("Reset"), active: true, reset: reset(kind, false, false) })
    }
    buttons.push({ name: QT_TR_NOOP("Reset Global"), active: true, openGlobal: true })
    return { title: titles[kind].local, text: texts[kind][which], buttons: buttons }
}

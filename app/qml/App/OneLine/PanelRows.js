.pragma library
// Where the poles of a panel board stand in its one-line scene. Layouts are
// those of the unit configuration: 0 in-line left, 1 in-line right, 2 side by
// side (odd poles left, even poles right, two poles a row).

var InlineLeft = 0
var InlineRight = 1
var SideBySide = 2
var NeutralLeft = 1
var NeutralRight = 2

var BoxWidth = 130
var BoxHeight = 30
var RowPitch = 35
var SideGap = 25
var SlotNumberWidth = 19

function poleStep(layout) {
    return layout === SideBySide ? 2 : 1
}
function isRight(layout, pole) {
    return layout === InlineRight || (layout === SideBySide && pole % 2 === 0)
}
function rowOf(layout, pole) {
    return layout === SideBySide ? Math.floor((pole - 1) / 2) : pole - 1
}
function rowCount(layout, poles) {
    return poles > 0 ? rowOf(layout, poles) + 1 : 0
}
// The poles a breaker of n poles starting at pole p takes.
function coveredPoles(layout, first, n) {
    var poles = []
    for (var k = 0; k < n; ++k)
        poles.push(first + k * poleStep(layout))
    return poles
}
function boxHeight(n) {
    return BoxHeight * n + 5 * (n - 1)
}
function boxX(centre, right) {
    return right ? centre + SideGap : centre - BoxWidth - SideGap
}
function slotNumberX(centre, right) {
    return right ? centre + SideGap + BoxWidth + 2 : centre - SideGap - BoxWidth - SlotNumberWidth - 2
}
function slotNumberY(layout, pole, fontSize) {
    return 2 * RowPitch + fontSize / 2 + rowOf(layout, pole) * RowPitch - 2
}
// "N" before or after the phases, by where the breaker's neutral sits.
function poleLabels(neutralLocation, phases) {
    var labels = phases ? phases.slice() : []
    if (neutralLocation === NeutralLeft)
        labels.unshift("N")
    else if (neutralLocation === NeutralRight)
        labels.push("N")
    return labels
}
// The boxes of a panel: each installed breaker (by its first pole, with
// poles(first) poles) and each free pole, in pole order, with its side and
// row. A pole covered by an earlier breaker gets no box.
function boxes(layout, numPoles, breakers, poles) {
    var installed = {}
    for (var i = 0; i < breakers.length; ++i)
        installed[breakers[i]] = true
    var covered = {}
    var list = []
    for (var p = 1; p <= numPoles; ++p) {
        if (covered[p])
            continue
        var n = installed[p] ? Math.max(1, poles(p)) : 1
        var taken = coveredPoles(layout, p, n)
        for (var k = 0; k < taken.length; ++k)
            covered[taken[k]] = true
        list.push({ first: p, poles: n, installed: installed[p] === true, right: isRight(layout, p),
                    row: rowOf(layout, p), covers: taken })
    }
    return list
}

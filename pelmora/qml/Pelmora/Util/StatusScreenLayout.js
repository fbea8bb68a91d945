.pragma library

// Arithmetic of the status screen's layout: offsets of the panel grid and
// the width and height fractions after a resize. Fractions are kept as the
// texts the layout stores ("0.5").

// How far a split moves from the middle of its two halves when the first
// takes the given share of both.
function splitOffset(half, share) {
    var f = parseFloat(share)
    return isNaN(f) ? 0 : 2 * half * f - half
}

// The share of a column, or of the row of columns, that the first of its
// two places takes. An empty place gives its room to the other. Between two
// panels the first one's fraction counts while it leaves the second room,
// else what the second one's fraction leaves it, else half; and neither
// gets less than `least` of the `total`, so that both show whole, whatever
// sizes a stored layout holds.
function share(first, second, firstShown, secondShown, least, total) {
    if (!secondShown)
        return 1
    if (!firstShown)
        return 0
    var f = parseFloat(first)
    if (!(f > 0 && f < 1)) {
        var s = parseFloat(second)
        f = s > 0 && s < 1 ? 1 - s : 0.5
    }
    var lo = total > 0 ? Math.min(0.5, Math.max(0, least / total)) : 0.5
    return Math.min(1 - lo, Math.max(lo, f))
}

// The edges a panel can be dragged at, by its position in the grid, as
// Qt.Edge flags (top 1, left 2, right 4, bottom 8).
function resizeEdges(position) {
    switch (position) {
    case 0: return 4 | 8
    case 1: return 2 | 8
    case 2: return 4 | 1
    case 3: return 2 | 1
    default: return 0
    }
}

// Four decimals, the two sides of a split adding up to 1.
function _round(r) {
    return Math.round(r * 10000) / 10000
}
function _text(r) {
    return String(_round(r))
}
function _isFull(fraction) {
    return parseFloat(fraction) === 1
}

// The width fractions after the panel at position p was resized to width w.
// Returns null when nothing changes: a move of 2 pixels or less, or no room.
function resizedWidths(wds, p, w, currentWidth, contentWidth) {
    if (!(contentWidth > 0) || Math.abs(w - currentWidth) <= 2)
        return null
    var r = _round(w / contentWidth)
    var out = wds.slice()
    for (var i = 0; i < out.length; ++i) {
        if (_isFull(out[i]))
            continue
        out[i] = (i % 2) === (p % 2) ? _text(r) : _text(1 - r)
    }
    return out
}

// The height fractions after the panel at position p was resized to height
// h in a layout of panelCount panels; null when nothing changes.
function resizedHeights(hgs, panelCount, p, h, currentHeight, contentHeight) {
    if (!(contentHeight > 0) || Math.abs(h - currentHeight) <= 2)
        return null
    if (panelCount === 3 && p === 1)
        return null
    var r = _round(h / contentHeight)
    var out = hgs.slice()
    var same = panelCount === 4 && p === 1 ? [0, 1] : [p, p + 1]
    for (var i = 0; i < out.length; ++i) {
        if (_isFull(out[i]))
            continue
        out[i] = same.indexOf(i) >= 0 ? _text(r) : _text(1 - r)
    }
    return out
}

// Exchanges the contents of two positions; null when they are the same or
// either is not a position of the list.
function swapped(panels, from, to) {
    if (from === to || from < 0 || to < 0 || from >= panels.length || to >= panels.length)
        return null
    var out = panels.slice()
    var t = out[from]
    out[from] = out[to]
    out[to] = t
    return out
}

// Panels shown: in the one-line system view one until a unit is chosen, then
// two; otherwise the layout's own count, of the screen's four places.
function panelCount(systemView, unitSelected, layoutCount) {
    if (systemView)
        return unitSelected ? 2 : 1
    return Math.min(4, layoutCount)
}

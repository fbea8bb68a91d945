.pragma library

// The arithmetic of the layout editor: views are {name, panels, wds, hgs},
// each list a comma-separated text with one entry per position.

function split(text) {
    return text === undefined || text === null || String(text) === "" ? [] : String(text).split(",")
}

// The edited positions cut or padded with "0" to n entries.
function resized(positions, n) {
    var out = positions.slice(0, n)
    while (out.length < n)
        out.push("0")
    return out
}

// Every position has content.
function complete(positions) {
    if (positions.length === 0)
        return false
    for (var i = 0; i < positions.length; ++i)
        if (String(positions[i]) === "0" || String(positions[i]) === "")
            return false
    return true
}

// The view that replaces old after editing: its sizes stay only while the
// number of positions is unchanged.
function replaced(old, name, positions) {
    var keep = split(old.panels).length === positions.length
    return { name: name, panels: positions.join(","), wds: keep ? String(old.wds) : "",
             hgs: keep ? String(old.hgs) : "" }
}

// Boxes of the preview, as fractions of its area: one fills it, two side by
// side, three with the second spanning both rows, four in a 2 x 2 grid.
function previewBoxes(count) {
    switch (count) {
    case 1: return [{ x: 0, y: 0, w: 1, h: 1 }]
    case 2: return [{ x: 0, y: 0, w: 0.5, h: 1 }, { x: 0.5, y: 0, w: 0.5, h: 1 }]
    case 3: return [{ x: 0, y: 0, w: 0.5, h: 0.5 }, { x: 0.5, y: 0, w: 0.5, h: 1 },
                    { x: 0, y: 0.5, w: 0.5, h: 0.5 }]
    case 4: return [{ x: 0, y: 0, w: 0.5, h: 0.5 }, { x: 0.5, y: 0, w: 0.5, h: 0.5 },
                    { x: 0, y: 0.5, w: 0.5, h: 0.5 }, { x: 0.5, y: 0.5, w: 0.5, h: 0.5 }]
    default: return []
    }
}

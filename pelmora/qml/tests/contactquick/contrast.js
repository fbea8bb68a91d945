.pragma library

// The visible text item under root showing exactly text, or null.
function textItem(root, text) {
    if (!root)
        return null
    if (root.text === text && root.color !== undefined && root.visible)
        return root
    for (var i = 0; i < root.children.length; ++i) {
        var found = textItem(root.children[i], text)
        if (found)
            return found
    }
    return null
}

function luminance(c) {
    // The skin gives its colours as texts.
    c = Qt.darker(c, 1.0)
    function channel(v) {
        return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
    }
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
}

// The contrast ratio of two colours, 1 (none) to 21.
function ratio(a, b) {
    var la = luminance(a)
    var lb = luminance(b)
    return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
}

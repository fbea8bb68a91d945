.pragma library

// The idle screen's drifting card. Positions are the card's centre relative
// to the screen's centre; angles are in degrees, y grows downwards.

function _norm(a) {
    a = a % 360
    return a < 0 ? a + 360 : a
}

// The direction after the card bounced off the edges it touches, tested
// top, right, bottom, left in that order.
function reflect(angle, x, y, cardWidth, cardHeight, screenWidth, screenHeight) {
    var halfW = (screenWidth - cardWidth) / 2
    var halfH = (screenHeight - cardHeight) / 2
    var a = angle
    if (y <= -halfH)
        a = 360 - a
    if (x >= halfW)
        a = 180 - a
    if (y >= halfH)
        a = 360 - a
    if (x <= -halfW)
        a = 180 - a
    return _norm(a)
}

// One pixel along the direction.
function step(angle, x, y) {
    var rad = angle * Math.PI / 180
    return { x: x + Math.cos(rad), y: y + Math.sin(rad) }
}

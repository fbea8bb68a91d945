.pragma library

// The gauge and bar setup panels' slider percents and the presenters'
// fractions. What the panels refuse is the presenters' to say
// (thresholdsRefusal).

// Slider percent to the presenter's fraction and back.
function toFraction(percent) {
    return Math.round(percent) / 100
}
function toPercent(fraction) {
    return Math.round(fraction * 100)
}

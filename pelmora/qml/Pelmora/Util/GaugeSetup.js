.pragma library

// Checks of the thresholds in the gauge and bar setup panels. Meter values
// follow the status control presenter: 0 load, 1 battery, 2 none.

var LoadMeter = 0
var BatteryMeter = 1

var lessText = "Warning:\nWarning Threshold Must be Less Than Critical Threshold.\n"
               + "Please Adjust Warning Threshold or Critical Threshold."
var greaterText = "Warning:\nWarning Threshold Must be Greater Than Critical Threshold.\n"
                  + "Please Adjust Warning Threshold or Critical Threshold."

// "less" when a load meter warns at or above its critical value, "greater"
// when a battery meter warns at or below it, else "".
function dialRefusal(meter, warning, critical) {
    if (meter === LoadMeter && warning >= critical)
        return "less"
    if (meter === BatteryMeter && warning <= critical)
        return "greater"
    return ""
}

// Bars rise with the load: the warning must stay below the critical value.
function barRefusal(warning, critical) {
    return warning >= critical ? "less" : ""
}

// Slider percent to the presenter's fraction and back.
function toFraction(percent) {
    return Math.round(percent) / 100
}
function toPercent(fraction) {
    return Math.round(fraction * 100)
}

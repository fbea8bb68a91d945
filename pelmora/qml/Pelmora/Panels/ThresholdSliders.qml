import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The warning and critical sliders of one meter, in percent.
Column {
    id: sliders

    property alias warning: warningSlider.value
    property alias critical: criticalSlider.value
    property alias warningMinimum: warningSlider.minimum
    property alias warningMaximum: warningSlider.maximum
    property alias criticalMinimum: criticalSlider.minimum
    property alias criticalMaximum: criticalSlider.maximum

    signal edited()

    width: parent ? parent.width : 0
    // The sliders' min and max labels hang below them.
    spacing: Skin.body.sliderControl.labelFontSize + 6

    TextCustom {
        text: qsTr("Warning Threshold: %1%").arg(Math.round(warningSlider.value)) + Presentation.translationToken
        color: Skin.body.text.fontColor
        font.pixelSize: Skin.body.text.fontSize
        font.family: Skin.body.text.fontName
    }
    SliderControl {
        id: warningSlider
        objectName: "warningSlider"
        width: parent.width
        step: 1
        showMinMaxValues: true
        showMeasurementUnits: true
        measurementUnitLeft: "%"
        measurementUnitRight: "%"
        onValueChanged: sliders.edited()
    }
    TextCustom {
        text: qsTr("Critical Threshold: %1%").arg(Math.round(criticalSlider.value)) + Presentation.translationToken
        color: Skin.body.text.fontColor
        font.pixelSize: Skin.body.text.fontSize
        font.family: Skin.body.text.fontName
    }
    SliderControl {
        id: criticalSlider
        objectName: "criticalSlider"
        width: parent.width
        step: 1
        showMinMaxValues: true
        showMeasurementUnits: true
        measurementUnitLeft: "%"
        measurementUnitRight: "%"
        onValueChanged: sliders.edited()
    }
}

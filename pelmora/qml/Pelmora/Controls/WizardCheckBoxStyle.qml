import QtQuick 2.4
import QtQuick.Controls.Styles 1.2 as Styles
import QelSkin 1.0

// Step indicator: complete, started or not started.
Styles.CheckBoxStyle {
    readonly property var skin: Skin.drawer.wizardCheckBoxControl

    indicator: Image {
        objectName: "indicator"
        source: Skin.imagePath(!control.enabled ? skin.iconNotStarted
                                                : control.checked ? skin.iconComplete : skin.iconStarted)
    }
    label: Text {
        textFormat: Text.PlainText
        text: control.text
        color: control.enabled ? skin.textColor : skin.textColorDisabled
        font.pixelSize: Skin.body.text.fontSize
        font.family: Skin.body.text.fontName
    }
}

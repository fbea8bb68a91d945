import QtQuick 2.4
import QtQuick.Controls 1.2 as Controls
import QtQuick.Controls.Styles 1.2
import QelSkin 1.0

Controls.RadioButton {
    id: radio

    property var textSkin: Skin.body.text

    style: RadioButtonStyle {
        spacing: 8
        indicator: Image {
            source: Skin.imageSource + (control.checked ? "SelectedRadio.png" : "UnselectedRadio.png")
        }
        label: TextCustom {
            text: control.text
            color: control.enabled ? radio.textSkin.fontColor : radio.textSkin.disabledFontColor
            font.pixelSize: radio.textSkin.fontSize
            font.weight: radio.textSkin.fontWeight
            font.family: Skin.header.defaultFontName
        }
    }
}

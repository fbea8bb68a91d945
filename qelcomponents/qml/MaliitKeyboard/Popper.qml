import QtQuick 2.4
import QelSkin 1.0
import QelComponents 1.0

// The enlarged key shown above a pressed letter key.
Rectangle {
    id: popper

    property Item target: null
    property var style: null
    readonly property bool calibreFont: Skin.header.defaultFontName.indexOf("Calibre ") >= 0

    visible: target !== null && target.action === "insert"
    width: target ? target.width * 1.2 : 0
    height: target ? target.height * 1.4 : 0
    x: target ? target.x + (target.width - width) / 2 : 0
    y: target ? target.y - height - 4 : 0
    z: 10
    radius: 6
    color: style && style.popperColor !== undefined ? style.popperColor : "#226093"

    TextCustom {
        anchors.centerIn: parent
        text: popper.target ? popper.target.label : ""
        color: "white"
        font.pixelSize: 36
        font.family: popper.calibreFont ? Skin.header.defaultFontNameBold : Skin.header.defaultFontName
        font.bold: !popper.calibreFont
    }
}

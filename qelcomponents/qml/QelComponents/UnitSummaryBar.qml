import QtQuick 2.4
import QelSkin 1.0

BarGraph {
    property bool isEnabled: false
    property color alarmColor: Skin.footer.unitTray.alarmColor

    displayNumeric: false
    normalColor: Skin.footer.unitTray.normalColor
    warningColor: Skin.footer.unitTray.warningColor
    color: Skin.footer.unitTray.barBackgroundColor
    border.width: 0
    barColor: !isEnabled ? Skin.footer.unitTray.unitOffColor
            : value <= normalLevel ? normalColor
            : value <= warningLevel ? warningColor : alarmColor
}

import QtQuick 2.4
import Pelmora 1.0

StatusParameterButton {
    parameter: IStatusPanelPresenter.BatteryCharge
    text: qsTr("Battery") + Presentation.translationToken
    icon: "parameter-icon-battery-charge.png"
}

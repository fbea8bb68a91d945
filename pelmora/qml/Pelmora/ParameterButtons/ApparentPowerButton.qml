import QtQuick 2.4
import Pelmora 1.0

StatusParameterButton {
    parameter: IStatusPanelPresenter.ApparentPower
    text: qsTr("Apparent Power") + Presentation.translationToken
    icon: "parameter-icon-apparent-power.png"
}

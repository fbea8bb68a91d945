import QtQuick 2.4
import Pelmora 1.0

StatusParameterButton {
    parameter: IStatusPanelPresenter.PowerFactor
    text: qsTr("Power Factor") + Presentation.translationToken
    icon: "parameter-icon-power-factor.png"
}

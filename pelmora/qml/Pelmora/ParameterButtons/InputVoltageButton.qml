import QtQuick 2.4
import Pelmora 1.0

StatusParameterButton {
    parameter: IStatusPanelPresenter.InputVoltage
    text: qsTr("Input") + Presentation.translationToken
    icon: "parameter-icon-input.png"
}

import QtQuick 2.4
import Pelmora 1.0

StatusParameterButton {
    parameter: IStatusPanelPresenter.OutputVoltage
    text: qsTr("Output") + Presentation.translationToken
    icon: "parameter-icon-output.png"
}

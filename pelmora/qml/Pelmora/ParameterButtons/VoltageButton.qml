import QtQuick 2.4
import Pelmora 1.0

StatusParameterButton {
    parameter: IStatusPanelPresenter.Voltage
    text: qsTr("Voltage") + Presentation.translationToken
    icon: "parameter-icon-voltage.png"
}

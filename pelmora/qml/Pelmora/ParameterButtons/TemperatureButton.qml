import QtQuick 2.4
import Pelmora 1.0

StatusParameterButton {
    parameter: IStatusPanelPresenter.Temperature
    text: qsTr("Temp") + Presentation.translationToken
    flyoutTitle: qsTr("Temperature") + Presentation.translationToken
    icon: "parameter-icon-temp.png"
}

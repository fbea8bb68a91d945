import QtQuick 2.4
import Pelmora 1.0

StatusParameterButton {
    parameter: IStatusPanelPresenter.Frequency
    text: qsTr("Frequency") + Presentation.translationToken
    icon: "parameter-icon-frequency.png"
}

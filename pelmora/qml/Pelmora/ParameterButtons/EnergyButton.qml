import QtQuick 2.4
import Pelmora 1.0

StatusParameterButton {
    parameter: IStatusPanelPresenter.Energy
    text: qsTr("Energy") + Presentation.translationToken
    icon: "parameter-icon-energy.png"
}

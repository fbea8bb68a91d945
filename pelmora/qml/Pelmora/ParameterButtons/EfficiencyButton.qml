import QtQuick 2.4
import Pelmora 1.0

StatusParameterButton {
    parameter: IStatusPanelPresenter.Efficiency
    text: qsTr("Efficiency") + Presentation.translationToken
    icon: "parameter-icon-efficiency.png"
}

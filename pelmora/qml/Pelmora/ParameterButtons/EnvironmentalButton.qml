import QtQuick 2.4
import Pelmora 1.0

StatusParameterButton {
    parameter: IStatusPanelPresenter.Environmental
    text: qsTr("Environmental") + Presentation.translationToken
    icon: "parameter-icon-environmental.png"
}

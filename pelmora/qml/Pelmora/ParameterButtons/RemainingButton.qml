import QtQuick 2.4
import Pelmora 1.0

StatusParameterButton {
    parameter: IStatusPanelPresenter.Remaining
    text: qsTr("Remaining") + Presentation.translationToken
    icon: "parameter-icon-time-remaining.png"
}

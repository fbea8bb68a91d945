import QtQuick 2.4
import Pelmora 1.0

StatusParameterButton {
    parameter: IStatusPanelPresenter.Bypass
    text: qsTr("Bypass") + Presentation.translationToken
    icon: "parameter-icon-bypass.png"
}

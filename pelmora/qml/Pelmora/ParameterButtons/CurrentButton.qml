import QtQuick 2.4
import Pelmora 1.0

StatusParameterButton {
    parameter: IStatusPanelPresenter.Current
    text: qsTr("Current") + Presentation.translationToken
    icon: "parameter-icon-current.png"
}

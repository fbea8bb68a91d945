import QtQuick 2.4
import Pelmora 1.0

StatusParameterButton {
    parameter: IStatusPanelPresenter.Load
    text: qsTr("Load") + Presentation.translationToken
    icon: "parameter-icon-load.png"
}

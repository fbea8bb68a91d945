import QtQuick 2.4
import QtQuick.Controls 1.2 as Controls
import QelComponents 1.0
import Pelmora 1.0

// Which CPUs to update, and with which kind of image.
UpdateWizardPage {
    id: page

    pageTitle: qsTr("Select CPU") + Presentation.translationToken
    nextEnabled: cpuGroup.current !== null

    onNextClicked: panel.next()

    Controls.ExclusiveGroup { id: cpuGroup }

    Column {
        width: parent.width
        spacing: 6
        BodyText { text: qsTr("1. ") + Presentation.translationToken + (page.presenter ? page.presenter.coreSelectTextOne : "") }
        BodyText { text: qsTr("2. ") + Presentation.translationToken + (page.presenter ? page.presenter.coreSelectTextTwo : "") }
        BodyText { text: qsTr("Select CPU") + Presentation.translationToken }
        Repeater {
            model: page.presenter ? page.presenter.getCoreSelectionList() : []
            RadioButton {
                objectName: "cpu_" + index
                text: modelData
                exclusiveGroup: cpuGroup
                checked: page.panel ? page.panel.coreSelectIndex === index : false
                onClicked: page.panel.coreSelectValue(index)
            }
        }
        Item { width: 1; height: 10 }
        BodyText { text: qsTr("1. ") + Presentation.translationToken + (page.presenter ? page.presenter.coreSelectTypeTextOne : "") }
        BodyText { text: qsTr("2. ") + Presentation.translationToken + (page.presenter ? page.presenter.coreSelectTypeTextTwo : "") }
        BodyText { text: page.presenter ? page.presenter.coreSelectTypeText : "" }
        ComboBox {
            id: typeBox
            objectName: "typeBox"
            width: 250
            model: page.presenter ? page.presenter.getCoreSelectTypeList() : []
            currentIndex: page.panel ? page.panel.typeSelectIndex : 0
            onCurrentIndexChanged: if (page.panel && currentIndex !== page.panel.typeSelectIndex)
                                       page.panel.typeSelectValue(currentIndex)
        }
    }
}

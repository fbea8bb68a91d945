import QtQuick 2.4
import QelSkin 1.0

// One page of a Wizard2; hidden until the wizard shows it.
Item {
    id: page

    property string wizardTitle
    property int trainIndex: 0
    property bool canProceed: true
    property bool canPrevious: true
    property var skin: Skin.drawer.powerOnWizard

    anchors.fill: parent
    anchors.margins: skin.margin
    visible: false
}

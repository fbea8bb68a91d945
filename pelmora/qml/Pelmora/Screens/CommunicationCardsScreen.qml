import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

// The card list on the left, the selected card's details on the right.
PanelScreen {
    panelCount: 2
    primaryPanel: Component { CommunicationCardsPanel {} }
    secondPanel: Component { CommunicationCardsDetailsPanel {} }
}

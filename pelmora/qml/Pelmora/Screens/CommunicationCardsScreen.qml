import QtQuick 2.4
import Pelmora 1.0

// The card list on the left, the selected card's details on the right.
TwoPanelScreen {
    primaryPanel: Component { CommunicationCardsPanel {} }
    secondPanel: Component { CommunicationCardsDetailsPanel {} }
}

import QtQuick 2.4
import Pelmora 1.0
import "../Panels"

PanelScreen {
    panelCount: 1
    primaryPanel: Component { TechnicalSupportPanel {} }
}

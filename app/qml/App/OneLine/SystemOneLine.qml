import QtQuick 2.4
import Pelmora 1.0

// The system view of a single unit: nothing beyond the unit itself.
OneLineScene {
    width: 395
    height: 340
}

import QtQuick 2.4
import QelSkin 1.0

// A status icon: 0 normal, 1 warning, 2 critical, anything else unknown.
Image {
    id: statusIcon

    property var skin: Skin.drawer.status
    property int statusState: 3

    readonly property var iconNames: ({ "normal": "iconNormal", "warning": "iconWarning",
                                        "critical": "iconComplete", "unknown": "iconUnknown" })

    state: ["normal", "warning", "critical"][statusState] || "unknown"
    source: skin ? Skin.imagePath(skin[iconNames[state]]) : ""
    fillMode: Image.PreserveAspectFit

    states: [
        State { name: "normal" },
        State { name: "warning" },
        State { name: "critical" },
        State { name: "unknown" }
    ]
}

import QtQuick 2.4
import QelSkin 1.0

// A wheel showing the previous, current and next value of its model: a list,
// a number n (the values 0 to n - 1) or a numeric model made by
// createNumericModel. Values wrap around. A press on the upper half moves
// the wheel down (to the previous value), on the lower half up.
Item {
    id: tumbler

    property var skin: Skin.body.tumbler
    property var model: []
    property int currentIndex: 0
    property int autoRepeatInterval: 50
    property real maxReadingHeight: skin.rowHeight
    property real minReadingHeight: 0
    readonly property bool numericModel: model !== null && typeof model === "object" && typeof model.value === "function"
    readonly property string previousText: String(getValue(currentIndex - 1))
    readonly property string currentText: String(getValue(currentIndex))
    readonly property string nextText: String(getValue(currentIndex + 1))
    readonly property real readingHeight: Math.max(minReadingHeight,
                                                   Math.min(maxReadingHeight, Math.max(previous.implicitHeight,
                                                                                       current.implicitHeight,
                                                                                       next.implicitHeight)))

    signal changed(int index)

    function wrap(index, count) {
        return ((index % count) + count) % count
    }
    function getValue(index) {
        if (numericModel)
            return model.value(index)
        if (Array.isArray(model) || (model && typeof model === "object" && model.length !== undefined)) {
            if (model.length === 0)
                return "-"
            return model[wrap(index, model.length)]
        }
        if (typeof model === "number" && model > 0)
            return wrap(index, Math.floor(model))
        return "-"
    }
    function count() {
        if (numericModel)
            return model.range + 1
        if (typeof model === "number")
            return Math.max(0, Math.floor(model))
        return model && model.length !== undefined ? model.length : 0
    }
    function changeValue(moveDown) {
        if (numericModel) {
            model.changeIndex(moveDown)
            currentIndex = model.currentIndex
        } else {
            var n = count()
            if (n === 0)
                return
            currentIndex = wrap(currentIndex + (moveDown ? -1 : 1), n)
        }
        changed(currentIndex)
    }
    function setValue(val) {
        if (numericModel) {
            if (model.currentValue !== val)
                model.setValue(val)
            currentIndex = model.currentIndex
        } else {
            currentIndex = val
        }
    }
    function createNumericModel(min, max, current) {
        return numericComponent.createObject(tumbler, { minValue: min, maxValue: max, currentValue: current })
    }

    implicitWidth: skin.width
    implicitHeight: up.height + 3 * readingHeight + 2 + down.height
    onModelChanged: {
        if (model && typeof model === "object" && typeof model.value === "function")
            currentIndex = model.currentIndex
    }

    Connections {
        target: tumbler.numericModel ? tumbler.model : null
        function onCurrentIndexChanged() {
            tumbler.currentIndex = tumbler.model.currentIndex
        }
    }

    Component {
        id: numericComponent
        QtObject {
            property int minValue: 0
            property int maxValue: 0
            property int currentValue: 0
            readonly property int range: maxValue - minValue
            readonly property int currentIndex: currentValue - minValue

            function value(index) {
                var n = range + 1
                return minValue + ((index % n) + n) % n
            }
            function changeIndex(down) {
                currentValue = value(currentIndex + (down ? -1 : 1))
            }
            function setValue(val) {
                currentValue = Math.max(minValue, Math.min(maxValue, val))
            }
        }
    }

    Image {
        id: up
        anchors.horizontalCenter: parent.horizontalCenter
        height: tumbler.skin.arrowHeight
        fillMode: Image.PreserveAspectFit
        source: Skin.imageSource + "sortup.png"
    }
    Column {
        anchors.top: up.bottom
        width: parent.width

        TextCustom {
            id: previous
            objectName: "previousText"
            width: parent.width
            height: tumbler.readingHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: tumbler.previousText
            opacity: tumbler.skin.disabledOpacity
            color: tumbler.skin.fontColor
            font.pixelSize: tumbler.skin.fontSize
            font.family: Skin.header.defaultFontName
        }
        Rectangle { width: parent.width; height: 1; color: tumbler.skin.lineColor }
        TextCustom {
            id: current
            objectName: "currentText"
            width: parent.width
            height: tumbler.readingHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: tumbler.currentText
            color: tumbler.skin.selectedFontColor
            font.pixelSize: tumbler.skin.fontSize
            font.family: Skin.header.defaultFontName
        }
        Rectangle { width: parent.width; height: 1; color: tumbler.skin.lineColor }
        TextCustom {
            id: next
            objectName: "nextText"
            width: parent.width
            height: tumbler.readingHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: tumbler.nextText
            opacity: tumbler.skin.disabledOpacity
            color: tumbler.skin.fontColor
            font.pixelSize: tumbler.skin.fontSize
            font.family: Skin.header.defaultFontName
        }
    }
    Image {
        id: down
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        height: tumbler.skin.arrowHeight
        fillMode: Image.PreserveAspectFit
        source: Skin.imageSource + "sortdown.png"
    }

    MouseArea {
        id: area
        anchors.fill: parent
        property bool moveDown: false
        onPressed: {
            moveDown = mouse.y < height / 2
            repeat.stop()
        }
        onPressAndHold: repeat.start()
        onReleased: repeat.stop()
        onCanceled: repeat.stop()
        onClicked: tumbler.changeValue(moveDown)
    }
    Timer {
        id: repeat
        interval: tumbler.autoRepeatInterval
        repeat: true
        triggeredOnStart: true
        onTriggered: tumbler.changeValue(area.moveDown)
    }
}

import QtQuick 2.4

// A page of steps: its children are WizardStep items in a column. It may
// proceed once every step is completed; its title is that of the last step
// that is current, or else that of the last step.
WizardPage {
    id: page

    default property alias steps: column.data
    readonly property int stepCount: column.children.length

    function stepAt(i) {
        return i >= 0 && i < column.children.length ? column.children[i] : null
    }
    // The first step is current while the second is not completed; any
    // other step while its predecessor is completed and it is not.
    function isCurrent(i) {
        var step = stepAt(i)
        if (!step)
            return false
        if (i === 0) {
            var second = stepAt(1)
            return !second || !second.isCompleted
        }
        var before = stepAt(i - 1)
        return before.isCompleted && !step.isCompleted
    }

    canProceed: {
        for (var i = 0; i < column.children.length; ++i)
            if (!column.children[i].isCompleted)
                return false
        return true
    }
    wizardTitle: {
        for (var i = column.children.length - 1; i >= 0; --i)
            if (column.children[i].isCurrent)
                return column.children[i].wizardTitle
        var last = stepAt(column.children.length - 1)
        return last ? last.wizardTitle : ""
    }

    Column {
        id: column
        objectName: "steps"
        width: parent.width
        spacing: page.skin.margin / 2
        // Each step learns its place and asks the page whether it is current.
        onChildrenChanged: {
            for (var i = 0; i < children.length; ++i) {
                var step = children[i]
                step.stepIndex = i
                step.isCurrent = Qt.binding(function(index) {
                    return function() { return page.isCurrent(index) }
                }(i))
            }
        }
    }
}

import QtQuick 2.4
import QelSkin 1.0

// A unit of a system diagram. Clicking the unit the program is attached to
// selects it; any other unit shows its details.
OneLineItem {
    id: unit

    skin: Skin.drawer.oneLineItem.module
    itemText: oneLineId === undefined || oneLineId === null ? "" : String(oneLineId)

    function handleClick() {
        if (!presenter)
            return
        if (oneLineId === presenter.attachedUnitId)
            presenter.selectedUnitId = oneLineId
        else
            openDetails(itemText)
    }
}

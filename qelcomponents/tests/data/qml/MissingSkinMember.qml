import QtQuick 2.4
import QelSkin 1.0

Item {
    width: Skin.body.noSuchBranch.width
}

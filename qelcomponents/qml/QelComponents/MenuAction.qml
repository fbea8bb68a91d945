import QtQml 2.2

// One entry of a Menu; a non-empty subActions list makes it a sub-menu.
QtObject {
    property bool visible: true
    property string name
    property string title
    property list<QtObject> subActions

    signal triggered()
}

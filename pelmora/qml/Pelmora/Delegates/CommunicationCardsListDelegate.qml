import QtQuick 2.4

// Placeholder row of the communication cards list.
Rectangle {
    width: 100
    height: 62
}

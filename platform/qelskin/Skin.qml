pragma Singleton
import QtQuick 2.4

QtObject {
}

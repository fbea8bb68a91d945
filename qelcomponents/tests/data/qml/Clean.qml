import QtQuick 2.4
import QelComponents 1.0

BarGraph {
    value: 42
}

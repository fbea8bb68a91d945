import QtQuick 2.4

// The read-only step indicator of a wizard step.
CheckBox {
    readOnly: true
    style: WizardCheckBoxStyle {}
}

import QtQuick 2.4
import App 1.0

// The import groups of the system.
ImportGroupPage {
    groups: [
        [ImportSettingsPresenter.SystemName, qsTr("Unit Name")],
        [ImportSettingsPresenter.SystemVoltageRating, qsTr("Voltage Rating")],
        [ImportSettingsPresenter.SystemFrequency, qsTr("Frequency")],
        [ImportSettingsPresenter.SystemLatchingEnable, qsTr("Event Latching Enable")],
        [ImportSettingsPresenter.SystemAutoZero, qsTr("Auto Zero")],
        [ImportSettingsPresenter.SystemZeroPhaseSeqGndCurrent, qsTr("Zero Phase Sequence Ground Current")],
        [ImportSettingsPresenter.SystemCOV, qsTr("Metering COV Threshold")],
        [ImportSettingsPresenter.SystemMainInputSensing, qsTr("Breaker Status Sensing Form")],
        [ImportSettingsPresenter.SystemFourPole, qsTr("4-Pole Breakers")]
    ]
}

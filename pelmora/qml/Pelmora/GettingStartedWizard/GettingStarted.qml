import QtQuick 2.4
import QelComponents 1.0
import QelSkin 1.0
import Pelmora 1.0

// The first-run entry: the welcome page, then the wizard. While the wizard
// runs the settings keep their changes in the write cache; leaving it (for
// the welcome page, too) drops whatever no page saved.
Item {
    id: root

    property var presenter: Presentation.gettingStartedWizard
    readonly property alias welcome: welcome
    readonly property Item wizard: wizardLoader.item

    signal skipped()
    signal done()
    signal importConfig()

    function configure() {
        welcome.visible = false
        Presentation.settings.useSettingsCache = true
        if (presenter)
            presenter.beginEditing()
        wizardLoader.active = true
    }
    // Drops whatever no page saved.
    function closeWizard() {
        wizardLoader.active = false
        Presentation.settings.useSettingsCache = false
        if (presenter)
            presenter.endEditing()
    }
    function finish() {
        closeWizard()
        done()
    }
    function backToWelcome() {
        closeWizard()
        welcome.visible = true
    }

    WelcomeGsw {
        id: welcome
        objectName: "welcome"
        anchors.fill: parent
        presenter: root.presenter
        onSkipClicked: {
            visible = false
            root.skipped()
        }
        onImportClicked: {
            visible = false
            root.importConfig()
        }
        onConfigureClicked: root.configure()
    }

    Loader {
        id: wizardLoader
        objectName: "wizardLoader"
        anchors.fill: parent
        anchors.margins: 20
        active: false
        sourceComponent: Component {
            GettingStartedWizard {
                presenter: root.presenter
                onCancel: root.finish()
                onDone: root.finish()
                onBackToWelcome: root.backToWelcome()
            }
        }
    }
}

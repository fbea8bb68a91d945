import QtQuick 2.4
import QtTest 1.1
import QelComponents 1.0
import Pelmora 1.0

// The card and contact panels follow a language switch.
TestCase {
    id: testCase
    name: "ContactLanguage"
    when: windowShown
    visible: true
    width: 1000
    height: 600

    FlyoutFog {
        id: flyoutFog
        anchors.fill: parent
        z: 10
    }
    Component { id: cardList; CommunicationCardsPanel { width: 500; height: 600 } }
    Component { id: cardDetails; CommunicationCardsDetailsPanel { width: 500; height: 600 } }
    Component { id: inputList; InputContactSettingsPanel { width: 500; height: 600 } }
    Component { id: inputDetails; InputContactSettingsDetails { width: 500; height: 600 } }
    Component { id: outputList; OutputContactSettingsPanel { width: 500; height: 600 } }
    Component { id: outputDetails; OutputContactDetailsPanel { width: 500; height: 600 } }

    function cleanup() {
        pseudoLanguage.remove()
        Presentation.translationTokenChanged()
    }

    function test_texts_follow_the_language_data() {
        var title = function(panel) { return [panel.title] }
        var buttons = function(panel) { return [panel.cancelButton.text, panel.saveButton.text] }
        return [
            { tag: "card list", component: cardList,
              texts: function(panel) { return [panel.title].concat(panel.grid.headerModel) } },
            { tag: "card details", component: cardDetails,
              texts: function(panel) { return title(panel).concat(buttons(panel)) } },
            { tag: "input list", component: inputList, texts: title },
            { tag: "input details", component: inputDetails,
              texts: function(panel) { return buttons(panel).concat([panel.delayLabel.text]) } },
            { tag: "output list", component: outputList, texts: title },
            { tag: "output details", component: outputDetails, texts: buttons }
        ]
    }
    function test_texts_follow_the_language(data) {
        var panel = createTemporaryObject(data.component, testCase)
        var english = data.texts(panel)
        verify(english.length > 0)
        pseudoLanguage.install()
        Presentation.translationTokenChanged()
        var shown = data.texts(panel)
        for (var i = 0; i < english.length; ++i) {
            verify(english[i] !== "" && english[i][0] !== "~", english[i])
            compare(shown[i][0], "~", shown[i])
        }
    }
}

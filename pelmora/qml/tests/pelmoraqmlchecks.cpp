// Linked into the QML checks and the screenshot tool of the component
// library: every engine they make also gets the stand-in presentation and
// this library's types, and ":/Pelmora" joins the shipped QML.
#include "testpresentation.h"

#include <qmltestsupport.h>

#include <QCoreApplication>

static void usePelmoraModule()
{
    PelmoraTest::TestPresentation::useInQmlTests();
    // Styles exist only inside the control they style; both documents also
    // create the style through the module.
    QmlTestSupport::setHostDocument(QStringLiteral("TabViewStyle.qml"),
                                    "import QtQuick 2.4\n"
                                    "import QtQuick.Controls 1.2 as Controls\n"
                                    "import Pelmora 1.0\n"
                                    "Controls.TabView {\n"
                                    "    width: 300; height: 200\n"
                                    "    style: TabViewStyle {}\n"
                                    "    Controls.Tab { title: \"One\" }\n"
                                    "    Controls.Tab { title: \"Two\" }\n"
                                    "}\n");
    QmlTestSupport::setHostDocument(QStringLiteral("WizardCheckBoxStyle.qml"),
                                    "import QtQuick 2.4\n"
                                    "import Pelmora 1.0\n"
                                    "CheckBox {\n"
                                    "    text: \"Step\"\n"
                                    "    style: WizardCheckBoxStyle {}\n"
                                    "}\n");
    // The frame reaches the pop-up layer of the entry file by id.
    QmlTestSupport::setHostDocument(QStringLiteral("Shell.qml"),
                                    "import QtQuick 2.4\n"
                                    "import QelComponents 1.0\n"
                                    "Item {\n"
                                    "    width: 1024; height: 768\n"
                                    "    FlyoutFog { id: flyoutFog; anchors.fill: parent; z: 99 }\n"
                                    "    Shell { anchors.fill: parent }\n"
                                    "}\n");
}
Q_COREAPP_STARTUP_FUNCTION(usePelmoraModule)

/*
 * Creates one component library object on the first call and adds a setup step through which
 * setupEngine() gives an engine its import path, types and tools.
 */
#include "componentsetup.h"

#include "qmltestsupport.h"

#include <qelcomponents.h>

#include <QCoreApplication>
#include <QQmlEngine>

namespace QmlTestSupport {

QelComponents *useComponentLibrary()
{
    static QelComponents *components = nullptr;
    // Returning here keeps the engine step from being added a second time.
    if (components)
        return components;
    components = new QelComponents;
    components->setParent(QCoreApplication::instance()); // goes with the application
    addEngineSetup([](QQmlEngine *engine) {
        engine->addImportPath(QStringLiteral("qrc:/qml"));
        components->registerQmlTypes(engine);
        components->registerTools(engine->rootContext());
    });
    addQmlRoot(QStringLiteral(":/qml/QelComponents"));
    addQmlRoot(QStringLiteral(":/qml/DateTimePicker"));
    addQmlRoot(QStringLiteral(":/qml/MaliitKeyboard"));
    return components;
}

} // namespace QmlTestSupport

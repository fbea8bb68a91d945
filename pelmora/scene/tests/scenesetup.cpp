/*
 * Registers the program's QML types on test engines through one shared PelmoraInit.
 */
#include "scenesetup.h"

#include <pelmorainit.h>
#include <qmltestsupport.h>

#include <QCoreApplication>

void useSceneTypes()
{
    // Makes repeat calls harmless: the engine setup is added once.
    static PelmoraInit *init = nullptr;
    if (init)
        return;
    init = new PelmoraInit;
    init->setParent(QCoreApplication::instance()); // goes with the application
    QmlTestSupport::addEngineSetup([](QQmlEngine *engine) { init->registerQmlTypes(engine); });
}

/*
 * Registers the Skin QML singleton once per process; a static flag makes repeat calls return
 * early.
 */
#include "qelskin.h"

#include <QQmlEngine>
#include <QUrl>

namespace QelSkin {

void registerQmlTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/QelSkin/Skin.qml")), "QelSkin", 1, 0, "Skin");
}

} // namespace QelSkin

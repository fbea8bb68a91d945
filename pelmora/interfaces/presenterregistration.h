#pragma once

#include <QString>
#include <QtQml/qqml.h>

namespace Pelmora {

// Reason QML reports when a screen tries to create a presenter itself.
inline const char *presentationLayerReason()
{
    return "Cannot Instance Presentation Layer";
}

// Registers a presenter interface with QML as an uncreatable type of
// "Pelmora" 1.0. Interfaces call it from their constructors; the type is
// registered with the first object of the class only.
template<typename T>
void registerPresenterType(const char *qmlName)
{
    static const int typeId = qmlRegisterUncreatableType<T>(
        "Pelmora", 1, 0, qmlName, QString::fromLatin1(presentationLayerReason()));
    Q_UNUSED(typeId)
}

} // namespace Pelmora

/*
 * Unwraps a data point from a QVariant and connects its change signal to the one here. Qt drops
 * that connection when either object is destroyed.
 */
#include "virtualdpointobject.h"

#include "dpointobject.h"

namespace qel {

VirtualDPointObject::VirtualDPointObject(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<DPointObject *>();
}

VirtualDPointObject::~VirtualDPointObject() = default;

void VirtualDPointObject::addDependency(QVariant dependency)
{
    QObject *object = nullptr;
    // Pointers to QObject subclasses are read as QObject * and narrowed by the cast below.
    if (QMetaType::typeFlags(dependency.userType()) & QMetaType::PointerToQObject)
        object = dependency.value<QObject *>();
    else
        object = dependency.value<DPointObject *>();
    auto *point = qobject_cast<DPointObject *>(object);
    if (!point)
        return;
    connect(point, &DPointObject::valueChanged, this, &VirtualDPointObject::valueChanged);
}

} // namespace qel

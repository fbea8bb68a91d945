/*
 * Adds nothing to ModelObject but a type of its own.
 */
#include "systemmodelobject.h"

namespace model {

SystemModelObject::SystemModelObject(QObject *parent) : ModelObject(parent) {}

SystemModelObject::~SystemModelObject() = default;

} // namespace model

/*
 * Hands the parent to QObject, which then deletes the value type with it.
 */
#include "dptypebase.h"

namespace qel {

DPTypeBase::DPTypeBase(QObject *parent)
    : QObject(parent)
{
}

DPTypeBase::~DPTypeBase() = default;

} // namespace qel

/*
 * Stores the given texts and flags unchanged; alarmBit is not a parameter and stays -1 until set.
 */
#include "eventdescriptor.h"

namespace Model {

EventDescriptor::EventDescriptor(const QString &longName, const QString &shortName,
                                 int category, bool hasParameters, const QString &unit)
    : longName(longName)
    , shortName(shortName)
    , category(category)
    , hasParameters(hasParameters)
    , unit(unit)
{
}

} // namespace Model

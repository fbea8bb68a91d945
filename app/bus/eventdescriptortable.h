#pragma once

#include "eventdescriptor.h"

#include <QHash>

namespace Model {

// Every event code the unit's boards report, filled once before main() runs
// and never changed, so it may be read from any thread. Readers supply
// their own fallback for codes that are not in it.
extern const QHash<int, EventDescriptor> eventDescriptorTable;

} // namespace Model

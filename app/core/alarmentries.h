#pragma once

namespace Model {

// Whether an event concerns the unit as a whole rather than the board that
// reported it. Besides event 2, the mains events count as system-level once
// the system information record names a mains event master.
bool isSystemLevelEvent(int event);

} // namespace Model

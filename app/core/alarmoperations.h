#pragma once

// The only way alarms change on the boards: each operation keeps the alarm
// entries, the status messages' references and the fault and alarm counts
// of the board and breaker objects in step. Used by the bus value decoders
// and by the program's stale-alarm watchdog and simulated test events.
// GUI thread only.

#include "alarmentries.h"

namespace model {
class Input;
class Mains;
class ModelObject;
class XFM;
}

namespace Model {

class DataModel;

// Raises (on) or clears one event of a board-level object: 1 when the
// alarm entries changed, else 0. An object whose state is unknown (3) is
// refreshed either way. Null object or model: 0.
int applyBoardAlarm(DataModel *dataModel, const AlarmEntry &entry, model::ModelObject *object, bool on);
// The same for one breaker of a board; the board's state follows the
// breaker's. 0 when the board has no such breaker.
int applyBreakerAlarm(DataModel *dataModel, const AlarmEntry &entry, model::Mains *board, int breakerId,
                      bool on);
// An input's mains breaker (entry.slot 1 input 1, otherwise input 2): state
// 1 open, 2 closed, any other value neither. The transformer's main breaker
// counts as open while both inputs' are. 1, or 0 without an input.
int applyInputBreakerState(DataModel *dataModel, const AlarmEntry &entry, model::Input *input, int state);
// An event of the input/transformer node: input events go to their input
// (only while that input is enabled), the others to the transformer.
void applyInputEvent(DataModel *dataModel, AlarmEntry entry, model::XFM *transformer, model::Input *input1,
                     model::Input *input2, bool on);

} // namespace Model

#pragma once

#include <atomic>

namespace App {

// Switches a buzzer mode to off unless it is muted, in one atomic step:
// the buzzer thread may mute or change the mode at any moment, and a read
// followed by a write could overwrite a mute made in between. True when the
// mode was changed.
bool silenceBuzzerMode(std::atomic<int> &mode);

// The same for the unit's buzzer.
void silenceBuzzer();

} // namespace App

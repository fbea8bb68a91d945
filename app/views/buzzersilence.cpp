#include "buzzersilence.h"

#include <buzzer.h>

namespace App {

namespace {
constexpr int BuzzerOff = Buzzer::Off;
constexpr int BuzzerMuted = Buzzer::Muted;
} // namespace

bool silenceBuzzerMode(std::atomic<int> &mode)
{
    int current = mode.load();
    while (current != BuzzerMuted && current != BuzzerOff) {
        // On failure current holds the mode seen, so a mute in between ends
        // the loop.
        if (mode.compare_exchange_weak(current, BuzzerOff))
            return true;
    }
    return false;
}

void silenceBuzzer()
{
    silenceBuzzerMode(Buzzer::instance().sharedMode());
}

} // namespace App

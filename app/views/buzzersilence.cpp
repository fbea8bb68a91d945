#include "buzzersilence.h"

#include "logging.h"

namespace App {

namespace {
constexpr int BuzzerOff = 0;
constexpr int BuzzerMuted = 1;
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
    qCWarning(lcViews) << "No buzzer to silence";
}

} // namespace App

#include "dispatchlock.h"

#include <chrono>
#include <thread>

void DispatchLock::wait() noexcept
{
    constexpr int Spins = 100;
    constexpr int Yields = 200;
    int tries = 0;
    do {
        // Only the exchange writes: reading while it is held leaves the
        // holder its cache line.
        while (m_held.load(std::memory_order_relaxed)) {
            if (tries >= Spins + Yields)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            else if (tries++ >= Spins)
                std::this_thread::yield();
        }
    } while (m_held.exchange(true, std::memory_order_acquire));
}

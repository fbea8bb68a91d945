#pragma once

#include <atomic>

// The router's lock, taken once for every received frame. Taking it is one
// atomic exchange and releasing it a plain release store: a std::mutex
// also releases with an atomic read-modify-write, and after a handler's
// many writes that second full barrier cost as much as the rest of the
// routing. The price is in waiting: a thread that finds it held spins
// briefly, then yields and at last sleeps in short steps until it is free,
// so a long holder (an export reading every value) costs a waiting
// dispatcher little CPU but may keep it up to one step longer.
//
// Lockable: use it with std::lock_guard and std::unique_lock. Not
// recursive.
class DispatchLock
{
public:
    DispatchLock() = default;
    DispatchLock(const DispatchLock &) = delete;
    DispatchLock &operator=(const DispatchLock &) = delete;

    void lock() noexcept
    {
        if (m_held.exchange(true, std::memory_order_acquire))
            wait();
    }
    bool try_lock() noexcept
    {
        return !m_held.load(std::memory_order_relaxed) && !m_held.exchange(true, std::memory_order_acquire);
    }
    void unlock() noexcept { m_held.store(false, std::memory_order_release); }

private:
    // Until this thread holds it.
    void wait() noexcept;

    std::atomic<bool> m_held{false};
};

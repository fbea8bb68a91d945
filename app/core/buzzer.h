#pragma once

#include <QThread>

#include <atomic>

namespace App {

// The audible alarm: a process-wide thread that switches its output in a
// fixed cadence. The main thread sets the mode; the thread sees a change
// within one cycle. No hardware line is driven: the output is only recorded.
class Buzzer : public QThread
{
    Q_OBJECT
public:
    enum Mode { Off = 0, Muted = 1, Pulsing = 2, Continuous = 3, Stop = 4 };

    static Buzzer &instance();

    int mode() const { return m_mode.load(); }
    void setMode(int mode) { m_mode.store(mode); }
    // The mode as the thread reads it, for a change that must test and set
    // in one step (silencing keeps a mute).
    std::atomic<int> &sharedMode() { return m_mode; }
    bool output() const { return m_output.load(); }

protected:
    void run() override;

private:
    Buzzer();
    ~Buzzer() override;
    void setOutput(bool on);

    std::atomic<int> m_mode{Off};
    std::atomic<bool> m_output{false};
};

// One status LED update; the unit's LED is not reached from here, so the
// thread ends at once with its mode and brightness kept for inspection.
class LEDControlThread : public QThread
{
    Q_OBJECT
public:
    LEDControlThread(int mode, int brightness)
        : m_mode(mode)
        , m_brightness(brightness)
    {
    }
    int mode() const { return m_mode; }
    int brightness() const { return m_brightness; }

protected:
    void run() override {}

private:
    const int m_mode;
    const int m_brightness;
};

} // namespace App

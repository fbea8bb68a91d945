/*
 * Runs the alarm's on and off cadence on a thread that starts with the first use of the instance
 * and reads the atomic mode anew each cycle.
 */
#include "buzzer.h"

namespace App {

Buzzer &Buzzer::instance()
{
    static Buzzer buzzer;
    return buzzer;
}

Buzzer::Buzzer()
{
    start(QThread::InheritPriority);
}

Buzzer::~Buzzer()
{
    // Stop must be stored before waiting, or the loop in run would never end.
    m_mode.store(Stop);
    wait();
    setOutput(false);
}

void Buzzer::setOutput(bool on)
{
    m_output.store(on);
}

void Buzzer::run()
{
    for (int mode = m_mode.load(); mode != Stop; mode = m_mode.load()) {
        switch (mode) {
        case Pulsing:
            setOutput(true);
            msleep(100);
            setOutput(false);
            msleep(400);
            break;
        case Continuous:
            setOutput(true);
            msleep(500);
            break;
        default:
            setOutput(false);
            msleep(500);
            break;
        }
    }
}

} // namespace App

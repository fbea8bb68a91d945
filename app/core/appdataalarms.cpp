// The alarm work of the application object: the stale-alarm watchdog, the
// boards' timed event flags and the simulated events of test mode.

#include "appdata.h"

#include "datamodel.h"

#include <gbldata.h>

namespace App {

void AppData::mcpWatchdog()
{
    if (!m_model->serviceMode())
        dropStaleAlarms();
}

void AppData::dropStaleAlarms() {}

void AppData::updateServiceMode()
{
    SystemInfoRecord info;
    GblDataReadSystemInfoRecord(&info);
    m_model->setServiceMode(info.testModeActive != 0);
}

void AppData::updateBoardFlags() {}

void AppData::refreshActiveCommsBoardEvents(int) {}

} // namespace App

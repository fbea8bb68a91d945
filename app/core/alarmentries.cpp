#include "alarmentries.h"

#include <gbldata.h>

namespace Model {

bool isSystemLevelEvent(int event)
{
    if (event == 2)
        return true;
    SystemInfoRecord info;
    if (GblDataRead(GblTypeSystemInfoRecord, 0, &info) != 0 || info.mainsEventMaster == 0)
        return false;
    switch (event) {
    case 100:
    case 101:
    case 106:
    case 200:
    case 201:
    case 206:
    case 300:
    case 301:
    case 306:
        return true;
    default:
        return false;
    }
}

} // namespace Model

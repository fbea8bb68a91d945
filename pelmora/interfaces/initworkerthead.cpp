/*
 * Runs an empty thread body; destruction blocks until the thread ends.
 */
#include "initworkerthead.h"

namespace Pelmora {

InitWorkerThead::InitWorkerThead()
    : QThread(nullptr)
{
}

InitWorkerThead::~InitWorkerThead()
{
    wait();
}

void InitWorkerThead::run() {}

} // namespace Pelmora

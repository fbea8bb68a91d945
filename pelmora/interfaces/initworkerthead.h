#pragma once

#include "pelmora_export.h"

#include <QThread>

namespace Pelmora {

// Worker of the display board's initialisation. The display board needs no
// command, so the thread finishes as soon as it starts; programs derive
// their own workers for the other boards.
class PELMORA_EXPORT InitWorkerThead : public QThread
{
    Q_OBJECT
public:
    InitWorkerThead();
    ~InitWorkerThead() override;

protected:
    void run() override;
};

} // namespace Pelmora

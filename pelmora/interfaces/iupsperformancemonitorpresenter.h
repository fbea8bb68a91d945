#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the performance monitor screen.
class PELMORA_EXPORT IUPSPerformanceMonitorPresenter : public IPresenter
{
    Q_OBJECT
public:
    IUPSPerformanceMonitorPresenter();
    ~IUPSPerformanceMonitorPresenter() override;
};

} // namespace Pelmora

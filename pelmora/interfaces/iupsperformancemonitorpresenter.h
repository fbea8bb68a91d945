#pragma once

#include "ipresenter.h"

namespace Pelmora {

class PELMORA_EXPORT IUPSPerformanceMonitorPresenter : public IPresenter
{
    Q_OBJECT
public:
    IUPSPerformanceMonitorPresenter();
    ~IUPSPerformanceMonitorPresenter() override;
};

} // namespace Pelmora

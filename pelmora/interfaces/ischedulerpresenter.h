#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the scheduled tasks screen.
class PELMORA_EXPORT ISchedulerPresenter : public IPresenter
{
    Q_OBJECT
public:
    ISchedulerPresenter();
    ~ISchedulerPresenter() override;
};

} // namespace Pelmora

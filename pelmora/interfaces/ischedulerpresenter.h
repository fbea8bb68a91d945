#pragma once

#include "ipresenter.h"

namespace Pelmora {

class PELMORA_EXPORT ISchedulerPresenter : public IPresenter
{
    Q_OBJECT
public:
    ISchedulerPresenter();
    ~ISchedulerPresenter() override;
};

} // namespace Pelmora

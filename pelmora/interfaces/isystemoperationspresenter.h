#pragma once

#include "ipresenter.h"

namespace Pelmora {

class PELMORA_EXPORT ISystemOperationsPresenter : public IPresenter
{
    Q_OBJECT
public:
    ISystemOperationsPresenter();
    ~ISystemOperationsPresenter() override;
};

} // namespace Pelmora

#pragma once

#include "ipresenter.h"

namespace Pelmora {

class PELMORA_EXPORT IComponentsPresenter : public IPresenter
{
    Q_OBJECT
public:
    IComponentsPresenter();
    ~IComponentsPresenter() override;
};

} // namespace Pelmora

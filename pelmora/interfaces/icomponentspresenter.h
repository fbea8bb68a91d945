#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the components screen.
class PELMORA_EXPORT IComponentsPresenter : public IPresenter
{
    Q_OBJECT
public:
    IComponentsPresenter();
    ~IComponentsPresenter() override;
};

} // namespace Pelmora

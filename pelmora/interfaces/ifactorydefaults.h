#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the factory defaults screen.
class PELMORA_EXPORT IFactoryDefaults : public IPresenter
{
    Q_OBJECT
public:
    IFactoryDefaults();
    ~IFactoryDefaults() override;
};

} // namespace Pelmora

#pragma once

#include "ipresenter.h"

namespace Pelmora {

class PELMORA_EXPORT IFactoryDefaults : public IPresenter
{
    Q_OBJECT
public:
    IFactoryDefaults();
    ~IFactoryDefaults() override;
};

} // namespace Pelmora

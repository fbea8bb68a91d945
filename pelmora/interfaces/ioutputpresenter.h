#pragma once

#include "ipresenter.h"

namespace Pelmora {

class PELMORA_EXPORT IOutputPresenter : public IPresenter
{
    Q_OBJECT
public:
    IOutputPresenter();
    ~IOutputPresenter() override;
};

} // namespace Pelmora

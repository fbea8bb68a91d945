#pragma once

#include "ipresenter.h"

namespace Pelmora {

class PELMORA_EXPORT ITransferPresenter : public IPresenter
{
    Q_OBJECT
public:
    ITransferPresenter();
    ~ITransferPresenter() override;
};

} // namespace Pelmora

#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the bypass transfer operations.
class PELMORA_EXPORT ITransferPresenter : public IPresenter
{
    Q_OBJECT
public:
    ITransferPresenter();
    ~ITransferPresenter() override;
};

} // namespace Pelmora

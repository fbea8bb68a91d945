#pragma once

#include "ipresenter.h"

namespace Pelmora {

class PELMORA_EXPORT IServiceHistoryPresenter : public IPresenter
{
    Q_OBJECT
public:
    IServiceHistoryPresenter();
    ~IServiceHistoryPresenter() override;
};

} // namespace Pelmora

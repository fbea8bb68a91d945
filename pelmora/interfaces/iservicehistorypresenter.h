#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the service history screen.
class PELMORA_EXPORT IServiceHistoryPresenter : public IPresenter
{
    Q_OBJECT
public:
    IServiceHistoryPresenter();
    ~IServiceHistoryPresenter() override;
};

} // namespace Pelmora

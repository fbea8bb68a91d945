#pragma once

#include "ipresenter.h"

namespace Pelmora {

class PELMORA_EXPORT IThresholdsPresenter : public IPresenter
{
    Q_OBJECT
public:
    IThresholdsPresenter();
    ~IThresholdsPresenter() override;
};

} // namespace Pelmora

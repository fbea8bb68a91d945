#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the spare parts screen.
class PELMORA_EXPORT ISparePartsPresenter : public IPresenter
{
    Q_OBJECT
public:
    ISparePartsPresenter();
    ~ISparePartsPresenter() override;
};

} // namespace Pelmora

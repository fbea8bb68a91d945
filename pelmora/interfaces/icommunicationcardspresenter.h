#pragma once

#include "ipresenter.h"

namespace Pelmora {

class PELMORA_EXPORT ICommunicationCardsPresenter : public IPresenter
{
    Q_OBJECT
public:
    ICommunicationCardsPresenter();
    ~ICommunicationCardsPresenter() override;
};

} // namespace Pelmora

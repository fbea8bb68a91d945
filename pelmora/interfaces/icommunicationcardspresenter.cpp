#include "icommunicationcardspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

ICommunicationCardsPresenter::ICommunicationCardsPresenter()
{
    registerPresenterType<ICommunicationCardsPresenter>("ICommunicationCardsPresenter");
}

ICommunicationCardsPresenter::~ICommunicationCardsPresenter() = default;

} // namespace Pelmora

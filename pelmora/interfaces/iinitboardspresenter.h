#pragma once

#include "ipresenter.h"

namespace Pelmora {

class PresentationManager;

class PELMORA_EXPORT IInitBoardsPresenter : public IPresenter
{
    Q_OBJECT
public:
    explicit IInitBoardsPresenter(PresentationManager &manager);
    ~IInitBoardsPresenter() override;

protected:
    PresentationManager &m_manager; // not owned
};

} // namespace Pelmora

#pragma once

#include "ipresenter.h"

namespace Pelmora {

class PresentationManager;

class PELMORA_EXPORT ISysLogPresenter : public IPresenter
{
    Q_OBJECT
public:
    explicit ISysLogPresenter(PresentationManager &manager);
    ~ISysLogPresenter() override;

protected:
    PresentationManager &m_manager; // not owned
};

} // namespace Pelmora

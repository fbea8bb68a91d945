#pragma once

#include "ipresenter.h"

namespace Pelmora {

class PresentationManager;

// Viewer of the system log; built as it is by the program.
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

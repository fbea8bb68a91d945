#pragma once

#include "ipresenter.h"

namespace Pelmora {

class PresentationManager;

// Viewer of the MCP log; built as it is by the program.
class PELMORA_EXPORT IMcpLogPresenter : public IPresenter
{
    Q_OBJECT
public:
    explicit IMcpLogPresenter(PresentationManager &manager);
    ~IMcpLogPresenter() override;

protected:
    PresentationManager &m_manager; // not owned
};

} // namespace Pelmora

#pragma once

#include "ipresenter.h"

namespace Pelmora {

class PELMORA_EXPORT IDiagnosticsPresenter : public IPresenter
{
    Q_OBJECT
public:
    explicit IDiagnosticsPresenter(int count);
    ~IDiagnosticsPresenter() override;
};

} // namespace Pelmora

#pragma once

#include "ipresenter.h"

namespace Pelmora {

class ISettings;

// Presenter of the technical support screen; built as it is by the program.
class PELMORA_EXPORT ITechnicalSupportPresenter : public IPresenter
{
    Q_OBJECT
public:
    explicit ITechnicalSupportPresenter(ISettings &settings);
    ~ITechnicalSupportPresenter() override;

protected:
    ISettings &m_settings;
};

} // namespace Pelmora

#pragma once

#include "ipresenter.h"

namespace Pelmora {

class ISettings;
class PresentationManager;

// Presenter of the custom labels screen; built as it is by the program.
class PELMORA_EXPORT ICustomLabelsPresenter : public IPresenter
{
    Q_OBJECT
public:
    ICustomLabelsPresenter(PresentationManager &manager, ISettings &settings);
    ~ICustomLabelsPresenter() override;

protected:
    PresentationManager &m_manager; // not owned
    ISettings &m_settings;
};

} // namespace Pelmora

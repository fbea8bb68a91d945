#pragma once

#include "ipresenter.h"

namespace Pelmora {

class ISettings;
class PresentationManager;

// Presenter of the menu usage history; built as it is by the program.
class PELMORA_EXPORT IMenuHistoryPresenter : public IPresenter
{
    Q_OBJECT
public:
    IMenuHistoryPresenter(PresentationManager &manager, ISettings &settings);
    ~IMenuHistoryPresenter() override;

protected:
    PresentationManager &m_manager; // not owned
    ISettings &m_settings;
};

} // namespace Pelmora

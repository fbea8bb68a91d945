#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the alarm details panel.
class PELMORA_EXPORT IAlarmDetailsPanelPresenter : public IPresenter
{
    Q_OBJECT
public:
    IAlarmDetailsPanelPresenter();
    ~IAlarmDetailsPanelPresenter() override;

Q_SIGNALS:
    void alarmsCleared();
    void alarmsAcknowledged();
};

} // namespace Pelmora

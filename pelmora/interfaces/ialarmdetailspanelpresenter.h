#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

namespace Pelmora {

// Presenter of the alarm details panel.
class PELMORA_EXPORT IAlarmDetailsPanelPresenter : public IPresenter
{
    Q_OBJECT
public:
    IAlarmDetailsPanelPresenter();
    ~IAlarmDetailsPanelPresenter() override;

    void handleLanguageChanged() override;

    virtual QelModels::AbstractTableModel *alarmDetailsModel() = 0;

Q_SIGNALS:
    void alarmsCleared();
    void alarmsAcknowledged();
};

} // namespace Pelmora

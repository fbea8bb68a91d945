#pragma once

#include <dummyitemmodel.h>
#include "ibatteryoperationspresenter.h"

namespace App {

// The unit has no battery operations: an empty list and no panel.
class BatteryOperationsPresenter : public Pelmora::IBatteryOperationsPresenter
{
    Q_OBJECT
public:
    BatteryOperationsPresenter();
    ~BatteryOperationsPresenter() override;

    QelModels::AbstractTableModel *operationListModel() override;
    QUrl selectedOperationPanel() override;

private:
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App

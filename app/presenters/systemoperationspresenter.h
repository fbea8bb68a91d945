#pragma once

#include <dummyitemmodel.h>
#include "isystemoperationspresenter.h"

namespace App {

// The unit offers no system operations: an empty list and no panel.
class SystemOperationsPresenter : public Pelmora::ISystemOperationsPresenter
{
    Q_OBJECT
public:
    SystemOperationsPresenter();
    ~SystemOperationsPresenter() override;

    QelModels::AbstractTableModel *operationListModel() override;
    QUrl selectedOperationPanel() override;

private:
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App

#pragma once

#include <dummyitemmodel.h>
#include "iservicehistorypresenter.h"

namespace App {

// The unit keeps no service history: both tables are empty.
class ServiceHistoryPresenter : public Pelmora::IServiceHistoryPresenter
{
    Q_OBJECT
public:
    ServiceHistoryPresenter();
    ~ServiceHistoryPresenter() override;

    QelModels::AbstractTableModel *serviceHistoryModel() override;
    QelModels::AbstractTableModel *serviceDetailsModel() override;

private:
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App

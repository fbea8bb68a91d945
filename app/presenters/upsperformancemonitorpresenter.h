#pragma once

#include <dummyitemmodel.h>
#include "iupsperformancemonitorpresenter.h"

namespace App {

// The unit records no performance events: both tables are empty.
class UPSPerformanceMonitorPresenter : public Pelmora::IUPSPerformanceMonitorPresenter
{
    Q_OBJECT
public:
    UPSPerformanceMonitorPresenter();
    ~UPSPerformanceMonitorPresenter() override;

    QelModels::AbstractTableModel *eventListModel() override;
    QelModels::AbstractTableModel *eventDetailsModel() override;

private:
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App

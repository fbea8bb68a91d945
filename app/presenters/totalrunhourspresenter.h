#pragma once

#include <dummyitemmodel.h>
#include "itotalrunhourspresenter.h"

namespace App {

// The unit counts no run hours: empty tables and a fixed selection.
class TotalRunHoursPresenter : public Pelmora::ITotalRunHoursPresenter
{
    Q_OBJECT
public:
    TotalRunHoursPresenter();
    ~TotalRunHoursPresenter() override;

    QelModels::AbstractTableModel *totalRunHoursListModel() override;
    QelModels::AbstractTableModel *totalRunHoursDetailsModel() override;
    // There is nothing to select: the selection stays where it is.
    void setSelectedComponent(int index) override;

private:
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App

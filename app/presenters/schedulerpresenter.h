#pragma once

#include <dummyitemmodel.h>
#include "ischedulerpresenter.h"

namespace App {

// The unit schedules no tasks: an empty list and no days to set.
class SchedulerPresenter : public Pelmora::ISchedulerPresenter
{
    Q_OBJECT
public:
    SchedulerPresenter();
    ~SchedulerPresenter() override;

    QAbstractItemModel *items() override;
    int dayOfMonth() override;
    QDateTime dayOfYear() override;
    void setDayOfMonth(int day) override;
    void setDayOfYear(const QDateTime &day) override;

private:
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App

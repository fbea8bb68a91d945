/*
 * Hands out one placeholder list that the presenter keeps, reports -1 and a null date as the days,
 * and ignores whichever day is set.
 */
#include "schedulerpresenter.h"

namespace App {

SchedulerPresenter::SchedulerPresenter() = default;

SchedulerPresenter::~SchedulerPresenter() = default;

QAbstractItemModel *SchedulerPresenter::items()
{
    return &m_placeholder;
}

int SchedulerPresenter::dayOfMonth()
{
    return -1;
}

QDateTime SchedulerPresenter::dayOfYear()
{
    return {};
}

void SchedulerPresenter::setDayOfMonth(int) {}

void SchedulerPresenter::setDayOfYear(const QDateTime &) {}

} // namespace App

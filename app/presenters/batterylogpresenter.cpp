/*
 * Answers the battery log interface with fixed empty results; the table is a member of the
 * presenter, so callers must not delete it or outlive it.
 */
#include "batterylogpresenter.h"

namespace App {

BatteryLogPresenter::BatteryLogPresenter() = default;

BatteryLogPresenter::~BatteryLogPresenter() = default;

QelModels::AbstractTableModel *BatteryLogPresenter::batteryLogModel()
{
    return &m_placeholder;
}

QUrl BatteryLogPresenter::batteryLogGraphImage()
{
    return {};
}

QStringList BatteryLogPresenter::exportFormats()
{
    return {};
}

bool BatteryLogPresenter::exportFile(const QString &, const QString &, const QString &)
{
    return false;
}

} // namespace App

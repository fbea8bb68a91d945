/*
 * Answers the battery readings interface with fixed results. The four table getters return the
 * same placeholder, so their pointers cannot tell one table from another, and anything put into it
 * would show up in all four.
 */
#include "batteryreadingspresenter.h"

namespace App {

BatteryReadingsPresenter::BatteryReadingsPresenter() = default;

BatteryReadingsPresenter::~BatteryReadingsPresenter() = default;

QUrl BatteryReadingsPresenter::batteryTimeRemainingGraphImage()
{
    return {};
}

QelModels::AbstractTableModel *BatteryReadingsPresenter::batteryReadingListModel()
{
    return &m_placeholder;
}

QelModels::AbstractTableModel *BatteryReadingsPresenter::batteryTimeRemainingModel()
{
    return &m_placeholder;
}

QelModels::AbstractTableModel *BatteryReadingsPresenter::batteryCycleSummaryModel()
{
    return &m_placeholder;
}

QelModels::AbstractTableModel *BatteryReadingsPresenter::batteryCycleAllRecordsModel()
{
    return &m_placeholder;
}

// There are no records to remove, and the placeholder is shared with the other tables.
void BatteryReadingsPresenter::clearBatteryCycleAllRecordsModel() {}

QStringList BatteryReadingsPresenter::exportFormats()
{
    return {};
}

BatteryReadingsPresenter::Reading BatteryReadingsPresenter::readingListRowToReading(int)
{
    // Whatever the row, the answer is this one reading; the reverse lookup likewise answers row 0
    // for any reading.
    return BatteryCycleMonitor;
}

int BatteryReadingsPresenter::readingToReadingListRow(Reading)
{
    return 0;
}

bool BatteryReadingsPresenter::exportFile(const QString &, const QString &, const QString &)
{
    return false;
}

} // namespace App

#pragma once

#include <dummyitemmodel.h>
#include "ibatteryreadingspresenter.h"

namespace App {

// The unit reports no battery readings: every table is empty, there is no
// graph and nothing to export.
class BatteryReadingsPresenter : public Pelmora::IBatteryReadingsPresenter
{
    Q_OBJECT
public:
    BatteryReadingsPresenter();
    ~BatteryReadingsPresenter() override;

    QUrl batteryTimeRemainingGraphImage() override;
    QelModels::AbstractTableModel *batteryReadingListModel() override;
    QelModels::AbstractTableModel *batteryTimeRemainingModel() override;
    QelModels::AbstractTableModel *batteryCycleSummaryModel() override;
    QelModels::AbstractTableModel *batteryCycleAllRecordsModel() override;
    void clearBatteryCycleAllRecordsModel() override;
    QStringList exportFormats() override;

public Q_SLOTS:
    Reading readingListRowToReading(int row) override;
    int readingToReadingListRow(Reading reading) override;
    // Writes nothing.
    bool exportFile(const QString &fileName, const QString &destination, const QString &format) override;

private:
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App

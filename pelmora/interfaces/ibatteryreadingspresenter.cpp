/*
 * Keeps the selected reading and the flag that shows all cycle records, and signals when either
 * takes a different value; the tables come from getters that subclasses implement.
 */
#include "ibatteryreadingspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IBatteryReadingsPresenter::IBatteryReadingsPresenter()
{
    registerPresenterType<IBatteryReadingsPresenter>("IBatteryReadingsPresenter");
}

IBatteryReadingsPresenter::~IBatteryReadingsPresenter() = default;

void IBatteryReadingsPresenter::handleLanguageChanged()
{
    // Each table is fetched through its virtual getter on every call, and a null one is skipped,
    // so a subclass may leave a table out.
    QelModels::AbstractTableModel *const tables[] = {batteryReadingListModel(), batteryTimeRemainingModel(),
                                                     batteryCycleSummaryModel(), batteryCycleAllRecordsModel()};
    for (QelModels::AbstractTableModel *table : tables) {
        if (table)
            table->handleLanguageChanged();
    }
}

IBatteryReadingsPresenter::Reading IBatteryReadingsPresenter::selectedReading() const
{
    return m_selectedReading;
}

void IBatteryReadingsPresenter::setSelectedReading(Reading reading)
{
    // Setting the current reading again emits nothing, which keeps a two-way binding from looping.
    if (reading == m_selectedReading)
        return;
    m_selectedReading = reading;
    Q_EMIT selectedReadingChanged();
}

bool IBatteryReadingsPresenter::allCycleRecordsVisible() const
{
    return m_allCycleRecordsVisible;
}

void IBatteryReadingsPresenter::setAllCycleRecordsVisible(bool visible)
{
    if (visible == m_allCycleRecordsVisible)
        return;
    m_allCycleRecordsVisible = visible;
    Q_EMIT allCycleRecordsVisibleChanged();
}

} // namespace Pelmora

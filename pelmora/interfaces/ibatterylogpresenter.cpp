/*
 * Keeps the range and column widths of the battery log and signals only real changes; derived
 * classes supply the table, graph image and export.
 */
#include "ibatterylogpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IBatteryLogPresenter::IBatteryLogPresenter()
{
    registerPresenterType<IBatteryLogPresenter>("IBatteryLogPresenter");
}

IBatteryLogPresenter::~IBatteryLogPresenter() = default;

void IBatteryLogPresenter::handleLanguageChanged()
{
    // A null table is allowed and simply skipped.
    if (QelModels::AbstractTableModel *log = batteryLogModel())
        log->handleLanguageChanged();
}

IBatteryLogPresenter::Range IBatteryLogPresenter::range() const
{
    return m_range;
}

QList<int> IBatteryLogPresenter::sectionSizes() const
{
    return m_sectionSizes;
}

void IBatteryLogPresenter::setSectionSizes(const QList<int> &sizes)
{
    if (sizes == m_sectionSizes)
        return;
    m_sectionSizes = sizes;
    Q_EMIT sectionSizesChanged();
}

void IBatteryLogPresenter::setRange(Range range)
{
    if (range == m_range)
        return;
    // Stored before the signal, so handlers that call range() get the new value.
    m_range = range;
    Q_EMIT batteryLogGraphChanged();
}

} // namespace Pelmora

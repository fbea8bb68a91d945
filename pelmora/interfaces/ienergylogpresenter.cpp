/*
 * Keeps the chosen time range, signals when it changes, and passes a language change on to the log
 * model of the derived class.
 */
#include "ienergylogpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IEnergyLogPresenter::IEnergyLogPresenter()
{
    registerPresenterType<IEnergyLogPresenter>("IEnergyLogPresenter");
}

IEnergyLogPresenter::~IEnergyLogPresenter() = default;

void IEnergyLogPresenter::handleLanguageChanged()
{
    // A null model is accepted and simply skipped.
    if (QelModels::AbstractTableModel *log = energyLogModel())
        log->handleLanguageChanged();
}

IEnergyLogPresenter::Range IEnergyLogPresenter::range() const
{
    return m_range;
}

void IEnergyLogPresenter::setRange(Range range)
{
    if (range == m_range)
        return;
    m_range = range;
    Q_EMIT energyLogGraphChanged();
}

} // namespace Pelmora

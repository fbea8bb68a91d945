/*
 * Serves a member placeholder as the log table, valid while the presenter lives, and default
 * values otherwise.
 */
#include "energylogpresenter.h"

namespace App {

EnergyLogPresenter::EnergyLogPresenter() = default;

EnergyLogPresenter::~EnergyLogPresenter() = default;

QelModels::AbstractTableModel *EnergyLogPresenter::energyLogModel()
{
    return &m_placeholder;
}

QUrl EnergyLogPresenter::energyLogGraphImage()
{
    return {};
}

QStringList EnergyLogPresenter::exportFormats()
{
    return {};
}

bool EnergyLogPresenter::exportFile(const QString &, const QString &, const QString &)
{
    // False whatever the arguments, so no export counts as done.
    return false;
}

} // namespace App

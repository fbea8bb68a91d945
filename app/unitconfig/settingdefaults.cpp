// Factory defaults: what a board's setting reads as while nothing is stored,
// as the catalogue's rows state it.

#include "configureunitpresenter.h"

namespace App {

QVariant ConfigureUnitPresenter::defaultValue(UnitBoards board, int setting) const
{
    return m_catalogue.fallback(board, setting);
}

QString ConfigureUnitPresenter::defaultVoltageIndex(UnitBoards board, int setting) const
{
    return m_catalogue.defaultVoltageIndex(board, setting);
}

QVariant ConfigureUnitPresenter::ctValueToOption(UnitBoards board, int setting, int ctValue) const
{
    return m_catalogue.ctValueToOption(board, setting, ctValue);
}

int ConfigureUnitPresenter::voltageFromIndex(int option)
{
    return UnitCatalogue::voltage(option);
}

int ConfigureUnitPresenter::frequencyFromIndex(int option)
{
    if (option == 0)
        return 50;
    return option == 1 ? 60 : 0;
}

} // namespace App

// Option lists of switch and combo settings, the mapping between option
// indices, stored texts and CT numbers, and the default CT of a breaker pole,
// as the catalogue's rows state them.

#include "configureunitpresenter.h"

#include <unittext.h>

namespace App {

bool ConfigureUnitPresenter::crossConfig(UnitBoards board) const
{
    return m_catalogue.crossConfig(board);
}

QStringList ConfigureUnitPresenter::optionList(UnitBoards board, int setting) const
{
    return m_catalogue.options(board, setting);
}

QStringList ConfigureUnitPresenter::optionsForSelectedBoard(int setting) const
{
    return optionList(selectedBoard(), setting);
}

// Texts for the screens: each option passes through unitConfigText, while valueForOption gives the
// catalogue's own text. Positions are the same in both, so a choice has to come back as its index,
// not as the text shown.
QStringList ConfigureUnitPresenter::optionsForSetting(UnitBoards board, int setting)
{
    QStringList options = optionList(board, setting);
    for (QString &option : options)
        option = unitConfigText(option);
    return options;
}

QStringList ConfigureUnitPresenter::optionsForSetting(int setting, const QVariantList &)
{
    return optionsForSetting(selectedBoard(), setting);
}

QVariant ConfigureUnitPresenter::valueForOption(UnitBoards board, int setting, int optionIndex)
{
    const QStringList options = optionList(board, setting);
    // A setting without options gives an invalid value, but an index below 0 or past the end gives
    // a valid QVariant holding an empty string. Callers must therefore test the text, as
    // ReadBack::optionText does, and not isValid alone.
    if (options.isEmpty())
        return {};
    return options.value(optionIndex);
}

QVariant ConfigureUnitPresenter::valueForOption(int setting, int optionIndex, const QVariantList &)
{
    return valueForOption(selectedBoard(), setting, optionIndex);
}

int ConfigureUnitPresenter::optionForValue(int setting, const QVariant &value, const QVariantList &)
{
    return optionForValueBoard(selectedBoard(), setting, value);
}

// Read-back compares this index with the field of a device record, and Effective::flag keeps just
// its lowest bit, so the order of a setting's options is tied to what the records hold.
int ConfigureUnitPresenter::optionForValueBoard(UnitBoards board, int setting, const QVariant &value) const
{
    return m_catalogue.optionOf(board, setting, value);
}

QString ConfigureUnitPresenter::ctValueFromIndex(UnitBoards board, int setting, int val) const
{
    return m_catalogue.ctValueFromIndex(board, setting, val);
}

int ConfigureUnitPresenter::ctIndexFromValue(UnitBoards board, int setting, const QVariant &val) const
{
    return m_catalogue.ctIndexFromValue(board, setting, val);
}

int ConfigureUnitPresenter::getDefaultCTModuleForBreaker(UnitBoards board, int breakerId, int pole,
                                                        int numPoles) const
{
    return m_catalogue.defaultCtModule(board, breakerId, pole, numPoles);
}

} // namespace App

// Reading unit settings, and what the rest of the program derives from them.

#include "configureunitpresenter.h"
#include "recordfields_p.h"
#include <unitregions.h>

#include <gbldata.h>
#include <isettings.h>

namespace App {

QVariant ConfigureUnitPresenter::settingValue(UnitBoards board, int setting) const
{
    return m_catalogue.value(board, setting);
}

QVariant ConfigureUnitPresenter::settingValue(int setting)
{
    return settingValue(UnitCatalogue::holder(setting, selectedBoard()), setting);
}

int ConfigureUnitPresenter::getBreakerSettingOffset(UnitBoards board, int slot) const
{
    return breakerSettingOffset(board, slot);
}

int ConfigureUnitPresenter::optionIndex(UnitBoards board, int setting) const
{
    return m_catalogue.option(board, setting);
}

bool ConfigureUnitPresenter::isBoardEnabled(UnitBoards board) const
{
    return m_catalogue.isBoardEnabled(board);
}

bool ConfigureUnitPresenter::isModulePresent(UnitBoards board) const
{
    const int node = nodeForBoard(board);
    if (node <= 0)
        return false;
    bool enabled = false;
    for (int b = SYSTEM + 1; b < NumBoards && !enabled; ++b)
        enabled = nodeForBoard(UnitBoards(b)) == node && isBoardEnabled(UnitBoards(b));
    // Start-up marks every node as communicating, whether the unit has its
    // board or not, and an Enabled change marks the node as not heard from
    // yet: only a failure (or a word the bus does not use) takes a module
    // off.
    NodeStatusRecord status;
    return enabled && GblDataReadNodeStatusRecord(&status, unsigned(node)) == 0
            && (status.communicationStatus == NodeStatusRecord::Communicating
                || status.communicationStatus == NodeStatusRecord::NotCommunicating);
}

bool ConfigureUnitPresenter::isPanelBoard(UnitBoards board) const
{
    return m_catalogue.isPanelBoard(board);
}

bool ConfigureUnitPresenter::is4Pole() const
{
    return m_catalogue.is4Pole();
}

bool ConfigureUnitPresenter::hasTransformer() const
{
    return m_catalogue.hasTransformer();
}

bool ConfigureUnitPresenter::isTransformerModel(const QString &modelNumber)
{
    return UnitCatalogue::isTransformerModel(modelNumber);
}

QList<int> ConfigureUnitPresenter::breakerList(UnitBoards board) const
{
    int slots = 0;
    if (BoardIndex::isPbm(board))
        slots = numBreakers(1);
    else if (BoardIndex::isSfm(board))
        slots = numBreakers(2);
    QList<int> list;
    for (int slot = 1; slot <= slots; ++slot) {
        const int offset = getBreakerSettingOffset(board, slot);
        if (optionIndex(board, offset + BreakerEnabled) != 0)
            list.append(settingValue(board, offset + BreakerSlot).toInt());
    }
    return list;
}

float ConfigureUnitPresenter::currentScale(UnitBoards board, int slot, bool peak) const
{
    // The rating as its record field carries it: the multiplier sent with
    // it is the scale.
    int rating = RecordFields::saturated<quint16>(
            board == START_XFM ? settingValue(board, XfmrOutputCurrentRating)
                               : settingValue(board, getBreakerSettingOffset(board, slot) + BreakerRating));
    if (peak)
        rating = int(rating * 1.75 + 0.5);
    return ratingScale(rating);
}

float ConfigureUnitPresenter::ratingScale(int rating)
{
    if (rating <= 50)
        return 1000.0f;
    if (rating <= 500)
        return 100.0f;
    return 10.0f;
}

} // namespace App

// Settings that follow others: which settings the screens recompute while
// the user edits, the choice of a new mains event master, and lookups over
// a board's enabled breakers.

#include "configureunitpresenter.h"

#include <unitregions.h>

namespace App {

QList<int> ConfigureUnitPresenter::settingsToUpdate(UnitBoards board, int setting)
{
    return UnitCatalogue::followers(board, setting);
}

QList<int> ConfigureUnitPresenter::settingsToUpdate(int setting)
{
    return settingsToUpdate(selectedBoard(), setting);
}

void ConfigureUnitPresenter::reassignMainsEventMaster()
{
    if (optionIndex(SYSTEM, MainsEventMaster) == 0)
        return; // every board is its own master

    const auto enabled = [this](int board) { return optionIndex(UnitBoards(board), Enabled) == 1; };
    int option = -1;
    if (enabled(START_XFM)) {
        option = 1;
    } else {
        // A panel-board module counts by its A side: the master is the A
        // side's board, and a B side left enabled cannot keep it.
        for (int b = PBMLAST - 1; b >= START_PBM && option < 0; b -= 2) {
            if (enabled(b))
                option = (b - START_PBM) / 2 + 2;
        }
        for (int b = SFMLAST; b >= START_SFM && option < 0; --b) {
            if (enabled(b))
                option = b - 9;
        }
    }
    if (option < 0)
        return;
    const UnitBoards before = mainsEventMasterBoard(optionIndex(SYSTEM, MainsEventMaster));
    deriveSetting(SYSTEM, MainsEventMaster, valueForOption(SYSTEM, MainsEventMaster, option));
    // The mains alarms were masked off every board but the old master: the
    // records of both masters change.
    QList<UnitBoards> masters;
    for (UnitBoards master : {before, mainsEventMasterBoard(option)}) {
        masters.append(master);
        if (BoardIndex::isPbm(master) && BoardIndex::pbmSide(master) == PanelA)
            masters.append(UnitBoards(master + 1));
    }
    saveBoardsFromStore(masters);
}

int ConfigureUnitPresenter::breakerSlotAt(UnitBoards board, int index) const
{
    const QList<int> slots = breakerList(board);
    return index >= 0 && index < slots.size() ? slots.at(index) : -1;
}

int ConfigureUnitPresenter::breakerIndexForSlot(UnitBoards board, int slot) const
{
    if (!BoardIndex::isPbm(board) || slot < 0 || slot > numBreakers(1))
        return -1;
    const QList<int> slots = breakerList(board);
    return slots.indexOf(slot);
}

} // namespace App

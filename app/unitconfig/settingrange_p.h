#pragma once

// The limits of the unit settings' numbers. Private to the unit
// configuration.

#include "configureunitpresenter.h"

namespace App {
namespace SettingRange {

// -1 where a setting has no limit.
struct Limits
{
    double minimum = -1;
    double maximum = -1;
};

// A setting's limits on a board: some depend on the board's kind.
Limits of(ConfigureUnitPresenter::UnitBoards board, int setting);

// Whether a setting's number lands in a field of the unit's records; its
// limits are ones the field holds.
bool isRecordNumber(int setting);

} // namespace SettingRange
} // namespace App

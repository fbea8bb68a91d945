#pragma once

// Where the program places a numbered setting, its own and the interface's:
// the settings screen that shows it, and the record field that carries its
// text to the unit.

#include <statusrecords.h>

namespace App {

// A text of the system information record.
using InfoText = char (SystemInfoRecord::*)[30];

// A screen that shows settings, as the main menu names it (the menu's
// translation context): its menu entry, after the entry that holds it.
struct SettingScreen
{
    const char *menu; // nullptr: an entry of the menu itself
    const char *entry;
};

struct SettingPlace
{
    // None for a setting that no settings screen shows.
    const SettingScreen *screen = nullptr;
    // The bytes of the carrying record field, its terminator left out; -1
    // where no record field carries the setting as a text.
    int textRoom = -1;
    // The system information record's text that carries the setting, and
    // when the setting is written there: at start-up, at each change.
    InfoText infoText = nullptr;
    bool atStart = false;
    bool onChange = false;
};

// The place of a numbered setting; an empty one for a number the program
// does not place.
SettingPlace settingPlace(int setting);

// The screens of the settings kept by key rather than by number.
namespace SettingScreens {
extern const SettingScreen statusGauge;
extern const SettingScreen customLabels;
extern const SettingScreen configureUnit;
extern const SettingScreen serialPorts;
} // namespace SettingScreens

} // namespace App

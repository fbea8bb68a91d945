/*
 * Holds the fixed list of event codes and turns it into the hash the rest of the program looks
 * codes up in. The rows are compile-time constants made of plain C strings; buildTable() walks
 * them once during static initialization, makes an EventDescriptor with QString texts from each
 * and files it under its code. After that the rows are not read again, so a change to an event is
 * made in its row and reaches the hash at the next start.
 */
#include "eventdescriptortable.h"

#include <iterator>

namespace Model {

namespace {

// One row of the table. It holds only integers, a bool and pointers to string literals, which is
// what lets the whole array be constexpr and therefore ready before any dynamic initializer runs.
// The rows are filled by position, so the order of these fields is the column order of every row:
// moving a field here without moving its column would shift the values, and between fields of the
// same type the compiler would not notice.
struct Entry
{
    // The hash key. The codes have gaps, such as 4 or 23 to 99, so a code cannot serve as an index
    // into the array.
    int code;
    // The short text comes before the long one here, the reverse of the EventDescriptor
    // constructor. Both are const char pointers, so swapped texts in a row still compile.
    const char *shortName;
    const char *longName;
    // An EventDescriptor::Category value, held as int like the descriptor's own member. Texts do
    // not tell categories apart: 102 and 103 are both "Ph Overcurrent", the first a Fault and the
    // second an Alarm.
    int category;
    // Set by hand in each row and not worked out from the unit, so a new row needs both columns
    // filled in to match.
    bool hasParameters;
    // Passed on as text for display; no value is scaled or converted by it here.
    const char *unit;
    // Has a meaning only together with category, because faults and alarms are numbered
    // separately: 14 in the Fault row 119 and 14 in the Alarm row 5 are different messages.
    // Several codes may drive the same message, as 101, 128, 131, 200 and 300 all do with fault
    // message 0, so the way back from a message to a code is not unique. Status rows carry -1, and
    // so do the Alarm rows 114, 207 and 307.
    int alarmBit;
};

// Codes 1-22 system (4 unused), 100-135 panel-board and output, 200-237 main
// input of a panel board, 300-341 subfeed, 600-609 input contacts. Texts are
// untranslated and kept verbatim, including the spelling of 336.
constexpr Entry entries[] = {
    {1, "Sys Power Up", "System Power Up", EventDescriptor::Status, false, "", -1},
    {2, "EPO Shutdown", "System Shutdown EPO", EventDescriptor::Fault, true, "", 54},
    {3, "Sys Power Fail", "System Power Fail", EventDescriptor::Status, false, "", -1},
    {5, "Spurious Pwr Fail", "Sys Spurious Power Fail", EventDescriptor::Alarm, false, "", 14},
    {6, "Sys User Reboot", "System User Reboot", EventDescriptor::Status, false, "", -1},
    {7, "Sys Start Reset", "System Start Reset", EventDescriptor::Status, false, "", -1},
    {8, "Sys Start Bootloader", "System Start Bootloader", EventDescriptor::Status, false, "", -1},
    {9, "Conf Modified", "Configuration Modified", EventDescriptor::Status, true, "", -1},
    {10, "Event Log Clear", "Event Log Clear", EventDescriptor::Status, false, "", -1},
    {11, "Sys Reset By User", "System Reset By User", EventDescriptor::Status, false, "", -1},
    {12, "Comm Fail", "Communication Failure", EventDescriptor::Fault, true, "", 37},
    {13, "Comms Misconfig", "Comms Misconfiguration", EventDescriptor::Fault, false, "", 40},
    {14, "No Initial Comms", "No Initial Comms", EventDescriptor::Fault, false, "", 38},
    {15, "System Clock Set", "System Clock Set", EventDescriptor::Status, true, "", -1},
    {16, "Peak Current Reset", "Peak Current Reset", EventDescriptor::Status, false, "", -1},
    {17, "Peak Demand Reset", "Peak Demand Reset", EventDescriptor::Status, false, "", -1},
    {18, "Energy Reset", "Energy Measure Reset", EventDescriptor::Status, false, "", -1},
    {19, "Config Sync Error", "Configuration Sync Error", EventDescriptor::Fault, false, "", 39},
    {20, "Comm Fail", "Communication Failure", EventDescriptor::Fault, true, "", 42},
    {21, "FW Incompatible", "Firmware Incompatible", EventDescriptor::Fault, false, "", 41},
    {22, "Comm Bus Error", "Communication Bus Error", EventDescriptor::Alarm, true, "", 15},
    {100, "Undervoltage", "Output Undervoltage", EventDescriptor::Fault, true, "V", 1},
    {101, "Overvoltage", "Output Overvoltage", EventDescriptor::Fault, true, "V", 0},
    {102, "Ph Overcurrent", "Phase Overcurrent", EventDescriptor::Fault, true, "A", 8},
    {103, "Ph Overcurrent", "Phase Overcurrent", EventDescriptor::Alarm, true, "A", 3},
    {104, "Neut Overcurrent", "Neutral Overcurrent", EventDescriptor::Fault, true, "A", 9},
    {105, "Gnd Overcurrent", "Ground Overcurrent", EventDescriptor::Fault, true, "A", 10},
    {106, "Freq Deviation", "Output Freq Deviation", EventDescriptor::Fault, true, "", 4},
    {107, "High Temp", "High Temperature", EventDescriptor::Fault, false, "", 6},
    {108, "Overtemp", "Overtemperature", EventDescriptor::Alarm, false, "", 2},
    {109, "Temp Sensor Fail", "Temperature Sensor Failure", EventDescriptor::Fault, false, "", 7},
    {110, "Invalid Ph Rotation", "Invalid Phase Rotation", EventDescriptor::Fault, false, "A", 3},
    {111, "Phase Loss", "Phase Loss", EventDescriptor::Fault, true, "", 2},
    {112, "High vTHD", "High Voltage THD", EventDescriptor::Fault, true, "%", 5},
    {113, "Neut Overcurrent", "Neutral Overcurrent", EventDescriptor::Alarm, true, "A", 4},
    {114, "Summary Alarm", "Summary Alarm", EventDescriptor::Alarm, false, "", -1},
    {115, "Energy Rollover", "Energy Measure Rollover", EventDescriptor::Status, false, "", -1},
    {116, "Breaker Open", "Breaker Open", EventDescriptor::Status, false, "", -1},
    {117, "Breaker Closed", "Breaker Closed", EventDescriptor::Status, false, "", -1},
    {118, "Breaker Tripped", "Breaker Tripped", EventDescriptor::Fault, false, "", 12},
    {119, "Breaker Acc Error", "Breaker Acc Error", EventDescriptor::Fault, true, "", 14},
    {120, "Breaker Open Fail", "Breaker Open Fail", EventDescriptor::Fault, false, "", 15},
    {121, "Breaker Open", "Breaker Open", EventDescriptor::Status, false, "", -1},
    {122, "Breaker Closed", "Breaker Closed", EventDescriptor::Status, false, "", -1},
    {123, "Breaker Tripped", "Breaker Tripped", EventDescriptor::Fault, false, "", 13},
    {124, "Breaker Acc Error", "Breaker Acc Error", EventDescriptor::Fault, true, "", 16},
    {125, "Breaker Open Fail", "Breaker Open Fail", EventDescriptor::Fault, false, "", 17},
    {126, "Sys Shutdown UV", "System Shutdown UV", EventDescriptor::Status, true, "", -1},
    {127, "Undervoltage", "Input Undervoltage", EventDescriptor::Fault, true, "V", 1},
    {128, "Overvoltage", "Input Overvoltage", EventDescriptor::Fault, true, "V", 0},
    {129, "Freq Deviation", "Frequency Deviation", EventDescriptor::Fault, true, "", 4},
    {130, "Undervoltage", "Input Undervoltage", EventDescriptor::Fault, true, "V", 1},
    {131, "Overvoltage", "Input Overvoltage", EventDescriptor::Fault, true, "V", 0},
    {132, "Freq Deviation", "Frequency Deviation", EventDescriptor::Fault, true, "", 4},
    {133, "Invalid Ph Rotation", "Invalid Phase Rotation", EventDescriptor::Fault, false, "A", 3},
    {134, "Phase Loss", "Phase Loss", EventDescriptor::Fault, true, "", 2},
    {135, "High vTHD", "High Voltage THD", EventDescriptor::Fault, true, "%", 5},
    {200, "Overvolt", "Overvoltage", EventDescriptor::Fault, true, "V", 0},
    {201, "Undervolt", "Undervoltage", EventDescriptor::Fault, true, "V", 1},
    {202, "Ph Overcurrent", "Phase Overcurrent", EventDescriptor::Fault, true, "A", 28},
    {203, "Ph Overcurrent", "Phase Overcurrent", EventDescriptor::Alarm, true, "A", 10},
    {204, "Neut Overcurrent", "Neutral Overcurrent", EventDescriptor::Fault, true, "A", 29},
    {205, "Gnd Overcurrent", "Ground Overcurrent", EventDescriptor::Fault, true, "A", 30},
    {206, "Freq Deviation", "Frequency Deviation", EventDescriptor::Fault, true, "", 4},
    {207, "Panel Summary", "Panel Summary", EventDescriptor::Alarm, false, "", -1},
    {208, "Energy Rollover", "Energy Measure Rollover", EventDescriptor::Status, false, "", -1},
    {209, "Breaker Open", "Main Breaker Open", EventDescriptor::Status, false, "", -1},
    {210, "Breaker Closed", "Main Breaker Closed", EventDescriptor::Status, false, "", -1},
    {211, "Tripped", "Main Breaker Tripped", EventDescriptor::Fault, false, "", 32},
    {212, "Breaker Acc Error", "Main Breaker Acc Error", EventDescriptor::Fault, true, "", 14},
    {213, "Neut Overcurrent", "Neutral Overcurrent", EventDescriptor::Alarm, true, "A", 11},
    {232, "Overcurrent", "Overcurrent", EventDescriptor::Fault, true, "A", 33},
    {233, "Overcurrent", "Overcurrent", EventDescriptor::Alarm, true, "A", 12},
    {234, "Undercurrent", "Undercurrent", EventDescriptor::Fault, true, "A", 36},
    {235, "Energy Rollover", "Energy Measure Rollover", EventDescriptor::Status, false, "", -1},
    {236, "Neut Overcurrent", "Neutral Overcurrent", EventDescriptor::Fault, true, "A", 34},
    {237, "Neut Overcurrent", "Neutral Overcurrent", EventDescriptor::Alarm, true, "A", 13},
    {300, "Overvoltage", "Overvoltage", EventDescriptor::Fault, true, "V", 0},
    {301, "Undervoltage", "Undervoltage", EventDescriptor::Fault, true, "V", 1},
    {302, "Ph Overcurrent", "Phase Overcurrent", EventDescriptor::Fault, true, "A", 18},
    {303, "Ph Overcurrent", "Phase Overcurrent", EventDescriptor::Alarm, true, "A", 6},
    {304, "Neut Overcurrent", "Neutral Overcurrent", EventDescriptor::Fault, true, "A", 19},
    {305, "Gnd Overcurrent", "Ground Overcurrent", EventDescriptor::Fault, true, "A", 20},
    {306, "Freq Deviation", "Frequency Deviation", EventDescriptor::Fault, true, "", 4},
    {307, "Summary Alarm", "Summary Alarm", EventDescriptor::Alarm, false, "", -1},
    {308, "Energy Rollover", "Energy Measure Rollover", EventDescriptor::Status, false, "", -1},
    {309, "Breaker Open", "Main Breaker Open", EventDescriptor::Status, false, "", -1},
    {310, "Breaker Closed", "Main Breaker Closed", EventDescriptor::Status, false, "", -1},
    {311, "Breaker Tripped", "Main Breaker Tripped", EventDescriptor::Fault, false, "", 22},
    {312, "Breaker Acc Error", "Main Breaker Acc Error", EventDescriptor::Fault, true, "", 14},
    {313, "Neut Overcurrent", "Neutral Overcurrent", EventDescriptor::Alarm, true, "A", 7},
    {332, "Ph Overcurrent", "Phase Overcurrent", EventDescriptor::Fault, true, "A", 23},
    {333, "Ph Overcurrent", "Phase Overcurrent", EventDescriptor::Alarm, true, "A", 8},
    {334, "Neut Overcurrent", "Neutral Overcurrent", EventDescriptor::Fault, true, "A", 24},
    {335, "Gnd Overcurrent", "Ground Overcurrent", EventDescriptor::Fault, true, "A", 25},
    {336, "Energy Rollver", "Energy Measure Rollver", EventDescriptor::Status, false, "", -1},
    {337, "Breaker Open", "Breaker Open", EventDescriptor::Status, false, "", -1},
    {338, "Breaker Closed", "Breaker Closed", EventDescriptor::Status, false, "", -1},
    {339, "Breaker Tripped", "Breaker Tripped", EventDescriptor::Fault, false, "", 27},
    {340, "Breaker Acc Error", "Breaker Accessory Error", EventDescriptor::Fault, true, "", 14},
    {341, "Neut Overcurrent", "Neutral Overcurrent", EventDescriptor::Alarm, true, "A", 9},
    {600, "Int Input Contact 1", "Internal Input Contact 1", EventDescriptor::Fault, false, "", 44},
    {601, "Int Input Contact 2", "Internal Input Contact 2", EventDescriptor::Fault, false, "", 45},
    {602, "Int Input Contact 3", "Internal Input Contact 3", EventDescriptor::Fault, false, "", 46},
    {603, "Int Input Contact 4", "Internal Input Contact 4", EventDescriptor::Fault, false, "", 47},
    {604, "Int Input Contact 5", "Internal Input Contact 5", EventDescriptor::Fault, false, "", 48},
    {605, "Int Input Contact 6", "Internal Input Contact 6", EventDescriptor::Fault, false, "", 49},
    {606, "Int Input Contact 7", "Internal Input Contact 7", EventDescriptor::Fault, false, "", 50},
    {607, "Int Input Contact 8", "Internal Input Contact 8", EventDescriptor::Fault, false, "", 51},
    {608, "Ext Input Contact 1", "External Input Contact 1", EventDescriptor::Fault, false, "", 52},
    {609, "Ext Input Contact 2", "External Input Contact 2", EventDescriptor::Fault, false, "", 53},
};

// Builds the complete hash from the rows and returns it by value, so the global below can be const
// and is never seen half filled through its initializer. Row 102, for example, becomes key 102
// with the long text "Phase Overcurrent", the short text "Ph Overcurrent", category Fault, unit
// "A" and alarmBit 8.
QHash<int, EventDescriptor> buildTable()
{
    QHash<int, EventDescriptor> table;
    // The final size is known, so reserving it avoids rehashing while the rows go in. std::size
    // follows the array when rows are added; the cast turns its size_t into an int.
    table.reserve(int(std::size(entries)));
    for (const Entry &e : entries) {
        // The long text goes first, as the constructor expects, although the row stores the short
        // one first. fromLatin1 maps each byte to one character, so a text with characters outside
        // Latin-1 would need another conversion here.
        EventDescriptor descriptor(QString::fromLatin1(e.longName), QString::fromLatin1(e.shortName),
                                   e.category, e.hasParameters, QString::fromLatin1(e.unit));
        // The constructor does not take this index and leaves it at -1, so without this line no
        // event would drive a status message.
        descriptor.alarmBit = e.alarmBit;
        // insert() replaces the value of a key that is already there, so if two rows had the same
        // code the later one would win without any message. The codes above are all different, and
        // a new row has to keep it so.
        table.insert(e.code, descriptor);
    }
    return table;
}

} // namespace

// Initialized dynamically, since building a QHash of QStrings needs code to run. The order between
// source files is unspecified, so a static initializer elsewhere must not read it; code started
// from main() can. The extern declaration in the header gives this const object external linkage,
// which a namespace-scope const would otherwise not have. Looking up an absent code such as 4 with
// value() gives a default descriptor: category Status and alarmBit -1.
const QHash<int, EventDescriptor> eventDescriptorTable = buildTable();

} // namespace Model

// One CT's eight settings and its 12-byte entry in a CT table record, both
// ways.

#include "configureunitpresenter.h"

#include "recordfields_p.h"

#include <isettings.h>

namespace App {

// Fills the entry from the values that effective yields for the board and changedVals. Each base
// setting number is shifted by ctOffset, so the same code serves any CT. The entry's flags must
// hold a meaningful value on the way in, because only part of that field is rewritten.
void ConfigureUnitPresenter::ctConfigFromSettings(UnitBoards board, int ctOffset, const QVariantList &changedVals,
                                                  CtConfig &entry)
{
    const RecordFields::Effective effective(*this, board, changedVals);
    const auto option = [&](int base) {
        const int setting = ctOffset + base;
        return quint8(optionForValueBoard(board, setting, effective.value(setting).toString()));
    };

    entry.primaryRatio = effective.field<quint16>(ctOffset + PrimaryCtRatio);
    entry.secondaryRatio = effective.field<quint16>(ctOffset + SecondaryCtRatio);
    // The voltage path always follows the CT's place, never what is stored.
    const int voltage = ctOffset + VoltageIndex;
    entry.voltageIndex = quint8(optionForValueBoard(board, voltage, defaultValue(board, voltage).toString()));
    entry.signalPathId = option(SignalPath);
    entry.autoZeroHysteresis = option(AutoZeroHysteresis);
    const int level = ctOffset + AutoZeroLevel;
    entry.autoZeroLevel = float(double(effective.value(level).toFloat()) + decimalsRound(level));
    // Replaces the polarity bit alone; the other flag bits stay as the caller passed them.
    entry.flags = quint8((entry.flags & ~CtConfig::PolarityInvert) | (option(PolarityInvert) & CtConfig::PolarityInvert));
}

// Reverses ctConfigFromSettings, storing only what differs from the settings. The entry's
// voltageIndex is not read back, since that value follows the CT's place.
void ConfigureUnitPresenter::ctConfigToSettings(const CtConfig &entry, int ctOffset, UnitBoards board)
{
    // Looked up once through the primary ratio, so all settings stored here must share that
    // setting's group.
    const QString group = settingGroup(board, ctOffset + PrimaryCtRatio);
    const auto store = [&](int base, const QVariant &value) {
        m_settings.setValue(group, settingKey(ctOffset + base), value);
    };
    const auto stored = [&](int base) { return settingValue(board, ctOffset + base); };
    const auto storeOption = [&](int base, int option) {
        const int setting = ctOffset + base;
        // Compares option numbers, not values: a stored value that already maps to the entry's
        // option is left untouched.
        if (optionForValueBoard(board, setting, stored(base)) != option)
            store(base, valueForOption(board, setting, option));
    };

    if (stored(PrimaryCtRatio).toInt() != entry.primaryRatio)
        store(PrimaryCtRatio, int(entry.primaryRatio));
    if (stored(SecondaryCtRatio).toInt() != entry.secondaryRatio)
        store(SecondaryCtRatio, int(entry.secondaryRatio));
    storeOption(SignalPath, entry.signalPathId);
    storeOption(AutoZeroHysteresis, entry.autoZeroHysteresis);
    const int level = ctOffset + AutoZeroLevel;
    if (double(stored(AutoZeroLevel).toFloat()) + decimalsRound(level) != double(entry.autoZeroLevel))
        store(AutoZeroLevel, entry.autoZeroLevel);
    // The masked flag itself serves as the option number, 0 when the bit is clear.
    storeOption(PolarityInvert, entry.flags & CtConfig::PolarityInvert);
}

} // namespace App

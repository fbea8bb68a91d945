/*
 * Answers three lookups by setting number: key, option list and default. Each tests the number
 * against ranges of the contact enum and passes what it does not claim to UnitSettingsStore. The
 * key lookup claims 154 to 183, the other two only 154 to 163, so options and defaults of 164 to
 * 183 come from the base class.
 */
#pragma once

// In-memory settings with what the data model and its tables read besides
// the unit configuration: the names, options and defaults of the input
// contact settings (154..183).

#include <unitsettingsstore.h>

class CoreSettingsStore : public UnitSettingsStore
{
public:
    // The range tests and the key arithmetic below need these values to stay consecutive; unlisted
    // numbers, such as 157 to 162, are reached by offset.
    enum ContactSetting {
        InputContactCustomer1String = 154,
        InputContactCustomer2String,
        InputContactInternal1String,
        InputContactInternal8String = 163,
        InputContactCustomer1Type,
        InputContactInternal8Delay = 183
    };

    QString keyForSetting(int setting) const override
    {
        if (setting >= InputContactCustomer1String && setting <= InputContactCustomer2String)
            return QStringLiteral("InputContactCustomer%1String").arg(setting - 153);
        // Keys count from 1: 156 gives InputContactInternal1String and 163 gives
        // InputContactInternal8String.
        if (setting >= InputContactInternal1String && setting <= InputContactInternal8String)
            return QStringLiteral("InputContactInternal%1String").arg(setting - 155);
        // These keys carry the setting number itself, so 164 gives InputContactSetting164.
        if (setting >= InputContactCustomer1Type && setting <= InputContactInternal8Delay)
            return QStringLiteral("InputContactSetting%1").arg(setting);
        return UnitSettingsStore::keyForSetting(setting);
    }

    QStringList valuesForSetting(int setting, const QVariantList &changedVals) const override
    {
        if (setting >= InputContactCustomer1String && setting <= InputContactCustomer2String)
            return {QStringLiteral("Disabled")};
        // Holds every default returned below for this range; a new default needs its text here
        // too.
        if (setting >= InputContactInternal1String && setting <= InputContactInternal8String) {
            return {QStringLiteral("Disabled"), QStringLiteral("TVSS Status"), QStringLiteral("Fan Fault"),
                    QStringLiteral("Ground Fault")};
        }
        return UnitSettingsStore::valuesForSetting(setting, changedVals);
    }

    QVariant defaultValueForSetting(int setting) const override
    {
        switch (setting) {
        case InputContactInternal1String:
            return QStringLiteral("TVSS Status");
        case InputContactInternal1String + 1:
            return QStringLiteral("Fan Fault");
        case InputContactInternal1String + 2:
            return QStringLiteral("Ground Fault");
        default:
            // Reached by 154, 155 and 159 to 163, as the cases above take 156 to 158.
            if (setting >= InputContactCustomer1String && setting <= InputContactInternal8String)
                return QStringLiteral("Disabled");
            return UnitSettingsStore::defaultValueForSetting(setting);
        }
    }
};

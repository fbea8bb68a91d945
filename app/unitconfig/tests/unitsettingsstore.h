/*
 * Backs the presenter with settings held in memory. Seven numbered settings get their keys and
 * defaults here, and the two contact sources also a fixed list of choices; other numbers fall
 * through to MemorySettings. Unit settings need no number: put() files them under group and key,
 * and clearAllSettings() finds them again by the group part of that path.
 */
#pragma once

#include <memorysettings.h>

// The in-memory settings with the program's own numbered settings that the
// unit configuration reads: the model numbers and the output contact
// sources.
class UnitSettingsStore : public MemorySettings
{
    Q_OBJECT
public:
    // The unnumbered entries count on from 126, so the model numbers run from 126 to 130 without a
    // gap. defaultValueForSetting() tests them as a range and relies on that order.
    enum ProgramSetting {
        XfmrModelNumber = 126,
        TolvarLeft1ModelNumber,
        TolvarLeft2ModelNumber,
        TolvarRight1ModelNumber,
        TolvarRight2ModelNumber,
        OutputContact1ContactSource = 150,
        OutputContact2ContactSource = 151
    };

    QString keyForSetting(int setting) const override
    {
        switch (setting) {
        case XfmrModelNumber:
            return QStringLiteral("XfmrModelNumber");
        case TolvarLeft1ModelNumber:
            return QStringLiteral("TolvarLeft1ModelNumber");
        case TolvarLeft2ModelNumber:
            return QStringLiteral("TolvarLeft2ModelNumber");
        case TolvarRight1ModelNumber:
            return QStringLiteral("TolvarRight1ModelNumber");
        case TolvarRight2ModelNumber:
            return QStringLiteral("TolvarRight2ModelNumber");
        case OutputContact1ContactSource:
            return QStringLiteral("OutputContact1ContactSource");
        case OutputContact2ContactSource:
            return QStringLiteral("OutputContact2ContactSource");
        default:
            return MemorySettings::keyForSetting(setting);
        }
    }

    QStringList valuesForSetting(int setting, const QVariantList &changedVals) const override
    {
        // Both contacts offer the same choices, whatever changedVals holds; the pending values
        // matter only to the base class.
        if (setting == OutputContact1ContactSource || setting == OutputContact2ContactSource) {
            return {QStringLiteral("None"), QStringLiteral("Summary (Any active alarm)"),
                    QStringLiteral("Transformer Overtemp Warning"),
                    QStringLiteral("Transformer Overtemp Alarm"),
                    QStringLiteral("Breaker Trip (Bell asserted)"), QStringLiteral("EPO")};
        }
        return MemorySettings::valuesForSetting(setting, changedVals);
    }

    QVariant defaultValueForSetting(int setting) const override
    {
        // Covers all five model numbers: 128, for instance, lies between 126 and 130 and defaults
        // to an empty string.
        if (setting >= XfmrModelNumber && setting <= TolvarRight2ModelNumber)
            return QString();
        // Must stay one of the texts in valuesForSetting(), where it is the first choice.
        if (setting == OutputContact1ContactSource || setting == OutputContact2ContactSource)
            return QStringLiteral("None");
        return MemorySettings::defaultValueForSetting(setting);
    }

    // Stores a unit setting without going through the presenter.
    void put(const QString &group, const QString &key, const QVariant &value)
    {
        // The slash between group and key is what clearAllSettings() matches on, so both must use
        // the same separator.
        stored.insert(group + QLatin1Char('/') + key, value);
    }

public Q_SLOTS:
    // Removes the group and every group below it, past the write cache, as
    // the program's store does.
    void clearAllSettings(const QString &group)
    {
        if (group.isEmpty())
            return;
        // The trailing slash keeps groups with a common beginning apart: clearing "A1" removes
        // "A1/x" and "A1/B/x" but leaves "A10/x".
        const QString prefix = group + QLatin1Char('/');
        for (auto it = stored.begin(); it != stored.end();) {
            // erase() already returns the next entry, so only the other branch advances the
            // iterator.
            if (it.key().startsWith(prefix))
                it = stored.erase(it);
            else
                ++it;
        }
    }
};

#pragma once

#include "memorysettings.h"

#include <QVariantList>

namespace PelmoraTest {

// The in-memory settings as QML tests see them ("Settings" and
// Presentation.settings): what was written can be read back from QML.
class TestSettings : public MemorySettings
{
    Q_OBJECT
public:
    // The identifiers and values of every setSettingValue call, in order.
    Q_INVOKABLE QVariantList writtenSettings() const
    {
        QVariantList ids;
        for (const auto &entry : written)
            ids.append(entry.first);
        return ids;
    }
    Q_INVOKABLE QVariantList writtenValues() const
    {
        QVariantList values;
        for (const auto &entry : written)
            values.append(entry.second);
        return values;
    }
    Q_INVOKABLE void clearWritten() { written.clear(); }
    // Stores a setting without announcing it, as a file read at start-up would.
    Q_INVOKABLE void presetSetting(int setting, const QVariant &value) { preset(setting, value); }
    Q_INVOKABLE QVariant storedValue(int setting) const { return storedSetting(setting); }
    // Forgets every stored value and every recorded write.
    Q_INVOKABLE void clearAll()
    {
        stored.clear();
        written.clear();
    }
};

} // namespace PelmoraTest

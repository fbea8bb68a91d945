#pragma once

#include "isettings.h"

#include <QMap>

// Settings kept in memory. Like the program's settings class, it stores the
// settings the interface leaves to it under the group "All" and announces
// every write with settingChanged().
class MemorySettings : public Pelmora::ISettings
{
public:
    QString settingsFileName() const override { return QStringLiteral("memory.ini"); }

    QVariant getValue(const QString &group, const QString &key,
                      const QVariant &defValue = QVariant()) const override
    {
        return m_values.value(group + QLatin1Char('/') + key, defValue);
    }

    void setValue(const QString &group, const QString &key, const QVariant &value) override
    {
        m_values.insert(group + QLatin1Char('/') + key, value);
    }

    bool exportAllSettings(const QString &, const QString &) override { return false; }

    QVariant settingValue(int setting) const override
    {
        const QVariant handled = ISettings::settingValue(setting);
        if (handled.isValid())
            return handled;
        return getValue(QStringLiteral("All"), keyForSetting(setting),
                        defaultValueForSetting(setting));
    }

    bool setSettingValue(int setting, const QVariant &value) override
    {
        if (!ISettings::setSettingValue(setting, value)) {
            setValue(QStringLiteral("All"), keyForSetting(setting), value);
            Q_EMIT settingChanged(setting);
        }
        return true;
    }

    // Stores without announcing, as a settings file read at start-up would.
    void preset(int setting, const QVariant &value)
    {
        setValue(QStringLiteral("All"), keyForSetting(setting), value);
    }

private:
    QMap<QString, QVariant> m_values;
};

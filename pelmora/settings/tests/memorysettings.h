/*
 * Keeps settings in a map and puts the cache in front of it, so that the base class can be tested
 * without a file. A write is first recorded, then offered to the base class; only when that
 * declines is it stored and signalled here. Reads go the same way round: the base class first,
 * then the cache, the map and the default.
 */
#pragma once

#include "isettings.h"

#include <QMap>

// In-memory settings store that supplies the pure operations the way the
// program's settings class does, without a file.
class MemorySettings : public Pelmora::ISettings
{
public:
    QMap<QString, QVariant> stored;      // "group/key" -> value
    QList<int> unsupported;              // identifiers isSupported() denies
    QList<QPair<int, QVariant>> written; // every setSettingValue call, in order
    QDateTime now;                       // the clock, when set

    QString settingsFileName() const override { return QStringLiteral("memory.ini"); }

    QVariant getValue(const QString &group, const QString &key, const QVariant &defValue) const override
    {
        if (useSettingsCache()) {
            const QVariant cached = getCachedValue(group, key, QVariant());
            // An invalid variant means nothing is cached; a cached empty text is valid and counts
            // as a hit.
            if (cached.isValid())
                return cached;
        }
        return stored.value(group + QLatin1Char('/') + key, defValue);
    }

    void setValue(const QString &group, const QString &key, const QVariant &value) override
    {
        if (useSettingsCache()) {
            setCachedValue(group, key, value);
            // A cached write leaves the map alone and emits no valueChanged.
            return;
        }
        stored.insert(group + QLatin1Char('/') + key, value);
        if (group != QLatin1String("All") && key != QLatin1String("CustomLabels"))
            Q_EMIT valueChanged(group, key);
    }

    bool exportAllSettings(const QString &, const QString &) override { return false; }
    QByteArray exportedSettings(const QString &) override { return {}; }

    bool setSettingValue(int setting, const QVariant &value) override
    {
        // Recorded before the base class acts, so writes it handles itself are listed too.
        written.append(qMakePair(setting, value));
        if (!ISettings::setSettingValue(setting, value)) {
            setValue(QStringLiteral("All"), keyForSetting(setting), value);
            Q_EMIT settingChanged(setting);
        }
        return true;
    }

    QVariant settingValue(int setting) const override
    {
        const QVariant base = ISettings::settingValue(setting);
        if (base.isValid())
            return base;
        // The clock settings come from the running clock, so the map is not asked for them.
        if (setting == Date || setting == Time || setting == UTCTime)
            return defaultValueForSetting(setting);
        const QVariant value = getValue(QStringLiteral("All"), keyForSetting(setting), defaultValueForSetting(setting));
        if (settingType(setting) == QLatin1String("duration"))
            return convertDuration(value.toString());
        return value;
    }

    bool isSupported(int setting) const override { return !unsupported.contains(setting); }

    QDateTime currentDateTimeUtc() const override
    {
        return now.isValid() ? now.toUTC() : ISettings::currentDateTimeUtc();
    }

    QVariant storedSetting(int setting) const
    {
        // Reads past the cache, which shows what has really been stored; invalid when there is
        // nothing.
        return stored.value(QStringLiteral("All/") + keyForSetting(setting));
    }

    // Stores without announcing, as a settings file read at start-up would.
    void preset(int setting, const QVariant &value)
    {
        // With the cache on the value would land there instead of in the map.
        setValue(QStringLiteral("All"), keyForSetting(setting), value);
    }
};

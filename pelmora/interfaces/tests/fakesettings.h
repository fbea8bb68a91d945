#pragma once

#include "isettings.h"

#include <QFile>
#include <QMap>
#include <QStringList>

// Settings kept in memory, with the pure operations of the program's store.
class FakeSettings : public Pelmora::ISettings
{
public:
    QMap<QString, QVariant> stored; // "group/key" -> value

    QString settingsFileName() const override { return QStringLiteral("fake.ini"); }

    QVariant getValue(const QString &group, const QString &key, const QVariant &defValue) const override
    {
        return stored.value(group + QLatin1Char('/') + key, defValue);
    }

    void setValue(const QString &group, const QString &key, const QVariant &value) override
    {
        stored.insert(group + QLatin1Char('/') + key, value);
    }

    // Writes a partial file, then answers exportResult.
    bool exportResult = false;
    QStringList exports; // "format path" of every export
    bool exportAllSettings(const QString &format, const QString &outFileName) override
    {
        exports << format + QLatin1Char(' ') + outFileName;
        QFile file(outFileName);
        if (file.open(QIODevice::WriteOnly))
            file.write("[All]\n");
        return exportResult;
    }

    bool setSettingValue(int setting, const QVariant &value) override
    {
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
        return getValue(QStringLiteral("All"), keyForSetting(setting), defaultValueForSetting(setting));
    }
};

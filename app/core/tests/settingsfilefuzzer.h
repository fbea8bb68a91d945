#pragma once

// The settings file from arbitrary plaintext: encrypted with the build key
// and opened by the program's settings store, which migrates it, adds its
// own settings and reads every setting back.

#include "unitfixture.h"

#include <QString>
#include <QVariantList>

#include <cstddef>
#include <cstdint>

// Every numbered setting with its label, type and options, and every
// threshold, as the screens read them. Time and UTCTime read the host's
// clock: only their value's type is kept.
inline QVariantList readEverySetting(App::Settings &store)
{
    QVariantList values;
    for (int setting = 0; setting < App::Settings::NumAdditionalSettings; ++setting) {
        QVariant value = store.settingValue(setting);
        if (setting == App::Settings::Time || setting == App::Settings::UTCTime)
            value = QVariant(value.type());
        values << value << store.settingLabel(setting) << store.settingType(setting)
               << store.valuesForSetting(setting) << store.suffixForSetting(setting);
    }
    for (int threshold = 0; threshold < App::Settings::NumThresholds; ++threshold)
        values << store.thresholdValue(App::Settings::Threshold(threshold));
    return values;
}

// Whatever the plaintext, opening it and reading every setting must not
// crash, the store must leave a file that decrypts, and opening that file
// again must change nothing in it. Returns an empty text when all of that
// holds.
inline QString fuzzSettingsFile(const uint8_t *data, size_t size)
{
    SettingsFixture files;
    const QString name = QStringLiteral("fuzz.ini");
    const QString path = files.path(name);
    if (!writeEncrypted(path, QByteArray(reinterpret_cast<const char *>(data), int(size))))
        return QStringLiteral("the plaintext could not be encrypted");
    {
        UnitFixture unit(files, name);
        readEverySetting(unit.store);
    }
    const QByteArray first = decryptedText(path);
    if (first.isEmpty())
        return QStringLiteral("the store left a file that does not decrypt");
    {
        UnitFixture again(files, name);
        readEverySetting(again.store);
    }
    const QByteArray second = decryptedText(path);
    if (second != first)
        return QStringLiteral("reopening changed the file:\n%1\n---\n%2")
            .arg(QString::fromUtf8(first), QString::fromUtf8(second));
    return QString();
}

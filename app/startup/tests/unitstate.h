#pragma once

// What the running program holds of the unit, to tell whether anything
// wrote it: every key of the settings store as a full export writes it,
// and the records of the global data store that the unit's configuration
// and its tests are committed to, or every record. Header only.

#include <gbldata.h>
#include <settings.h>
#include <settingsfixture.h>

#include <QMap>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

struct UnitState
{
    QMap<QString, QVariant> settings;
    QMap<QString, QByteArray> records; // "<type>/<index>"

    bool operator==(const UnitState &other) const
    {
        return settings == other.settings && records == other.records;
    }
};

// The store as an export of every setting has it; false when the export or
// its read-back failed.
inline bool readStore(App::Settings &settings, QMap<QString, QVariant> *keys)
{
    QTemporaryDir folder;
    const QString exported = folder.filePath(QStringLiteral("state.ini"));
    const QString plain = folder.filePath(QStringLiteral("plain.ini"));
    if (!settings.exportAllSettings(QStringLiteral("INI"), exported) || !writeBytes(plain, decryptedText(exported)))
        return false;
    QSettings ini(plain, QSettings::IniFormat);
    const QStringList all = ini.allKeys();
    // The clock's settings, and the battery test's time while it is not
    // set, read the clock.
    const QStringList clock{QStringLiteral("All/Time"), QStringLiteral("All/Date"), QStringLiteral("All/UTCTime"),
                            QStringLiteral("All/BatteryTestTimeOfDay")};
    for (const QString &key : all) {
        if (clock.contains(key))
            continue;
        // A duration is exported as a date-time on the day of the export:
        // its time is the value, the date only the day it was read.
        const QVariant value = ini.value(key);
        keys->insert(key, value.userType() == QMetaType::QDateTime ? QVariant(value.toDateTime().time()) : value);
    }
    return !keys->isEmpty();
}

// The records a state holds: those the unit's configuration and its tests
// are committed to, or every record of the store.
enum class Records { Unit, All };

// Where a state takes the store from: an export of every setting (values
// as the program reads them, defaults included), or the keys the store
// holds (quicker: it writes no file).
enum class Store { Export, Held };

inline UnitState unitState(App::Settings &settings, Records records = Records::Unit, Store store = Store::Export)
{
    UnitState state;
    if (store == Store::Held)
        state.settings = settings.storedValues();
    else if (!readStore(settings, &state.settings))
        state.settings.insert(QStringLiteral("<export failed>"), QVariant());
    // The configuration records whole; of the status records (by default
    // those that the configuration and the event tests write: the board
    // enables, the system's record, the event test record) all but the
    // change counter their every write advances.
    for (unsigned type = 0; type < GblDataNumTypes; ++type) {
        const bool configuration = GblDataIsChecksummed(type);
        if (!configuration && records == Records::Unit && type != GblTypeBoardEnableRecord
            && type != GblTypeSystemInfoRecord && type != GblTypeEventTestRecord)
            continue;
        for (unsigned index = 0; index < GblDataRecordCount(type); ++index) {
            QByteArray bytes(int(GblDataRecordSize(type)), '\0');
            GblDataRead(type, index, bytes.data());
            if (!configuration)
                bytes.chop(2);
            state.records.insert(QStringLiteral("%1/%2").arg(type).arg(index), bytes);
        }
    }
    return state;
}

// The keys and records that differ, one a line, for a failure message.
inline QString differences(const UnitState &before, const UnitState &after)
{
    QStringList lines;
    QStringList keys = before.settings.keys() + after.settings.keys();
    keys.removeDuplicates();
    for (const QString &key : qAsConst(keys)) {
        if (before.settings.value(key) != after.settings.value(key)) {
            lines << QStringLiteral("setting %1: %2 -> %3")
                             .arg(key, before.settings.value(key).toString(), after.settings.value(key).toString());
        }
    }
    for (auto it = before.records.cbegin(); it != before.records.cend(); ++it) {
        if (after.records.value(it.key()) != it.value())
            lines << QStringLiteral("record %1").arg(it.key());
    }
    return lines.mid(0, 20).join(QLatin1Char('\n'));
}

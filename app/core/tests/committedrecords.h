#pragma once

// The configuration records committed to the device store, to compare what
// writers leave there. Header only.

#include <gbldata.h>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// The configuration records, by type and index.
inline QMap<QString, QByteArray> configurationRecords()
{
    QMap<QString, QByteArray> records;
    for (unsigned type = 0; type < GblDataNumTypes; ++type) {
        if (!GblDataIsChecksummed(type))
            continue;
        for (unsigned index = 0; index < GblDataRecordCount(type); ++index) {
            QByteArray bytes(int(GblDataRecordSize(type)), '\0');
            GblDataRead(type, index, bytes.data());
            records.insert(QStringLiteral("%1/%2").arg(type).arg(index), bytes);
        }
    }
    return records;
}

// The records that differ, by type and index.
inline QStringList recordDifferences(const QMap<QString, QByteArray> &expected,
                                     const QMap<QString, QByteArray> &actual)
{
    QStringList lines;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (actual.value(it.key()) != it.value())
            lines << QStringLiteral("record %1").arg(it.key());
    }
    return lines;
}

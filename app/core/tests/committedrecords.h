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
        const QByteArray other = actual.value(it.key());
        if (other == it.value())
            continue;
        // Where they differ, by byte offset, the first few.
        QStringList offsets;
        for (int i = 0; i < it.value().size() && offsets.size() < 12; ++i) {
            if (i >= other.size() || other.at(i) != it.value().at(i))
                offsets << QString::number(i);
        }
        lines << QStringLiteral("record %1 (bytes %2)").arg(it.key(), offsets.join(QLatin1Char(' ')));
    }
    return lines;
}

#pragma once

// Copies of the store's records for the record tables, taken only through
// the store's typed reads. An index outside the record type's range, or a
// read the store refuses, gives an empty copy, which the tables show as no
// rows.

#include "logging.h"

#include <gbldata.h>

#include <QByteArray>

namespace App {

// Reads the record into `buffer` and gives a view of it that copies
// nothing: the view must not outlive the buffer, nor be stored. A table
// that only decodes its rows reads this way, without a heap block of the
// record's size per table.
template<typename Record>
QByteArray recordView(int (*read)(Record *, unsigned), GblDataType type, int index, Record &buffer)
{
    static_assert(sizeof(Record) < 65536);
    if (index < 0 || unsigned(index) >= GblDataRecordCount(type) || sizeof(Record) != GblDataRecordSize(type)) {
        qCWarning(lcService, "record type %u has no record %d", unsigned(type), index);
        return {};
    }
    // A read that succeeds fills the whole buffer (its size is the
    // record's, checked above), so the buffer is not cleared first.
    if (read(&buffer, unsigned(index)) != 0) {
        qCWarning(lcService, "record %d of type %u could not be read", index, unsigned(type));
        return {};
    }
    return QByteArray::fromRawData(reinterpret_cast<const char *>(&buffer), int(sizeof buffer));
}

template<typename Record>
QByteArray recordCopy(int (*read)(Record *, unsigned), GblDataType type, int index)
{
    Record buffer;
    const QByteArray view = recordView(read, type, index, buffer);
    return QByteArray(view.constData(), view.size());
}

// The repeated entries of a record: `count` entries of `size` bytes from
// byte `first`.
struct EntryLayout
{
    int first;
    int size;
    int count;

    bool contains(int entry) const { return entry >= 0 && entry < count; }
    // Byte where an entry starts; 0 for an entry outside the record.
    int start(int entry) const { return contains(entry) ? first + size * entry : 0; }
};

// The record view (see recordView) when the entry lies within the record,
// else empty.
template<typename Record>
QByteArray entryRecordView(int (*read)(Record *, unsigned), GblDataType type, int index,
                           const EntryLayout &layout, int entry, Record &buffer)
{
    static_assert(sizeof(Record) < 65536);
    if (!layout.contains(entry) || layout.start(entry) + layout.size > int(sizeof(Record))) {
        qCWarning(lcService, "record type %u has no entry %d", unsigned(type), entry);
        return {};
    }
    return recordView(read, type, index, buffer);
}

} // namespace App

namespace App {

// Copy of a single-record type (firmware update, system information, input
// contacts); empty when the store refuses the read.
template<typename Record>
QByteArray recordCopy(int (*read)(Record *))
{
    static_assert(sizeof(Record) < 65536);
    Record record{};
    if (read(&record) != 0) {
        qCWarning(lcService, "a single record could not be read");
        return {};
    }
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
}

} // namespace App

#pragma once

// Fields of the global data store's records as the diagnostic tables show
// them: one decoder that reads a labelled field straight from a record's
// little-endian bytes, so that a table shows what the store holds, whatever
// the C++ structs of the records declare.

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace App {

// Little-endian readers over a record copy. A field that does not lie
// wholly inside the copy reads as 0 or as an empty text: nothing is ever
// read outside the copy.
namespace RecordBytes {
bool contains(const QByteArray &record, int offset, int width);
quint8 u8(const QByteArray &record, int offset);
quint16 u16(const QByteArray &record, int offset);
quint32 u32(const QByteArray &record, int offset);
float float32(const QByteArray &record, int offset);
// The field's text as the record holds it (recordString); empty for a
// field outside the copy.
QString text(const QByteArray &record, int offset, int width);
// A field of the firmware update record, which the unit's side reads as
// Latin-1 (a package version, an image path).
QString latin1Text(const QByteArray &record, int offset, int width);
// The record's last 16-bit word: the store's checksum or change counter.
quint16 lastWord(const QByteArray &record);
} // namespace RecordBytes

// One row (or, with count above 1, one run of rows) of a record table.
struct RecordField
{
    enum Kind : quint8 {
        U8,      // int value
        U16,     // int value
        I32,     // int value
        U32,     // unsigned int value
        Float32, // float value
        Bits,    // bits low..high of the byte (high < 8) or 16-bit word, shifted down; int value
        Text     // UTF-8 text of `low` bytes, up to the first NUL; string value
    };

    const char *label; // untranslated
    int offset;        // bytes from the start of the record or entry
    Kind kind;
    int low;   // Bits: lowest bit; Text: width in bytes
    int high;  // Bits: highest bit
    int count; // above 1: consecutive elements, labelled "%1[%2]"

    // Bytes read for one element.
    int width() const;
    // Element `element` of the field of the entry that starts at `base`;
    // an invalid variant when the field does not lie inside the record.
    QVariant decode(const QByteArray &record, int base = 0, int element = 0) const;
};

// Row builders, so that a row table reads like the record's layout.
namespace Field {
constexpr RecordField u8(const char *label, int offset) { return {label, offset, RecordField::U8, 0, 0, 1}; }
constexpr RecordField u16(const char *label, int offset) { return {label, offset, RecordField::U16, 0, 0, 1}; }
constexpr RecordField i32(const char *label, int offset) { return {label, offset, RecordField::I32, 0, 0, 1}; }
constexpr RecordField u32(const char *label, int offset) { return {label, offset, RecordField::U32, 0, 0, 1}; }
constexpr RecordField float32(const char *label, int offset)
{
    return {label, offset, RecordField::Float32, 0, 0, 1};
}
constexpr RecordField bit(const char *label, int offset, int bit)
{
    return {label, offset, RecordField::Bits, bit, bit, 1};
}
constexpr RecordField bits(const char *label, int offset, int low, int high)
{
    return {label, offset, RecordField::Bits, low, high, 1};
}
constexpr RecordField text(const char *label, int offset, int width)
{
    return {label, offset, RecordField::Text, width, 0, 1};
}
constexpr RecordField u8Array(const char *label, int offset, int count)
{
    return {label, offset, RecordField::U8, 0, 0, count};
}
} // namespace Field

} // namespace App

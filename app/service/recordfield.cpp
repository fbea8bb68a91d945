/*
 * Decodes labelled fields of a record copy into QVariants. RecordField::decode takes the element's
 * width, works out its byte position, checks that the whole element lies in the copy and passes it
 * to the RecordBytes reader of its kind. The readers make the same check themselves, so they can
 * also be called directly with any offset; the check in decode is what separates a missing field
 * (invalid variant) from a stored 0.
 */
#include "recordfield.h"

#include <recordtext.h>

#include <QtEndian>

#include <cstring>

namespace App {

namespace RecordBytes {

bool contains(const QByteArray &record, int offset, int width)
{
    // Comparing with the bytes left avoids offset + width, which could overflow an int. In a
    // 10-byte record offset 8 leaves 2 bytes, so width 2 fits and width 4 does not.
    return offset >= 0 && width >= 0 && offset <= record.size() && width <= record.size() - offset;
}

static const uchar *at(const QByteArray &record, int offset)
{
    return reinterpret_cast<const uchar *>(record.constData()) + offset;
}

quint8 u8(const QByteArray &record, int offset)
{
    return contains(record, offset, 1) ? *at(record, offset) : 0;
}

quint16 u16(const QByteArray &record, int offset)
{
    return contains(record, offset, 2) ? qFromLittleEndian<quint16>(at(record, offset)) : 0;
}

quint32 u32(const QByteArray &record, int offset)
{
    return contains(record, offset, 4) ? qFromLittleEndian<quint32>(at(record, offset)) : 0;
}

float float32(const QByteArray &record, int offset)
{
    const quint32 raw = u32(record, offset);
    float value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

QString text(const QByteArray &record, int offset, int width)
{
    if (!contains(record, offset, width))
        return {};
    return recordString(record.constData() + offset, std::size_t(width));
}

QString latin1Text(const QByteArray &record, int offset, int width)
{
    if (!contains(record, offset, width))
        return {};
    return QString::fromLatin1(record.constData() + offset, recordTextLength(record.constData() + offset, std::size_t(width)));
}

quint16 lastWord(const QByteArray &record)
{
    // A record of fewer than 2 bytes gives a negative offset, for which u16 returns 0.
    return u16(record, record.size() - 2);
}

} // namespace RecordBytes

int RecordField::width() const
{
    switch (kind) {
    case U8:
        return 1;
    case U16:
        return 2;
    case I32:
    case U32:
    case Float32:
        return 4;
    case Bits:
        return high < 8 ? 1 : 2;
    case Text:
        return low;
    }
    return 0;
}

QVariant RecordField::decode(const QByteArray &record, int base, int element) const
{
    const int size = width();
    // Element 3 of a U16 run with offset 10, in an entry at base 20, is read at 20 + 10 + 3 * 2 =
    // 36.
    const int at = base + offset + element * size;
    if (element < 0 || element >= count || !RecordBytes::contains(record, at, size))
        return {};
    switch (kind) {
    case U8:
        return int(RecordBytes::u8(record, at));
    case U16:
        return int(RecordBytes::u16(record, at));
    case I32:
        return int(qint32(RecordBytes::u32(record, at)));
    case U32:
        return uint(RecordBytes::u32(record, at));
    case Float32:
        return RecordBytes::float32(record, at);
    case Bits: {
        const uint word = size == 1 ? RecordBytes::u8(record, at) : RecordBytes::u16(record, at);
        // Bits 4 to 6 give the mask (1 << 3) - 1 = 7, so a byte of 0x50 decodes to 5.
        const uint mask = (1u << (high - low + 1)) - 1;
        return int((word >> low) & mask);
    }
    case Text:
        return RecordBytes::text(record, at, size);
    }
    return {};
}

} // namespace App

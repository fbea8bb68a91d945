#pragma once

// Text fields of the device records: UTF-8, NUL-terminated inside their
// fixed width.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstring>

// Copies at most the field width and forces the field's last byte to 0, so
// the field keeps at most N - 1 characters. The rest of the field is zeroed.
template<std::size_t N>
void setRecordText(char (&field)[N], const QByteArray &text)
{
    static_assert(N > 0);
    std::memset(field, 0, N);
    std::memcpy(field, text.constData(), std::min<std::size_t>(std::size_t(text.size()), N));
    field[N - 1] = 0;
}

// For the few fields that a text may fill completely, with no terminator.
template<std::size_t N>
void setRecordTextUnterminated(char (&field)[N], const QByteArray &text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.constData(), std::min<std::size_t>(std::size_t(text.size()), N));
}

// The UTF-8 bytes of `text`, at most `maxBytes` of them, cut before the
// character that would not fit whole: no field holds part of a character.
inline QByteArray utf8Within(const QString &text, int maxBytes)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes)
        return bytes;
    int end = maxBytes < 0 ? 0 : maxBytes;
    // Step back over continuation bytes to the start of the cut character.
    while (end > 0 && (quint8(bytes.at(end)) & 0xC0) == 0x80)
        --end;
    bytes.truncate(end);
    return bytes;
}

// A text written into a terminated field as UTF-8: at most N - 1 bytes,
// never part of a character. Every text of the program's settings goes
// into a record this way.
template<std::size_t N>
void setRecordUtf8(char (&field)[N], const QString &text)
{
    setRecordText(field, utf8Within(text, int(N) - 1));
}

// The bytes of a field of `width` bytes up to its first 0, never beyond
// its last byte.
inline int recordTextLength(const char *field, std::size_t width)
{
    const void *end = std::memchr(field, 0, width);
    return int(end ? std::size_t(static_cast<const char *>(end) - field) : width);
}

// The text up to the first 0 or the field's end, whichever comes first.
template<std::size_t N>
QByteArray recordText(const char (&field)[N])
{
    return QByteArray(field, recordTextLength(field, N));
}

// A text field's characters: its bytes up to the first 0 read as the
// UTF-8 that setRecordUtf8 writes. Every table and screen that shows a
// record's text reads it here, so that it shows what the record holds.
inline QString recordString(const char *field, std::size_t width)
{
    return QString::fromUtf8(field, recordTextLength(field, width));
}

template<std::size_t N>
QString recordString(const char (&field)[N])
{
    return recordString(field, N);
}

#pragma once

// Text fields of the device records: 8-bit characters, NUL-terminated
// inside their fixed width.

#include <QByteArray>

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

// The text up to the first 0 or the field's end, whichever comes first.
template<std::size_t N>
QByteArray recordText(const char (&field)[N])
{
    const void *end = std::memchr(field, 0, N);
    const std::size_t length = end ? std::size_t(static_cast<const char *>(end) - field) : N;
    return QByteArray(field, int(length));
}

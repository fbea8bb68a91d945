/*
 * Computes the 16-bit frame check sequence byte by byte through a table built at compile time, and
 * uses that one routine both to seal records and to check them.
 */
#include "fcs16.h"

#include <array>

namespace {

constexpr std::array<quint16, 256> makeTable()
{
    std::array<quint16, 256> table{};
    // Each entry is the result of shifting one byte out through eight steps, low bit first; byte 1
    // ends as 0x1189, which the assertion below confirms.
    for (unsigned b = 0; b < 256; ++b) {
        unsigned v = b;
        for (int i = 0; i < 8; ++i)
            v = (v & 1) ? (v >> 1) ^ 0x8408 : v >> 1;
        table[b] = quint16(v);
    }
    return table;
}

constexpr std::array<quint16, 256> fcsTable = makeTable();
static_assert(fcsTable[1] == 0x1189 && fcsTable[255] == 0x0F78);

} // namespace

quint16 Fcs16Update(quint16 fcs, const void *data, std::size_t length)
{
    const auto *p = static_cast<const unsigned char *>(data);
    for (std::size_t i = 0; i < length; ++i)
        fcs = quint16((fcs >> 8) ^ fcsTable[(fcs ^ p[i]) & 0xFF]);
    return fcs;
}

quint16 Fcs16(const void *data, std::size_t length)
{
    return Fcs16Update(Fcs16Initial, data, length);
}

bool Fcs16Matches(const void *data, std::size_t length, quint16 value)
{
    return Fcs16(data, length) == value;
}

void Fcs16Append(void *record, std::size_t size)
{
    if (size < 2)
        return;
    auto *p = static_cast<unsigned char *>(record);
    // A size of exactly 2 covers no bytes: the running value stays 0xFFFF and both stored bytes
    // become 0.
    const quint16 fcs = quint16(~Fcs16(p, size - 2));
    p[size - 2] = quint8(fcs & 0xFF);
    p[size - 1] = quint8(fcs >> 8);
}

bool Fcs16Check(const void *record, std::size_t size)
{
    return size > 0 && Fcs16(record, size) == Fcs16GoodResidue;
}
